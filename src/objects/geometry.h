// The rectangles and angles of objects, and the arithmetic of turning them. Nothing here draws or lays out.
#pragma once

#include "document/page_object.h"
#include "foundation/util.h"
#include "objects/page_lists.h"

/// An anchored object's own coordinates count from the corner of its flow's area; the last two kinds add that corner.
enum class ObjectRect { Box, Outer, BoxOnPage, OuterOnPage };

RECT ObjGetRect(const PageObject& object, ObjectRect kind = ObjectRect::Box);

/// That corner; (0, 0) for an object that is not anchored.
POINT ObjAnchorOffset(const PageObject& object);

/// 0 for the types that cannot be turned.
int ObjGetAngle(const PageObject& object);

/// The box before turning, standing at its first corner. For the types that cannot be turned, the box.
RECT ObjGetInnerBox(const PageObject& object);

/// Derives the unturned box from the box, for an object turned by whole quarters. Other angles change nothing.
void ObjFitInnerBox(TurnableObject& object);

/// Gives a turned object the unturned box `inner`; its box becomes the bounds of that box turned by `angle`.
void ObjSetInnerBox(TurnableObject& object, const RECT& inner, int angle);

enum class BoundsOf { Selected, All };

/// The bounds of the boxes of a list's objects. Without any, left and top lie far beyond right and bottom.
RECT ObjListBounds(ObjectChain objects, BoundsOf which);

/// Touching counts.
constexpr bool ObjRectsMeet(const RECT& a, const RECT& b) {
    return a.right >= b.left && b.right >= a.left && a.bottom >= b.top && b.bottom >= a.top;
}

/// Tells a move from a resize, which leaves at least one edge where it was.
constexpr bool ObjAllEdgesDiffer(const RECT& a, const RECT& b) {
    return a.left != b.left && a.top != b.top && a.right != b.right && a.bottom != b.bottom;
}

/// Whether the point lies in the rectangle or on any of its edges.
constexpr bool ObjRectHolds(const RECT& rect, POINT point) {
    return ObjRectsMeet(rect, {point.x, point.y, point.x, point.y});
}

/// Whether `inner` lies wholly in `outer`; their edges may coincide.
constexpr bool ObjRectInside(const RECT& outer, const RECT& inner) {
    return ObjRectHolds(outer, {inner.left, inner.top}) && ObjRectHolds(outer, {inner.right, inner.bottom});
}

inline constexpr int kQuarterTurnsPerTurn = kFullTurn / kQuarterTurn;

/// Whether the angle is no whole number of quarter turns.
bool ObjIsSlanted(int angle);

/// The whole quarter turns of an angle, from 0 to 3.
int ObjQuarterTurns(int angle);

/// The multiple of `step` nearest to an angle of 0 or more; a half step goes up.
int ObjRoundAngle(int angle, int step);

/// A vector turned clockwise by `angle`, and the same undone.
POINT ObjTurnVector(POINT vector, int angle);
POINT ObjUnturnVector(POINT vector, int angle);

/// The bounds of a rectangle turned about its first corner.
RECT ObjTurnedBounds(const RECT& rect, int angle);

/// Moves the first corner of a box so that its centre stays in place while its angle changes.
void DlgOffsetRotated(POINT& corner, int width, int height, int oldAngle, int newAngle);
