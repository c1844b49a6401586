// Describes the highlighted menu item in the status strip, and makes it the topic of F1.
#pragma once

#include <climits>

#include "platform/base/win32.h"

/// The documents in the Window menu have the ids from `firstChildId` on, and share one description.
void FrameInitMenuHelp(HMENU systemMenu, int firstChildId, int windowListStatusId);

/// Gives the previous base.
int FrameSetMenuHelpBase(int base);

/// For WM_MENUSELECT, whose flags are all set when the menu has closed. Gives the number of the description shown.
int FrameMenuHelp(int item, HMENU menu, UINT flags);
void FrameOnMenuSelect(HWND window, HMENU menu, int item, HMENU submenu, UINT flags);

/// The flags of a WM_MENUSELECT, in the form that these two take.
inline UINT MenuSelectFlags(WPARAM wParam) {
    return HIWORD(wParam) == UINT16_MAX ? UINT_MAX : HIWORD(wParam);
}
