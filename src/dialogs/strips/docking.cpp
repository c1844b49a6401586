// A strip along an edge of its owner, and dragging it from one place to another.
#include <algorithm>

#include "dialogs/strips/strip_record.h"
#include "dialogs/upcalls.h"
#include "foundation/capture_tracker.h"
#include "graphics/brush.h"
#include "graphics/context.h"
#include "graphics/feedback.h"
#include "graphics/fonts/font.h"
#include "graphics/shapes.h"
#include "runtime/system_flags.h"
#include "runtime/window_creation.h"

namespace {

// Zero means not measured yet. StripGetButtonSize fills it and hands it out.
int statusItemHeight = 0;

/// A status field is half as tall again as the letters of its font.
int MeasureStatusItem() {
    FontMetrics metrics;
    FontRecord* font = FontGetStock(StockFont::StatusBar);
    if (const ScopedContext screen{GfxGetWindowContext(nullptr)}; screen && font)
        FontGetMetrics(*screen, *font, &metrics);
    // For a height of 16 with 3 of internal leading this gives 13 * 3 / 2 = 19. Multiplying first
    // loses at most half a pixel to the division.
    return (metrics.height - metrics.internalLeading) * 3 / 2;
}

/// Gives the fields of a status strip the height of its font, and the first of them all the width that is to spare.
void StretchStatusStrip(ControlStrip& strip, const RECT& free) {
    DialogRecord& record = *strip.record;
    // Taken once, before the first stretch, because content.cx is overwritten below. Later it is
    // the least width that the strip may shrink to.
    if (strip.naturalWidth == 0)
        strip.naturalWidth = strip.content.cx;

    // Room for the size grip comes only out of spare width. With a natural width of 390 and a grip
    // of 17, a free width of 600 gives 600 - 16 = 584, but 400 gives 390, since only 10 are to
    // spare.
    int width = std::max(Width(free), strip.naturalWidth);
    if (AppHasNewLook() && !IsZoomed(strip.owner))
        width -= std::min(width - strip.naturalWidth, FrameGripWidth() - 1);
    const int height = StripGetButtonSize(false);
    // The exchange stores the new size and gives the old one, so these are changes since the last
    // call, negative when the strip shrinks. Growing from 500 to 584 widens the first field by 84
    // and moves the others right by 84.
    const int wider = width - std::exchange(strip.content.cx, width);
    const int higher = height - std::exchange(strip.content.cy, height);

    const int gripLeft = free.right - FrameGripWidth();
    bool underGrip = false;
    for (int i = 0; i < record.itemCount; ++i) {
        RECT rect = record.items[i].rect;
        rect.left += i == 0 ? 0 : wider;
        rect.right += wider;
        rect.bottom += higher;
        // Worked out on every call, even when no field moves, because the grip's place depends on
        // the free rectangle.
        underGrip |= rect.left < gripLeft && rect.right > gripLeft + 1;
        if (wider || higher)
            DgiMoveByIndex(record, i, rect);
    }
    FrameSetGripOverlap(underGrip);
}

/// A line goes wherever the strip has a neighbour, the frame's menu bar included, but never towards the documents.
FlagSet<StripEdge> EdgesFor(const ControlStrip& strip, const RECT& free) {
    FlagSet<StripEdge> edges;
    if (!AppHasNewLook() || strip.flags.Has(StripFlag::NoEdges) || strip.IsFloating())
        return edges;

    RECT client;
    GetClientRect(strip.owner, &client);
    // The free rectangle is what earlier strips have left, so a side that differs from the client
    // area has a neighbour. The menu bar lies outside the client area and needs its own test. A
    // top strip alone in the main window thus gets just the Top edge.
    const bool belowSomething = free.top != client.top || strip.owner == AppTopWindow();
    edges.Assign(StripEdge::Top, strip.position != StripPosition::Bottom && belowSomething);
    edges.Assign(StripEdge::Bottom, strip.position != StripPosition::Top && free.bottom != client.bottom);
    edges.Assign(StripEdge::Left, strip.position != StripPosition::Right && free.left != client.left);
    edges.Assign(StripEdge::Right, strip.position != StripPosition::Left && free.right != client.right);
    return edges;
}

// Has entries for the four docked positions only, so it must not be asked about Floating.
StripEdge OuterSide(StripPosition position) {
    static constexpr StripEdge kSides[] = {StripEdge::Top, StripEdge::Bottom, StripEdge::Left, StripEdge::Right};
    return kSides[static_cast<int>(position)];
}

/// Cuts a band off one side of a rectangle, and gives it.
RECT TakeBand(RECT& rect, StripEdge side, int thickness) {
    RECT band = rect;
    switch (side) {
    // The rectangle is cut first and its new side becomes the far side of the band, so the two
    // meet exactly: 28 off a top of 0 gives a band from 0 to 28 and a rectangle that starts at 28.
    case StripEdge::Top: band.bottom = rect.top += thickness; break;
    case StripEdge::Bottom: band.top = rect.bottom -= thickness; break;
    case StripEdge::Left: band.right = rect.left += thickness; break;
    case StripEdge::Right: band.left = rect.right -= thickness; break;
    }
    return band;
}

void PlaceDocked(ControlStrip& strip, RECT& free) {
    const StripEdge side = OuterSide(strip.position);
    // Only the outer edge adds to the thickness, so strip.edges must be up to date before this
    // runs.
    const int thickness = (strip.IsHorizontal() ? strip.content.cy : strip.content.cx) + kStripMargin +
                          (strip.edges.Has(side) ? kStripEdgeWidth : 0);
    const RECT band = TakeBand(free, side, thickness);
    MoveWindow(strip.stripWindow, band.left, band.top, Width(band), Height(band), TRUE);
}

struct StripDragState {
    ControlStrip& strip;
    POINT grab;  ///< Where the user holds the strip, from the corner of its window.
    // The frame now on the screen, or nothing when none is drawn.
    std::optional<RECT> outline = {};
};

StripPosition StripDragTarget(const ControlStrip& strip, POINT onScreen) {
    RECT owner, documents;
    GetWindowRect(strip.owner, &owner);
    if (!PtInRect(&owner, onScreen) || !GetWindowRect(FrameMdiClient(), &documents))
        return StripPosition::Floating;

    // In the order of StripPosition, which indexes it. The first allowed side wins, so a point
    // both above and left of the documents gives Top, or Left if the strip may not go to the top.
    const bool beyondSide[] = {onScreen.y <= documents.top, onScreen.y >= documents.bottom,
                               onScreen.x <= documents.left, onScreen.x >= documents.right, true};
    for (const StripPosition position : kStripPositions) {
        if (beyondSide[static_cast<int>(position)] && StripAllowsPosition(strip.flags, position))
            return position;
    }
    return StripPosition::Floating;
}

RECT StripDragOutline(const StripDragState& drag, StripPosition target, POINT onScreen) {
    // Only its width and height are used: the floating size, or the owner's full length by the
    // docked thickness.
    RECT size = drag.strip.floatingPlace;
    if (target != StripPosition::Floating) {
        GetClientRect(drag.strip.owner, &size);
        if (target == StripPosition::Top || target == StripPosition::Bottom)
            size.bottom = drag.strip.dockedSize.cy;
        else
            size.right = drag.strip.dockedSize.cx;
    }
    // Keeps the outline under the mouse when it is smaller than the strip being held. Held 300
    // from the left, an outline 120 wide starts at the mouse instead of 300 to its left.
    return RectAt(onScreen.x - (drag.grab.x > Width(size) ? 0 : drag.grab.x),
                  onScreen.y - (drag.grab.y > Height(size) ? 0 : drag.grab.y), Width(size), Height(size));
}

// Drawing a frame a second time with XOR erases it. The list is evaluated from left to right, so
// the old frame is taken off before the new one is drawn, and passing nothing just erases.
void MoveOutline(StripDragState& drag, std::optional<RECT> outline) {
    const ScopedContext screen(GfxGetWindowContext(nullptr));
    for (const auto& frame : {std::exchange(drag.outline, outline), outline}) {
        if (screen && frame)
            GfxXorWindowFrame(*screen, *frame, FrameWeight::Thick);
    }
}

void OnDragMove(CaptureTracker& tracker, POINT point, TrackPhase phase) {
    auto& drag = *static_cast<StripDragState*>(tracker.context);
    if (phase == TrackPhase::Hide)
        return MoveOutline(drag, std::nullopt);
    // Targets and outlines are worked out in screen coordinates, while the tracker reports points
    // in its window's own.
    ClientToScreen(tracker.window, &point);
    MoveOutline(drag, StripDragOutline(drag, StripDragTarget(drag.strip, point), point));
}

void DropStrip(const StripDragState& drag, POINT onScreen) {
    ControlStrip& strip = drag.strip;
    const StripPosition target = StripDragTarget(strip, onScreen);
    const RECT outline = StripDragOutline(drag, target, onScreen);

    // StripDockInRect does not show a window while this is set. The new floating window therefore
    // appears only below, once it is at the place where it was dropped.
    strip.state.Assign(StripState::NotYetVisible, target == StripPosition::Floating);
    StripSetPosition(strip, target);
    strip.state.Clear(StripState::NotYetVisible);
    // Also serves a strip that floated before and still does: StripSetPosition then returns at
    // once, and this move is all that happens.
    if (strip.floatingWindow) {
        MoveWindow(strip.floatingWindow, outline.left, outline.top, Width(outline), Height(outline), TRUE);
        ShowWindow(strip.floatingWindow, SW_SHOWNOACTIVATE);
    }
    StripSyncClass(strip);
}

}  // namespace

// With recompute, 0 means that the height has just changed; the next call gives the new one. A
// first measurement has nothing to differ from and is returned as it is.
int StripGetButtonSize(bool recompute) {
    if (statusItemHeight == 0)
        return statusItemHeight = MeasureStatusItem();
    if (recompute && FrameShowsStatusStrip()) {
        const int height = MeasureStatusItem();
        if (std::exchange(statusItemHeight, height) != height)
            return 0;
    }
    return statusItemHeight;
}

// Cuts the strip's band off the free rectangle, so that strips docked one after another stack up
// inwards. Floating and hidden strips leave it whole. False means that the window has no strip.
bool StripDockInRect(HWND window, RECT& free) {
    const HeldStrip strip(window);
    if (!strip)
        return false;

    const bool shown = strip->state.Has(StripState::Shown);
    if (shown) {
        strip->dockRect = free;
        const FlagSet<StripEdge> edges = EdgesFor(*strip, free);
        if (std::exchange(strip->edges, edges) != edges)
            StripLayout(*strip);
    }
    // Done for a hidden strip too, and before PlaceDocked, which takes the thickness from the
    // content size set here.
    if (strip->flags.Has(StripFlag::Status))
        StretchStatusStrip(*strip, free);
    if (!shown)
        return true;

    if (strip->IsFloating()) {
        StripKeepOnScreen(*strip);
        SetWindowPos(strip->floatingWindow, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    } else {
        PlaceDocked(*strip, free);
    }
    if (!IsWindowVisible(strip->Window()) && !strip->state.Has(StripState::NotYetVisible))
        ShowWindow(strip->Window(), SW_SHOWNOACTIVATE);
    return true;
}

void StripSetPosition(ControlStrip& strip, StripPosition position) {
    if (std::exchange(strip.position, position) == position)
        return;
    StripLayout(strip);
    StripNotifyMoved(strip);
    StripSyncClass(strip);
    // Sent rather than posted, so the owner has handled it before this returns. DropStrip relies
    // on that when it clears NotYetVisible straight afterwards.
    SendMessage(strip.owner, msg::Relayout, 0, 0);
}

void StripPaintEdges(const ControlStrip& strip, DrawContext& context) {
    // A copy that each line shrinks, so the next one falls inside it: a top edge has its shadow in
    // row 0 and its highlight in row 1, and a left edge then starts at row 2.
    RECT rect = strip.record->client;
    const auto line = [&](StripEdge side, StockBrush colour) {
        GfxFillRect(context, TakeBand(rect, side, 1), BrushGetStock(colour));
    };
    if (!AppHasNewLook()) {
        // The side opposite to the one the strip is docked at, indexed by position. It has no
        // entry for Floating.
        static constexpr StripEdge kInnerSides[] = {StripEdge::Bottom, StripEdge::Top, StripEdge::Right,
                                                    StripEdge::Left};
        return line(kInnerSides[static_cast<int>(strip.position)], StockBrush::WindowFrame);
    }
    for (const StripEdge side : {StripEdge::Top, StripEdge::Bottom, StripEdge::Left, StripEdge::Right}) {
        if (strip.edges.Has(side)) {
            line(side, StockBrush::ButtonShadow);
            line(side, StockBrush::ButtonHighlight);
        }
    }
}

void StripDrag(ControlStrip& strip, POINT start) {
    RECT outer;
    GetWindowRect(strip.Window(), &outer);
    POINT onScreen = start;
    ClientToScreen(strip.Window(), &onScreen);

    // Measured from the outer corner of the window, frame included, because the outline stands for
    // the whole window.
    StripDragState drag{strip, {onScreen.x - outer.left, onScreen.y - outer.top}};
    CaptureTracker tracker{.window = strip.Window(), .context = &drag, .position = start, .onMove = OnDragMove};
    strip.state.Set(StripState::Dragging);
    const bool accepted = UtilTrackCapture(tracker);
    strip.state.Clear(StripState::Dragging);
    // The frame must come off before any window moves, since XOR restores only pixels that have
    // not changed in between.
    MoveOutline(drag, std::nullopt);

    // Only now, since docking destroys the floating window, which has held the mouse.
    if (accepted && ClientToScreen(tracker.window, &tracker.position))
        DropStrip(drag, tracker.position);
}
