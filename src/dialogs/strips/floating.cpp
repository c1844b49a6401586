// The window of a floating strip, whose small caption and close box are painted in its client area.
#include <algorithm>
#include <string_view>

#include "dialogs/manager/tool_dialogs.h"
#include "dialogs/strips/strip_record.h"
#include "graphics/bevel.h"
#include "graphics/brush.h"
#include "graphics/context.h"
#include "graphics/fonts/font.h"
#include "graphics/fonts/text_drawing.h"
#include "graphics/pen.h"
#include "graphics/shapes.h"
#include "runtime/system_flags.h"
#include "runtime/window_creation.h"

namespace {

constexpr int kOldCaptionHeight = 15;
// Created disabled, so that no mouse input reaches the window before StripFloat has attached the
// record and laid out the tools. StripFloat enables it at the end.
constexpr DWORD kFloatingStyle = WS_POPUP | WS_DISABLED | WS_CLIPSIBLINGS | WS_THICKFRAME;

// Zero means not read yet. Calling StripReadCaptionHeight again refreshes it.
int captionHeight = 0;

void MoveToolsTo(ControlStrip& strip, HWND window) {
    // It belongs to the window that the tools are leaving.
    CtlReleaseHostDC(*strip.record);
    strip.record->window = window;
}

bool StripHitCloseBox(const ControlStrip& strip, POINT point) {
    const int size = StripCaptionHeight();
    const int right = strip.record->client.right;
    // The box is at the right in the new look and in the left corner in the old one. With a client
    // width of 200 and a size of 16, the new look takes x from 185 to 198 and y from 1 to 14, as
    // PtInRect leaves out the right and bottom sides.
    const RECT box = AppHasNewLook() ? RECT{right - size + 1, 1, right - 1, size - 1} : RECT{0, 0, size, size};
    return PtInRect(&box, point);
}

void PaintOldCloseBox(DrawContext& context, const RECT& box, bool pressed) {
    Brush* black = BrushGetStock(StockBrush::Black);
    const int middle = (box.top + box.bottom) / 2;
    GfxFillRect(context, box, BrushGetStock(pressed ? StockBrush::ButtonShadow : StockBrush::ButtonFace));
    // This line lies just outside the box, in the column that PaintTitle is told to leave free.
    GfxFillRect(context, {box.right, box.top, box.right + 1, box.bottom}, black);
    GfxFillRect(context, {box.left + 2, middle - 1, box.right - 2, middle + 1}, black);
}

void StripPaintCloseBox(DrawContext& context, const RECT& box, bool pressed, bool active) {
    // The face is a pixel smaller on each side, so this fill stays visible as a rim in the
    // caption's colour.
    GfxFillRect(context, box, BrushGetStock(active ? StockBrush::ActiveCaption : StockBrush::InactiveCaption));
    const RECT face = Inflated(box, -1, -1);
    FlagSet<BevelFlag> look{BevelFlag::SquareCorners};
    look.Assign(BevelFlag::Sunken, pressed);
    GfxDrawBevel(context, face, look);

    // The pressed flag counts as 0 or 1 and shifts the cross by a pixel along with the sunken
    // bevel.
    const RECT cross = Moved({face.left + 3, face.top + 3, face.right - 5, face.bottom - 5}, pressed, pressed);
    Brush* black = BrushGetStock(StockBrush::Black);
    // Draws both strokes row by row, each two pixels wide. A box of 16 gives a cross 6 wide, so 7
    // rows, and the strokes meet in the fourth.
    for (int step = 0; step <= Width(cross); ++step) {
        GfxFillRect(context, RectAt(cross.left + step, cross.top + step, 2, 1), black);
        GfxFillRect(context, RectAt(cross.right - step, cross.top + step, 2, 1), black);
    }
}

void PaintTitle(const ControlStrip& strip, DrawContext& context, const RECT& rect) {
    const bool active = strip.state.Has(StripState::CaptionActive);
    const ScopedDrawState saved(context);
    FontSetCurrent(context, FontGetStock(StockFont::System));
    GfxSetTextColour(context, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    GfxSetBackColour(context, GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));

    SIZE size{};
    GfxGetTextExtent(context, strip.title, size);
    // A title wider than its room would get a negative offset when centred: 120 in 100 gives -10,
    // which is raised to 1, so the beginning stays readable.
    const int x = rect.left + (AppHasNewLook() ? 1 : std::max<int>(1, (Width(rect) - size.cx) / 2));
    const int y = rect.top + (Height(rect) - size.cy) / 2;
    // Opaque text fills the whole rectangle with the background colour, so the old caption needs
    // no erasing first.
    GfxDrawText(context, x, y, {TextOption::Opaque, TextOption::Clipped}, &rect, strip.title);
}

}  // namespace

void StripReadCaptionHeight() {
    NONCLIENTMETRICSA metrics{};
    // Windows requires the size to be filled in before the call.
    metrics.cbSize = sizeof metrics;
    const bool known = AppHasNewShell() && SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    captionHeight = known ? metrics.iSmCaptionHeight : kOldCaptionHeight;
}

int StripCaptionHeight() {
    if (captionHeight == 0)
        StripReadCaptionHeight();
    return captionHeight;
}

// Moves the tools from the docked window into a new popup. Nothing has changed yet if the popup
// cannot be created, so the strip then stays as it was.
bool StripFloat(ControlStrip& strip) {
    const RECT& place = strip.floatingPlace;
    const HWND window = AppCreateWindow(kStripClass, "Strip", kFloatingStyle, place.left, place.top, Width(place),
                                        Height(place), strip.owner, nullptr, nullptr, nullptr);
    if (!window)
        return false;

    // Hidden, not destroyed, because StripUnfloat gives the tools back to it.
    ShowWindow(strip.stripWindow, SW_HIDE);
    strip.floatingWindow = window;
    strip.state.Set(StripState::CaptionActive);
    // The record must name the new window before it is attached there and before the layout runs.
    MoveToolsTo(strip, window);
    DlgAttachRecord(window, strip.record);
    if (strip.state.Has(StripState::Shown))
        DlgAddToolDialog(window);
    StripLayoutFloating(strip);
    EnableWindow(window, TRUE);
    return true;
}

void StripUnfloat(ControlStrip& strip) {
    // The tools must leave before the window is destroyed. The test makes this harmless for a
    // strip that is not floating.
    if (strip.Window() != strip.stripWindow)
        MoveToolsTo(strip, strip.stripWindow);
    // The strip forgets the window first, so messages sent during its destruction no longer find
    // it through floatingWindow.
    if (const HWND window = std::exchange(strip.floatingWindow, nullptr))
        DestroyWindow(window);
}

void StripKeepOnScreen(ControlStrip& strip) {
    RECT desktop, place;
    GetWindowRect(GetDesktopWindow(), &desktop);
    if (!GetWindowRect(strip.floatingWindow, &place))
        return;

    // On a desktop 800 wide, a strip of 120 that starts at 750 is moved to 680.
    const POINT corner{std::min(std::max(place.left, desktop.left), desktop.right - Width(place)),
                       std::min(std::max(place.top, desktop.top), desktop.bottom - Height(place))};
    // Stored even when nothing has to move, so that floatingPlace follows the real window.
    // StripDragOutline and the next StripFloat take their size from it.
    strip.floatingPlace = RectAt(corner.x, corner.y, Width(place), Height(place));
    if (corner != TopLeft(place))
        MoveWindow(strip.floatingWindow, corner.x, corner.y, Width(place), Height(place), TRUE);
}

int StripCaptionWidth(const ControlStrip& strip) {
    SIZE title{};
    if (const ScopedContext context{GfxGetWindowContext(strip.floatingWindow)}) {
        // The same font as in PaintTitle, or the width would not fit the title as drawn.
        FontSetCurrent(*context, FontGetStock(StockFont::System));
        GfxGetTextExtent(*context, strip.title, title);
    }
    // The title starts a pixel in and the close box keeps a pixel from the edge.
    return title.cx + StripCaptionHeight() + 4;
}

void StripPaintCaption(const ControlStrip& strip, DrawContext& context) {
    const int size = StripCaptionHeight();
    const int right = strip.record->client.right;
    const bool pressed = strip.state.Has(StripState::CloseBoxPressed);
    if (AppHasNewLook()) {
        // With a client width of 200 and a caption of 16, the box spans 183 to 199 and the title
        // gets 1 to 183.
        const RECT box = RectAt(right - 1 - size, 1, size, size);
        PaintTitle(strip, context, {1, 1, box.left, box.bottom});
        StripPaintCloseBox(context, box, pressed, strip.state.Has(StripState::CaptionActive));
    } else {
        PaintTitle(strip, context, {size + 1, 0, right, size});
        PaintOldCloseBox(context, {0, 0, size, size}, pressed);
        GfxFillRect(context, RectAt(0, size, right, 1), BrushGetStock(StockBrush::Black));
    }
}

// Paints straight away instead of waiting for a paint message, so that the close box follows the
// mouse.
void StripRepaintCaption(const ControlStrip& strip) {
    if (!strip.floatingWindow || strip.flags.Has(StripFlag::NoEdges))
        return;
    if (const ScopedContext context{GfxGetWindowContext(strip.floatingWindow)})
        StripPaintCaption(strip, *context);
}

bool StripPressCloseBox(ControlStrip& strip, POINT point) {
    if (!strip.IsFloating() || !StripHitCloseBox(strip, point))
        return false;
    // TrackingCloseBox lasts for the whole press, while CloseBoxPressed is on only as long as the
    // mouse is over the box. The capture brings the release here even when it happens outside the
    // window.
    strip.state.Set({StripState::TrackingCloseBox, StripState::CloseBoxPressed});
    SetCapture(strip.floatingWindow);
    StripRepaintCaption(strip);
    return true;
}

void StripTrackCloseBox(ControlStrip& strip, POINT point) {
    // True only when the mouse crosses the border of the box, so moving about inside or outside
    // repaints nothing.
    if (StripHitCloseBox(strip, point) != strip.state.Has(StripState::CloseBoxPressed)) {
        strip.state.Toggle(StripState::CloseBoxPressed);
        StripRepaintCaption(strip);
    }
}

bool StripReleaseCloseBox(ControlStrip& strip) {
    // Read before the flags are cleared: it tells whether the button went up over the box. Closing
    // the strip is left to the caller.
    const bool pressed = strip.state.Has(StripState::CloseBoxPressed);
    strip.state.Clear({StripState::TrackingCloseBox, StripState::CloseBoxPressed});
    // Comes after the flags are cleared, because ReleaseCapture sends WM_CAPTURECHANGED before it
    // returns. The capture may also have passed to another window, which keeps it.
    if (GetCapture() == strip.floatingWindow)
        ReleaseCapture();
    StripRepaintCaption(strip);
    return pressed;
}

// Passes the owner's activation on, so that the strip's own window can follow it.
void StripNcActivate(HWND window, bool active) {
    if (const HeldStrip strip{window}; strip && strip->floatingWindow)
        SendMessage(strip->floatingWindow, WM_NCACTIVATE, active, 0);
}

namespace {

struct KeepInFront {
    HWND owner;
    StripFront how;
};

// Walks down the stacking order from the window. Meeting the owner means that the window is above
// it; reaching the end means that the owner is higher up.
bool IsInFrontOf(HWND window, HWND owner) {
    HWND below = window;
    while (below && below != owner)
        below = GetWindow(below, GW_HWNDNEXT);
    return below != nullptr;
}

void BringToFront(HWND window, StripFront how) {
    constexpr UINT kOnlyOrder = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    switch (how) {
    case StripFront::IfBehind:
    case StripFront::ShowAnew:  // Raising it is not enough there: it is shown anew.
        ShowWindow(window, SW_HIDE);
        ShowWindow(window, SW_SHOWNOACTIVATE);
        break;
    case StripFront::Restack:  // Put to the top from elsewhere, since a window already there is not moved at all.
        SetWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0, kOnlyOrder);
        SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, kOnlyOrder);
        break;
    }
}

}  // namespace

void StripKeepInFront(HWND owner, StripFront how) {
    // May live on the stack, since EnumThreadWindows makes all its calls before it returns.
    KeepInFront request{owner, how};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM param) CALLBACK {
            const auto& [owner, how] = *PointerFrom<KeepInFront>(param);
            char name[sizeof kStripClass];
            const bool floats = GetWindow(window, GW_OWNER) == owner && IsWindowVisible(window) &&
                                GetClassNameA(window, name, sizeof name) && std::string_view(name) == kStripClass;
            // IfBehind leaves alone the strips that are already above the owner; the other ways
            // act on each visible one.
            if (floats && (how != StripFront::IfBehind || !IsInFrontOf(window, owner)))
                BringToFront(window, how);
            // Goes on with the enumeration, as an owner can have several floating strips.
            return TRUE;
        },
        AsParam(&request));
}
