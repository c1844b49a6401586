/*
 * Gives objects a new position, box or wrap margins and brings the layout into line.
 * ObjApplyResize takes the rectangle that a drag left on the page, turns it into the object's own
 * coordinates and lets objDrag.hitCode choose between wrap margins and box. The undo record comes
 * first, then the old place is marked for repainting while the object still has its old geometry,
 * and the change itself runs between DsnObjectEditBegin and DsnObjectEditEnd. ObjApplyBox records
 * no undo, so a direct call leaves that to the caller.
 */
#include "objects/editing/resize.h"

#include <algorithm>

#include "document/document.h"
#include "document/upcalls.h"
#include "docwin/undo.h"
#include "objects/editing/drag.h"
#include "objects/editing/selection.h"
#include "objects/geometry.h"
#include "objects/object_layout.h"
#include "objects/pictures/picture_object.h"
#include "objects/shapes/shapes.h"
#include "text/layout.h"

namespace {

// From the edges of `outer` inwards to those of `inner`.
Margins MarginsBetween(const RECT& outer, const RECT& inner) {
    // A margin is positive where `inner` lies inside `outer`: edges 0 to 100 around 10 to 70 give
    // 10 on the left and 30 on the right.
    return {inner.left - outer.left, inner.top - outer.top, outer.right - inner.right, outer.bottom - inner.bottom};
}

// The content keeps its place and size; the border moves, but not into the content.
void ObjAdjustInsets(BoxedObject& object, RECT& box) {
    if (ObjAllEdgesDiffer(box, object.Box()))
        return;
    // Worked out from the old box and the old insets, so this must come before either changes.
    // With the left edge at 0 and an inset of 10, dragging the edge to 4 leaves an inset of 6,
    // while dragging it to 25 stops it at 10 with an inset of 0.
    const RECT content = Inset(object.Box(), object.insets);
    box = {std::min(box.left, content.left), std::min(box.top, content.top), std::max(box.right, content.right),
           std::max(box.bottom, content.bottom)};
    object.insets = MarginsBetween(box, content);
}

void ObjSetOuterKeepInner(PageObject& object, const RECT& outer) {
    object.wrap = MarginsBetween(outer, object.Box());
    object.SetOuter(outer);
}

// Changes the wrap margins so that the outer rectangle becomes `outer`.
void ObjApplyWrapMargins(DocView& view, PageObject& object, const RECT& outer) {
    if (object.type != ObjectType::Line)
        ObjSetOuterKeepInner(object, outer);
    ObjUpdateLayout(*view.document, object, object.page,
                    {ObjectUpdate::Relayout, ObjectUpdate::Reflow, ObjectUpdate::Group});
}

// Sets only the geometry.
void ObjSetBox(PageObject& object, RECT box, UINT keys) {
    if (auto* picture = As<PictureObject>(&object); picture && (keys & MK_CONTROL))
        PctCropToRect(*picture, box);
    if (auto* boxed = As<BoxedObject>(&object); boxed && object.type != ObjectType::TextEffect && (keys & MK_SHIFT))
        ObjAdjustInsets(*boxed, box);
    // A flat or inverted box still gets one unit each way, measured from its left and top: left 50
    // and right 30 give right 51.
    box.right = std::max(box.right, box.left + 1);
    box.bottom = std::max(box.bottom, box.top + 1);

    if (const int angle = ObjGetAngle(object); ObjIsSlanted(angle))
        ObjSetInnerBox(*As<TurnableObject>(&object), box, angle);
    else
        object.SetBox(box);
}

}  // namespace

bool ObjMoveSelected(DocView& view, int dx, int dy, UndoAction action) {
    if (!UndRecordMove(view, action, dx, dy))
        return false;
    for (PageObject& object : ObjSelectionScope(view)) {
        if (!object.state.selected)
            continue;
        ObjRepaint(view, object);
        DsnObjectEditBegin(view, object);
        object.x += dx;
        object.y += dy;
        ObjUpdateLayout(*view.document, object, object.page,
                        {ObjectUpdate::Reflow, ObjectUpdate::Group, ObjectUpdate::Redraw});
        DsnObjectEditEnd(view, object);
    }
    return true;
}

bool ObjApplyResize(DocView& view, PageObject& object, const RECT& rect, UINT keys) {
    if (!UndRecordObjectEdit(view, UndoAction::ResizeObject))
        return false;
    ObjInvalidate(view, object);
    DsnObjectEditBegin(view, object);
    const POINT offset = ObjAnchorOffset(object);
    // An anchored object's box is relative to its anchor: with an offset of 100 across, a left
    // edge at 130 on the page becomes 30.
    const RECT own = Moved(rect, -offset.x, -offset.y);
    if (IsWrapHandle(objDrag.hitCode))
        ObjApplyWrapMargins(view, object, own);
    else
        ObjApplyBox(*view.document, object, own, keys, true);
    ObjInvalidate(view, object);
    DsnObjectEditEnd(view, object);
    return true;
}

void ObjApplyBox(Document& doc, PageObject& object, const RECT& box, UINT keys, bool reformat) {
    ObjectUpdates updates{ObjectUpdate::Reflow, ObjectUpdate::Group};
    if (auto* line = As<LineObject>(&object)) {
        ObjSetLineEnds(*line, box);
    } else {
        const SIZE before = {object.width, object.height};
        ObjSetBox(object, box, keys);
        // Relayout is asked for only when the size has changed; a box that merely moved goes
        // without it.
        updates.Assign(ObjectUpdate::Relayout, before != SIZE{object.width, object.height});
    }
    ObjTouchAnchor(object);
    ObjUpdateLayout(doc, object, object.page, updates);
    if (reformat && doc.views)
        LayReformatObject(*doc.views, object, Reformat::Pending);
}

void ObjTouchAnchor(const PageObject& object) {
    if (object.IsAnchored() && object.anchorParagraph)
        object.anchorParagraph->flags.Set({ParaFlag::TextChanged, ParaFlag::NeedsLayout});
}
