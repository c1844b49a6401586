/*
 * Hides and shows the frame's MDI client window, and asks it by message which child is in front
 * and whether that child must be maximised again.
 */
#include "docwin/desk.h"

#include <utility>

#include "dialogs/upcalls.h"

HiddenDesk::HiddenDesk(bool hide) : hidden_(hide) {
    if (hidden_)
        ShowWindow(FrameMdiClient(), SW_HIDE);
}

void HiddenDesk::Show() {
    // The flag is cleared on the first call, so an early Show() leaves the destructor nothing to
    // do.
    if (std::exchange(hidden_, false))
        ShowWindow(FrameMdiClient(), SW_SHOW);
}

DeskFront WpvDeskFront(bool minimised) {
    const HWND front = PointerFrom<HWND__>(SendMessageA(FrameMdiClient(), WM_MDIGETACTIVE, 0, 0));
    return {.window = front, .maximised = !minimised && (!front || IsZoomed(front))};
}

void WpvGiveBackFront(const DeskFront& front) {
    if (front.maximised && front.window && IsWindow(front.window) && !IsZoomed(front.window))
        SendMessageA(FrameMdiClient(), WM_MDIMAXIMIZE, AsParam(front.window), 0);
}
