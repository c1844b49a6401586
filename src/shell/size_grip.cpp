// The grip in the frame's bottom right corner: the system's size box, painted to match the status strip under it.
#include "graphics/brush.h"
#include "graphics/context.h"
#include "graphics/shapes.h"
#include "runtime/system_flags.h"
#include "runtime/window_creation.h"
#include "shell/frame.h"

namespace {

constexpr int kGripWidth = 14;
constexpr int kRidges = 3;
constexpr int kRidgeSpacing = 4;
constexpr int kRidgeRows = 13;

HWND grip = nullptr;
// The scroll bar's own procedure. FrameGripProc passes it everything but WM_PAINT, so sizing by
// the grip still works as the system does it.
WNDPROC scrollBarProc = nullptr;
bool coversField = false;

void FrameDrawGrip(DrawContext& context) {
    const auto fill = [&](const RECT& rect, StockBrush colour) { GfxFillRect(context, rect, BrushGetStock(colour)); };
    RECT client;
    GetClientRect(grip, &client);
    // Leaves two pixel rows free below the ridges. In a client area 20 high, top is 5 and the
    // ridges fill rows 5 to 17.
    const int top = client.bottom - kRidgeRows - 2;

    fill(client, StockBrush::ButtonFace);
    // Carries two edge lines on across the grip, a shadow along the top and a highlight down the
    // right side as far as the ridges.
    if (coversField) {
        fill({0, 2, client.right, 3}, StockBrush::ButtonShadow);
        fill({client.right - 1, 3, client.right, top}, StockBrush::ButtonHighlight);
    }
    for (int row = 0; row < kRidgeRows; ++row) {
        for (int ridge = 0; ridge < kRidges; ++ridge) {
            // Each ridge moves one pixel left per row, which makes a diagonal. The first ridge
            // starts at x = 12 in row 0 and reaches 0 in row 12; the others run 4 and 8 pixels to
            // its right, and what passes the window's edge is clipped.
            const int x = kRidgeRows - 1 - row + ridge * kRidgeSpacing;
            fill(RectAt(x, top + row, 1, 1), StockBrush::ButtonHighlight);
            fill(RectAt(x + 1, top + row, 2, 1), StockBrush::ButtonShadow);
        }
    }
    // Wipes the last pixel column, where the ridges have run up to the edge, so it has to come
    // after them.
    fill({kGripWidth - 1, top, kGripWidth, client.bottom - 1}, StockBrush::ButtonFace);
}

LRESULT CALLBACK FrameGripProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT)
        return CallWindowProc(scrollBarProc, window, message, wParam, lParam);
    if (const ScopedPaint paint{window})
        FrameDrawGrip(*paint);
    return TRUE;
}

void CreateGrip() {
    // Made without size and hidden. FrameLayoutGrip places and shows it.
    grip = AppCreateWindow("SCROLLBAR", "", WS_CHILD | SBS_SIZEGRIP | SBS_SIZEBOX, 0, 0, 0, 0, theFrame.window, nullptr,
                           nullptr, nullptr);
    scrollBarProc =
        reinterpret_cast<WNDPROC>(SetWindowLongPtr(grip, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FrameGripProc)));
}

}  // namespace

int FrameGripWidth() {
    return kGripWidth;
}

// Tells whether the setting changed. Nothing is repainted here.
bool FrameSetGripOverlap(bool overlap) {
    return std::exchange(coversField, overlap) != overlap;
}

// The grip fills the height between the bottom of the remaining area and the bottom of the frame.
// It is destroyed, not hidden, when that is under 14 pixels, the frame is maximised or the new
// look is off. The handle is cleared before DestroyWindow runs, so code reached from there finds
// no grip.
void FrameLayoutGrip(const RECT& remaining) {
    RECT client;
    GetClientRect(theFrame.window, &client);
    const int height = client.bottom - remaining.bottom;
    if (height < kGripWidth || IsZoomed(theFrame.window) || !AppHasNewLook()) {
        if (grip)
            DestroyWindow(std::exchange(grip, nullptr));
        return;
    }
    if (!grip)
        CreateGrip();
    SetWindowPos(grip, HWND_TOP, client.right - kGripWidth, remaining.bottom, kGripWidth, height,
                 SWP_SHOWWINDOW | SWP_NOACTIVATE);
}

// Changes only the stacking order, for when another child may have come to lie over the grip.
void FrameRaiseGrip() {
    if (grip)
        SetWindowPos(grip, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}
