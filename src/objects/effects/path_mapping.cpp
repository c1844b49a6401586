/*
 * Bends text between two polylines by measuring distances along them. Setup scales both lines to
 * an enlarged box, adds up their lengths and derives the scale from text widths to distances.
 * Mapping a point then looks up the place at the same share of each line's length and goes between
 * the two by the point's height.
 */
#include "objects/effects/path_mapping.h"

#include <cmath>

namespace {

constexpr int kRefinedSize = 8192;

bool TfxBuildPathSegments(PathLine& line, std::span<const POINT> points, const RECT& shapeBounds, SIZE refinedBox,
                          int refinement) {
    if (points.size() < 2 || points.size() > line.points.size())
        return false;
    line.count = static_cast<int>(points.size());
    for (int i = 0; i < line.count; ++i) {
        line.points[i] = TfxScaleShapePoint(points[i], shapeBounds, refinedBox);
        if (i == 0)
            continue;
        // Measured between the rounded points, then scaled back: at a refinement of 4, a step of
        // 160 counts as 10 pixels. The sum starts from the zero that the caller's initialisation
        // left in the first entry.
        const double step =
            std::hypot(line.points[i].x - line.points[i - 1].x, line.points[i].y - line.points[i - 1].y);
        line.reached[i] = line.reached[i - 1] + static_cast<Fixed>(std::ldexp(step, kFixedBits - refinement));
    }
    return true;
}

struct RefinedPoint {
    int64_t x, y;
};

// The last segment goes on beyond the line's end.
RefinedPoint TfxPointAtLength(const PathLine& line, Fixed distance) {
    // The number of bends at or before the distance is the index of the segment. With lengths 0,
    // 10 and 25 the only bend is 10, so 9 gives segment 0, and 10 or 30 gives segment 1.
    const auto index = std::ranges::upper_bound(line.Bends(), distance) - line.Bends().begin();
    const POINT from = line.points[index];
    const POINT to = line.points[index + 1];
    const Fixed along = distance - line.reached[index];
    // At least 1, since two points can round to the same place.
    const Fixed length = std::max<Fixed>(line.reached[index + 1] - line.reached[index], 1);
    return {from.x + WideMulDiv(along, to.x - from.x, length), from.y + WideMulDiv(along, to.y - from.y, length)};
}

}  // namespace

std::optional<PathMapping> TfxSetupPath(const EnvelopePart& part, SIZE box, const RECT& text, const RECT& shapeBounds) {
    PathMapping path{};
    path.text = text;
    // A box of 1000 by 500 is doubled four times, to 16000 by 8000. The loop ends only because the
    // box is not empty.
    for (; box.cx <= kRefinedSize && box.cy <= kRefinedSize; ++path.refinement)
        box = {2 * box.cx, 2 * box.cy};
    if (!TfxBuildPathSegments(path.lower, part.lower, shapeBounds, box, path.refinement) ||
        !TfxBuildPathSegments(path.upper, part.upper, shapeBounds, box, path.refinement))
        return std::nullopt;

    path.longerIsLower = path.lower.Length() >= path.upper.Length();
    const int64_t longer = std::max<int64_t>(path.Longer().Length(), 1);
    path.ratio = ToFixed(std::min(path.lower.Length(), path.upper.Length())) / longer;

    // The font is as high as the box, so the band's share of the shape's height gives the text's natural length.
    const int64_t natural = part.value == 0 ? longer : WideMulDiv(Width(text), part.value, Height(shapeBounds));
    // The text is never made longer than the line. If a text 1200 wide gets 100 pixels of a line
    // of 400, the available width is 4800.
    const int64_t textLength = std::clamp<int64_t>(natural, 1, longer);
    path.xScale = ToFixed(textLength) / Width(text);
    path.availableWidth = static_cast<int>(WideMulDiv(longer, Width(text), textLength));
    return path;
}

FixedPoint TfxMapPathPoint(const PathMapping& path, FixedPoint point) {
    // Moves the height so that 0 is the bottom of the text's box: with a bottom of 20, the
    // baseline lies at 20.
    return {FixedMul(point.x - ToFixed(path.text.left), path.xScale), point.y + ToFixed(path.text.bottom)};
}

FinePoint TfxMapPath(const PathMapping& path, FixedPoint point) {
    // Points left of the start are held at the start, while those past the end run on along the
    // last segment.
    const Fixed onLonger = std::max<Fixed>(point.x, 0);
    const Fixed onShorter = FixedMul(onLonger, path.ratio);
    const RefinedPoint lower = TfxPointAtLength(path.lower, path.longerIsLower ? onLonger : onShorter);
    const RefinedPoint upper = TfxPointAtLength(path.upper, path.longerIsLower ? onShorter : onLonger);
    const auto between = [&](int64_t low, int64_t high) {
        const int64_t refined = low + WideMulDiv(std::max<Fixed>(point.y, 0), high - low, ToFixed(Height(path.text)));
        // Half a pixel is added, since the result will be rounded down.
        return ShiftRounded(refined * kFineOne, path.refinement) + kFineOne / 2;
    };
    return {between(lower.x, upper.x), between(lower.y, upper.y)};
}
