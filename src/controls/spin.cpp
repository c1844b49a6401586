/*
 * Implements the spin as a window class that draws two arrow halves and reports steps to its
 * parent. A press, the repeat timer and the mouse wheel all end in Step, which sends WM_COMMAND.
 * The enabled state sits in a window word of each spin, while the press in progress is held in one
 * shared record that drawing, pointer tracking and the timer consult. BeginPress fills that record
 * and EndPress clears it, whether the button came up or the capture was lost.
 */
#include "controls/spin.h"

#include <algorithm>

#include "controls/combo_box.h"
#include "controls/hosted_gadget.h"
#include "controls/painting.h"
#include "runtime/resources.h"
#include "runtime/wheel.h"
#include "runtime/window_creation.h"

namespace {

constexpr int kEnabledWord = 0;
constexpr UINT kRepeatTimer = 28675;
constexpr UINT kRepeatMilliseconds = 200;

/// Only one spin can hold the mouse, so one record serves them all.
struct Press {
    HWND spin = nullptr;
    int code = 0;  ///< Which half.
    RECT half{};
    bool pointerInside = false;
} press;

bool IsEnabled(HWND spin) {
    return GetWindowWord(spin, kEnabledWord) != 0;
}

// Draws the arrow row by row from its base to its tip, two pixels narrower each time: width 8
// gives rows of 8, 6, 4 and 2, width 7 gives 7, 5, 3 and 1. A width of zero or less draws nothing.
void DrawArrow(DrawContext& context, const RECT& box, int width, bool up, bool enabled) {
    const int height = width / 2;
    const int left = box.left + (Width(box) - width) / 2;
    const int top = box.top + (Height(box) - height) / 2;
    for (int step = 0; step <= height && width > 2 * step; ++step) {
        const RECT row = RectAt(left + step, up ? top + height - step : top + step, width - 2 * step, 1);
        if (enabled) {
            Fill(context, row, StockBrush::Black);
            continue;
        }
        // A disabled arrow is etched: only its base and one side show.
        if (step == 0)
            Fill(context, row, up ? StockBrush::ButtonHighlight : StockBrush::ButtonShadow);
        Fill(context, RectAt(up ? row.left : row.right - 1, row.top, 1, 1),
             up ? StockBrush::ButtonShadow : StockBrush::ButtonHighlight);
    }
}

void DrawHalf(HWND spin, DrawContext& context, const RECT& half, int code, int arrowWidth) {
    RECT face{half.left, half.top, half.right - 1, half.bottom - 1};
    // The half looks pressed just while the pointer is over it. The arrow then moves a pixel down
    // and right with the face.
    if (press.spin == spin && press.code == code && press.pointerInside) {
        Edges(context, half, StockBrush::ButtonShadow, StockBrush::ButtonFace);
        face = Moved(face, 1, 1);
    } else {
        Edges(context, half, StockBrush::ButtonHighlight, StockBrush::ButtonShadow);
    }
    DrawArrow(context, face, arrowWidth, code == spin_code::Up, IsEnabled(spin));
}

void Draw(HWND spin, DrawContext& context) {
    RECT client;
    GetClientRect(spin, &client);
    const int middle = client.bottom / 2;
    Fill(context, Inflated(client, -1, -1), StockBrush::ButtonFace);
    Outline(context, client, StockBrush::Black);
    Fill(context, RectAt(0, middle, client.right, 1), StockBrush::Black);

    // Three outline rows come off the height before it is halved. A spin 23 high and 16 wide gets
    // min(8, 12) = 8, and both halves share that width so that the arrows match.
    const int arrowWidth = std::min((Height(client) - 3) / 2 - 2, UtilMulDiv(Width(client), 3, 4));
    DrawHalf(spin, context, {1, 1, client.right - 1, middle}, spin_code::Up, arrowWidth);
    DrawHalf(spin, context, {1, middle + 1, client.right - 1, client.bottom - 1}, spin_code::Down, arrowWidth);
}

void Redraw(HWND spin) {
    if (ScopedContext context{GfxGetWindowContext(spin)})
        Draw(spin, *context);
}

void Step(HWND spin, int code) {
    AppSendToParent(spin, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(spin), code), AsParam(spin));
}

void SetEnabled(HWND spin, bool enabled) {
    if (enabled == IsEnabled(spin))
        return;
    SetWindowWord(spin, kEnabledWord, enabled);
    Redraw(spin);
}

void BeginPress(HWND spin, POINT point) {
    // Comes before the enabled check, so a click on a disabled spin closes an open drop-down too.
    CboCloseDropDown();
    if (!IsEnabled(spin))
        return;
    RECT half;
    GetClientRect(spin, &half);
    const int middle = half.bottom / 2;
    // The half reaches to the edge of the client area, so its border belongs to it; the dividing
    // row belongs to the lower half.
    const bool up = point.y < middle;
    (up ? half.bottom : half.top) = middle;

    // Capture is taken before the record is written. If another spin still held the mouse, its
    // WM_CAPTURECHANGED runs EndPress, which would otherwise wipe the new press.
    SetCapture(spin);
    press = {spin, up ? spin_code::Up : spin_code::Down, half, true};
    Redraw(spin);
    SetTimer(spin, kRepeatTimer, kRepeatMilliseconds, nullptr);
    Step(spin, press.code);
}

void FollowPointer(HWND spin, POINT point) {
    // Redraws just when the pointer crosses the edge of the half. The timer runs on outside it,
    // but its ticks are ignored until the pointer returns.
    if (press.spin == spin && press.pointerInside != Contains(press.half, point)) {
        press.pointerInside = !press.pointerInside;
        Redraw(spin);
    }
}

/// Also runs when something else takes the mouse, such as a message box, after which no button-up would come.
void EndPress(HWND spin) {
    if (press.spin != spin)
        return;
    // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED straight back here; the nested
    // call then returns at the first check.
    press = {};
    KillTimer(spin, kRepeatTimer);
    // When another window has already taken the mouse, releasing would take it away from that
    // window.
    if (GetCapture() == spin)
        ReleaseCapture();
    Redraw(spin);
}

bool OnWheel(HWND spin, WPARAM wParam, LPARAM lParam) {
    int count = 0;
    int direction = 0;
    // A wheel message that yields no scrolling is left to the default procedure, which hands it to
    // the parent.
    if (!AppWheelToScroll(spin, nullptr, WM_MOUSEWHEEL, wParam, lParam, count, direction))
        return false;
    while (count-- > 0)
        Step(spin, direction == SB_LINEUP ? spin_code::Up : spin_code::Down);
    return true;
}

LRESULT CALLBACK SpnWindowProc(HWND spin, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    // Extra window bytes start as zero, which reads as disabled, so the word has to be set on
    // creation.
    case WM_CREATE: SetWindowWord(spin, kEnabledWord, IsWindowEnabled(spin) != 0); break;
    case WM_ENABLE: SetEnabled(spin, wParam != 0); break;
    case WM_PAINT:
        if (ScopedPaint paint{spin})
            Draw(spin, *paint);
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: BeginPress(spin, PointFrom(lParam)); break;
    case WM_MOUSEMOVE: FollowPointer(spin, PointFrom(lParam)); break;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED: EndPress(spin); break;
    case WM_TIMER:
        if (wParam == kRepeatTimer && press.spin == spin && press.pointerInside)
            Step(spin, press.code);
        break;
    case WM_MOUSEWHEEL:
        if (OnWheel(spin, wParam, lParam))
            return 1;
        break;
    }
    return DefWindowProcA(spin, message, wParam, lParam);
}

}  // namespace

bool SpnRegisterClass(HINSTANCE module) {
    WNDCLASSA windowClass{};
    windowClass.style = CS_GLOBALCLASS;
    windowClass.lpfnWndProc = SpnWindowProc;
    // Room for the enabled word, which IsEnabled and SetEnabled reach at offset 0.
    windowClass.cbWndExtra = sizeof(WORD);
    windowClass.hInstance = module;
    windowClass.hCursor = AppArrowCursor();
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = kSpinClass;
    AppRegisterClass(windowClass);
    return true;
}
