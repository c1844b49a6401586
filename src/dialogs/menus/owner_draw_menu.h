// Menu items with small images. Such an item is written as
//
//     ~~~flags,least image width,image[,colour image],label[\b accelerator]
//
// where the flags are 1 for no check-mark column, 2 for a one-colour image and 4 for a colour image.
#pragma once

#include "platform/base/win32.h"

/// Makes an item with such a text owner-drawn. It is found by position when that is not negative, else by command.
void MnuMakeOwnerDraw(HMENU menu, int command, int position);

/// Frees what is kept for the items of one menu, or of all menus for null.
void MnuFreeItems(HMENU menu);

/// For the windows that own menus: handles WM_MEASUREITEM, WM_DRAWITEM and WM_MENUCHAR. Gives 0 for what it leaves.
LRESULT MnuOwnerDrawMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
