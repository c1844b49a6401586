// The modeless dialogs first open at the top right of the work area, and afterwards where the user last left them.
#pragma once

#include "platform/base/win32.h"

enum class ModelessSlot { Symbols, MergeFields };
enum class Placement { Remember, Restore };

void WpvPlaceModeless(HWND window, ModelessSlot slot, Placement placement);

/// Gives the keyboard back to the document after the dialog inserted something, and keeps the dialog in front of it.
void WpvReturnFromModeless(HWND window);
