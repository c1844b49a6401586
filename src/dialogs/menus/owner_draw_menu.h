// Menu items with small images. Such an item is written as
//
//     ~~~flags,least image width,image[,colour image],label[\b accelerator]
//
// where the flags are 1 for no check-mark column, 2 for a one-colour image and 4 for a colour image.
#pragma once

#include "platform/base/win32.h"
#include "runtime/upcalls.h"  // MnuMakeOwnerDraw and MnuFreeItems, which the runtime calls

/// For the windows that own menus: handles WM_MEASUREITEM, WM_DRAWITEM and WM_MENUCHAR. Gives 0 for what it leaves.
LRESULT MnuOwnerDrawMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
