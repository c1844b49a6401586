// The Printer Setup dialog.
#pragma once

#include "platform/base/win32.h"

/// Lets the user choose the system's default printer or a named one. True when the choice was stored and has become
/// the program's printer.
bool PrnChooseDialog(HWND owner);
