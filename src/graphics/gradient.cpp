/*
 * Paints a gradient as a run of solid bands. Each fill builds a Bands object from the brush and a
 * rectangle, then takes the bands in rising order, makes a BandBrush for each, and either fills
 * the band's rectangle or draws the whole shape clipped to it. The rising order matters wherever
 * bands overlap, since a later band has to cover an earlier one. Polygons and sets of polygons
 * reach the same loop through a painter callback, which knows nothing of bands.
 */
#include "graphics/gradient.h"

#include <algorithm>

#include "graphics/context_list.h"
#include "graphics/palette.h"
#include "graphics/printed_pattern.h"

namespace {

constexpr int kPaletteBands = 16;
constexpr int kScreenBands = 32;
constexpr int kPrinterBands = 64;

int ScreenBandLimit() {
    return PalInUse() ? kPaletteBands : kScreenBands;
}

/// Where the bands of a gradient lie and what colour each has.
class Bands {
public:
    // The low byte of `hatch` sets how the start colour is mixed with white, the high byte does so
    // for the end colour. Extent() reads style_ and bounds_, so count_ has to stay declared after
    // them. Limiting the count to the extent stops bands from being thinner than a pixel: 10
    // pixels across with a limit of 32 give 10 bands. An empty rectangle gives none, and the
    // painting loops then do nothing.
    Bands(const BrushDesc& desc, const RECT& bounds, int limit)
        : style_(desc.style),
          bounds_(bounds),
          start_(ClrMix(desc.colour, kWhite, LOBYTE(desc.hatch))),
          end_(ClrMix(desc.secondColour, kWhite, HIBYTE(desc.hatch))),
          count_(std::min(Extent(), limit)) {}

    int Count() const { return count_; }

    /// The bands that run towards a middle are nested: each lies within the one before.
    RECT Area(int band) const {
        const RECT& r = bounds_;
        switch (style_) {
        case BrushStyle::GradientAcross:
            // Neighbours compute their common edge from the same Share, so rounding leaves neither
            // gap nor overlap. With 96 pixels in 32 bands, band 1 runs from 3 to 6.
            return {r.left + Share(Width(r), band), r.top, r.left + Share(Width(r), band + 1), r.bottom};
        case BrushStyle::GradientDown:
            return {r.left, r.top + Share(Height(r), band), r.right, r.top + Share(Height(r), band + 1)};
        // Band 0 is the whole rectangle, and the inset grows from there. A width of 128 in 32
        // bands moves each side in by 2 pixels a band, so band 31 is inset by 62 and leaves a
        // strip of 4.
        case BrushStyle::GradientToVerticalMiddle: return Inflated(r, -Share(Width(r) / 2, band), 0);
        case BrushStyle::GradientToHorizontalMiddle: return Inflated(r, 0, -Share(Height(r) / 2, band));
        default: return Inflated(r, -Share(Width(r) / 2, band), -Share(Height(r) / 2, band));
        }
    }

    /// The area with those of all later bands. Printers are given that, because where two bands merely meet, a page
    /// that is rasterised at another resolution shows a hairline.
    RECT AreaOnwards(int band) const {
        // For bands that lie side by side this stretches the far edge to that of the last one. A
        // nested band already encloses the last, so it comes back unchanged.
        const RECT own = Area(band), last = Area(count_ - 1);
        return {own.left, own.top, std::max(own.right, last.right), std::max(own.bottom, last.bottom)};
    }

    /// The first band is already one step from the start colour; the last has the end colour.
    COLORREF Colour(int band) const {
        // The difference is subtracted from the start, so a channel may rise or fall. From 200 to
        // 100 in 10 bands, band 0 gets 190 and band 9 gets 100.
        const auto step = [&](int from, int to) { return from - Share(from - to, band + 1); };
        return RGB(step(GetRValue(start_), GetRValue(end_)), step(GetGValue(start_), GetGValue(end_)),
                   step(GetBValue(start_), GetBValue(end_)));
    }

private:
    // The size of the first `bands` of count_ equal parts. Multiplying before dividing makes
    // count_ parts come to exactly `whole`. Callers get here only from inside a loop over the
    // bands, so count_ is not zero.
    int Share(int whole, int bands) const { return UtilMulDiv(whole, bands, count_); }

    // The number of pixels over which the colour can change. Styles that run towards a middle have
    // half the size for it, because both halves show the same bands.
    int Extent() const {
        switch (style_) {
        case BrushStyle::GradientAcross: return Width(bounds_);
        case BrushStyle::GradientDown: return Height(bounds_);
        case BrushStyle::GradientToVerticalMiddle: return Width(bounds_) / 2;
        case BrushStyle::GradientToHorizontalMiddle: return Height(bounds_) / 2;
        default: return std::max(Width(bounds_), Height(bounds_)) / 2;
        }
    }

    BrushStyle style_;
    RECT bounds_;
    COLORREF start_;
    COLORREF end_;
    int count_;
};

/// The device brush of one band, dithered where the screen needs it.
class BandBrush {
public:
    // A printer or information context gets a plain solid brush, as does a colour for which no
    // dither pattern is given. The handle is declared after the pattern, so it is made from it and
    // deleted before the pattern is released.
    BandBrush(const DrawContext& context, COLORREF colour)
        : pattern_(GfxIsInfoContext(context) ? nullptr : PalDitherPattern(colour)),
          handle_(pattern_ ? PalCreateDitherBrush(pattern_.Get()) : CreateSolidBrush(colour)) {}

    HBRUSH Get() const { return handle_.Get(); }

private:
    ScopedHandle<HGLOBAL, PalDitherRelease> pattern_;
    ScopedGdi<HBRUSH> handle_;
};

/// Draws with a band's brush, clipped to `area` less `hole`, and leaves the device as it was.
template <typename Draw>
bool PaintBand(DrawContext& context, HBRUSH brush, const RECT& area, const RECT* hole, Draw draw) {
    // The relative form of restoring is the only one that a metafile records.
    SaveDC(context.dc);
    // The clip region is narrowed only after SaveDC, so restoring also brings back the caller's
    // clipping. Both calls cut down the existing region and cannot widen it.
    if (hole)
        ExcludeClipRect(context.dc, hole->left, hole->top, hole->right, hole->bottom);
    IntersectClipRect(context.dc, area.left, area.top, area.right, area.bottom);
    // Selected directly and not through GfxSelectBrush, because RestoreDC puts the former brush
    // back. That also frees the band's brush from the device before its owner deletes it.
    SelectObject(context.dc, brush);
    const bool drawn = draw();
    RestoreDC(context.dc, kLastSave);
    return drawn;
}

bool DrawSets(DrawContext& context, std::span<const PolygonSet> sets) {
    // A set without polygons is passed over. A single polygon needs only its point count, so its
    // polygonSizes is not read.
    for (const PolygonSet& set : sets) {
        if (set.polygonCount == 1)
            Polygon(context.dc, set.points, set.pointCount);
        else if (set.polygonCount > 1 && !PolyPolygon(context.dc, set.points, set.polygonSizes, set.polygonCount))
            return false;
    }
    return true;
}

/// A metafile is scaled through its viewport when it is played, so there the points themselves have to move.
void ShiftSets(DrawContext& context, std::span<const PolygonSet> sets, int dx, int dy) {
    // Moving the viewport shifts whatever is drawn afterwards and leaves the points alone. In a
    // metafile the caller's own points are changed in place, so each shift has to be undone by one
    // with the opposite signs.
    if (!GfxIsMetafileContext(context)) {
        OffsetViewportOrgEx(context.dc, dx, dy, nullptr);
        return;
    }
    for (const PolygonSet& set : sets) {
        for (POINT& point : std::span(set.points, set.polygonCount ? set.pointCount : 0))
            point = {point.x + dx, point.y + dy};
    }
}

}  // namespace

bool GfxDrawDevShape(GradientShape shape, HDC dc, const RECT& r, SIZE corner) {
    switch (shape) {
    case GradientShape::Ellipse: return Ellipse(dc, r.left, r.top, r.right, r.bottom);
    case GradientShape::RoundRect: return RoundRect(dc, r.left, r.top, r.right, r.bottom, corner.cx, corner.cy);
    default: return Rectangle(dc, r.left, r.top, r.right, r.bottom);
    }
}

RECT GfxPolygonBounds(std::span<const POINT> points) {
    if (points.empty())
        return {};
    // The projection only steers the comparison: minmax returns whole points, from which the
    // wanted coordinate is then taken.
    const auto [left, right] = std::ranges::minmax(points, {}, &POINT::x);
    const auto [top, bottom] = std::ranges::minmax(points, {}, &POINT::y);
    // The right and bottom edges of a RECT are exclusive, hence the extra pixel: points with x
    // from 0 to 9 give a right edge of 10.
    return {left.x, top.y, right.x + 1, bottom.y + 1};
}

bool GfxGradientFill(GradientShape shape, DrawContext& context, const RECT& rect, int cornerWidth, int cornerHeight,
                     const Brush& brush) {
    // The shape is drawn anew for each band, so a pen left in the device would outline it every
    // time. FillRect uses no pen.
    if (shape != GradientShape::Rectangle)
        GfxSelectPen(context, nullptr);
    RECT visible = rect;
    // Bands outside the clip box are skipped below before a brush is made for them. A metafile
    // only records and has no clip box to ask for, so there the whole rectangle counts as visible.
    if (!GfxIsMetafileContext(context))
        GetClipBox(context.dc, &visible);

    const Bands bands(brush.desc, rect, GfxIsInfoContext(context) ? kPrinterBands : ScreenBandLimit());
    const auto drawShape = [&] { return GfxDrawDevShape(shape, context.dc, rect, {cornerWidth, cornerHeight}); };
    for (int band = 0; band < bands.Count(); ++band) {
        const RECT area = GfxIsInfoContext(context) ? bands.AreaOnwards(band) : bands.Area(band);
        if (RECT overlap; !IntersectRect(&overlap, &area, &visible))
            continue;
        const BandBrush bandBrush(context, bands.Colour(band));
        if (!bandBrush.Get())
            return false;
        if (shape == GradientShape::Rectangle)
            FillRect(context.dc, &area, bandBrush.Get());
        else
            PaintBand(context, bandBrush.Get(), area, nullptr, drawShape);
    }
    // A metafile does not say which brush it held, so filling cannot have put that one back.
    if (GfxIsMetafileContext(context))
        GfxDeselectBrush(context);
    return true;
}

bool GfxGradientFillRect(DrawContext& context, const RECT& rect, const Brush& brush) {
    return GfxGradientFill(GradientShape::Rectangle, context, rect, 0, 0, brush);
}

bool GfxGradientRoundRect(DrawContext& context, const RECT& rect, const Brush& brush, int cornerWidth,
                          int cornerHeight) {
    return GfxGradientFill(GradientShape::RoundRect, context, rect, cornerWidth, cornerHeight, brush);
}

bool GfxGradientEllipse(DrawContext& context, const RECT& rect, const Brush& brush) {
    return GfxGradientFill(GradientShape::Ellipse, context, rect, 0, 0, brush);
}

bool GfxGradientFillShape(DrawContext& context, const RECT& bounds, ShapePainter painter, void* data,
                          const Brush& brush) {
    GfxSelectPen(context, nullptr);
    const bool printing = GfxIsInfoContext(context);
    const Bands bands(brush.desc, bounds, ScreenBandLimit());
    for (int band = 0; band < bands.Count(); ++band) {
        const BandBrush bandBrush(context, bands.Colour(band));
        // When painting towards the centre, the next band is cut out of this one, so each turn
        // draws only the ring between them. The last band has no successor and is drawn whole.
        const bool ring = !printing && brush.desc.style == BrushStyle::GradientToCentre && band + 1 < bands.Count();
        const RECT area = printing ? bands.AreaOnwards(band) : bands.Area(band);
        // For the last band this asks for one band past the end. Share can compute that, and the
        // result is used only for a ring.
        const RECT inner = bands.Area(band + 1);
        if (!bandBrush.Get() ||
            !PaintBand(context, bandBrush.Get(), area, ring ? &inner : nullptr, [&] { return painter(context, data); }))
            return false;
    }
    return true;
}

bool GfxGradientPolygon(DrawContext& context, const Brush& brush, std::span<const POINT> points) {
    if (points.empty())
        return true;
    // A lambda without captures converts to the plain function pointer that ShapePainter is, so
    // the points travel through `data`. The address of the local span is enough, because the
    // painter runs only during the call below.
    const ShapePainter drawPolygon = [](DrawContext& target, void* data) {
        const auto& polygon = *static_cast<std::span<const POINT>*>(data);
        return Polygon(target.dc, polygon.data(), static_cast<int>(polygon.size())) != FALSE;
    };
    return GfxGradientFillShape(context, GfxPolygonBounds(points), drawPolygon, &points, brush);
}

bool GfxDrawPolyPolygons(DrawContext& context, int x, int y, const RECT& bounds, std::span<const PolygonSet> sets,
                         Brush* brush, Pen* pen) {
    ShiftSets(context, sets, x, y);
    // Runs on every way out, early returns included, so the viewport or the caller's points end up
    // where they were.
    const ScopeExit shiftBack([&] { ShiftSets(context, sets, -x, -y); });
    // Clip rectangles move with the viewport, but not with the points.
    const RECT inclusive{bounds.left, bounds.top, bounds.right + 1, bounds.bottom + 1};
    // With the viewport shifted, the device adds (x, y) to clip rectangles too, so the bounds are
    // moved back first. For x = 10 a left edge of 30 becomes 20 and lands on 30 again.
    const RECT area = GfxIsMetafileContext(context) ? inclusive : Moved(inclusive, -x, -y);
    // Once the pattern has filled the sets, the brush is dropped so that the final pass does not
    // fill them again.
    if (GfxPrintPattern(context, brush, area, [&] { DrawSets(context, sets); }))
        brush = nullptr;
    if (IsGradient(brush)) {
        const ShapePainter drawSets = [](DrawContext& target, void* data) {
            return DrawSets(target, *static_cast<std::span<const PolygonSet>*>(data));
        };
        // The gradient uses the brush up. With a pen, control goes on to the final pass, which
        // then adds the outline over the bands.
        if (!GfxGradientFillShape(context, area, drawSets, &sets, *std::exchange(brush, nullptr)))
            return false;
        if (!pen)
            return true;
    }
    GfxSelectBrush(context, brush);
    GfxSelectPen(context, pen);
    return DrawSets(context, sets);
}
