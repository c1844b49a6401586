/*
 * Reads a letter's native GDI outline and pushes it as polygons whose points are already bent.
 * TfxGlyphPolygons fetches the outline, TfxOutlineToPolygons walks its contours, and FollowContour
 * walks the lines and splines of one contour. Contour carries the position from curve to curve in
 * unbent coordinates, since points are mapped only on their way to the polygons. The pen in
 * EnvelopeState moves on once the letter is done.
 */
#include "objects/effects/glyph_outline.h"

#include <cstddef>
#include <cstdlib>

#include "graphics/fonts/font.h"

namespace {

// GDI's FIXED holds its fraction before its whole part, so {0, 1} is 1.
constexpr MAT2 kIdentity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};
constexpr int kMaxFlatteningLevel = 8;
constexpr Fine kFlatEnough = 2 * kFineOne;

FixedPoint PointOf(const POINTFX& point) {
    // The fraction is unsigned and counts upwards for negative numbers too: -0.5 comes as -1 and
    // 32768.
    return {ToFixed(point.x.value) + point.x.fract, ToFixed(point.y.value) + point.y.fract};
}

FixedPoint TfxMidpoint(FixedPoint a, FixedPoint b) {
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

// The curve is cut into 2 ^ level edges; each halving leaves a quarter of its bend.
int FlatteningLevel(FinePoint start, FinePoint control, FinePoint end) {
    const Fine across = std::abs(start.x + end.x - 2 * control.x);
    const Fine down = std::abs(start.y + end.y - 2 * control.y);
    // If across is 640 and down is 0, bend runs through 1280, 320 and 80, which is below 128, so
    // the level is 3 and the curve gets 8 edges. Levels of 1 to 8 mean 2 to 256 edges.
    int level = 1;
    for (Fine bend = 2 * std::max(across, down) + std::min(across, down); bend > kFlatEnough; bend /= 4)
        ++level;
    return std::min(level, kMaxFlatteningLevel);
}

// Follows one contour, always from where its last edge ended.
struct Contour {
    const EnvelopeState& state;
    GlyphPolygons& polygons;
    FixedPoint at;

    bool Push(FinePoint mapped) const { return TfxPushPoint(polygons, TfxDevicePoint(state, mapped)); }
    bool LineTo(FixedPoint to) { return TfxMapLine(polygons, std::exchange(at, to), to, state); }
};

bool TfxFlattenQuadratic(Contour& contour, FixedPoint control, FixedPoint to) {
    const FinePoint a = TfxMapPoint(contour.state, std::exchange(contour.at, to));
    const FinePoint b = TfxMapPoint(contour.state, control);
    const FinePoint c = TfxMapPoint(contour.state, to);
    const int level = FlatteningLevel(a, b, c);
    for (int done = 1, left = (1 << level) - 1; left >= 0; ++done, --left) {
        // The weights are those of a quadratic Bézier curve, scaled by 4 ^ level: at level 1 the
        // points are (a + 2b + c) / 4 and c. The start is not pushed, as it is there already, and
        // the last step gives c exactly.
        const auto blend = [&](Fine first, Fine second, Fine third) {
            return ShiftRounded(first * left * left + 2 * second * left * done + third * done * done, 2 * level);
        };
        if (!contour.Push({blend(a.x, b.x, c.x), blend(a.y, b.y, c.y)}))
            return false;
    }
    return true;
}

bool FollowCurve(Contour& contour, int type, std::span<const POINTFX> points) {
    if (type == TT_PRIM_LINE)
        return std::ranges::all_of(points, [&](const POINTFX& point) { return contour.LineTo(PointOf(point)); });
    if (type != TT_PRIM_QSPLINE)
        return false;
    // All points but the last are control points, and the curve passes midway between two of them.
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const FixedPoint control = PointOf(points[i]);
        const FixedPoint next = PointOf(points[i + 1]);
        if (!TfxFlattenQuadratic(contour, control, i + 2 == points.size() ? next : TfxMidpoint(control, next)))
            return false;
    }
    return true;
}

bool FollowContour(FixedPoint start, std::span<const uint8_t> curves, const EnvelopeState& state,
                   GlyphPolygons& polygons) {
    constexpr size_t kCurveHead = offsetof(TTPOLYCURVE, apfx);
    Contour contour = {state, polygons, start};
    if (!contour.Push(TfxMapPoint(state, start)))
        return false;
    while (curves.size() >= sizeof(TTPOLYCURVE)) {
        const auto& curve = *reinterpret_cast<const TTPOLYCURVE*>(curves.data());
        const std::span points(reinterpret_cast<const POINTFX*>(curves.data() + kCurveHead), curve.cpfx);
        // The record is as long as its point count says, so the count is checked against the bytes
        // left before a point is read.
        if (kCurveHead + points.size_bytes() > curves.size() || !FollowCurve(contour, curve.wType, points))
            return false;
        curves = curves.subspan(kCurveHead + points.size_bytes());
    }
    // GDI leaves out the closing edge, which has to be bent like the others.
    return contour.LineTo(start) && TfxPushPolygon(polygons);
}

bool TfxOutlineToPolygons(std::span<const uint8_t> outline, const EnvelopeState& state, GlyphPolygons& polygons) {
    while (outline.size() >= sizeof(TTPOLYGONHEADER)) {
        const auto& head = *reinterpret_cast<const TTPOLYGONHEADER*>(outline.data());
        // cb covers the header and the contour's curves. Demanding at least the header's size also
        // guarantees that the loop moves on.
        if (head.dwType != TT_POLYGON_TYPE || head.cb < sizeof head || head.cb > outline.size() ||
            !FollowContour(PointOf(head.pfxStart), outline.first(head.cb).subspan(sizeof head), state, polygons))
            return false;
        outline = outline.subspan(head.cb);
    }
    return TfxPushFigure(polygons);
}

}  // namespace

std::optional<Glyph> TfxMeasureGlyph(DrawContext& dc, char character) {
    Glyph glyph{};
    glyph.outlineSize = FontGetGlyphOutline(dc, character, GGO_NATIVE, glyph.metrics, 0, nullptr, kIdentity);
    return glyph.outlineSize == GDI_ERROR ? std::nullopt : std::optional(glyph);
}

bool TfxGlyphPolygons(DrawContext& dc, char character, EnvelopeState& state, GlyphPolygons& polygons) {
    std::optional<Glyph> glyph = TfxMeasureGlyph(dc, character);
    if (!glyph)
        return false;
    // A space has no outline, yet its width still moves the pen.
    if (const DWORD size = glyph->outlineSize; size > 0) {
        const ScopedMem<uint8_t> outline(MemAllocArray<uint8_t>(size));
        if (!outline ||
            FontGetGlyphOutline(dc, character, GGO_NATIVE, glyph->metrics, size, outline.Get(), kIdentity) != size ||
            !TfxOutlineToPolygons({outline.Get(), size}, state, polygons))
            return false;
    }
    state.pen.x += ToFixed(glyph->metrics.gmCellIncX);
    state.pen.y += ToFixed(glyph->metrics.gmCellIncY);
    return true;
}
