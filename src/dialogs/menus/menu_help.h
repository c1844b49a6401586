// Describes the highlighted menu item in the status strip, and makes it the topic of F1.
#pragma once

#include "platform/base/win32.h"

void FrameInitMenuHelp(HWND frame, HWND mdiClient, HMENU systemMenu, HMODULE module, int firstChildId,
                       int windowListStatusId);

/// Gives the previous base.
int FrameSetMenuHelpBase(int base);

/// For WM_MENUSELECT, whose flags are all set when the menu has closed. Gives the number of the description shown.
int FrameMenuHelp(int item, HMENU menu, UINT flags);
void FrameOnMenuSelect(HWND window, HMENU menu, int item, HMENU submenu, UINT flags);
