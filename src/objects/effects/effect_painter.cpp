// Paints an effect from back to front: its shape, the shadow of its letters, and the letters.
#include <algorithm>
#include <cstdlib>

#include "graphics/shapes.h"
#include "objects/effects/glyph_layout.h"
#include "platform/base/reversed.h"

namespace {

// Where the figures go. The mask is null when painting directly; otherwise each figure is drawn
// into both contexts.
struct Canvas {
    DrawContext& dc;
    DrawContext* mask;
};

// `extent` is what a gradient spans.
bool DrawFigures(const Canvas& canvas, GlyphPolygons& polygons, POINT at, const RECT& extent, Brush* fill,
                 Pen* outline) {
    const std::span<const PolygonSet> figures = TfxFigures(polygons);
    // Having nothing to draw counts as success.
    if (figures.empty() || (!fill && !outline))
        return true;
    if (!GfxDrawPolyPolygons(canvas.dc, at.x, at.y, extent, figures, fill, outline))
        return false;
    if (!canvas.mask)
        return true;

    // The mask's pen differs from the outline in colour alone, so the mask covers the same pixels
    // as the picture.
    PenDesc black = PenGetDesc(outline);
    black.colour = kBlack;
    const ScopedPen pen(outline ? PenCreate(black) : nullptr);
    Brush* brush = fill ? BrushGetStock(StockBrush::Black) : nullptr;
    // A null pen is a failure only if an outline was asked for.
    return (pen || !outline) && GfxDrawPolyPolygons(*canvas.mask, at.x, at.y, extent, figures, brush, pen.Get());
}

bool PushPartOutline(const DrawContext& dc, const EnvelopePart& part, const RECT& bounds, const RECT& box,
                     GlyphPolygons& polygons) {
    const bool turned = part.kind == PartKind::TurnedEnvelope;
    // For a turned part x and y change places in the bounds as well as in the points, so that
    // scaling still compares like with like: (3, 7) is scaled as (7, 3).
    const RECT reference = turned ? RECT{bounds.top, bounds.left, bounds.bottom, bounds.right} : bounds;
    const auto push = [&](POINT point) {
        point = TfxScaleShapePoint(turned ? POINT{point.y, point.x} : point, reference, {Width(box), Height(box)});
        // Shape points count upwards from the bottom of the box, hence the subtraction. The points
        // are stored in device coordinates.
        return TfxPushPoint(polygons, GfxLogToDevPoint(dc, {box.left + point.x, box.bottom - point.y}));
    };
    if (!std::ranges::all_of(part.upper, push))
        return false;

    // A ring is two polygons, one inside the other; a disc has no lower line to speak of.
    const bool closed = part.upper.front() == part.upper.back();
    // Ends the outer polygon before the lower line starts, which keeps the inner line of a ring
    // apart from it.
    if (closed && !TfxPushPolygon(polygons))
        return false;
    if (closed && part.lower.size() < 2)
        return true;
    // An open part goes along the upper line and back along the lower one, which makes a single
    // outline around it.
    return std::ranges::all_of(Reversed(part.lower), push) && TfxPushPolygon(polygons);
}

RECT BoundsOfPoints(std::span<const POINT> points) {
    // There must be at least one point, as minmax has no result for an empty range.
    const auto [left, right] = std::ranges::minmax(points, {}, &POINT::x);
    const auto [top, bottom] = std::ranges::minmax(points, {}, &POINT::y);
    return {left.x, top.y, right.x, bottom.y};
}

bool TfxDrawShape(const Canvas& canvas, const RECT& box, const EffectDrawing& drawing) {
    const EffectShape& shape = drawing.shape;
    const RECT bounds = TfxShapeBounds(shape);
    GlyphPolygons polygons;
    // Decorations, where a shape has them, are drawn instead of its parts.
    for (const EnvelopePart& part : shape.Decorations().empty() ? shape.Parts() : shape.Decorations()) {
        if (!PushPartOutline(canvas.dc, part, bounds, box, polygons))
            return false;
    }
    // All the parts make one figure, so the two polygons of a ring are filled together. They are
    // already in place, so the offset is zero, and a gradient spans their own bounds.
    return TfxPushFigure(polygons) && DrawFigures(canvas, polygons, {}, BoundsOfPoints(polygons.points.Span()),
                                                  drawing.shapeFill, drawing.shapeOutline);
}

// The shadow stays inside the box: the letters give up the room that it needs.
bool DrawLetters(const Canvas& canvas, const RECT& box, const EffectDrawing& drawing) {
    // In a box 2000 wide, a shadow.x of -10 gives a shift of -20. The letters are laid out 1980
    // wide, the shadow starts at the left edge, and the letters start 20 further right.
    const POINT shift = drawing.shadowFill ? POINT{UtilMulDiv(Width(box), drawing.shadow.x, kEffectScale),
                                                   UtilMulDiv(Height(box), drawing.shadow.y, kEffectScale)}
                                           : POINT{};
    GlyphPolygons polygons;
    if (!TfxLayoutGlyphs(canvas.dc, drawing, {Width(box) - std::abs(shift.x), Height(box) - std::abs(shift.y)},
                         polygons))
        return false;

    const auto cornerTowards = [&](int x, int y) {
        // A negative shift counts as 0, so of the letters and their shadow one touches each near
        // edge and the other stands off by the shift.
        return GfxLogToDevPoint(canvas.dc, {box.left + std::max(x, 0), box.top + std::max(y, 0)});
    };
    // Gradients span the whole box, not the letters, and so run alike through the shadow and the
    // text.
    const RECT extent = BoundsOfPoints(GfxRectToPolygon(canvas.dc, box));
    return DrawFigures(canvas, polygons, cornerTowards(shift.x, shift.y), extent, drawing.shadowFill, nullptr) &&
           DrawFigures(canvas, polygons, cornerTowards(-shift.x, -shift.y), extent, drawing.textFill,
                       drawing.textOutline);
}

// Half of each outline lies outside what it surrounds.
RECT InsideOutlines(const RECT& box, const EffectDrawing& drawing) {
    SIZE widest = {};
    for (const Pen* pen : {drawing.textOutline, drawing.shapeOutline}) {
        if (pen)
            widest = {std::max<LONG>(widest.cx, pen->desc.widthX), std::max<LONG>(widest.cy, pen->desc.widthY)};
    }
    // With a widest pen of 20, the box moves in by 10 and becomes 20 smaller, which leaves 10 on
    // each side for the outer half of the line.
    return RectAt(box.left + widest.cx / 2, box.top + widest.cy / 2, Width(box) - widest.cx, Height(box) - widest.cy);
}

}  // namespace

bool TfxPaint(DrawContext& dc, DrawContext* mask, RECT box, const EffectDrawing& drawing) {
    box = InsideOutlines(box, drawing);
    // A box used up by its outlines draws nothing, and that is no failure.
    if (IsRectEmpty(&box))
        return true;
    const Canvas canvas = {dc, mask};
    // The shape must come first, as the letters are painted over it.
    if ((drawing.shapeFill || drawing.shapeOutline) && !TfxDrawShape(canvas, box, drawing))
        return false;
    return drawing.text.empty() || DrawLetters(canvas, box, drawing);
}
