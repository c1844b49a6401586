/*
 * Turns the displacement of the mouse in `objDrag` into the rectangle that a move, a resize or a
 * marquee has reached. ObjPrepareDrag must come before ObjComputeDragRect for a selected object:
 * it fills in the tracked rectangle, the angle, the limits and, for a single object other than a
 * line, the proportions. ObjComputeDragRect starts from `tracked` and the whole `delta` again at
 * each call, so snapping and rounding do not add up over a drag. The kind of drag and its page
 * come from WpvMouseTrack.
 */
#include "objects/editing/drag_rect.h"

#include <algorithm>
#include <cstdlib>

#include "document/document.h"
#include "foundation/util.h"
#include "graphics/geometry.h"
#include "objects/editing/selection.h"
#include "objects/editing/snap.h"
#include "objects/geometry.h"
#include "objects/pictures/picture_object.h"
#include "objects/shapes/shapes.h"

namespace {

// In page units, and applied to text frames alone; other objects may shrink to nothing but not
// turn inside out.
constexpr int kSmallestFrame = 24;

// A vector this flat, in percent, counts as lying on an axis.
constexpr int kAxisSlope = 60;

// The edges of the tracked rectangle that follow the mouse. Both edges of an axis together mean
// that the box moves along it without changing size.
struct Edges {
    bool left = false, top = false, right = false, bottom = false;
};

Edges EdgesOfHandle(int handle) {
    // Clockwise from the top left, in the order of the handle indices and of the resize states.
    // Changing one order without the others would make a handle pull the wrong edges.
    constexpr Edges kEdges[kHandleCount] = {
        {.left = true, .top = true},     {.top = true},    {.top = true, .right = true},   {.right = true},
        {.right = true, .bottom = true}, {.bottom = true}, {.left = true, .bottom = true}, {.left = true},
    };
    return kEdges[handle];
}

// The state must be a move, a marquee or a resize, since what remains is used as a table index
// unchecked. FirstResize + 4 gives entry 4, the bottom right corner.
Edges MovingEdges(DragState state) {
    if (state == DragState::Move)
        return {true, true, true, true};
    // The corner at the left and top stays put, so dragging up or to the left gives a rectangle
    // with its corners out of order.
    if (state == DragState::Marquee)
        return {.right = true, .bottom = true};
    return EdgesOfHandle(static_cast<int>(state) - static_cast<int>(DragState::FirstResize));
}

DragZone ZoneOf(const PageObject& object) {
    if (object.type != ObjectType::TextFrame || !object.IsOnMaster())
        return DragZone::Page;
    // Only text frames on a master page get this far. With both flags set, the top margin wins.
    if (object.flags.Has(ObjectFlag::TopFrame))
        return DragZone::TopMargin;
    return object.flags.Has(ObjectFlag::BottomFrame) ? DragZone::BottomMargin : DragZone::Page;
}

// An edge may go inwards until the box has its smallest size; one of the outer rectangle, as far as the box.
void LimitHandle(const PageObject& object) {
    // A text frame 100 wide can have its left edge moved 76 to the right at most, which leaves 24.
    // One that is only 20 wide gets a room of -4, so its edge is pushed out to the smallest size.
    const int smallest = object.type == ObjectType::TextFrame ? kSmallestFrame : 0;
    const int width = Width(objDrag.tracked) - smallest;
    const int height = Height(objDrag.tracked) - smallest;
    const Margins room = IsWrapHandle(objDrag.hitCode) ? object.wrap : Margins{width, height, width, height};
    const Edges edges = EdgesOfHandle(HandleIndex(objDrag.hitCode));
    DragLimits& limits = objDrag.limits;
    // Replaces the inward limit that ObjComputeDragLimits has set, so this must run after it. The
    // outward limits still come from the bounds.
    if (edges.left)
        limits.maxDx = room.left;
    if (edges.top)
        limits.maxDy = room.top;
    if (edges.right)
        limits.minDx = -room.right;
    if (edges.bottom)
        limits.minDy = -room.bottom;
}

void ChooseProportions(const PageObject& object) {
    objDrag.proportions = ShapeObject::Holds(object.type) ? Proportions::SquareWithShift : Proportions::Free;
    objDrag.aspect = {1, 1};
    // A wrap handle pulls the outer rectangle, margins included, so the natural size of a picture
    // does not apply to it.
    if (!object.flags.Has(ObjectFlag::KeepProportions) || IsWrapHandle(objDrag.hitCode))
        return;
    if (const auto* picture = As<PictureObject>(&object)) {
        objDrag.proportions = Proportions::Kept;
        objDrag.aspect = PctNaturalSize(picture->picture);
        // A picture on its side shows its width as its height: a natural size of 300 by 200 is
        // kept as 200 by 300.
        if (picture->picture.angle % kHalfTurn == kQuarterTurn)
            std::swap(objDrag.aspect.cx, objDrag.aspect.cy);
    } else if (const auto* ole = As<OleObject>(&object)) {
        objDrag.proportions = Proportions::Kept;
        objDrag.aspect = ole->naturalSize;
    }
}

void ObjPrepareMultiDrag(DocView& view) {
    // The rectangle and the angle come first because the limits are computed from both. An angle
    // left over from an earlier drag would widen the box that is held inside the page.
    objDrag.tracked = ObjSelectionBounds(view);
    objDrag.angle = 0;
    ObjComputeDragLimits(view, DragZone::Page);
}

// When both edges of an axis move, the far one and the centre may catch a guide too.
POINT SnappedDelta(const DrawContext& dc, Document& doc, Edges edges) {
    const RECT& from = objDrag.tracked;
    const int page = WpvMouseTrack().dragPage;
    // It is the edge that snaps, not the mouse. With the left edge at 100 and a delta of 37, 137
    // is offered; if a guide at 140 catches it, the delta becomes 40. For an axis on which no edge
    // moves, the result is ignored by the caller.
    const int x = edges.left ? from.left : from.right;
    const int y = edges.top ? from.top : from.bottom;
    return {SnapDragX(dc, doc, page, x + objDrag.delta.x, edges.left && edges.right ? Width(from) : 0) - x,
            SnapDragY(dc, doc, page, y + objDrag.delta.y, edges.top && edges.bottom ? Height(from) : 0) - y};
}

void ConstrainLine(RECT& ends, bool firstMoves) {
    // The rectangle holds the two ends of the line, so width and height may be negative and carry
    // its direction. The end that is not being dragged stays where it is.
    const POINT vector = ObjConstrain45({Width(ends), Height(ends)});
    ends = firstMoves ? RectAt(ends.right - vector.x, ends.bottom - vector.y, vector.x, vector.y)
                      : RectAt(ends.left, ends.top, vector.x, vector.y);
}

// The width leads, except at the top and bottom handles, which cannot change it.
void KeepProportions(RECT& rect, Edges edges) {
    // At least 1, because either one can be the divisor below.
    const int across = std::max<int>(objDrag.aspect.cx, 1);
    const int down = std::max<int>(objDrag.aspect.cy, 1);
    // The rectangle of a slanted object is measured along its own axes and cannot be compared with
    // bounds along the page's, so no bound applies here.
    const RECT bounds = ObjIsSlanted(objDrag.angle) ? RECT{INT_MIN, INT_MIN, INT_MAX, INT_MAX} : objDrag.bounds;
    // With an aspect of 300 to 200, a width of 150 gives a height of 100, and at the top or bottom
    // handle a height of 100 gives a width of 150. The edge opposite a dragged corner must not
    // move, so the top follows only when it is itself dragged. The bounds are applied last and win
    // over the proportions.
    if (!edges.left && !edges.right)
        rect.right = std::min(rect.left + UtilMulDiv(Height(rect), across, down), bounds.right);
    else if (edges.top)
        rect.top = std::max(rect.bottom - UtilMulDiv(Width(rect), down, across), bounds.top);
    else
        rect.bottom = std::min(rect.top + UtilMulDiv(Width(rect), down, across), bounds.bottom);
}

// The first corner was moved along the object's axes, which are not the page's.
RECT Reanchored(const RECT& rect) {
    // Zero when only the right or bottom edge moved, and then nothing changes. Otherwise the
    // corner ends at its old place plus its movement turned onto the page: 10 along an object
    // turned by an eighth becomes about 7 along each axis of the page.
    const POINT shift = {objDrag.tracked.left - rect.left, objDrag.tracked.top - rect.top};
    const POINT onPage = ObjTurnVector(shift, objDrag.angle);
    return Moved(rect, shift.x - onPage.x, shift.y - onPage.y);
}

// Also prepares the move of a single object, when the hit is no handle and only the bounds limit
// it.
void ObjPrepareResize(DocView& view, const PageObject& object) {
    const bool wrapHandle = IsWrapHandle(objDrag.hitCode);
    // The outer rectangle stands upright even around a turned object, so its handles work without
    // an angle.
    objDrag.angle = wrapHandle ? 0 : ObjGetAngle(object);
    const RECT rect = ObjIsSlanted(objDrag.angle) ? ObjGetInnerBox(object) : wrapHandle ? object.Outer() : object.Box();
    const POINT offset = ObjAnchorOffset(object);
    objDrag.tracked = Moved(rect, offset.x, offset.y);

    // Needs the tracked rectangle and the angle from above; LimitHandle then tightens the result
    // for the handle that was hit.
    ObjComputeDragLimits(view, ZoneOf(object));
    if (wrapHandle || IsSizeHandle(objDrag.hitCode))
        LimitHandle(object);
    ChooseProportions(object);
}

}  // namespace

DesignBounds ObjGetDesignBounds(DocView& view, int page, DesignFocus focus) {
    DsnEngineSelectHook(view, focus);
    const TextFlow& pages = view.document->mainFlow;
    // A page below zero or past the last area takes the nearest area instead of reading outside
    // the array.
    const RECT& rect = pages.areas[std::clamp(page, 0, pages.areaCount - 1)].rect;
    return {{std::max(rect.left, view.bounds.left), std::max(rect.top, view.bounds.top),
             std::min(rect.right, view.bounds.right), std::min(rect.bottom, view.bounds.bottom)},
            view.boundsOffset};
}

void ObjComputeDragLimits(DocView& view, DragZone zone) {
    const int page = WpvMouseTrack().dragPage;
    RECT& bounds = objDrag.bounds = ObjGetDesignBounds(view, page).rect;
    if (zone != DragZone::Page) {
        const Document& doc = *view.document;
        const PageLayout& layout = doc.pageLayouts[doc.pages[page].layout];
        // With a page 1000 high and a bottom margin of 80, the top of the bounds is at least 920.
        if (zone == DragZone::TopMargin)
            bounds.bottom = std::min<int>(bounds.bottom, layout.margins.top);
        else
            bounds.top = std::max<int>(bounds.top, layout.page.bottom - layout.margins.bottom);
    }
    // A line or a marquee may run backwards, and the limits need left before right. With bounds
    // from 0 to 1000 and a box from 100 to 300, dx may go from -100 to 700.
    const RECT tracked = GfxOrderCorners(objDrag.tracked);
    objDrag.limits =
        ObjLimitsWithin(bounds, ObjIsSlanted(objDrag.angle) ? ObjTurnedBounds(tracked, objDrag.angle) : tracked);
}

POINT ObjClampDelta(POINT delta) {
    const DragLimits& limits = objDrag.limits;
    // Not std::clamp, which is undefined when the limits cross. A box 150 wide in bounds of 100
    // can have limits of 0 and -50, and then stays at 0.
    return {std::max(std::min<int>(delta.x, limits.maxDx), limits.minDx),
            std::max(std::min<int>(delta.y, limits.maxDy), limits.minDy)};
}

void ObjPrepareDrag(DocView& view, const PageObject& object) {
    // The selection count is asked first: with several objects selected, the one that was hit
    // plays no part.
    if (view.selectedCount >= 2)
        ObjPrepareMultiDrag(view);
    else if (const auto* line = As<LineObject>(&object))
        ObjLineDragStart(view, *line);
    else
        ObjPrepareResize(view, object);
}

RECT ObjComputeDragRect(const DrawContext& dc, Document& doc, const PageObject* object) {
    const DragState state = WpvMouseTrack().state;
    const Edges edges = MovingEdges(state);
    const bool slanted = ObjIsSlanted(objDrag.angle);
    // The edges of a slanted object are not parallel to guides or grid, so it is not snapped.
    POINT delta = ObjClampDelta(slanted ? objDrag.delta : SnappedDelta(dc, doc, edges));
    // A move is along the page's axes even for a slanted object, so it must return before the
    // delta is turned back.
    if (state == DragState::Move)
        return Moved(objDrag.tracked, delta.x, delta.y);

    if (slanted)
        delta = ObjUnturnVector(delta, objDrag.angle);
    RECT rect = objDrag.tracked;
    rect.left += edges.left ? delta.x : 0;
    rect.right += edges.right ? delta.x : 0;
    rect.top += edges.top ? delta.y : 0;
    rect.bottom += edges.bottom ? delta.y : 0;

    // A line is held to its eight directions before proportions are considered; `edges.left` tells
    // which of its ends is dragged.
    const bool shift = objDrag.keys & MK_SHIFT;
    if (shift && object && object->type == ObjectType::Line)
        ConstrainLine(rect, edges.left);
    else if (objDrag.proportions == Proportions::Kept || (shift && objDrag.proportions == Proportions::SquareWithShift))
        KeepProportions(rect, edges);
    return slanted ? Reanchored(rect) : rect;
}

POINT ObjConstrain45(POINT vector) {
    const int longer = std::max(std::abs(vector.x), std::abs(vector.y));
    // Each part becomes zero or as long as the longer one, with its sign kept: (100, 60) gives
    // (100, 0), (100, 61) gives (100, 100), and (-70, 80) gives (-80, 80).
    const auto constrained = [&](int part) {
        if (UtilMulDiv(std::abs(part), 100, longer) <= kAxisSlope)
            return 0;
        return part < 0 ? -longer : longer;
    };
    return {constrained(vector.x), constrained(vector.y)};
}
