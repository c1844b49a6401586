// Gradient fills, painted as bands of solid colour, and the sets of polygons that text effects are made of. All
// coordinates here are device pixels. The painters fail only when a band's brush cannot be made or a shape not drawn.
#pragma once

#include <span>

#include "graphics/brush.h"
#include "graphics/context.h"
#include "graphics/pen.h"

enum class GradientShape { Rectangle, RoundRect, Ellipse };

/// Draws a whole shape with the brush that is in the device; false stops the painting.
using ShapePainter = bool (*)(DrawContext& context, void* data);

struct PolygonSet {
    int pointCount = 0;
    POINT* points = nullptr;
    int polygonCount = 0;
    int* polygonSizes = nullptr;  ///< Points in each polygon.
};

/// Draws a shape with the pen and brush that are in the device.
bool GfxDrawDevShape(GradientShape shape, HDC dc, const RECT& rect, SIZE corner);

/// The pixels that a polygon can touch; empty for one without points.
RECT GfxPolygonBounds(std::span<const POINT> points);

bool GfxGradientFill(GradientShape shape, DrawContext& context, const RECT& rect, int cornerWidth, int cornerHeight,
                     const Brush& brush);
bool GfxGradientFillRect(DrawContext& context, const RECT& rect, const Brush& brush);
bool GfxGradientRoundRect(DrawContext& context, const RECT& rect, const Brush& brush, int cornerWidth,
                          int cornerHeight);
bool GfxGradientEllipse(DrawContext& context, const RECT& rect, const Brush& brush);

/// Calls `painter` once for each band, clipped to that band.
bool GfxGradientFillShape(DrawContext& context, const RECT& bounds, ShapePainter painter, void* data,
                          const Brush& brush);
bool GfxGradientPolygon(DrawContext& context, const Brush& brush, std::span<const POINT> points);

/// Draws the sets shifted by (x, y). `bounds` encloses them after the shift and is what a gradient spans.
bool GfxDrawPolyPolygons(DrawContext& context, int x, int y, const RECT& bounds, std::span<const PolygonSet> sets,
                         Brush* brush, Pen* pen);
