// Cropping and turning a metafile by rewriting its records, which `WmfTruncateBad` must have checked. Bitmaps and
// regions pass as they are.
#pragma once

#include <vector>

#include "foundation/memory.h"
#include "graphics/pictures/metafile/metafile.h"
#include "graphics/pictures/metafile/records.h"

/// Rewrites the coordinates in place, and gives the frame that shows the result.
MetafileFrame WmfRotateQuarter(MetafileWords metafile, const MetafileView& view, const MetafileFrame& frame);

/// Builds a new metafile, in which the shapes that a device cannot turn are polygons, and replaces `frame`. The result
/// lacks its end record, for which it has room; it is invalid on failure.
MemArray<int16_t> WmfRotateFree(MetafileWords metafile, const MetafileView& view, MetafileFrame& frame);

/// A point turned clockwise about (0, 0).
POINT WmfRotatedPoint(int angle, POINT point);

/// The smallest x and y among the corners of a rectangle that is turned about its top-left corner at (0, 0).
POINT WmfRotatedOrigin(int angle, SIZE size);

/// Appends points of the ellipse in `box`, ten degrees apart, clockwise from the direction of `from` to that of `to`.
void WmfArcPoints(const RECT& box, POINT from, POINT to, std::vector<POINT>& points);

/// The outline of a rectangle, ellipse, rounded rectangle, arc, pie or chord. Empty for other records.
std::vector<POINT> WmfOutlineOf(const MetafileRecord& record);
