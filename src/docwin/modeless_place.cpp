#include "docwin/modeless_place.h"

#include <algorithm>

#include "runtime/window_creation.h"

namespace {

constexpr int kBottomGap = 10;

/// For each slot, in screen pixels. A negative coordinate has yet to be worked out.
POINT places[] = {{-1, -1}, {-1, -1}};

}  // namespace

void WpvPlaceModeless(HWND window, ModelessSlot slot, Placement placement) {
    POINT& place = places[static_cast<int>(slot)];
    RECT box{};
    GetWindowRect(window, &box);
    if (placement == Placement::Remember) {
        place = TopLeft(box);
        return;
    }

    RECT frame{};
    GetWindowRect(AppTopWindow(), &frame);
    const int room = Height(box) + kBottomGap;
    if (place.x < 0)
        place.x = (frame.left + frame.right - Width(box)) / 2;
    if (place.y < 0)
        place.y = std::min(std::max<int>(frame.bottom - room, 0), GetSystemMetrics(SM_CYSCREEN) - room);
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
