// Widths within a laid-out piece, in the measuring font, which the caller has made the piece's (see font_cache.h).
#pragma once

#include "document/paragraph.h"

/// The extra width, in 16.16 fixed point, that each blank of a justified piece gets. `countedLength` gets the piece's
/// length without the blanks that hang over the end of the line.
int LayJustifySpace(const Paragraph& paragraph, const TextLine& piece, int& countedLength);

/// The width of the piece's first `count` bytes as they are drawn.
int LayLineTextWidth(const Paragraph& paragraph, const TextLine& piece, int count);

int LayParaMarkWidth();
int LayHyphenWidth();
