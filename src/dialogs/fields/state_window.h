// Controls that are real windows and draw from the working record of their dialog. The dialog hands the record over
// with msg::Forward, and the window keeps the pointer.
#pragma once

#include "platform/base/win32.h"
#include "runtime/messages.h"

/// Registers the class of such windows, unless it is there already.
bool DlgRegisterStateClass(const char* name, WNDPROC procedure, UINT style = 0, HBRUSH background = nullptr);

/// The first call of their window procedure. Null until the record has come.
template <typename State>
State* DlgWindowState(HWND window, UINT message, LPARAM lParam) {
    if (message == msg::Forward)
        SetWindowLongPtr(window, 0, lParam);
    return PointerFrom<State>(GetWindowLongPtr(window, 0));
}
