#include "docwin/modeless_place.h"

#include <algorithm>

#include "dialogs/upcalls.h"
#include "runtime/window_creation.h"

namespace {

constexpr int kGap = 10;

/// For each slot, in screen pixels. A negative coordinate has yet to be worked out.
POINT places[] = {{-1, -1}, {-1, -1}};

/// Where the documents are shown, on the screen; the frame's when it has no document area.
RECT WorkArea() {
    RECT area{};
    if (HWND client = FrameMdiClient(); !client || !GetWindowRect(client, &area))
        GetWindowRect(AppTopWindow(), &area);
    return area;
}

// The top right corner of the work area: beside the label or the page, which a document shows from the left and in
// the middle, and clear of the strips and of the lists at the foot of a design's window, which the user needs while
// the dialog is open.
POINT FirstPlace(const RECT& box) {
    const RECT area = WorkArea();
    return {std::max<LONG>(area.right - kGap - Width(box), area.left), area.top + kGap};
}

}  // namespace

void WpvPlaceModeless(HWND window, ModelessSlot slot, Placement placement) {
    POINT& place = places[static_cast<int>(slot)];
    RECT box{};
    GetWindowRect(window, &box);
    if (placement == Placement::Remember) {
        place = TopLeft(box);
        return;
    }
    if (place.x < 0 || place.y < 0)
        place = FirstPlace(box);
    MoveWindow(window, place.x, place.y, Width(box), Height(box), FALSE);
}

// An owned window stays above its owner on Windows anyway; some window systems draw the activated frame over the
// windows that it owns, which would hide the dialog after every insertion. Lifting the dialog above every window and
// back makes them stack it again, and on Windows leaves it where it was: just above the frame.
void WpvReturnFromModeless(HWND window) {
    SetFocus(AppTopWindow());
    constexpr UINT kOnlyOrder = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, kOnlyOrder);
    SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, kOnlyOrder);
}
