/*
 * Turns mouse presses, moves and releases into selecting, moving and resizing objects, drawing
 * marquees and dragging guides. A press records its place and what it hit; the first move after it
 * derives the kind of drag from that hit code, and later moves shift an outline or guide bar. The
 * release removes the outline and makes the change. `objDrag` and `WpvMouseTrack()` carry the
 * state between these calls, so a press must be recorded before moves and releases can be
 * understood. Outlines and bars are drawn a second time to remove them, which works only while the
 * state they were drawn from is unchanged.
 */
#include "objects/editing/drag.h"

#include <cstdlib>
#include <tuple>

#include "document/document.h"
#include "docwin/alerts.h"
#include "docwin/rulers/ruler.h"
#include "docwin/text_hit.h"
#include "foundation/memory.h"
#include "objects/editing/drag_rect.h"
#include "objects/editing/guides.h"
#include "objects/editing/resize.h"
#include "objects/editing/selection.h"
#include "objects/editing/snap.h"
#include "objects/geometry.h"
#include "objects/painting/object_painter.h"
#include "objects/painting/page_mapping.h"
#include "runtime/message_loop.h"

// The meaning of `tracked` depends on the drag: the guide bar itself, the empty rectangle at the
// start of a marquee, or the rectangle that an object's move is measured from.
ObjDrag objDrag;

namespace {

constexpr int kThresholdPixels = 3;

bool IsGuideDrag(DragState state) {
    return state == DragState::HGuide || state == DragState::VGuide;
}

// A marquee and several objects are dragged as a plain rectangle.
PageObject* DraggedObject(const DocView& view) {
    return objDrag.hitCode != HitCode::None && view.selectedCount <= 1 ? view.currentObject : nullptr;
}

POINT DeltaOf(POINT point) {
    const POINT start = WpvMouseTrack().start;
    return {point.x - start.x, point.y - start.y};
}

// Takes note of where the mouse is. False while it has not left the place of the press.
bool FollowMouse(const DocView& view, POINT delta, UINT keys) {
    const SIZE threshold = ObjTolerance(view, kThresholdPixels);
    // Once begun, a drag stays begun. With a threshold of 45 units, a delta of 50 starts it, and
    // coming back to a delta of 5 still moves the object by 5 instead of dropping the drag.
    objDrag.started = objDrag.started || std::abs(delta.x) >= threshold.cx || std::abs(delta.y) >= threshold.cy;
    objDrag.delta = objDrag.started ? delta : POINT{};
    objDrag.keys = keys;
    return objDrag.started;
}

bool StartMarquee(DocView& view, POINT point, int page) {
    const RECT bounds = ObjGetDesignBounds(view, page, DesignFocus::UnderMouse).rect;
    if (!PtInRect(&bounds, point))
        return false;
    // The band starts as an empty rectangle at the press. It counts as started at once, so it has
    // no threshold to pass, unlike the drag of an object.
    objDrag.tracked = RectAt(point.x, point.y, 0, 0);
    objDrag.bounds = bounds;
    objDrag.limits = ObjLimitsWithin(bounds, objDrag.tracked);
    objDrag.started = true;
    return true;
}

// In a design, the label under the press becomes the current one. True when that is another label than before.
bool EntersLabelUnderPress(DocView& view, int page) {
    const auto label = [&] { return std::tuple(view.blockIndex, view.designIndex, view.side); };
    const auto before = label();
    // Called for its effect on the view, not for the bounds: it may change the current block,
    // design or side. The tuple taken before holds copies, so the comparison sees the change.
    ObjGetDesignBounds(view, page, DesignFocus::UnderMouse);
    return label() != before;
}

void Hover(DocView& view, POINT windowPoint) {
    const ViewDc dc(view);
    const int page = WpvPageAtY(view, windowPoint.y);
    // The cursor depends on the current object, so without one, or over another page, there is
    // nothing to map and the plain cursor is set.
    const std::optional<POINT> mapped = page == view.currentPage && view.currentObject
                                            ? WpvWindowToPage(view.document->mainFlow, view, page, windowPoint)
                                            : std::nullopt;
    if (!mapped) {
        ObjSetHandleCursor(view, nullptr, HitCode::None);
        return;
    }
    const POINT point = *mapped;
    if (view.selectedCount < 2) {
        ObjHoverCursor(view, *view.currentObject, point);
        return;
    }
    // Several selected objects can only be moved together, so just the body of a selected one gets
    // a special cursor.
    const PageObject* object = ObjFindOnPage(*view.document, view, page, point, SeeThrough::Nothing);
    ObjSetHandleCursor(view, object, object && object->state.selected ? HitCode::Body : HitCode::None);
}

void MoveGuideBar(DrawContext& dc, DocView& view, POINT point) {
    RECT& bar = objDrag.tracked;
    RECT marks = {kNoRulerMark, kNoRulerMark, kNoRulerMark, kNoRulerMark};
    const SIZE pixel = RndPixels(dc, 1);
    // Removes the bar at its old place, which has to happen before `tracked` changes. The second
    // call below draws it at the new one.
    SnapDrawGuideBar(dc);
    if (WpvMouseTrack().state == DragState::HGuide) {
        marks.top = bar.top = SnapToGridY(*view.document, point.y);
        // The bar is kept one device pixel thick, converted to page units for the present zoom.
        bar.bottom = bar.top + pixel.cy;
    } else {
        marks.left = bar.left = SnapToGridX(*view.document, point.x);
        bar.right = bar.left + pixel.cx;
    }
    SnapDrawGuideBar(dc);
    ObjShowOnRulers(view, marks, kMappedPage);
}

void DropGuide(DrawContext& dc, DocView& view, POINT point) {
    Document& doc = *view.document;
    const MouseTrack& track = WpvMouseTrack();
    SnapDrawGuideBar(dc);
    // Counted before the attempt, so that a failed drop is put down to memory only if the count
    // has risen since.
    const int failures = MemFailureCount();
    const bool dropped = track.state == DragState::HGuide
                             ? SnapDropHGuide(doc, view, track.dragPage, objDrag.guideIndex, objDrag.masterGuide,
                                              SnapToGridY(doc, point.y))
                             : SnapDropVGuide(doc, view, track.dragPage, objDrag.guideIndex, objDrag.masterGuide,
                                              SnapToGridX(doc, point.x));
    if (!dropped)
        WpvTellShortageSince(view.window, failures);
}

void FinishObjectDrag(DrawContext& dc, DocView& view, POINT point, UINT keys) {
    // The outline on the screen was drawn from the old delta and keys, so it is removed before
    // `FollowMouse` replaces them.
    if (objDrag.started)
        ObjDrawResizeOutline(dc, view);
    // A press and release within the threshold is a plain click and changes nothing here.
    if (!FollowMouse(view, DeltaOf(point), keys))
        return;

    Document& doc = *view.document;
    PageObject* object = DraggedObject(view);
    const RECT rect = ObjComputeDragRect(dc, doc, object);
    const RECT& from = objDrag.tracked;
    // A marquee only selects, so it returns before anything can mark the document as modified.
    if (WpvMouseTrack().state == DragState::Marquee) {
        ObjSelectInBand(view, rect, keys);
        return;
    }
    const bool moves = objDrag.hitCode == HitCode::Body;
    // A move applies to the whole selection, but a resize needs the one dragged object.
    if (!moves && !object)
        return;
    // A move or resize whose undo cannot be recorded is not made, and the user hears why.
    const int failures = MemFailureCount();
    // A move is passed on as an offset: if the tracked rectangle began at 100 and the new one
    // begins at 130, everything selected moves by 30.
    const bool changed =
        moves ? ObjMoveSelected(view, rect.left - from.left, rect.top - from.top, UndoAction::MoveObjects)
              : ObjApplyResize(view, *object, rect, keys);
    // A drag that changes nothing must not clear the mark left by earlier edits, hence the OR.
    doc.modified |= changed;
    if (!changed)
        WpvTellShortageSince(view.window, failures);
}

}  // namespace

// Called once to show the outline and again, with `objDrag` unchanged, to remove it. Lines are
// tested first and are drawn as a segment whatever the angle.
void ObjDrawResizeOutline(DrawContext& dc, DocView& view) {
    const PageObject* object = DraggedObject(view);
    const RECT rect = ObjComputeDragRect(dc, *view.document, object);
    ObjShowOnRulers(view, rect, kMappedPage);
    if (object && object->type == ObjectType::Line)
        RndXorSegment(dc, rect);
    else if (ObjIsSlanted(objDrag.angle))
        ObjDrawRotatedOutline(dc, rect, objDrag.angle);
    else
        ObjDrawBandRect(dc, rect);
}

DragState ObjDragStateFor(HitCode code) {
    // The resize states must follow each other in the order of the handle indices: index 3 gives
    // the third state after `FirstResize`.
    if (IsSizeHandle(code) || IsWrapHandle(code))
        return static_cast<DragState>(static_cast<int>(DragState::FirstResize) + HandleIndex(code));
    if (IsGuide(code))
        return code == HitCode::HorizontalGuide ? DragState::HGuide : DragState::VGuide;
    return code == HitCode::Body ? DragState::Move : DragState::Marquee;
}

// Maps to the page of the press even when the mouse has moved over another one, so that deltas
// stay in one coordinate system. Empty when the point cannot be mapped.
std::optional<POINT> ObjDragPoint(DocView& view, POINT windowPoint) {
    return WpvWindowToPage(view.document->mainFlow, view, WpvMouseTrack().dragPage, windowPoint);
}

// Clears what the last drag left behind. The tracked rectangle and its limits are not touched;
// they are set when a marquee starts or a drag is prepared.
void ObjRecordPress(POINT point, int page) {
    WpvMouseTrack().start = point;
    WpvMouseTrack().dragPage = page;
    objDrag.hitCode = HitCode::None;
    objDrag.started = false;
    objDrag.proportions = Proportions::Free;
    objDrag.angle = 0;
}

void ObjMouseDown(DocView& view, POINT point, int page, UINT keys) {
    Document& doc = *view.document;
    ObjRecordPress(point, page);
    PageObject* object = ObjFindAt(view, point, page, SeeThrough::Nothing);
    // The label is looked at only when the press found no object, because looking can change the
    // current label. If it did, the search is repeated, as the new label may have an object there.
    const bool enteredLabel = !object && EntersLabelUnderPress(view, page);
    if (enteredLabel)
        object = ObjFindAt(view, point, page, SeeThrough::Nothing);
    if (object) {
        ObjClickObject(view, *object, point, page, keys);
        return;
    }

    if (!(keys & MK_SHIFT)) {
        // A band drawn with Ctrl turns over what it meets, which needs the selection that there is.
        if (!(keys & MK_CONTROL))
            ObjSelect(view, nullptr);
        // The guides of a label that the press has only now made current were not on the screen to be taken.
        if (!enteredLabel && !doc.flags2.Has(DocFlag2::NoGuideHits))
            objDrag.hitCode = SnapHitGuide(doc, view, page, point);
    }
    // A press that takes no guide and lies outside the design starts nothing, so the capture is
    // given back at once.
    if (!IsGuide(objDrag.hitCode) && !StartMarquee(view, point, page)) {
        AppReleaseCapture();
        WpvMouseTrack().state = DragState::Idle;
    }
}

void ObjClickObject(DocView& view, PageObject& object, POINT point, int page, UINT keys) {
    ObjRecordPress(point, page);
    if (object.page != page) {
        ObjSelect(view, nullptr);
        object.page = page;
    }

    // Handles are on show only for a single selected object outside text editing. In other cases
    // the press counts as one on the body, so an unselected object can be selected and dragged in
    // one go.
    const bool hasHandles = object.state.selected && view.selectedCount <= 1 && !view.EditsText();
    const HitCode body = object.IsAnchored() ? HitCode::AnchoredBody : HitCode::Body;
    const HitCode code = hasHandles ? ObjHitTest(view, object, point) : body;
    ObjSetHandleCursor(view, &object, code);

    if (!(keys & MK_SHIFT)) {
        if (object.IsAnchored())
            ObjSelectAnchorText(view, object);
        ObjSelect(view, &object);
    } else if (code == HitCode::Body) {
        ObjSelect(view, &object, Selecting::Extend);
    }
    WpvSyncSelectionMode(view);

    // With nothing left selected, the drag is as idle as one on an object in the text.
    const bool drags = view.currentObject && code > HitCode::None;
    objDrag.hitCode = drags ? code : HitCode::AnchoredBody;
    if (drags)
        ObjPrepareDrag(view, *view.currentObject);
}

void ObjMouseMove(DocView& view, POINT windowPoint, UINT keys) {
    MouseTrack& track = WpvMouseTrack();
    if (track.state == DragState::Idle) {
        Hover(view, windowPoint);
        return;
    }
    const MappedPage dc(view, track.dragPage);
    const std::optional<POINT> mapped = dc ? ObjDragPoint(view, windowPoint) : std::nullopt;
    // Hit codes below `None` stand for presses that drag nothing, such as one on an object
    // anchored in the text.
    if (!mapped || objDrag.hitCode < HitCode::None)
        return;
    const POINT point = *mapped;
    if (IsGuideDrag(track.state)) {
        MoveGuideBar(*dc, view, point);
        return;
    }

    // A marquee is marked as started from the press on, but nothing is drawn before the first
    // move. Without the test for `ButtonDown`, that move would try to remove an outline that is
    // not there, and so leave a stray one.
    const bool outlineShown = objDrag.started && track.state != DragState::ButtonDown;
    if (track.state == DragState::ButtonDown)
        track.state = ObjDragStateFor(objDrag.hitCode);
    const POINT delta = DeltaOf(point);
    // An unchanged outline is left alone, which avoids flicker. The keys are compared too, so
    // pressing or releasing one redraws it even if the mouse stands still.
    if (!IsObjectDrag(track.state) || (outlineShown && delta == objDrag.delta && keys == objDrag.keys))
        return;
    // The old outline goes before `FollowMouse` stores the new delta and keys; afterwards it could
    // no longer be drawn in the same place.
    if (outlineShown)
        ObjDrawResizeOutline(*dc, view);
    if (FollowMouse(view, delta, keys))
        ObjDrawResizeOutline(*dc, view);
}

void ObjMouseUp(DocView& view, POINT windowPoint, UINT keys) {
    MouseTrack& track = WpvMouseTrack();
    const MappedPage dc(view, track.dragPage);
    if (const std::optional<POINT> point = dc ? ObjDragPoint(view, windowPoint) : std::nullopt) {
        if (IsGuideDrag(track.state)) {
            DropGuide(*dc, view, *point);
        } else if (IsObjectDrag(track.state)) {
            FinishObjectDrag(*dc, view, *point, keys);
            track.state = DragState::Idle;
        }
    }
    // Runs on every release, even if the point could not be mapped, so that the rulers do not keep
    // showing the marks of the drag.
    ObjUpdateRulerMarks(view);
}
