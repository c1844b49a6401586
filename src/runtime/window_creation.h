// Every window of the program is made here. The first becomes the top window, which runs idle jobs under menus and
// follows palette changes; button windows are made to pass Tab and Enter to their parent.
#pragma once

#include "platform/base/win32.h"

/// The style bit that AppCreateWindow turns into WS_EX_DLGMODALFRAME.
inline constexpr DWORD kStyleModalFrame = 0x8000;

/// As CreateWindowEx. A null module means the main module (the shared resource library for a static).
HWND AppCreateWindowEx(DWORD extendedStyle, const char* className, const char* caption, DWORD style, int x, int y,
                       int width, int height, HWND parent, HMENU menuOrId, HINSTANCE module, void* creationData);

HWND AppCreateWindow(const char* className, const char* caption, DWORD style, int x, int y, int width, int height,
                     HWND parent, HMENU menuOrId, HINSTANCE module, void* creationData);

/// A child window's id in the form that window creation takes.
inline HMENU ChildId(int id) {
    return reinterpret_cast<HMENU>(static_cast<intptr_t>(id));
}

/// The main frame; null before it is made and after it is destroyed.
HWND AppTopWindow();

/// The parent's answer, or 0 without a parent.
LRESULT AppSendToParent(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

/// Gives a standard scroll bar the range from `minimum` to `maximum + page`, with that page size.
void AppSetScrollRange(HWND window, int bar, int minimum, int maximum, int page, bool redraw);
