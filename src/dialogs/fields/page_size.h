// Page-size fields: the papers of the current printer, a width and a height, and for some the orientation, all kept in
// step while the user works.
#pragma once

#include "dialogs/fields/runtime.h"

void DrtPageSizePush(HWND window, DialogField& field);
void DrtPageSizeCommand(HWND window, DialogField& field, int controlId, int code);
bool DrtPageSizeRead(HWND window, DialogField& field, Messages messages);

/// Exchanges width and height, in the field and in its edits.
void DrtSwapPageSize(HWND window, DialogField& field);
