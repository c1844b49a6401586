/*
 * Reads which MDI window is in front and whether it is zoomed, hides the client for a scope, and
 * zooms that window again on request.
 */
#include "docwin/new_window.h"

#include <utility>

#include "dialogs/upcalls.h"

HiddenMdiClient::HiddenMdiClient(bool hide) : hidden_(hide) {
    if (hidden_)
        ShowWindow(FrameMdiClient(), SW_HIDE);
}

void HiddenMdiClient::Show() {
    // Clearing the flag here keeps the destructor from showing the client twice.
    if (std::exchange(hidden_, false))
        ShowWindow(FrameMdiClient(), SW_SHOW);
}

WindowInFront WpvWindowInFront(bool minimised) {
    const HWND front = PointerFrom<HWND__>(SendMessageA(FrameMdiClient(), WM_MDIGETACTIVE, 0, 0));
    return {.window = front, .maximised = !minimised && (!front || IsZoomed(front))};
}

void WpvGiveBackFront(const WindowInFront& front) {
    if (front.maximised && IsWindow(front.window) && !IsZoomed(front.window))
        SendMessageA(FrameMdiClient(), WM_MDIMAXIMIZE, AsParam(front.window), 0);
}
