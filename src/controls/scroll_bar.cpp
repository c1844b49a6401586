/*
 * Runs scroll bars, either as gadgets inside a host or as windows of their own, through one
 * handler. PlaceThumb turns range, position and page into a pixel offset, and StretchOf turns that
 * offset into the five parts that painting and hit testing share. A press records the part under
 * the pointer; timer ticks and thumb drags then become notifications to the owner. A drag moves
 * just the pixel offset, and the stored position waits for the owner's answer.
 */
#include "controls/scroll_bar.h"

#include <algorithm>

#include "controls/control_window.h"
#include "controls/hosted_gadget.h"
#include "controls/painting.h"
#include "controls/scroll_arrows.h"
#include "graphics/bevel.h"
#include "graphics/feedback.h"
#include "runtime/system_flags.h"

namespace {

constexpr int kMinWidth = 6;
constexpr int kMinThumbLength = 8;

constexpr UINT kRepeatTimer = 28673;
constexpr UINT kFirstRepeatMilliseconds = 250;
constexpr UINT kRepeatMilliseconds = 50;

int standardWidth = kOldLookBarWidth;

enum class Part { None, FirstArrow, PageBefore, Thumb, PageAfter, LastArrow };

/// Distances along the bar are in pixels. The track lies between the two square arrow boxes.
struct ScrollGadget : HostedGadget {
    // While false, painting and input are dropped, but range, position, page and rectangle are
    // still kept up to date, so the bar is right when it wakes.
    bool active = false;
    int minimum = 0;
    int maximum = 0;
    int position = 0;  ///< May lie outside the range.
    int page = 0;
    int span = 0;
    int thumbOffset = 0;  ///< From the start of the track.

    // Stays the pressed part until EndPress, wherever the pointer goes. None means that no press
    // is under way.
    Part held = Part::None;
    bool repeating = false;
    int pressDistance = 0;  ///< From the start of the bar.
    int thumbOffsetAtPress = 0;

    bool Vertical() const { return HasStyle(scroll_style::Vertical); }
    int Thickness() const { return Vertical() ? Width(rect) : Height(rect); }
    int Length() const { return Vertical() ? Height(rect) : Width(rect); }
    int TrackLength() const { return std::max(0, Length() - 2 * Thickness()); }
    int DistanceTo(POINT point) const { return Vertical() ? point.y - rect.top : point.x - rect.left; }
};

// Geometry

int ThumbLength(const ScrollGadget& bar) {
    const int track = bar.TrackLength();
    // Without a page the thumb is as long as the bar is thick, or shorter if the track has less
    // room.
    if (bar.page <= 0 || bar.span <= 0)
        return std::min(bar.Thickness(), track);
    // A track of 100 with 10 of 200 in view gives 5, raised to 8. With everything in view the
    // result is cut to 99, so one pixel of travel is left. An empty track gives 0.
    return std::max(0, std::min(std::max(UtilMulDiv(track, bar.page, bar.span), kMinThumbLength), track - 1));
}

int TrackRoom(const ScrollGadget& bar) {
    return bar.TrackLength() - ThumbLength(bar);
}

struct Stretch {
    int from;
    int to;
};

// The five stretches join without gaps. On a bar 100 long and 16 thick, with a thumb of 16 at
// offset 20, they are 0-16, 16-36, 36-52, 52-84 and 84-100.
Stretch StretchOf(const ScrollGadget& bar, Part part) {
    // On a bar shorter than two boxes the arrows share the length, so they do not overlap.
    const int arrow = std::min(bar.Thickness(), bar.Length() / 2);
    const int thumb = arrow + bar.thumbOffset;
    switch (part) {
    case Part::FirstArrow: return {0, arrow};
    case Part::PageBefore: return {arrow, thumb};
    case Part::Thumb: return {thumb, thumb + ThumbLength(bar)};
    case Part::PageAfter: return {thumb + ThumbLength(bar), bar.Length() - arrow};
    default: return {bar.Length() - arrow, bar.Length()};
    }
}

/// `inset` narrows the box across the bar.
RECT BoxOf(const ScrollGadget& bar, Part part, int inset = 0) {
    const auto [from, to] = StretchOf(bar, part);
    // The box is worked out as if the bar were vertical. A horizontal bar is transposed on the way
    // in and again on the way out, so one formula serves both.
    const RECT upright = bar.Vertical() ? bar.rect : Transposed(bar.rect);
    const RECT box{upright.left + inset, upright.top + from, upright.right - inset, upright.top + to};
    return bar.Vertical() ? box : Transposed(box);
}

// Takes the first part that ends beyond the distance, so an empty stretch cannot be hit. Points
// before the bar count as the first arrow and points past it as the last, which matters while the
// mouse is captured.
Part PartAt(const ScrollGadget& bar, int distance) {
    for (Part part : {Part::FirstArrow, Part::PageBefore, Part::Thumb, Part::PageAfter}) {
        if (distance < StretchOf(bar, part).to)
            return part;
    }
    return Part::LastArrow;
}

// Derives the offset from the position: 25 in a range of 0 to 100 with 52 pixels of room gives 13.
// Without a positive range the old offset stays and is just fitted to the track. A position
// outside the range keeps its value; the clamp holds the thumb at the end.
void PlaceThumb(ScrollGadget& bar) {
    if (bar.maximum > bar.minimum)
        bar.thumbOffset = UtilMulDiv(bar.position - bar.minimum, TrackRoom(bar), bar.maximum - bar.minimum);
    bar.thumbOffset = std::clamp(bar.thumbOffset, 0, TrackRoom(bar));
}

// Painting

constexpr FlagSet<BevelFlag> kBoxBevel{BevelFlag::SquareCorners, BevelFlag::SwapInnerColours};

void DrawTrack(const ScrollGadget& bar, DrawContext& context) {
    const int outline = AppHasNewLook() ? 0 : 1;
    // A disabled bar shows a plain track: the thumb's stretch is filled like the rest and no bevel
    // is drawn.
    if (!bar.Enabled()) {
        for (Part part : {Part::PageBefore, Part::Thumb, Part::PageAfter})
            Fill(context, BoxOf(bar, part, outline), StockBrush::Window);
        return;
    }
    for (Part part : {Part::PageBefore, Part::PageAfter}) {
        Fill(context, BoxOf(bar, part, outline), StockBrush::ScrollBar);
        // The fill above comes first, so the inversion starts from the same colour at each repaint
        // and does not cancel itself.
        if (const RECT area = BoxOf(bar, part, 1); bar.held == part && !IsRectEmpty(&area))
            GfxInvertRect(context, area);
    }
    if (ThumbLength(bar) == 0)
        return;
    GfxDrawBevel(context, BoxOf(bar, Part::Thumb), kBoxBevel);
    if (bar.held == Part::Thumb && !AppHasNewLook())
        GfxDrawTrackingFrame(context, BoxOf(bar, Part::Thumb));
}

void DrawArrowBox(const ScrollGadget& bar, DrawContext& context, Part part, ArrowDirection direction) {
    const RECT box = BoxOf(bar, part);
    const bool pressed = bar.held == part;
    GfxDrawBevel(context, box, pressed ? kBoxBevel | BevelFlag::Pushed : kBoxBevel);
    ScbDrawGlyph(context, box, pressed, bar.Enabled(), direction);
}

void Paint(const ScrollGadget& bar, DrawContext* context) {
    if (!context || !bar.active)
        return;
    if (!AppHasNewLook())
        Outline(*context, bar.rect, StockBrush::WindowFrame);
    DrawTrack(bar, *context);
    DrawArrowBox(bar, *context, Part::FirstArrow, bar.Vertical() ? ArrowDirection::Up : ArrowDirection::Left);
    DrawArrowBox(bar, *context, Part::LastArrow, bar.Vertical() ? ArrowDirection::Down : ArrowDirection::Right);
}

void RepaintTrack(const ScrollGadget& bar) {
    if (DrawContext* context = bar.active ? CtlHostDC(*bar.host) : nullptr)
        DrawTrack(bar, *context);
}

/// Makes a change that may move or resize the thumb, and invalidates it where it was and where it is.
template <typename Change>
void ChangeThumb(ScrollGadget& bar, Change change) {
    // Measured before the change, because a resize alters the bar's rectangle as well as the
    // thumb.
    const RECT before = BoxOf(bar, Part::Thumb);
    change();
    PlaceThumb(bar);
    if (const RECT after = BoxOf(bar, Part::Thumb); bar.active && after != before) {
        bar.Invalidate(before, Erase::No);
        bar.Invalidate(after, Erase::No);
    }
}

// The mouse

void NotifyScroll(ScrollGadget& bar, int code, int position = 0) {
    // The position travels in the high word of wParam, so just its low 16 bits arrive, and -1 is
    // sent as 65535.
    bar.Notify(bar.Vertical() ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, position), bar.id);
}

void NotifyHeldPart(ScrollGadget& bar) {
    switch (bar.held) {
    case Part::FirstArrow: NotifyScroll(bar, SB_LINEUP); break;
    case Part::LastArrow: NotifyScroll(bar, SB_LINEDOWN); break;
    case Part::PageBefore: NotifyScroll(bar, SB_PAGEUP); break;
    case Part::PageAfter: NotifyScroll(bar, SB_PAGEDOWN); break;
    default: break;
    }
}

// The owner is notified last, once the press is recorded, captured and painted, because it may
// answer at once with a new position that repaints the track. The thumb starts no timer, since it
// reports by being dragged.
void BeginPress(ScrollGadget& bar, POINT point) {
    bar.pressDistance = bar.DistanceTo(point);
    bar.thumbOffsetAtPress = bar.thumbOffset;
    bar.held = PartAt(bar, bar.pressDistance);
    bar.repeating = false;
    CtlSetCapture(*bar.host, bar);
    if (bar.held != Part::Thumb)
        CtlSetTimer(*bar.host, bar, kRepeatTimer, kFirstRepeatMilliseconds);
    Paint(bar, CtlHostDC(*bar.host));
    NotifyHeldPart(bar);
}

// The first tick replaces the long delay by the short one; later ticks leave the timer alone. A
// held arrow thus notifies at the press, after about 250 ms, and then about every 50 ms.
void Repeat(ScrollGadget& bar) {
    if (!std::exchange(bar.repeating, true))
        CtlSetTimer(*bar.host, bar, kRepeatTimer, kRepeatMilliseconds);
    NotifyHeldPart(bar);
}

/// The owner answers by setting the position, which is what moves the thumb on the screen.
void DragThumb(ScrollGadget& bar, POINT point) {
    // Movement is counted from the press and not from the last mouse message, so rounding in the
    // owner's answers does not add up over a drag.
    const int moved = bar.DistanceTo(point) - bar.pressDistance;
    // A click on the thumb without movement reports nothing, but a drag back to the starting point
    // does, since the offset has changed by then.
    if (bar.held != Part::Thumb || (moved == 0 && bar.thumbOffset == bar.thumbOffsetAtPress))
        return;
    bar.thumbOffset = std::clamp(bar.thumbOffsetAtPress + moved, 0, TrackRoom(bar));
    if (!AppHasNewLook())
        RepaintTrack(bar);
    // The reverse of PlaceThumb: offset 25 of 50 pixels of room in a range of 0 to 100 gives
    // position 50.
    const int position = bar.minimum + UtilMulDiv(bar.thumbOffset, bar.maximum - bar.minimum, TrackRoom(bar));
    NotifyScroll(bar, SB_THUMBPOSITION, position);
}

void EndPress(ScrollGadget& bar) {
    // The held part is cleared before the capture is released, so a second call, or one that comes
    // in meanwhile, finds nothing to end.
    if (std::exchange(bar.held, Part::None) == Part::None)
        return;
    CtlKillTimer(*bar.host, bar, kRepeatTimer);
    CtlReleaseCapture(*bar.host);
    // Puts the thumb where the stored position belongs, which drops any part of a drag that the
    // owner did not accept.
    PlaceThumb(bar);
    Paint(bar, CtlHostDC(*bar.host));
}

// Messages

void SetRange(ScrollGadget& bar, int minimum, int maximum) {
    ChangeThumb(bar, [&] {
        bar.minimum = bar.position = minimum;
        bar.maximum = maximum;
    });
    // Just 0 to 0 counts as inactive. A range such as 5 to 5 keeps the bar alive, with a thumb
    // that has no values to travel through.
    const bool active = minimum != 0 || maximum != 0;
    if (std::exchange(bar.active, active) == active)
        return;
    // An inactive bar would not hear of the button's release.
    if (!active)
        EndPress(bar);
    // Erasing is needed here, because a bar that has gone inactive paints nothing over its old
    // picture.
    bar.Invalidate(bar.rect, Erase::Yes);
    bar.Notify(msg::ScrollBarActive, active, MAKELPARAM(0, bar.id));
}

void SetPosition(ScrollGadget& bar, int position) {
    bar.position = position;
    PlaceThumb(bar);
    RepaintTrack(bar);
}

void SetPage(ScrollGadget& bar, int page, int span) {
    // On the old look page and span stay 0, which gives ThumbLength its square thumb.
    if (!AppHasNewLook())
        return;
    ChangeThumb(bar, [&] {
        bar.page = page;
        bar.span = span;
    });
}

LRESULT HandleWhileActive(ScrollGadget& bar, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: Paint(bar, PaintContext(bar, wParam)); break;
    case WM_CHAR: return bar.Notify(WM_CHAR, wParam, lParam);
    case WM_TIMER:
        // The check on the held part drops a tick that was already waiting when the press ended.
        if (wParam == kRepeatTimer && bar.held != Part::None)
            Repeat(bar);
        break;
    case WM_MOUSEMOVE:
        SetArrowCursor();
        DragThumb(bar, PointFrom(lParam));
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: BeginPress(bar, PointFrom(lParam)); break;
    case WM_LBUTTONUP:
        // The release point counts as a last move, so the owner hears the final position before
        // the press ends.
        DragThumb(bar, PointFrom(lParam));
        EndPress(bar);
        break;
    case WM_CANCELMODE: EndPress(bar); break;  // The thumb stays where it was last dragged to.
    }
    return 0;
}

LRESULT ScbHandler(GadgetHost&, Gadget& gadget, UINT message, WPARAM wParam, LPARAM lParam) {
    auto& bar = static_cast<ScrollGadget&>(gadget);
    switch (message) {
    case WM_DESTROY:
        if (wParam != kDestroyWithHost)
            MemHeapFree(&bar);
        break;
    case WM_MOVE: bar.rect = RectAt(SignedLow(lParam), SignedHigh(lParam), Width(bar.rect), Height(bar.rect)); break;
    // A resize goes through ChangeThumb because thickness and length both feed the thumb's size
    // and place.
    case WM_SIZE: ChangeThumb(bar, [&] { bar.rect = Resized(bar.rect, lParam); }); break;
    case scroll_msg::SetRange: SetRange(bar, static_cast<int>(wParam), static_cast<int>(lParam)); break;
    case scroll_msg::SetPosition: SetPosition(bar, SignedLow(wParam)); break;
    // Both words are read as signed. A whole of 40000 arrives as -25536, which ThumbLength treats
    // as no page at all.
    case scroll_msg::SetPage: SetPage(bar, SignedLow(lParam), SignedHigh(lParam)); break;
    default: return bar.active ? HandleWhileActive(bar, message, wParam, lParam) : 0;
    }
    return 0;
}

// The window class

constexpr MessageRange kForwarded[] = {
    kFocusMessages, kLeftMouseMessages, WM_SIZE,        WM_SETTEXT,
    WM_CHAR,        WM_TIMER,           msg::KeyStroke, {scroll_msg::SetRange, scroll_msg::SetPosition},
};
constexpr ControlWindowClass kWindowClass{.name = kScrollBarClass,
                                          .kind = GadgetKind::ScrollBar,
                                          .forwarded = kForwarded,
                                          .classStyle = CS_HREDRAW | CS_VREDRAW,
                                          .arrowCursor = true,
                                          .windowBackground = true};

LRESULT CALLBACK ScbWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The common procedure runs first, so the record is looked up in the state that this message
    // leaves behind.
    const LRESULT result = CtlWindowProc(kWindowClass, window, message, wParam, lParam);
    GadgetWindowRecord* record = CtlWindowRecord(window);
    if (!record)
        return result;

    auto& bar = static_cast<ScrollGadget&>(*record->gadget);
    switch (message) {
    case WM_CREATE:
        // Like the system's scroll bars, it shows without a range and names itself by its handle.
        bar.id = AsParam(window);
        bar.active = true;
        break;
    case WM_ENABLE: CtlEnable(record->host, bar, wParam != 0); break;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE)
            bar.Notify(msg::WantFocus);
        break;
    }
    return result;
}

}  // namespace

Gadget* ScbCreate(GadgetHost& host, TextOrId, const RECT& rect, intptr_t id, uint32_t style, Gadget* owner,
                  GadgetProc notify) {
    ScbUpdateArrowWidth();
    return NewGadget<ScrollGadget>(host, {GadgetKind::ScrollBar, id, rect, style, owner, ScbHandler, notify});
}

int ScbArrowWidth() {
    return standardWidth;
}

bool ScbUpdateArrowWidth() {
    // The stored width is replaced before the comparison, so after a change from 16 to 17 the
    // first call returns true and the next one false.
    const int width = std::max(AppHasNewLook() ? GetSystemMetrics(SM_CXVSCROLL) : kOldLookBarWidth, kMinWidth);
    return std::exchange(standardWidth, width) != width;
}

bool ScbRegisterClass(HINSTANCE module) {
    if (!CtlRegisterWindowClass(kWindowClass, ScbWindowProc, module))
        return false;
    ScbUpdateArrowWidth();
    ScbLoadArrowImages();
    return true;
}

void ScbCleanup() {
    ScbFreeArrowImages();
}
