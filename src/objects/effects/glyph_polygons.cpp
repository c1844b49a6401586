/*
 * Gathers points into closed polygons and polygons into figures. TfxPushPolygon ends a run of
 * points and TfxPushFigure a run of polygons; the open counts in GlyphPolygons carry the sizes
 * between these calls. TfxFigures then hands each figure its stretch of the shared arrays.
 */
#include "objects/effects/glyph_polygons.h"

bool TfxPushPoint(GlyphPolygons& polygons, POINT point) {
    // Small letters have many points on one pixel.
    if (polygons.openPoints > 0 && polygons.points.Span().back() == point)
        return true;
    ++polygons.openPoints;
    return polygons.points.Push(point);
}

bool TfxPushPolygon(GlyphPolygons& polygons) {
    // A copy, since Push may move the array that it is read from.
    const POINT first = polygons.points.Span().last(polygons.openPoints).front();
    const int size = std::exchange(polygons.openPoints, 0) + 1;
    polygons.openFigure.pointCount += size;
    ++polygons.openFigure.polygonCount;
    return polygons.points.Push(first) && polygons.polygonSizes.Push(size);
}

bool TfxPushFigure(GlyphPolygons& polygons) {
    const PolygonSet figure = std::exchange(polygons.openFigure, {});
    return figure.polygonCount == 0 || polygons.figures.Push(figure);
}

std::span<const PolygonSet> TfxFigures(GlyphPolygons& polygons) {
    // Running pointers suffice because points, sizes and figures were pushed in the same order.
    POINT* points = polygons.points.Span().data();
    int* sizes = polygons.polygonSizes.Span().data();
    for (PolygonSet& figure : polygons.figures.Span()) {
        figure.points = std::exchange(points, points + figure.pointCount);
        figure.polygonSizes = std::exchange(sizes, sizes + figure.polygonCount);
    }
    return polygons.figures.Span();
}
