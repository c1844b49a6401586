#include "runtime/wheel.h"

#include <cstdlib>
#include <utility>

namespace {

std::pair<const void*, const void*> lastReceiver;
int lastKeyState = 0;
int unusedMovement = 0;

}  // namespace

bool AppWheelDelta(const void* host, const void* control, UINT message, WPARAM wParam, LPARAM lParam,
                   WheelEvent* event) {
    const std::pair receiver{host, control};
    if (std::exchange(lastReceiver, receiver) != receiver)
        unusedMovement = 0;
    if (message != WM_MOUSEWHEEL || !event)
        return false;

    const int keyState = LOWORD(wParam);
    if (std::exchange(lastKeyState, keyState) != keyState)
        unusedMovement = 0;

    const int delta = SignedHigh(wParam);
    const int movement = unusedMovement + delta;
    unusedMovement = movement % WHEEL_DELTA;
    *event = {.delta = delta,
              .remainder = unusedMovement,
              .notches = -movement / WHEEL_DELTA,
              .keyState = keyState,
              .point = PointFrom(lParam)};
    return true;
}

bool AppWheelScrollCode(const WheelEvent& event, int forwardCode, int backwardCode, bool makePositive, int& count,
                        int& code) {
    if (event.notches == 0)
        return false;
    code = event.notches > 0 ? forwardCode : backwardCode;
    count = makePositive ? std::abs(event.notches) : event.notches;
    return true;
}

bool AppWheelToScroll(const void* host, const void* control, UINT message, WPARAM wParam, LPARAM lParam, int& count,
                      int& code) {
    WheelEvent event;
    return AppWheelDelta(host, control, message, wParam, lParam, &event) &&
           AppWheelScrollCode(event, SB_LINEDOWN, SB_LINEUP, true, count, code);
}
