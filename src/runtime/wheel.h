// Turns mouse-wheel messages into whole notches. Fine wheels report fractions of a notch, which are summed for as long
// as the receiver and the held keys stay the same.
#pragma once

#include "platform/base/win32.h"

struct WheelEvent {
    int delta = 0;      ///< The movement of this message.
    int remainder = 0;  ///< Movement not yet used.
    int notches = 0;    ///< Positive towards the user, which scrolls down.
    int unit = WHEEL_DELTA;
    int keyState = 0;
    POINT point{};  ///< On the screen.
};

/// Fills `event` from a WM_MOUSEWHEEL; false for other messages. `host` and `control` only tell receivers apart.
bool AppWheelDelta(const void* host, const void* control, UINT message, WPARAM wParam, LPARAM lParam,
                   WheelEvent* event);

/// Picks `forwardCode` for notches towards the user, else `backwardCode`. False without a whole notch.
bool AppWheelScrollCode(const WheelEvent& event, int forwardCode, int backwardCode, bool makePositive, int& count,
                        int& code);

/// Gives the number of notches and SB_LINEUP or SB_LINEDOWN. False without a whole notch.
bool AppWheelToScroll(const void* host, const void* control, UINT message, WPARAM wParam, LPARAM lParam, int& count,
                      int& code);
