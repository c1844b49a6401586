// The program's own message box, with the types and results of the system's.
#pragma once

#include "graphics/upcalls.h"  // MsgBox, which drawing and printing call too
#include "platform/base/win32.h"

/// Sends a message to every open box; WM_WININICHANGE has them laid out again.
void MsgBoxBroadcast(UINT message, WPARAM wParam, LPARAM lParam);
