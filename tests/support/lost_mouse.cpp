/*
 * Capture passes to a hidden window, so its holder gets WM_CAPTURECHANGED, and is then released.
 */
#include "support/lost_mouse.h"

#include "platform/base/win32.h"

void TakeTheMouseAway() {
    static HWND thief = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    SetCapture(thief);
    ReleaseCapture();
}
