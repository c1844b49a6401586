// Drawing borders, shadings and the markers of bullets. Every bar is at least one pixel thick.
#pragma once

#include <cstdint>

#include <functional>

#include "document/border.h"
#include "document/paint.h"

struct Brush;

int RndBorderWidth(const BorderLine& line);

/// The widths of the four lines.
Margins RndBorderWidths(const BorderBox& border);
/// The insets that keep a content as far from a new border as it was from the old one. None is below 0.
Margins RndFollowBorder(const Margins& insets, const BorderBox& oldBorder, const BorderBox& newBorder);

/// The lines that meet the ends of an edge, each null when there is none. For a horizontal edge: at its left end from
/// above (a) and from below (b), at its right end from above (c) and from below (d). For a vertical edge: at its top
/// from the right (a) and from the left (b), at its bottom from the right (c) and from the left (d).
struct EdgeNeighbours {
    const BorderLine* a = nullptr;
    const BorderLine* b = nullptr;
    const BorderLine* c = nullptr;
    const BorderLine* d = nullptr;
};

/// Bit 0 says on which side of its coordinate the edge lies; the others, which neighbours do so too.
enum class EdgeFlag : uint8_t { Before = 0x01, ABefore = 0x02, BBefore = 0x04, CBefore = 0x08, DBefore = 0x10 };
using EdgeFlags = FlagSet<EdgeFlag>;

void RndDrawBorderEdgeH(DrawContext& dc, int x0, int x1, int y, const BorderLine& edge,
                        const EdgeNeighbours& neighbours, EdgeFlags flags, Brush* brush);
void RndDrawBorderEdgeV(DrawContext& dc, int x, int y0, int y1, const BorderLine& edge,
                        const EdgeNeighbours& neighbours, EdgeFlags flags, Brush* brush);

/// The shade, if there is one, and over it the four lines, inside the rectangle.
void RndDrawBox(const Document* doc, DrawContext& dc, const RECT& rect, const BorderBox& border,
                const ShadeRecord* shade, Medium medium);
void RndDrawBoxLines(DrawContext& dc, const RECT& rect, const BorderBox& border,
                     const std::function<Brush*(int colour)>& brushOf);
void RndFillShade(const Document* doc, DrawContext& dc, const RECT& rect, const ShadeRecord& shade, Medium patterns,
                  Medium medium);

enum class MarkerKind { Circle = 2, Diamond = 3 };

/// A marker that starts at `x` and is centred between `top` and `bottom`.
bool RndDrawMarker(const Document* doc, DrawContext& dc, MarkerKind kind, SIZE size, int x, int top, int bottom,
                   int colour, Medium medium);
