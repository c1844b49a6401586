/*
 * Shows short help texts in a single popup window, created at the first request and reused from
 * then on. The window, its text and its progress lie in the shared `tip`. A request passes the
 * enabled and lock checks, is measured and placed while hidden, and then either waits for the
 * timer or appears at once. State changes go through Enter, which keeps the timer and the window's
 * visibility in step with the state. Screen size and colours must be read before a tip is placed
 * or painted, which creating the window sees to.
 */
#include "dialogs/strips/popup_help.h"

#include <algorithm>

#include "controls/upcalls.h"
#include "foundation/upcalls.h"
#include "graphics/brush.h"
#include "graphics/colour.h"
#include "graphics/context.h"
#include "graphics/fonts/font.h"
#include "graphics/fonts/text_drawing.h"
#include "graphics/shapes.h"
#include "runtime/modules.h"
#include "runtime/resources.h"
#include "runtime/window_creation.h"

namespace {

constexpr char kTipClass[] = "QVPOPHELP";
constexpr UINT_PTR kTimerId = 28676;
constexpr UINT kRestMs = 900;
constexpr UINT kMoveOnMs = 300;
constexpr RECT kFirstPlace = RectAt(266, 266, 80, 20);
constexpr POINT kTextInset{4, 1};
/// A tip is one short line.
constexpr int kTipTextSize = 81;

// Waiting and JustHidden run on the timer; the other states last until a call changes them.
// Suppressed swallows the next request and then turns to Idle.
enum class TipState {
    Idle,
    JustHidden,  ///< Until the timer ends, the next tip appears at once.
    Suppressed,
    Waiting,
    Shown,
};

struct {
    bool enabled = true;
    int locks = 0;
    TipState state = TipState::Idle;
    HWND window = nullptr;
    // 0 while no tip is asked for, so that the next request counts as new.
    int stringId = 0;
    char text[kTipTextSize] = "";
    POINT position{};
    SIZE screen{};
    Brush* background = nullptr;
    COLORREF textColour = 0;
} tip;

// The state is recorded even without a window. Entering Waiting again restarts the full 900 ms,
// because SetTimer replaces a timer with the same id.
void Enter(TipState state) {
    const bool wasShown = std::exchange(tip.state, state) == TipState::Shown;
    if (!tip.window)
        return;
    if (state == TipState::Waiting || state == TipState::JustHidden)
        SetTimer(tip.window, kTimerId, state == TipState::Waiting ? kRestMs : kMoveOnMs, nullptr);
    else
        KillTimer(tip.window, kTimerId);
    // A tip that was already shown is shown again too, since PopHelpPlace hides the window before
    // it moves it. SW_SHOWNA leaves the activation where it is.
    if (wasShown || state == TipState::Shown)
        ShowWindow(tip.window, state == TipState::Shown ? SW_SHOWNA : SW_HIDE);
}

void PopHelpPaint(HWND window) {
    const ScopedPaint paint(window);
    if (!paint)
        return;
    RECT client;
    GetClientRect(window, &client);
    GfxFillRect(*paint, client, tip.background);
    GfxFrameRect(*paint, client, 1, 1, BrushGetStock(StockBrush::Black));
    FontSetCurrent(*paint, FontGetStock(StockFont::StatusBar));
    GfxSetTextColour(*paint, tip.textColour);
    GfxSetBackColour(*paint, kTransparent);
    GfxDrawText(*paint, kTextInset.x, kTextInset.y, {}, nullptr, tip.text);
}

LRESULT CALLBACK PopHelpWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETFOCUS:
        // `wParam` is the window that lost the focus, which gets it back; it can be null.
        if (wParam)
            SetFocus(PointerFrom<HWND__>(wParam));
        break;
    case WM_PAINT: PopHelpPaint(window); return 0;
    case WM_TIMER:
        // The state is checked because a WM_TIMER already in the queue survives KillTimer and can
        // arrive after the state has changed.
        if (tip.state == TipState::Waiting || tip.state == TipState::JustHidden)
            Enter(tip.state == TipState::Waiting ? TipState::Shown : TipState::Idle);
        break;
    case WM_MOUSEMOVE: PopHelpHide(); break;
    // Lets the next request create a new window after this one was destroyed.
    case WM_DESTROY: tip.window = nullptr; break;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

bool PopHelpRegisterClass() {
    // Registration is tried once, and a failure is remembered as well.
    static const bool registered = AppRegisterClass(
        {.style = CS_SAVEBITS, .lpfnWndProc = PopHelpWndProc, .hInstance = AppMainModule, .lpszClassName = kTipClass});
    return registered;
}

bool PopHelpCreateWindow() {
    if (PopHelpRegisterClass() && !tip.window) {
        tip.window =
            AppCreateWindow(kTipClass, "Popup", WS_POPUP, kFirstPlace.left, kFirstPlace.top, Width(kFirstPlace),
                            Height(kFirstPlace), AppTopWindow(), nullptr, nullptr, nullptr);
        // Needed before the first placing: with a screen size of 0, Align would put each tip at 0.
        PopHelpSysChange();
    }
    return tip.window != nullptr;
}

// Uses the same font and inset as the painting, so the text fits. A text of 60 by 13 gives a
// window of 68 by 15.
SIZE MeasureTip() {
    const ScopedContext context(GfxGetWindowContext(tip.window));
    if (!context)
        return {Width(kFirstPlace), Height(kFirstPlace)};
    SIZE size{};
    FontSetCurrent(*context, FontGetStock(StockFont::StatusBar));
    GfxGetTextExtent(*context, tip.text, size);
    return {size.cx + 2 * kTextInset.x, size.cy + 2 * kTextInset.y};
}

/// Where the tip begins along one axis, kept on the screen.
int Align(int anchor, int length, int screenLength, bool centred, bool before) {
    // With both flags or neither, the tip begins at the anchor. For anchor 100 and length 60,
    // centred gives 70 and before gives 40.
    if (centred != before)
        anchor -= centred ? length / 2 : length;
    // On a screen of 800, an anchor of 780 with length 60 moves back to 740. The outer max makes a
    // tip longer than the screen begin at 0.
    return std::max(0, std::min(anchor, screenLength - length));
}

/// False when the tip is the same as before, in the same place.
bool PopHelpPlace(int stringId, POINT anchor, FlagSet<TipPlace> placement) {
    const bool sameText = std::exchange(tip.stringId, stringId) == stringId;
    AppLoadText(AppMainModule, stringId, tip.text);
    const SIZE size = MeasureTip();
    const POINT position{
        Align(anchor.x, size.cx, tip.screen.cx, placement.Has(TipPlace::CentredAcross),
              placement.Has(TipPlace::ToTheLeft)),
        Align(anchor.y, size.cy, tip.screen.cy, placement.Has(TipPlace::CentredDown), placement.Has(TipPlace::Above))};
    // The exchange stands first so that the new position is stored even when the text differs.
    if (std::exchange(tip.position, position) == position && sameText)
        return false;

    // Hidden first, so the old tip is not seen jumping or changing its size.
    ShowWindow(tip.window, SW_HIDE);
    SetWindowPos(tip.window, HWND_TOP, position.x, position.y, size.cx, size.cy, SWP_NOACTIVATE);
    return true;
}

}  // namespace

void PopHelpShow(HWND window, int stringId, int x, int y, FlagSet<TipPlace> placement) {
    if (!tip.enabled || tip.locks > 0 || !PopHelpCreateWindow())
        return;
    // Clearing the id makes a repeat of this same request count as new, and so start the wait.
    if (tip.state == TipState::Suppressed) {
        tip.stringId = 0;
        return Enter(TipState::Idle);
    }

    POINT anchor{x, y};
    ClientToScreen(window, &anchor);
    // An unchanged request leaves the state alone, so repeating it while the pointer rests does
    // not restart the wait.
    if (PopHelpPlace(stringId, anchor, placement))
        Enter(tip.state == TipState::Shown || tip.state == TipState::JustHidden ? TipState::Shown : TipState::Waiting);
}

// Only a tip that was really shown opens the 300 ms in which the next appears at once; one still
// waiting goes straight to Idle.
void PopHelpHide() {
    tip.stringId = 0;
    if (tip.state == TipState::Shown)
        Enter(TipState::JustHidden);
    else if (tip.state == TipState::Waiting)
        Enter(TipState::Idle);
}

// Through Enter this also hides a shown tip and stops a running wait.
void PopHelpSuppress() {
    Enter(TipState::Suppressed);
}

void PopHelpEnable(bool on) {
    tip.enabled = on;
    if (!on) {
        tip.stringId = 0;
        Enter(TipState::Idle);
    }
}

bool PopHelpIsOn() {
    return tip.enabled;
}

// Locks are counted: after two locks and one release the result is still true. Surplus releases
// stop at 0, so the next lock still takes effect.
bool PopHelpLock(bool lock) {
    if (lock)
        PopHelpHide();
    tip.locks = std::max(0, tip.locks + (lock ? 1 : -1));
    return tip.locks > 0;
}

void PopHelpSysChange() {
    tip.screen = {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    // The old brush goes before its pointer is overwritten, or it would leak at each colour
    // change.
    PopHelpFreeBrush();
    tip.background = BrushCreateSolid(GetSysColor(COLOR_INFOBK));
    tip.textColour = GetSysColor(COLOR_INFOTEXT);
}

void PopHelpFreeBrush() {
    BrushDestroy(std::exchange(tip.background, nullptr));
}
