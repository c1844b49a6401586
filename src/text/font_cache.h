// The fonts of character formats. Making a font is slow, so the last 128 are kept, for all documents together.
#pragma once

#include "graphics/upcalls.h"  // FmtReleaseFontSelection and FmtFlushFontCache, which drawing and printing call too

struct Document;
struct DrawContext;

/// The slot of the format's font, or -1 when it cannot be made.
int FmtCacheFont(Document& doc, int format);

/// Makes the format's font the one with which `dc` draws.
bool FmtSelectFont(Document& doc, int format, DrawContext& dc);

/// The same, and makes it the measuring font.
bool FmtSelectFontForMeasure(Document& doc, int format, DrawContext& dc);

/// The measuring font's metrics. Ascent and descent allow for raised and lowered text.
int FmtCharWidth(char c);
int FmtMeasureAscent();
int FmtMeasureDescent();
bool FmtMeasureHasChar(char c);

/// Destroys the fonts of the document's free formats.
void FmtFlushUnusedFonts(const Document& doc);
