// Fills, frames, shapes, lines and clipping. A null brush fills nothing and a null pen draws no outline. Regions are
// in device pixels.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "graphics/brush.h"
#include "graphics/context.h"
#include "graphics/pen.h"

/// These combine with the destination as the context's raster code says. False when the system refused.
void GfxFillRect(DrawContext& context, const RECT& rect, Brush* brush);
bool GfxFillDevRect(DrawContext& context, const RECT& deviceRect, Brush* brush);
void GfxFillRectDev(DrawContext& context, int left, int top, int right, int bottom, Brush* brush);

/// A frame inside `rect`, at least a pixel thick, whose four strips do not overlap.
bool GfxFrameRect(DrawContext& context, const RECT& rect, int thicknessX, int thicknessY, Brush* brush);

/// Uses the context's fill brush and line pen. False, like the two below, when the system refused to draw.
bool GfxRectangle(DrawContext& context, const RECT& rect);
bool GfxEllipse(DrawContext& context, const RECT& rect, Pen* pen, Brush* brush);
bool GfxRoundRect(DrawContext& context, const RECT& rect, int cornerWidth, int cornerHeight, Pen* pen, Brush* brush);

/// A gradient brush fills with a plain colour here; see `GfxGradientPolygon`. False when the system refused to draw.
bool GfxPolygon(DrawContext& context, std::span<const POINT> points, Pen* pen, Brush* brush);

/// The closed outline of a rectangle in device pixels, with rotation.
std::array<POINT, 5> GfxRectToPolygon(const DrawContext& context, const RECT& rect);
bool GfxFillRotatedRect(DrawContext& context, const RECT& rect, Brush* brush, Pen* pen);

void GfxMoveTo(DrawContext& context, int x, int y);

/// Uses the context's line pen.
bool GfxLineTo(DrawContext& context, int x, int y);
COLORREF GfxSetPixel(DrawContext& context, int x, int y, COLORREF colour);
bool GfxFillRegion(DrawContext& context, HRGN region, Brush* brush);

/// A null region removes the clipping. These return the type of the new clip region.
int GfxSelectClipRegion(DrawContext& context, HRGN region);
int GfxIntersectClipRect(DrawContext& context, const RECT& rect);
int GfxExcludeClipRect(DrawContext& context, const RECT& rect);
bool GfxRectVisible(const DrawContext& context, const RECT& rect);

/// A window's caption bar with its text centred.
void GfxDrawCaption(DrawContext& context, const RECT& rect, std::string_view text, bool active);
