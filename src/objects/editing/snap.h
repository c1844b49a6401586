// Snapping to guides and to the grid. Both count from the grid's origin, the corner of the current label.
#pragma once

#include <cstdint>
#include <optional>

struct Document;
struct DrawContext;

/// Rounds to a multiple of the whole part of a 16.16 step. Ties go down, and negative values towards zero.
int SnapRoundToStep(int value, int32_t step);

/// The nearest grid line inside the current label; the value itself while grid snapping is off.
int SnapToGridX(const Document& doc, int x);
int SnapToGridY(const Document& doc, int y);

/// The guide within reach: one of the page's own, or else one of its master page.
std::optional<int> SnapToVGuide(const DrawContext& dc, int x, Document& doc, int page);
std::optional<int> SnapToHGuide(const DrawContext& dc, int y, Document& doc, int page);

/// Snaps a leading edge; with an extent, the trailing edge and the centre may catch a guide too.
int SnapDragX(const DrawContext& dc, Document& doc, int page, int x, int extent = 0);
int SnapDragY(const DrawContext& dc, Document& doc, int page, int y, int extent = 0);
