// Shares the lines of an effect's text out among the parts of its shape, and sets their letters.
#pragma once

#include "objects/effects/effect_drawing.h"
#include "objects/effects/glyph_polygons.h"

/// Pushes a figure for each letter, counted from the first corner of a box of this logical size and turned by the
/// context's angle.
bool TfxLayoutGlyphs(DrawContext& dc, const EffectDrawing& drawing, SIZE size, GlyphPolygons& polygons);
