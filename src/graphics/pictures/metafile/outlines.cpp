// The shapes of a metafile as polygons.

#include <cmath>
#include <numbers>

#include "graphics/geometry.h"
#include "graphics/pictures/metafile/rewriting.h"

namespace {

constexpr int kArcStep = 1000;

POINT OnEllipse(const RECT& box, int angle) {
    // The sum is halved only once, so an odd width loses nothing: 101 reaches from 0 to 101, where
    // halving first would stop at 100.
    return {box.left + ((Width(box) + UtilMulDiv(Width(box), GfxCos(angle), kTrigScale)) >> 1),
            box.top + ((Height(box) + UtilMulDiv(Height(box), GfxSin(angle), kTrigScale)) >> 1)};
}

/// The angle at which `OnEllipse` lies in the direction of a point.
int AngleTowards(const RECT& box, POINT point) {
    const double across = point.x - (box.left + box.right) / 2.0;
    // The height is stretched to the width, which makes the ellipse a circle. In a box of 200 by
    // 100, a point 100 right of the centre and 50 below it lies at an eighth of a turn. A flat box
    // divides by 1 instead of 0.
    const double down = (point.y - (box.top + box.bottom) / 2.0) * Width(box) / (Height(box) != 0 ? Height(box) : 1);
    const int angle = static_cast<int>(std::atan2(down, across) / std::numbers::pi * kHalfTurn);
    return angle < 0 ? angle + kFullTurn : angle;
}

/// Stored as bottom, right, top and left.
RECT BoxAt(MetafileWords parameters, size_t at) {
    return {parameters[at + 3], parameters[at + 2], parameters[at + 1], parameters[at]};
}

std::vector<POINT> EllipseOutline(const RECT& box) {
    std::vector<POINT> points;
    // The full turn is included, so that the last point meets the first when the step divides the
    // turn.
    for (int angle = 0; angle <= kFullTurn; angle += kArcStep)
        points.push_back(OnEllipse(box, angle));
    return points;
}

std::vector<POINT> RoundRectOutline(MetafileWords parameters) {
    const RECT box = GfxOrderCorners(BoxAt(parameters, 2));
    // The corner ellipses are limited to the box, so that opposite corners cannot overlap. This
    // relies on the box's corners being in order.
    const int width = std::min(std::abs(parameters[1]), Width(box));
    const int height = std::min(std::abs(parameters[0]), Height(box));
    const auto [left, top, right, bottom] = box;
    std::vector<POINT> points;
    // The four arcs follow one another from the left edge over the top. The straight edges need no
    // points of their own, because they join one arc's end to the next one's start.
    WmfArcPoints(RectAt(left, top, width, height), {left, top + height / 2}, {left + width / 2, top}, points);
    WmfArcPoints(RectAt(right - width, top, width, height), {right - width / 2, top}, {right, top + height / 2},
                 points);
    WmfArcPoints(RectAt(right - width, bottom - height, width, height), {right, bottom - height / 2},
                 {right - width / 2, bottom}, points);
    WmfArcPoints(RectAt(left, bottom - height, width, height), {left + width / 2, bottom}, {left, bottom - height / 2},
                 points);
    points.push_back(points.front());
    return points;
}

/// The record's arc runs anticlockwise, so the points go from its end to its start.
std::vector<POINT> ArcOutline(const MetafileRecord& record) {
    const MetafileWords parameters = record.parameters;
    const RECT box = GfxOrderCorners(BoxAt(parameters, 4));
    std::vector<POINT> points;
    // A pie starts at the centre, so closing it draws both radii. A chord is closed by a straight
    // line between its ends, and an arc stays open.
    if (record.function == META_PIE)
        points.push_back({(box.left + box.right) / 2, (box.top + box.bottom) / 2});
    WmfArcPoints(box, {parameters[1], parameters[0]}, {parameters[3], parameters[2]}, points);
    if (record.function != META_ARC)
        points.push_back(points.front());
    return points;
}

}  // namespace

// Appends to `points`, in the direction of growing angles, so outlines can be built from several
// arcs.
void WmfArcPoints(const RECT& box, POINT from, POINT to, std::vector<POINT>& points) {
    const int start = AngleTowards(box, from);
    const int end = AngleTowards(box, to);
    // An arc that passes angle 0 ends at a smaller angle than it starts; a full turn is added so
    // that the loop can count upwards.
    const int unwrappedEnd = end < start ? end + kFullTurn : end;
    // A start on a whole step is left to the loop, which would otherwise repeat it. From 2300 to
    // 5000 the points lie at 2300, 3000, 4000 and 5000, the last of them added behind the loop.
    if (start % kArcStep != 0)
        points.push_back(OnEllipse(box, start));
    for (int angle = (start + kArcStep - 1) / kArcStep * kArcStep; angle < unwrappedEnd; angle += kArcStep)
        points.push_back(OnEllipse(box, angle % kFullTurn));
    points.push_back(OnEllipse(box, end));
}

// Closed shapes repeat their first point at the end. A record of another kind gives an empty
// outline.
std::vector<POINT> WmfOutlineOf(const MetafileRecord& record) {
    switch (record.function) {
    case META_RECTANGLE: {
        const auto [left, top, right, bottom] = BoxAt(record.parameters, 0);
        return {{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
    }
    case META_ELLIPSE: return EllipseOutline(BoxAt(record.parameters, 0));
    case META_ROUNDRECT: return RoundRectOutline(record.parameters);
    case META_ARC:
    case META_PIE:
    case META_CHORD: return ArcOutline(record);
    default: return {};
    }
}
