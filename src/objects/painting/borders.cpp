/*
 * Draws the border lines of boxes, fills shades and paints list markers. Each edge of a box goes
 * through `DrawEdge`, which asks `RndBorderJoins` how far the bars must be lengthened or shortened
 * at the corners and lets `EdgePainter` fill them. The painter works in coordinates along and
 * across the edge, so horizontal and vertical edges share one code path.
 */
#include "objects/painting/borders.h"

#include <algorithm>

#include "graphics/geometry.h"
#include "graphics/shapes.h"
#include "objects/geometry.h"
#include "objects/painting/colours.h"
#include "objects/painting/page_mapping.h"

namespace {

enum class Axis { X, Y };

bool IsDouble(const BorderLine* line) {
    return line && line->kind == LineKind::Double;
}

// How far the ends of an edge's bars move, so that they meet the neighbours' bars. Named after those neighbours.
struct Joins {
    // a and b meet the start of the edge, c and d its end. a and c lie above a horizontal edge or
    // to the right of a vertical one, b and d on the other side.
    int a, b, c, d;
};

Joins RndBorderJoins(const DrawContext& dc, Axis along, const EdgeNeighbours& lines, EdgeFlags flags) {
    const bool vertical = along == Axis::Y;
    // A neighbour's thickness runs along this edge. It is measured with the same function that
    // `Bar` uses, so a join fits the bar that is really painted.
    const auto firstBar = [&](const BorderLine* line) { return RndMinDevExtent(dc, line->firstWidth, vertical); };
    const auto secondBarAndGap = [&](const BorderLine* line) {
        return IsDouble(line) ? RndMinDevExtent(dc, line->secondWidth, vertical) + line->gap : 0;
    };
    // Starts the bar level with the second bar of a double neighbour: a first bar of 2 and a gap
    // of 3 move it by 5. A single neighbour is simply overlapped.
    const auto start = [&](const BorderLine* line) { return IsDouble(line) ? firstBar(line) + line->gap : 0; };
    const auto end = [&](const BorderLine* line, EdgeFlag before, const BorderLine* opposite, EdgeFlag oppositeBefore) {
        // A neighbour that piles up backwards has its second bar outermost, so this bar stops
        // short of that bar and the gap. With bars of 2 and 1 and a gap of 3 the end moves by -4;
        // for a neighbour that piles up forwards it moves by 2.
        if (line && line->Present())
            return flags.Has(before) ? -secondBarAndGap(line) : firstBar(line);
        // With no neighbour on this side, the bar runs round the outside of the corner and covers
        // the opposite neighbour's full width, 6 in the same example. If that neighbour piles up
        // backwards, it already lies within the edge's length.
        if (opposite && opposite->Present() && !flags.Has(oppositeBefore))
            return firstBar(opposite) + secondBarAndGap(opposite);
        return 0;
    };
    return {start(lines.a), start(lines.b), end(lines.c, EdgeFlag::CBefore, lines.d, EdgeFlag::DBefore),
            end(lines.d, EdgeFlag::DBefore, lines.c, EdgeFlag::CBefore)};
}

// An edge in its own terms: it runs from `from` to `to`, and its bars pile up to one side of `at`.
class EdgePainter {
public:
    EdgePainter(DrawContext& dc, Axis along, int from, int to, int at, bool before, Brush* brush)
        : dc_(dc), along_(along), sign_(before ? -1 : 1), brush_(brush) {
        const POINT start = Snapped(from, at);
        from_ = start.x;
        at_ = start.y;
        to_ = Snapped(to, at).x;
    }

    void Bar(int width, int startJoin, int endJoin) {
        // `at_` moves to the far side of the bar, so the next bar or gap continues from there.
        // Piling up backwards from 100, a bar of 4 fills 96 to 100, which is why the two sides are
        // put in order below.
        const int outer = at_ + sign_ * RndMinDevExtent(dc_, width, along_ == Axis::X);
        const POINT first = OnPage({from_ + startJoin, std::min(at_, outer)});
        const POINT second = OnPage({to_ + endJoin, std::max(at_, outer)});
        GfxFillRect(dc_, {first.x, first.y, second.x, second.y}, brush_);
        at_ = outer;
    }

    // Snapped again, so that the bar after the gap starts on a whole pixel.
    void Gap(int width) { at_ = Snapped(from_, at_ + sign_ * width).y; }

private:
    // Its own inverse.
    POINT OnPage(POINT point) const { return along_ == Axis::X ? point : POINT{point.y, point.x}; }
    POINT Snapped(int along, int across) const { return OnPage(RndSnapPoint(dc_, OnPage({along, across}))); }

    DrawContext& dc_;
    Axis along_;
    int sign_;
    Brush* brush_;
    int from_, to_, at_;
};

void DrawEdge(DrawContext& dc, Axis along, int from, int to, int at, const BorderLine& edge,
              const EdgeNeighbours& neighbours, EdgeFlags flags, Brush* brush) {
    if (!edge.Present())
        return;
    const bool before = flags.Has(EdgeFlag::Before);
    const Joins joins = RndBorderJoins(dc, along, neighbours, flags);
    EdgePainter painter(dc, along, from, to, at, before, brush);
    if (edge.kind != LineKind::Double) {
        // A single bar meets the neighbours of both sides at once, so an end moves only if both
        // ask for the same distance. Otherwise it stays at the corner.
        painter.Bar(edge.firstWidth, joins.a == joins.b ? joins.a : 0, joins.c == joins.d ? joins.c : 0);
        return;
    }

    // The neighbours a and c meet the upper bar of a horizontal edge, but the right bar of a vertical one.
    const auto bar = [&](bool first) {
        const bool meetsA = first == (along == Axis::X);
        painter.Bar(first ? edge.firstWidth : edge.secondWidth, meetsA ? joins.a : joins.b, meetsA ? joins.c : joins.d);
    };
    // Bars are painted outwards from `at`, so the order is swapped for an edge that piles up
    // backwards. The first bar is thus always the upper or the left one.
    bar(!before);
    painter.Gap(edge.gap);
    bar(before);
}

RECT MarkerRect(const DrawContext& dc, MarkerKind kind, SIZE size, int x, int middle) {
    // However small the scale, a marker keeps at least one pixel each way.
    int width = std::max(1, GfxLogToDevCx(dc, size.cx));
    int height = std::max(1, GfxLogToDevCy(dc, size.cy));
    if (kind == MarkerKind::Diamond) {
        // Its points must fall on whole pixels to look alike.
        width += width % 2;
        height += height % 2;
    }
    const POINT corner = GfxLogToDevPoint(dc, {x, middle - GfxDevToLogCy(dc, height) / 2});
    // The size is in device pixels, so it has to turn with the context. A turned diagonal can
    // point left or up, hence the ordering of the corners.
    const POINT diagonal = ObjTurnVector({width, height}, GfxGetRotation(dc));
    return GfxOrderCorners(GfxDevToLogRect(dc, RectAt(corner.x, corner.y, diagonal.x, diagonal.y)));
}

}  // namespace

// Counts the gap of a double line: 2 + 3 + 1 gives 6. A line that is neither single nor double
// takes no room.
int RndBorderWidth(const BorderLine& line) {
    if (line.kind == LineKind::Double)
        return line.firstWidth + line.gap + line.secondWidth;
    return line.kind == LineKind::Single ? line.firstWidth : 0;
}

Margins RndBorderWidths(const BorderBox& border) {
    return {RndBorderWidth(border.left), RndBorderWidth(border.top), RndBorderWidth(border.right),
            RndBorderWidth(border.bottom)};
}

void RndDrawBorderEdgeH(DrawContext& dc, int x0, int x1, int y, const BorderLine& edge,
                        const EdgeNeighbours& neighbours, EdgeFlags flags, Brush* brush) {
    DrawEdge(dc, Axis::X, x0, x1, y, edge, neighbours, flags, brush);
}

void RndDrawBorderEdgeV(DrawContext& dc, int x, int y0, int y1, const BorderLine& edge,
                        const EdgeNeighbours& neighbours, EdgeFlags flags, Brush* brush) {
    DrawEdge(dc, Axis::Y, y0, y1, x, edge, neighbours, flags, brush);
}

Margins RndFollowBorder(const Margins& insets, const BorderBox& oldBorder, const BorderBox& newBorder) {
    const Margins from = RndBorderWidths(oldBorder);
    const Margins to = RndBorderWidths(newBorder);
    // Keeps the space between border and content. An inset of 10 becomes 14 when the border grows
    // from 2 to 6; an inset of 1 stops at 0 when it shrinks from 6 to 2.
    const auto follow = [&](int Margins::*side) { return std::max(insets.*side - from.*side + to.*side, 0); };
    return {follow(&Margins::left), follow(&Margins::top), follow(&Margins::right), follow(&Margins::bottom)};
}

void RndDrawBox(const Document* doc, DrawContext& dc, const RECT& rect, const BorderBox& border,
                const ShadeRecord* shade, Medium medium) {
    // Filled first, since the shade covers the whole rectangle and would hide the lines.
    if (shade)
        RndFillShade(doc, dc, rect, *shade, medium, medium);
    RndDrawBoxLines(dc, rect, border, [&](int colour) { return WpvGetSolidBrush(doc, colour, medium); });
}

void RndDrawBoxLines(DrawContext& dc, const RECT& rect, const BorderBox& border,
                     const std::function<Brush*(int colour)>& brushOf) {
    // `brushOf` is asked only for lines that are present. `DrawEdge` returns before it uses the
    // null brush of the others.
    const auto brush = [&](const BorderLine& line) { return line.Present() ? brushOf(line.colour) : nullptr; };
    // The top and left edges pile up forwards and the other two backwards, so the whole border
    // lies inside `rect`. `CBefore` and `DBefore` tell each edge which of its end neighbours pile
    // up backwards, and must agree with the `Before` flags passed for those.
    RndDrawBorderEdgeH(dc, rect.left, rect.right, rect.top, border.top, {.b = &border.left, .d = &border.right},
                       EdgeFlag::DBefore, brush(border.top));
    RndDrawBorderEdgeH(dc, rect.left, rect.right, rect.bottom, border.bottom, {.a = &border.left, .c = &border.right},
                       {EdgeFlag::Before, EdgeFlag::CBefore}, brush(border.bottom));
    RndDrawBorderEdgeV(dc, rect.left, rect.top, rect.bottom, border.left, {.a = &border.top, .c = &border.bottom},
                       EdgeFlag::CBefore, brush(border.left));
    RndDrawBorderEdgeV(dc, rect.right, rect.top, rect.bottom, border.right, {.b = &border.top, .d = &border.bottom},
                       {EdgeFlag::Before, EdgeFlag::DBefore}, brush(border.right));
}

void RndFillShade(const Document* doc, DrawContext& dc, const RECT& rect, const ShadeRecord& shade, Medium patterns,
                  Medium medium) {
    // Without a brush the rectangle is left as it is.
    if (Brush* brush = WpvGetShadeBrush(doc, shade, patterns, medium))
        GfxFillRect(dc, rect, brush);
}

bool RndDrawMarker(const Document* doc, DrawContext& dc, MarkerKind kind, SIZE size, int x, int top, int bottom,
                   int colour, Medium medium) {
    Pen* pen = WpvGetPen(doc, 1, colour, medium);
    Brush* brush = WpvGetSolidBrush(doc, colour, medium);
    if (!pen || !brush)
        return false;

    const RECT rect = MarkerRect(dc, kind, size, x, (top + bottom) / 2);
    if (kind == MarkerKind::Circle)
        return GfxEllipse(dc, rect, pen, brush);
    // Any kind but the circle is drawn as a diamond through the middles of the four sides.
    const POINT middle = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    const POINT points[] = {
        {middle.x, rect.top}, {rect.right, middle.y}, {middle.x, rect.bottom}, {rect.left, middle.y}};
    return GfxPolygon(dc, points, pen, brush);
}
