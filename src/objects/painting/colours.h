// The brushes and pens for a document's colours. They come from two small caches, so one that is handed out must be
// used at once: the next request may replace it. Without a document, the colours are those of the preview being drawn.
#pragma once

#include "document/border.h"
#include "document/paint.h"

struct Brush;
struct Pen;

COLORREF RndGetColor(const Document& doc, int colour, Medium medium);

Brush* WpvGetSolidBrush(const Document* doc, int colour, Medium medium);

/// Null for a shade that fills nothing. `patterns` chooses between the fine and the coarse fill patterns.
Brush* WpvGetShadeBrush(const Document* doc, const ShadeRecord& shade, Medium patterns, Medium medium);
Pen* WpvGetPen(const Document* doc, int width, int colour, Medium medium);

void WpvFlushBrushCache();
