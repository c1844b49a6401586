// Turns the TrueType outlines of a context's current font into bent polygons.
#pragma once

#include "objects/effects/part_mapping.h"

struct Glyph {
    GLYPHMETRICS metrics;
    DWORD outlineSize;  ///< 0 for a character without ink.
};

/// Nothing when the font has no outlines.
std::optional<Glyph> TfxMeasureGlyph(DrawContext& dc, char character);

/// Pushes a character as one figure, and moves the pen behind it.
bool TfxGlyphPolygons(DrawContext& dc, char character, EnvelopeState& state, GlyphPolygons& polygons);
