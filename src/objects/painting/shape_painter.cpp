/*
 * Draws lines, rectangles, rounded rectangles and ellipses, and also inverts segments and turned
 * rectangles on top of what is there. Outlined shapes go through one helper that snaps them to the
 * device and calls back once for each bar of the outline, so single and double outlines share
 * their code. Square corners are filled first and framed with a brush, while curved shapes get pen
 * and brush in one call. A missing pen or outline brush ends the drawing, and the shape functions
 * report that as false.
 */
#include "document/doc_view.h"
#include "graphics/pen.h"
#include "graphics/shapes.h"
#include "objects/painting/borders.h"
#include "objects/painting/colours.h"
#include "objects/painting/object_painter.h"
#include "objects/painting/page_mapping.h"
#include "objects/shapes/shapes.h"

namespace {

const Document* DocumentOf(const DocView* view) {
    return view ? view->document : nullptr;
}

// Rounds the size apart from the place, so that equal shapes look equal wherever they lie.
RECT RndSnapRect(const DrawContext& dc, const RECT& rect) {
    const POINT corner = RndSnapPoint(dc, TopLeft(rect));
    // If both corners were snapped instead, a width of 10.5 pixels could come out as 10 or 11,
    // depending on the place. The last argument tells height from width.
    return RectAt(corner.x, corner.y, RndMinDevExtent(dc, Width(rect), false), RndMinDevExtent(dc, Height(rect), true));
}

// Calls `draw(rect, width, isOuter)` for the one or two bars of an outline, until it fails.
template <typename Draw>
bool ForEachBar(const DrawContext& dc, const RECT& rect, const BorderLine& outline, Draw draw) {
    const RECT outer = RndSnapRect(dc, rect);
    if (!draw(outer, outline.firstWidth, true))
        return false;
    // With a first width of 30 and a gap of 20, an outer bar from 0 to 1000 puts the inner one
    // from 50 to 950.
    const RECT inner = Inset(outer, Margins::All(outline.firstWidth + outline.gap));
    // A box too small for the second bar is drawn with one, which is no failure.
    if (outline.kind != LineKind::Double || Width(inner) <= 0 || Height(inner) <= 0)
        return true;
    return draw(RndSnapRect(dc, inner), outline.secondWidth, false);
}

// For the shapes that GDI fills and outlines in one call, `shape(rect, pen, brush)`, which says whether it was drawn.
template <typename Shape>
bool DrawCurved(const Document* doc, const DrawContext& dc, const RECT& rect, const BorderLine& outline,
                const ShadeRecord& fill, Medium medium, Shape shape) {
    Brush* brush = WpvGetShadeBrush(doc, fill, medium, medium);
    // Neither fill nor outline means there is nothing to draw, which counts as success. Without an
    // outline the rectangle isn't snapped here.
    if (!outline.Present())
        return !brush || shape(rect, nullptr, brush);
    return ForEachBar(dc, rect, outline, [&](const RECT& bar, int width, bool isOuter) {
        Pen* pen = WpvGetPen(doc, width, outline.colour, medium);
        // The outer shape brings the whole fill, gap included; the inner one is drawn hollow over
        // it.
        return pen && shape(bar, pen, isOuter ? brush : nullptr);
    });
}

}  // namespace

// The rectangle only carries two end points, so right may be less than left and bottom less than
// top. The context gets its previous pen back.
void RndDrawSegment(DrawContext& dc, const RECT& ends, Pen* pen) {
    Pen* previous = GfxSetLinePen(dc, pen);
    GfxMoveTo(dc, ends.left, ends.top);
    GfxLineTo(dc, ends.right, ends.bottom);
    GfxSetLinePen(dc, previous);
}

// Calling it again with the same ends takes the segment away.
void RndXorSegment(DrawContext& dc, const RECT& ends) {
    const ScopedXor inverting(dc);
    RndDrawSegment(dc, ends, PenGetStock(StockPen::White));
}

void RndXorTurnedRect(DrawContext& dc, const RECT& rect, int angle, Pen* pen) {
    const ScopedAxes axes(dc, TopLeft(rect), angle);
    const ScopedXor inverting(dc);
    // The axes start at the rectangle's corner, so the points are relative to it. The fifth
    // repeats the first to close the outline.
    const POINT corners[] = {{0, 0}, {Width(rect), 0}, {Width(rect), Height(rect)}, {0, Height(rect)}, {0, 0}};
    GfxPolygon(dc, corners, pen, nullptr);
}

void RndDrawLine(const LineObject& line, const DocView* view, DrawContext& dc, Medium medium) {
    if (Pen* pen = WpvGetPen(DocumentOf(view), line.penWidth, line.colour, medium))
        RndDrawSegment(dc, ObjLineEnds(line), pen);
}

bool RndDrawRectangle(const ShapeObject& shape, const DocView* view, DrawContext& dc, Medium medium) {
    const RECT box = RndSnapRect(dc, shape.Box());
    // A corner size of zero stands for square corners.
    if (shape.corner == SIZE{})
        return RndDrawRectShape(DocumentOf(view), dc, box, shape.outline, shape.fill, medium);
    return RndDrawRoundRectShape(DocumentOf(view), dc, box, shape.corner, shape.outline, shape.fill, medium);
}

bool RndDrawEllipse(const ShapeObject& shape, const DocView* view, DrawContext& dc, Medium medium) {
    return RndDrawEllipseShape(DocumentOf(view), dc, shape.Box(), shape.outline, shape.fill, medium);
}

bool RndDrawRectShape(const Document* doc, DrawContext& dc, const RECT& rect, const BorderLine& outline,
                      const ShadeRecord& fill, Medium medium) {
    // The fill must come first, since it covers the area where the frame is then drawn.
    RndFillShade(doc, dc, rect, fill, medium, medium);
    if (!outline.Present())
        return true;
    Brush* brush = WpvGetSolidBrush(doc, outline.colour, medium);
    return brush && ForEachBar(dc, rect, outline, [&](const RECT& bar, int width, bool) {
               return GfxFrameRect(dc, bar, width, width, brush);
           });
}

bool RndDrawRoundRectShape(const Document* doc, DrawContext& dc, const RECT& rect, SIZE corner,
                           const BorderLine& outline, const ShadeRecord& fill, Medium medium) {
    return DrawCurved(doc, dc, rect, outline, fill, medium, [&](const RECT& bar, Pen* pen, Brush* brush) {
        // Both bars of a double outline get the same corner size.
        return GfxRoundRect(dc, bar, corner.cx, corner.cy, pen, brush);
    });
}

bool RndDrawEllipseShape(const Document* doc, DrawContext& dc, const RECT& rect, const BorderLine& outline,
                         const ShadeRecord& fill, Medium medium) {
    return DrawCurved(doc, dc, rect, outline, fill, medium,
                      [&](const RECT& bar, Pen* pen, Brush* brush) { return GfxEllipse(dc, bar, pen, brush); });
}
