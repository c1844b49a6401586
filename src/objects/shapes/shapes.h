// Lines, rectangles, rounded rectangles and ellipses. A line's ends travel as a rectangle whose corners are not
// ordered: (left, top) is its first point and (right, bottom) its second.
#pragma once

#include "document/doc_view.h"
#include "document/page_object.h"
#include "objects/editing/hit_test.h"

/// The corner of a new rounded rectangle.
inline constexpr SIZE kDefaultCorner = {300, 300};

/// A corner without width or without height is square.
constexpr bool ObjIsRounded(SIZE corner) {
    return corner.cx != 0 && corner.cy != 0;
}

/// A shape tool's action, on the rectangle of the drag that has just ended. The flips tell that it ran leftwards or
/// upwards.
bool ObjCreateShape(Document& doc, DocView& view, Tool tool, bool flipX, bool flipY);

RECT ObjLineEnds(const LineObject& line);
void ObjSetLineEnds(LineObject& line, const RECT& ends);
HitCode ObjHitLine(const DocView& view, const LineObject& line, POINT point);
void ObjLineDragStart(DocView& view, const LineObject& line);

/// A copy of a line, a rectangle or an ellipse for `target` that is in no list.
PageObject* ObjCopyShape(Document& source, Document& target, const PageObject& object);
