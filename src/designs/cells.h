// The designs of a block: their item values, and inserting, deleting and duplicating them together with their objects.
// All blocks share the document's pages, of which there are as many as the longest block needs.
#pragma once

#include "designs/design.h"

struct DocView;

/// Gives the block room for `count` cells; new ones are zero. Reports a failure. The design count is not touched.
bool DsnResizeCells(DesignBlock& block, int count);

/// Gives cell `index` item values: copies of those of cell `source` with all its choices, or fresh ones when both
/// numbers are the same.
bool DsnInitCellItems(DesignRecord& design, int block, int index, int source);

/// Makes `target`, which owns nothing, a deep copy of `source`. A cell that is copied aside is freed with
/// `DsnFreeCell`.
bool DsnCopyCell(DesignRecord& design, const DesignBlock& block, DesignCell& target, const DesignCell& source);
void DsnFreeCell(DesignRecord& design, const DesignBlock& block, DesignCell& cell);

/// Both work within the design document.
bool DsnCopyItemContent(Document& document, ItemContent& target, const ItemContent& source);
void DsnFreeItemContent(Document& document, ItemContent& content);

/// Copies a content that lies in another document.
bool DsnImportItemContent(Document& document, Document& origin, ItemContent& target, const ItemContent& source);

bool DsnIsRemovedShape(const DesignCell& cell, int itemKey);

/// Replaces the cell's list of removed shapes by a copy of `keys`; on failure the old list stays.
bool DsnSetRemovedShapes(Document& document, DesignCell& cell, std::span<const int> keys);

/// Inserts `count` designs without objects before design `at` (beyond the last: at the end), as copies of the design
/// that has the number `source` afterwards. A negative source means the design that was at that place.
bool DsnInsertDesigns(DesignRecord& design, int block, int at, int count, int source);

/// Inserts one design into the view's block, makes it the view's design and generates its objects.
bool DsnAppendDesign(DesignRecord& design, DocView& view, int at, int source);

/// Refuses to delete every design of a block.
bool DsnDeleteDesigns(DesignRecord& design, int block, int start, int count);

enum class DuplicatePlace : uint8_t { AtEnd, AtCurrent };

/// Inserts copies of the view's design with their objects, and makes the first of them current.
bool DsnDuplicateDesign(DesignRecord& design, DocView& view, int count, DuplicatePlace place);

/// Adds pages at the end of the document or, for a negative number, removes them.
bool DsnResizePages(Document& document, DocView* view, int delta);

/// Adds pages like the last one.
bool WpvAppendPages(Document& document, DocView* view, int count);
