/*
 * Holds the outlines of all shapes as pairs of polylines and hands out the one that an effect asks
 * for. Small helpers sample arcs, waves and circles, and others join these into bands, rings and
 * seals, from which RowAt builds one constant table. TfxApplyShapeRow copies the parts of a row
 * into a shape and decides by the fit mode whether they carry the row's value. Each row has
 * coordinates of its own scale with y upwards, so a user needs TfxShapeBounds and
 * TfxScaleShapePoint to bring them into a box.
 */
#include "objects/effects/shape_table.h"

#include <climits>
#include <cmath>
#include <numbers>
#include <vector>

#include "foundation/util.h"

namespace {

using Polyline = std::vector<POINT>;

struct TablePart {
    PartKind kind;
    Polyline upper, lower;
};

// The value is the depth of an envelope, or the thickness of a band in the units of its radius.
struct ShapeRow {
    int value;
    std::vector<TablePart> parts;
};

constexpr int kStrips = 30;
constexpr int kArcHalfWidth = 825;
constexpr int kOuterRadius = 1200;
// Gives 63 points, which still fit into the 64 that a path mapping accepts.
constexpr int kCircleSteps = 62;
constexpr int kDegreesPerStep = 6;
constexpr int kHalfCircle = 180;  ///< In degrees, as the arcs below count.
constexpr int kFullCircle = 2 * kHalfCircle;

template <typename PointAt>
Polyline Sampled(int steps, PointAt pointAt) {
    Polyline points;
    // Includes both ends, so 30 steps give 31 points.
    for (int step = 0; step <= steps; ++step) {
        const auto [x, y] = pointAt(step);
        // The cast cuts off fractions towards zero, which is why Bow and Wave round their heights
        // themselves.
        points.push_back({static_cast<int>(x), static_cast<int>(y)});
    }
    return points;
}

// The circular arc that has the height `ends` on both sides and `middle` between them.
Polyline Bow(int ends, int middle) {
    return Sampled(kStrips, [=](int step) {
        // Runs from -825 to 825 in steps of 55.
        const double x = 2.0 * kArcHalfWidth * step / kStrips - kArcHalfWidth;
        const double rise = middle - ends;
        // A flat bow has no radius, and the division below would be by zero.
        if (rise == 0)
            return std::pair(x, static_cast<double>(ends));
        // The radius of the circle through the middle and both ends. For Bow(672, 1000) the rise
        // is 328 and the radius about 1201.5, and at x = 825 the height comes back to 672. A
        // negative rise bends the arc downwards.
        const double radius = (kArcHalfWidth * kArcHalfWidth + rise * rise) / (2 * std::abs(rise));
        return std::pair(x, std::round(middle - std::copysign(radius - std::sqrt(radius * radius - x * x), rise)));
    });
}

// Half a cosine wave.
Polyline Wave(int from, int to) {
    // Starts and ends level: Wave(101, 699) begins at 101, passes 400 at step 15 and ends at 699.
    return Sampled(kStrips, [=](int step) {
        return std::pair(step, std::round(from + (to - from) * (1 - std::cos(std::numbers::pi * step / kStrips)) / 2));
    });
}

// Degrees count counter-clockwise from the right.
Polyline Arc(int radius, int from, int to, int steps) {
    return Sampled(steps, [=](int step) {
        const double angle = (from + static_cast<double>(to - from) * step / steps) * std::numbers::pi / kHalfCircle;
        return std::pair(radius * std::cos(angle), radius * std::sin(angle));
    });
}

// Clockwise from the left over the top, so a text starts at the left. The first and the last point
// are the same.
Polyline Circle(int radius) {
    return Arc(radius, kHalfCircle, -kHalfCircle, kCircleSteps);
}

// A half circle from left to right, without `gap` degrees at each end.
TablePart TopBand(int thickness, int gap = 0) {
    // Degrees fall from left to right here. With a gap of 6 the arc has 168 degrees and 28 steps.
    const auto arc = [=](int radius) {
        return Arc(radius, kHalfCircle - gap, gap, (kHalfCircle - 2 * gap) / kDegreesPerStep);
    };
    return {PartKind::Path, arc(kOuterRadius), arc(kOuterRadius - thickness)};
}

TablePart BottomBand(int thickness, int gap = 0) {
    // Degrees rise, so that this band also runs from left to right, along the bottom. The outer
    // circle is now the lower line, which keeps the letters upright.
    const auto arc = [=](int radius) {
        return Arc(radius, kHalfCircle + gap, kFullCircle - gap, (kHalfCircle - 2 * gap) / kDegreesPerStep);
    };
    return {PartKind::Path, arc(kOuterRadius - thickness), arc(kOuterRadius)};
}

ShapeRow Envelope(int depth, Polyline upper, Polyline lower, PartKind kind = PartKind::Envelope) {
    return {depth, {{kind, std::move(upper), std::move(lower)}}};
}

ShapeRow TopArc(int thickness) {
    return {thickness, {TopBand(thickness)}};
}

ShapeRow BottomArc(int thickness) {
    return {thickness, {BottomBand(thickness)}};
}

ShapeRow Ring(int thickness) {
    return {thickness, {{PartKind::Path, Circle(kOuterRadius), Circle(kOuterRadius - thickness)}}};
}

// The straight band in the middle reaches to (x, y) from the centre.
ShapeRow Seal(int thickness, int x, int y) {
    // The decoration has to come first, because Decorations takes parts from the front, and a path
    // last, because TfxRowKind looks at the last part. The text parts follow from top to bottom.
    return {thickness,
            {{PartKind::Decoration, Circle(kOuterRadius), {{-kOuterRadius, 0}}},
             TopBand(thickness, kDegreesPerStep),
             {PartKind::Path, {{-x, y}, {x, y}}, {{-x, -y}, {x, -y}}},
             BottomBand(thickness, kDegreesPerStep)}};
}

// The table is built at the first call and then stays, so the reference remains valid. Effects and
// the dialog's list refer to rows by number, so moving a row would change the shape of effects
// that use it.
const ShapeRow& RowAt(int row) {
    // clang-format off
    static const std::array<ShapeRow, kShapeRowCount> rows = {
        Envelope(0, {{0, 1}, {1, 1}}, {{0, 0}, {1, 0}}),      // 0 rectangle
        Envelope(4, {{0, 3}, {1, 2}}, {{0, 0}, {1, 1}}),      // 1 receding to the right
        Envelope(4, {{0, 2}, {1, 3}}, {{0, 1}, {1, 0}}),      // 2 and to the left
        Envelope(1, Bow(672, 1000), Bow(328, 0)),             // 3 bulge
        Envelope(1, Bow(1128, 800), Bow(-128, 200)),          // 4 pinch
        Envelope(2, Bow(672, 1000), Bow(0, 0)),               // 5-8 one edge of either
        Envelope(2, Bow(1000, 1000), Bow(328, 0)),
        Envelope(2, Bow(800, 800), Bow(-128, 200)),
        Envelope(2, Bow(1128, 800), Bow(200, 200)),
        Envelope(0, Bow(672, 1000), Bow(272, 600)),           // 9 arch
        Envelope(0, Bow(728, 400), Bow(328, 0)),              // 10 valley
        Envelope(0, Wave(101, 699), Wave(-299, 299)),         // 11, 12 waves
        Envelope(0, Wave(700, 101), Wave(300, -299)),
        Envelope(0, {{0, 4}, {30, 7}}, {{0, 0}, {30, 3}}),    // 13, 14 slants
        Envelope(0, {{0, 7}, {30, 4}}, {{0, 3}, {30, 0}}),
        Envelope(2, Wave(200, 399), Wave(-299, 299)),         // 15, 16 tapering waves
        Envelope(2, Wave(400, 200), Wave(300, -299)),
        Envelope(4, {{0, 3}, {1, 2}}, {{0, 0}, {1, 1}}, PartKind::TurnedEnvelope),  // 17 receding to the top
        Envelope(4, {{0, 2}, {1, 3}}, {{0, 1}, {1, 0}}, PartKind::TurnedEnvelope),  // 18 and to the bottom
        TopArc(200), TopArc(400), TopArc(600),                          // 19-21
        BottomArc(200), BottomArc(400), BottomArc(600),                 // 22-24
        Ring(200), Ring(400), Ring(600),                                // 25-27
        Seal(200, 900, 100), Seal(400, 700, 200), Seal(600, 500, 300),  // 28-30
        Ring(50), Ring(100), Ring(150),                                 // 31-33
        Seal(50, 900, 25), Seal(100, 900, 55), Seal(150, 900, 75),      // 34-36
        TopArc(50), TopArc(100), TopArc(150),                           // 37-39
        BottomArc(50), BottomArc(100), BottomArc(150),                  // 40-42
    };
    // clang-format on
    return rows[TfxValidRow(row)];
}

}  // namespace

std::span<const EnvelopePart> EffectShape::Decorations() const {
    // Counts the decorations and takes as many parts from the front, which is right only while
    // they precede the others.
    return Parts().first(std::ranges::count(Parts(), PartKind::Decoration, &EnvelopePart::kind));
}

EffectShape TfxApplyShapeRow(int row, int fitMode, EffectAlignment alignment) {
    const ShapeRow& source = RowAt(row);
    EffectShape shape;
    shape.alignment = alignment;
    for (const TablePart& part : source.parts) {
        // A value of 0 makes TfxSetupPath spread the text over the whole line. A top arc of
        // thickness 200 thus passes on 200, but 0 when the text is to fill the path.
        const bool takesValue = part.kind == PartKind::Path ? !TfxFillsPath(fitMode) : fitMode == fit_mode::Perspective;
        shape.parts[shape.partCount++] = {part.kind, part.upper, part.lower, takesValue ? source.value : 0};
    }
    return shape;
}

PartKind TfxRowKind(int row, int* value) {
    // Callers that want only the kind can leave the pointer out.
    if (value)
        *value = RowAt(row).value;
    return RowAt(row).parts.back().kind;
}

RECT TfxShapeBounds(const EffectShape& shape) {
    // Starts inside out, so that the first point sets all four sides. Bottom ends up as the
    // largest y, which is the upper edge, as y runs upwards.
    RECT bounds = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (const EnvelopePart& part : shape.Parts()) {
        for (const auto polyline : {part.upper, part.lower}) {
            for (const auto [x, y] : polyline) {
                bounds = {std::min(bounds.left, x), std::min(bounds.top, y), std::max(bounds.right, x),
                          std::max(bounds.bottom, y)};
            }
        }
    }
    return bounds;
}

// Takes the smallest corner of the bounds to 0 and the largest to the size: with bounds from -1200
// to 1200 and a width of 8000, x = 0 becomes 4000. The bounds must have a width and a height.
POINT TfxScaleShapePoint(POINT point, const RECT& bounds, SIZE size) {
    return {UtilMulDiv(point.x - bounds.left, size.cx, Width(bounds)),
            UtilMulDiv(point.y - bounds.top, size.cy, Height(bounds))};
}
