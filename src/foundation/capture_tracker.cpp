#include "foundation/capture_tracker.h"

#include "foundation/upcalls.h"

namespace {

void ReportMove(CaptureTracker& tracker, POINT position, TrackPhase phase) {
    if (tracker.onMove)
        tracker.onMove(tracker, position, phase);
}

void ReportKey(CaptureTracker& tracker, bool pressed) {
    if (tracker.onKey)
        tracker.onKey(tracker, pressed);
}

/// The callback may turn the end down by clearing `done`.
void End(CaptureTracker& tracker, bool accepted) {
    tracker.done = true;
    tracker.accepted = accepted;
    if (accepted && tracker.onAccept)
        tracker.onAccept(tracker, tracker.position);
    else if (!accepted && tracker.onCancel)
        tracker.onCancel(tracker);
    tracker.endReported = tracker.done;
    if (!tracker.done)
        tracker.accepted = false;
}

void OnMouseMove(CaptureTracker& tracker, POINT position) {
    ReportMove(tracker, position, TrackPhase::Move);
    tracker.position = position;
}

void OnKeyDown(CaptureTracker& tracker, WPARAM key) {
    ReportKey(tracker, true);
    if (key == VK_ESCAPE || key == VK_RETURN)
        End(tracker, key == VK_RETURN);
}

void Dispatch(CaptureTracker& tracker) {
    const bool paints = tracker.message.message == WM_PAINT;
    if (paints)
        ReportMove(tracker, tracker.position, TrackPhase::Hide);
    TranslateMessage(&tracker.message);
    DispatchMessageA(&tracker.message);
    if (paints)
        ReportMove(tracker, tracker.position, TrackPhase::Show);
}

void HandleMessage(CaptureTracker& tracker) {
    switch (tracker.message.message) {
    case WM_MOUSEMOVE: return OnMouseMove(tracker, PointFrom(tracker.message.lParam));
    case WM_LBUTTONUP: return End(tracker, true);
    case WM_RBUTTONDOWN:
    case WM_CANCELMODE:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP: return End(tracker, false);
    case WM_KEYDOWN: return OnKeyDown(tracker, tracker.message.wParam);
    case WM_KEYUP: return ReportKey(tracker, false);
    default: return Dispatch(tracker);
    }
}

}  // namespace

bool UtilTrackCapture(CaptureTracker& tracker) {
    tracker.accepted = tracker.done = tracker.endReported = false;
    SetCapture(tracker.window);
    ReportMove(tracker, tracker.position, TrackPhase::Show);
    PopHelpSuppress();

    while (!tracker.done && GetCapture() == tracker.window) {
        if (!GetMessageA(&tracker.message, nullptr, 0, 0)) {
            AppSetQuitFlag();
            break;
        }
        HandleMessage(tracker);
    }

    if (GetCapture() == tracker.window)
        ReleaseCapture();
    if (!tracker.endReported && tracker.onCancel)
        tracker.onCancel(tracker);
    return tracker.accepted;
}
