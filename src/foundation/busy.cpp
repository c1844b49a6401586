#include "foundation/busy.h"

#include "foundation/upcalls.h"

namespace {

/// The tool of the status strip that shows a line of text.
constexpr int kStatusTextItem = 1;

struct {
    int depth;
    bool tookCapture;
    HCURSOR previousCursor;
    HWND strip;
} busy;

// Nothing pumps messages while the program is busy, so the strip is repainted here.
void ShowStatus(int textId) {
    if (!busy.strip)
        return;
    StripItemMessage(busy.strip, kStatusTextItem, WM_SETTEXT, 0, textId);
    UpdateWindow(busy.strip);
}

void BeginLevel(HWND window, int textId) {
    if (busy.depth++ > 0)
        return;
    busy.tookCapture = GetCapture() == nullptr;
    if (busy.tookCapture)
        SetCapture(window);
    busy.previousCursor = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
    if (textId != 0)
        ShowStatus(textId);
}

void EndLevel(int textId) {
    if (busy.depth > 1) {
        --busy.depth;
        return;
    }
    if (std::exchange(busy.depth, 0) == 1) {
        if (busy.tookCapture)
            ReleaseCapture();
        SetCursor(busy.previousCursor);
    }
    ShowStatus(textId);
}

}  // namespace

void UtilBusy(HWND window, int textId) {
    if (window)
        BeginLevel(window, textId);
    else
        EndLevel(textId);
}

void AppSetBusyStrip(HWND strip) {
    busy.strip = strip;
}

HWND AppBusyStrip() {
    return busy.strip;
}
