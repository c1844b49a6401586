/*
 * Turns the current object by dragging one of its corners, and hands a drag of its body to the
 * ordinary move code. The press fills objDrag with the centre, the starting angle and a box
 * centred on the origin; each later step computes from these. While the mouse moves, only an
 * inverted outline changes, and the object itself stays as it was until the button is released.
 * The release works out the angle once more, records the undo and then applies the turn.
 */
#include "objects/editing/rotate.h"

#include <utility>

#include "document/document.h"
#include "document/upcalls.h"
#include "docwin/alerts.h"
#include "docwin/module.h"
#include "docwin/status_bar.h"
#include "docwin/text_hit.h"
#include "docwin/undo.h"
#include "foundation/memory.h"
#include "foundation/util.h"
#include "graphics/feedback.h"
#include "objects/editing/drag_rect.h"
#include "objects/editing/resize.h"
#include "objects/editing/selection.h"
#include "objects/frames/text_frame.h"
#include "objects/geometry.h"
#include "objects/object_layout.h"
#include "objects/painting/page_mapping.h"
#include "platform/base/text.h"
#include "res/docwin.h"
#include "res/objects.h"
#include "runtime/modules.h"
#include "runtime/resources.h"

namespace {

constexpr int kShiftStep = kQuarterTurn / 2;
// Angles count hundredths of a degree; the status text drops the fraction, so 4550 shows as 45.
constexpr int kDegree = 100;
constexpr char kDegreeSign = '\xB0';
constexpr int kStatusSize = 80;

// Counted clockwise from the top left, the corners have the even positions 0, 2, 4 and 6. Wrap
// handles have even positions too, which is why the kind of handle is tested first.
bool IsCorner(HitCode code) {
    return IsSizeHandle(code) && HandleIndex(code) % 2 == 0;
}

// After the press the state is still ButtonDown, so a corner can be held without anything turning
// yet.
bool IsTurning(DragState state) {
    return IsCorner(objDrag.hitCode) && state == ObjDragStateFor(objDrag.hitCode);
}

bool TurnsByQuartersOnly(const PageObject& object) {
    const auto* picture = As<PictureObject>(&object);
    return picture ? picture->picture.kind == PictureKind::Raster : object.type == ObjectType::TextFrame;
}

// The remainder of a negative number is negative in C++, hence the added turn: -100 becomes
// kFullTurn - 100. A whole turn becomes 0.
int Normalised(int angle) {
    return (angle % kFullTurn + kFullTurn) % kFullTurn;
}

int DirectionFromCentre(POINT point) {
    return UtilVectorAngle(point.y - objDrag.centre.y, point.x - objDrag.centre.x);
}

int ObjMouseAngle(POINT point) {
    return Normalised(DirectionFromCentre(point) + objDrag.grabOffset);
}

// The unturned box, standing where its first corner comes to lie at this angle.
RECT InnerBoxAt(int angle) {
    // The tracked box is centred on the origin, so turning its first corner and adding the centre
    // gives the place of that corner on the page. Width and height stay those of the unturned box.
    const POINT corner = ObjTurnVector(TopLeft(objDrag.tracked), angle);
    return RectAt(objDrag.centre.x + corner.x, objDrag.centre.y + corner.y, Width(objDrag.tracked),
                  Height(objDrag.tracked));
}

// A solid outline shows the angle that the object will get, and a dotted one where the mouse is, if that differs.
void ObjDrawRotateOutline(DrawContext& dc) {
    // Drawn by inverting, so a second call removes the outline, provided that neither angle has
    // changed in between.
    ObjDrawRotatedOutline(dc, InnerBoxAt(objDrag.angle), objDrag.angle);
    if (objDrag.freeAngle != objDrag.angle) {
        const ScopedAxes axes(dc, objDrag.centre, objDrag.freeAngle);
        GfxDrawTrackingFrame(dc, objDrag.tracked);
    }
}

void ObjShowAngleStatus(int angle) {
    char format[kStatusSize];
    char text[kStatusSize];
    if (AppLoadText(AppMainModule, str::Rotating, format) && FormatText(text, format, angle / kDegree, kDegreeSign))
        WpvShowStatus(text);
}

void GrabCorner(DocView& view, const PageObject& object, POINT point, int page) {
    const RECT inner = ObjGetInnerBox(object);
    const POINT half = {Width(inner) / 2, Height(inner) / 2};
    objDrag.bounds = ObjGetDesignBounds(view, page).rect;
    objDrag.freeAngle = objDrag.angle = ObjGetAngle(object);
    objDrag.tracked = RectAt(-half.x, -half.y, Width(inner), Height(inner));

    const POINT offset = ObjAnchorOffset(object);
    const POINT toCentre = ObjTurnVector(half, objDrag.angle);
    // The inner box of a turned object starts at the turned first corner, so the centre lies half
    // a diagonal from there, turned by the same angle. The anchor offset brings it into page
    // coordinates.
    objDrag.centre = {offset.x + inner.left + toCentre.x, offset.y + inner.top + toCentre.y};
    // Keeps the object from jumping when it is grabbed. At an angle of 3000 and a mouse direction
    // of 5000 the offset is -2000, kept as kFullTurn - 2000; when the mouse reaches direction
    // 6000, ObjMouseAngle gives 4000.
    objDrag.grabOffset = Normalised(objDrag.angle - DirectionFromCentre(point));
    if (const MappedPage dc{view, page})
        ObjDrawRotateOutline(*dc);
}

// The body or a corner of an object that can be turned, else nothing. Sets the cursor and the status text.
HitCode ObjRotateHitTest(DocView& view, const PageObject& object, POINT point) {
    if (!TurnableObject::Holds(object.type) || object.IsMember() || TfrHoldsMargin(object)) {
        SetCursor(WpvCursor(cursor::RotatePick));
        WpvShowStatus(str::RotatePickHelp);
        return HitCode::None;
    }
    const HitCode code = ObjHitHandles(view, object, point);
    if (IsCorner(code)) {
        // The cursor resources from RotateTopLeft on must follow the order of the handles. Only
        // the cursor allows for the slant; the code returned is the unturned one.
        SetCursor(WpvCursor(cursor::RotateTopLeft + ObjTurnedHandleIndex(code, ObjGetAngle(object))));
        WpvShowStatus(str::RotateObjectHelp);
        return code;
    }
    SetCursor(WpvCursor(code == HitCode::Body ? cursor::Move : cursor::RotateTool));
    WpvShowStatus(str::RotateToolHelp);
    return code == HitCode::Body ? code : HitCode::None;
}

void Hover(DocView& view, POINT windowPoint) {
    const ViewDc dc(view);
    const int page = WpvPageAtY(view, windowPoint.y);
    const bool one = page == view.currentPage && view.selectedCount == 1 && view.currentObject;
    const std::optional<POINT> point =
        one ? WpvWindowToPage(view.document->mainFlow, view, page, windowPoint) : std::nullopt;
    if (point)
        ObjRotateHitTest(view, *view.currentObject, *point);
    else
        SetCursor(WpvCursor(cursor::RotatePick));
}

void SetAngle(TurnableObject& object, int angle) {
    if (auto* frame = As<TextFrame>(&object))
        TfrSetAngle(*frame, angle);
    else if (auto* picture = As<PictureObject>(&object))
        picture->picture.angle = angle;
    else if (auto* effect = As<EffectObject>(&object))
        effect->effect.angle = angle;
}

void Turn(Document& doc, DocView& view, TurnableObject& object, int angle) {
    ObjInvalidate(view, object);
    const RECT inner = InnerBoxAt(angle);
    objDrag.bounds = ObjGetDesignBounds(view, WpvMouseTrack().dragPage).rect;
    // The limits say how far the turned outline may move within the bounds. Clamping a move of
    // zero therefore gives the push that brings it back inside, or no push if it already fits.
    objDrag.limits = ObjLimitsWithin(objDrag.bounds, ObjTurnedBounds(inner, angle));
    const POINT intoBounds = ObjClampDelta({});
    const POINT offset = ObjAnchorOffset(object);
    ObjSetInnerBox(object, Moved(inner, intoBounds.x - offset.x, intoBounds.y - offset.y), angle);
    SetAngle(object, angle);

    WpvShowStatus(str::RotateToolHelp);
    ObjTouchAnchor(object);
    ObjUpdateLayout(doc, object, object.page, {ObjectUpdate::Reflow, ObjectUpdate::Redraw});
}

// The angle that the object takes when the mouse asks for `angle`; the previous one if it would leave the bounds.
int ObjConstrainAngle(const PageObject& object, int angle, UINT keys) {
    // Asked for 50 degrees, a text frame takes 90, while a text effect takes 45 with Shift and 50
    // without. Shift makes no difference to a frame, as a quarter turn is already two Shift steps.
    if (TurnsByQuartersOnly(object))
        angle = ObjRoundAngle(angle, kQuarterTurn);
    if (keys & MK_SHIFT)
        angle = ObjRoundAngle(angle, kShiftStep);
    // Rounding can reach a whole turn, as from 350 to 360 degrees, so the range is restored only
    // afterwards.
    angle = Normalised(angle);

    const RECT size = ObjTurnedBounds(objDrag.tracked, angle);
    const RECT turned =
        RectAt(objDrag.centre.x - Width(size) / 2, objDrag.centre.y - Height(size) / 2, Width(size), Height(size));
    return ObjRectInside(objDrag.bounds, turned) ? angle : objDrag.angle;
}

}  // namespace

void ObjRotateMouseDown(Document& doc, DocView& view, POINT point, int page) {
    ObjRecordPress(point, page);
    PageObject* object = view.currentObject;
    // The current object comes before the search of the page, so its corners can be grabbed even
    // where another object lies over them.
    if (object && view.selectedCount <= 1 && object->page == page)
        objDrag.hitCode = ObjRotateHitTest(view, *object, point);

    if (objDrag.hitCode == HitCode::None) {
        object = ObjFindAnchoredAt(doc.mainFlow, view, page, point);
        if (!object)
            object = ObjFindOnPage(doc, view, page, point, SeeThrough::Nothing);
        if (object)
            objDrag.hitCode = ObjRotateHitTest(view, *object, point);
        ObjSelect(view, object);
    }

    if (objDrag.hitCode == HitCode::Body)
        ObjPrepareDrag(view, *object);
    else if (IsCorner(objDrag.hitCode))
        GrabCorner(view, *object, point, page);
}

void ObjRotateMouseMove(DocView& view, POINT windowPoint, UINT keys) {
    MouseTrack& track = WpvMouseTrack();
    if (track.state == DragState::Idle) {
        Hover(view, windowPoint);
        return;
    }
    if (objDrag.hitCode == HitCode::Body) {
        ObjMouseMove(view, windowPoint, keys);
        return;
    }
    if (track.state == DragState::ButtonDown) {
        // The first move only starts the turn; the outline follows the mouse from the next one.
        track.state = ObjDragStateFor(objDrag.hitCode);
        return;
    }
    const MappedPage dc(view, track.dragPage);
    const std::optional<POINT> point = dc ? ObjDragPoint(view, windowPoint) : std::nullopt;
    if (!point || !IsTurning(track.state) || !view.currentObject)
        return;

    const int freeAngle = ObjMouseAngle(*point);
    const int angle = ObjConstrainAngle(*view.currentObject, freeAngle, keys);
    if (freeAngle == objDrag.freeAngle && angle == objDrag.angle)
        return;
    // The old outline has to be removed while both angles still have the values it was drawn with.
    ObjDrawRotateOutline(*dc);
    objDrag.freeAngle = freeAngle;
    if (std::exchange(objDrag.angle, angle) != angle)
        ObjShowAngleStatus(angle);
    ObjDrawRotateOutline(*dc);
}

void ObjRotateMouseUp(Document& doc, DocView& view, POINT windowPoint, UINT keys) {
    if (objDrag.hitCode == HitCode::Body) {
        ObjMouseUp(view, windowPoint, keys);
        return;
    }
    const MouseTrack& track = WpvMouseTrack();
    const MappedPage dc(view, track.dragPage);
    auto* object = As<TurnableObject>(view.currentObject);
    if (!dc || !object || !IsCorner(objDrag.hitCode) || track.state == DragState::Idle)
        return;
    // Removes the last outline ahead of the exits below, so that a turn given up leaves none on
    // the page.
    ObjDrawRotateOutline(*dc);
    const std::optional<POINT> point = ObjDragPoint(view, windowPoint);
    if (!point)
        return;
    // A turn that ends where it started, or a mere click, is no change to undo or to save.
    const int angle = ObjConstrainAngle(*object, ObjMouseAngle(*point), keys);
    if (!IsTurning(track.state) || angle == ObjGetAngle(*object))
        return;
    // A turn whose undo cannot be recorded is not made, and the user hears why.
    const int failures = MemFailureCount();
    if (!UndRecordObjectEdit(view, UndoAction::RotateObject)) {
        WpvTellShortageSince(view.window, failures);
        return;
    }
    // A design asks before a new layout throws a turned object of its own layout away.
    DsnObjectEditBegin(view, *object);
    Turn(doc, view, *object, angle);
    DsnObjectEditEnd(view, *object);
    doc.modified = true;
}
