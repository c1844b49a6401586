/*
 * Computes the rectangles and angles of page objects. A turnable object stores its upright bounds
 * as the box, and beside it an inner box, the unturned rectangle, whose origin counts from the
 * corner of those bounds. ObjSetInnerBox derives the bounds from the inner box, and ObjFitInnerBox
 * goes the other way for whole quarter turns.
 */
#include "objects/geometry.h"

#include <algorithm>

#include "document/text_flow.h"
#include "foundation/util.h"
#include "graphics/geometry.h"

namespace {

// Inside out, so that the first box compared replaces all four edges.
constexpr RECT kNoBounds = {INT16_MAX, INT16_MAX, -INT16_MAX, -INT16_MAX};

// Sine and cosine come scaled by kTrigScale. As y grows downwards, a quarter turn takes (10, 0) to
// (0, 10), which is clockwise.
POINT Turned(POINT vector, int sine, int cosine) {
    return {UtilMulDiv(vector.x, cosine, kTrigScale) - UtilMulDiv(vector.y, sine, kTrigScale),
            UtilMulDiv(vector.x, sine, kTrigScale) + UtilMulDiv(vector.y, cosine, kTrigScale)};
}

}  // namespace

RECT ObjGetRect(const PageObject& object, ObjectRect kind) {
    // A line gives its outer rectangle whichever kind is asked for.
    const bool outer = kind == ObjectRect::Outer || kind == ObjectRect::OuterOnPage || object.type == ObjectType::Line;
    const RECT rect = outer ? object.Outer() : object.Box();
    const bool onPage = kind == ObjectRect::BoxOnPage || kind == ObjectRect::OuterOnPage;
    const POINT offset = onPage ? ObjAnchorOffset(object) : POINT{};
    return Moved(rect, offset.x, offset.y);
}

POINT ObjAnchorOffset(const PageObject& object) {
    const TextFlow* flow = object.IsAnchored() ? object.anchorFlow : nullptr;
    return flow && flow->areas ? TopLeft(flow->areas[0].rect) : POINT{};
}

int ObjGetAngle(const PageObject& object) {
    if (const auto* frame = As<TextFrame>(&object))
        return frame->angle;
    if (const auto* picture = As<PictureObject>(&object))
        return picture->picture.angle;
    if (const auto* effect = As<EffectObject>(&object))
        return effect->effect.angle;
    return 0;
}

RECT ObjGetInnerBox(const PageObject& object) {
    const RECT box = ObjGetRect(object);
    const auto* turnable = As<TurnableObject>(&object);
    if (!turnable)
        return box;
    return RectAt(box.left + turnable->innerOrigin.x, box.top + turnable->innerOrigin.y, turnable->innerSize.cx,
                  turnable->innerSize.cy);
}

void ObjFitInnerBox(TurnableObject& object) {
    const int angle = ObjGetAngle(object);
    if (ObjIsSlanted(angle))
        return;
    const int turns = ObjQuarterTurns(angle);
    const RECT box = object.Box();
    // The first corner of the unturned box ends up at the right after one quarter turn, at the
    // bottom right after two and at the bottom after three. A box of 30 by 50 turned once has its
    // origin at x = 30 and an inner size of 50 by 30.
    if (turns == 1 || turns == 2)
        object.innerOrigin.x = Width(box);
    if (turns >= 2)
        object.innerOrigin.y = Height(box);
    object.innerSize = turns % 2 == 0 ? SIZE{Width(box), Height(box)} : SIZE{Height(box), Width(box)};
}

void ObjSetInnerBox(TurnableObject& object, const RECT& inner, int angle) {
    const RECT bounds = ObjTurnedBounds(inner, angle);
    object.innerOrigin = {inner.left - bounds.left, inner.top - bounds.top};
    object.innerSize = {Width(inner), Height(inner)};
    object.SetBox(bounds);
}

RECT ObjListBounds(ObjectChain objects, BoundsOf which) {
    RECT bounds = kNoBounds;
    for (const PageObject& object : objects) {
        if (which == BoundsOf::Selected && !object.state.selected)
            continue;
        const RECT box = ObjGetRect(object);
        bounds = {std::min(bounds.left, box.left), std::min(bounds.top, box.top), std::max(bounds.right, box.right),
                  std::max(bounds.bottom, box.bottom)};
    }
    return bounds;
}

bool ObjIsSlanted(int angle) {
    return angle % kQuarterTurn != 0;
}

int ObjQuarterTurns(int angle) {
    // The mask drops full turns and also wraps negative quarters: five quarters give 1, minus one
    // gives 3.
    return angle / kQuarterTurn & (kQuarterTurnsPerTurn - 1);
}

int ObjRoundAngle(int angle, int step) {
    // With a step of 10, 14 becomes 10 and 15 becomes 20.
    return (angle + step / 2) / step * step;
}

POINT ObjTurnVector(POINT vector, int angle) {
    return Turned(vector, GfxSin(angle), GfxCos(angle));
}

POINT ObjUnturnVector(POINT vector, int angle) {
    // Negating the sine alone turns the other way, as the cosine is the same for both directions.
    // Rounding can keep the result from matching the original vector exactly.
    return Turned(vector, -GfxSin(angle), GfxCos(angle));
}

RECT ObjTurnedBounds(const RECT& rect, int angle) {
    return GfxRotatedBounds(rect.left, rect.top, Width(rect), Height(rect), angle);
}

void DlgOffsetRotated(POINT& corner, int width, int height, int oldAngle, int newAngle) {
    // The vector from the first corner to the centre, turned by both angles; the corner moves by
    // the difference. For 100 by 40 going from 0 to a quarter turn, (50, 20) becomes (-20, 50), so
    // the corner moves by (70, -30).
    const POINT half = {width >> 1, height >> 1};
    const POINT before = ObjTurnVector(half, oldAngle);
    const POINT after = ObjTurnVector(half, newAngle);
    corner.x += before.x - after.x;
    corner.y += before.y - after.y;
}
