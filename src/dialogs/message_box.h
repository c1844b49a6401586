// The program's own message box, with the types and results of the system's.
#pragma once

#include "platform/base/win32.h"

/// Gives IDOK to IDNO, or -1 when the box cannot be shown. A help context adds a Help button. Lines are broken only
/// at "\n", and the text is cut at 255 characters.
int MsgBox(HWND owner, const char* text, const char* caption, UINT type, int helpContext = 0);

/// Sends a message to every open box; WM_WININICHANGE has them laid out again.
void MsgBoxBroadcast(UINT message, WPARAM wParam, LPARAM lParam);
