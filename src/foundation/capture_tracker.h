// A modal loop that follows the mouse while a window holds the capture. Releasing the left button or Enter accepts;
// Esc, the right button, Alt or losing the capture cancels. Other windows go on painting meanwhile.
#pragma once

#include <cstdint>

#include "platform/base/win32.h"

enum class TrackPhase : uint8_t {
    Move,  ///< The mouse has moved; the tracker still holds the previous position.
    Show,  ///< Draw the feedback: at the start and after a repaint.
    Hide,  ///< Remove it: before a repaint.
};

/// The caller fills in the first three members and the callbacks that it wants.
struct CaptureTracker {
    HWND window = nullptr;
    void* context = nullptr;
    POINT position = {};  ///< In the window's client coordinates.

    void (*onMove)(CaptureTracker& tracker, POINT position, TrackPhase phase) = nullptr;
    void (*onAccept)(CaptureTracker& tracker, POINT position) = nullptr;
    void (*onCancel)(CaptureTracker& tracker) = nullptr;
    void (*onKey)(CaptureTracker& tracker, bool pressed) = nullptr;

    MSG message = {};  ///< The one being handled.
    bool accepted = false;
    bool done = false;  ///< A callback may set this to stop, or clear it to go on.
    bool endReported = false;
};

/// Runs the loop, and tells whether the user accepted.
bool UtilTrackCapture(CaptureTracker& tracker);
