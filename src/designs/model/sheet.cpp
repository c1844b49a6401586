/*
 * Finds the sheet and block geometry in two kinds of record, and turns design numbers into places
 * on the paper and page numbers. Callers fetch a header and a block, or a copy of the whole
 * layout, and hand them to the placing functions, which keep no state. Those functions divide by
 * the counts in a block, so a layout should pass the validity checks first. Reading and writing a
 * geometry share one walk over its fields, which keeps both in the same order.
 */
#include "designs/sheet.h"

#include <algorithm>

#include "designs/custom_templates.h"
#include "designs/design.h"

SheetHeader* DsnGetSheet(SheetOwner* record) {
    if (!record)
        return nullptr;
    if (DsnIsRegistryLayout(record))
        return &static_cast<CustomTemplateEntry*>(record)->layout.sheet;
    return &static_cast<DesignRecord*>(record)->sheet;
}

// The index may go up to kMaxBlocks, not just to the sheet's own blockCount, so a block that is
// not in use can be reached too.
BlockGeometry* DsnGetBlock(SheetOwner* record, int block) {
    if (!record || block < 0 || block >= kMaxBlocks)
        return nullptr;
    if (DsnIsRegistryLayout(record))
        return &static_cast<CustomTemplateEntry*>(record)->layout.blocks[block];
    return &static_cast<DesignRecord*>(record)->blocks[block].geometry;
}

bool DsnIsRegistryLayout(const SheetOwner* record) {
    return record && record->kind == SheetOwnerKind::Layout;
}

SheetLayout DsnGetLayout(SheetOwner& record) {
    SheetLayout layout{*DsnGetSheet(&record)};
    // The count must not exceed kMaxBlocks, since DsnGetBlock answers null beyond it.
    for (int block = 0; block < layout.sheet.blockCount; ++block)
        layout.blocks[block] = *DsnGetBlock(&record, block);
    return layout;
}

POINT DsnDesignOrigin(const BlockGeometry& block, int column, int row) {
    // In a staggered block the gaps are steps between positions, and odd rows shift by one gapX:
    // with 100, row 0 has labels at 0, 200 and 400, row 1 at 100, 300 and 500. Otherwise a gap is
    // added to the label size.
    if (block.flags.Has(BlockFlag::Staggered))
        return {block.originX + (2 * column + row % 2) * block.gapX, block.originY + row * block.gapY};
    return {block.originX + column * (block.labelWidth + block.gapX),
            block.originY + row * (block.labelHeight + block.gapY)};
}

RECT DsnLabelRect(const BlockGeometry& block, POINT corner, Bleed bleed) {
    const int margin = bleed == Bleed::With ? block.bleed : 0;
    return Inflated(RectAt(corner.x, corner.y, block.labelWidth, block.labelHeight), margin, margin);
}

POINT DsnSideOrigin(const SheetHeader& sheet, const BlockGeometry& block, int row, int column, int side) {
    POINT corner = DsnDesignOrigin(block, column, row);
    // The other side is mirrored left to right: on a sheet 1200 wide, a label 300 wide at 100 goes
    // to 800.
    if (side != 0)
        corner.x = sheet.width - corner.x - block.labelWidth;
    return corner;
}

RECT DsnDesignRect(const BlockGeometry& block, int design, Bleed bleed) {
    const int position = design % block.PerSheet();
    return DsnLabelRect(block, DsnDesignOrigin(block, position % block.columns, position / block.columns), bleed);
}

int DsnDesignPage(const SheetHeader& sheet, const BlockGeometry& block, int design, int side) {
    return design / block.PerSheet() * sheet.sides + side;
}

// With 31 designs, 30 per sheet and two sides, the last is design 30 on page 2, which makes 4
// pages. No designs still take one sheet.
int DsnPagesNeeded(const SheetHeader& sheet, const BlockGeometry& block, int designs) {
    return DsnDesignPage(sheet, block, std::max(designs - 1, 0), 0) + sheet.sides;
}

bool DsnIsValidSheet(const SheetHeader& sheet) {
    const auto within = [](int value, int highest) { return value >= 1 && value <= highest; };
    return within(sheet.blockCount, kMaxBlocks) && within(sheet.sides, kMaxSides) && within(sheet.parts, kMaxParts) &&
           within(sheet.width, INT16_MAX) && within(sheet.height, INT16_MAX);
}

bool DsnIsValidBlock(const BlockGeometry& block) {
    return block.columns >= 1 && block.rows >= 1;
}

bool DsnIsValidLayout(const SheetLayout& layout) {
    return DsnIsValidSheet(layout.sheet) && std::ranges::all_of(layout.Blocks(), DsnIsValidBlock);
}

namespace {

// Visits the nine numbers of a geometry, which follow its flags, in their stored order.
template <typename Geometry, typename Visit>
void VisitStoredNumbers(Geometry& block, GeometryOrder order, Visit visit) {
    const auto visitAll = [&](auto&... numbers) { (visit(numbers), ...); };
    if (order == GeometryOrder::GridFirst)
        visitAll(block.columns, block.rows);
    visitAll(block.originX, block.originY, block.labelWidth, block.labelHeight, block.gapX, block.gapY);
    if (order == GeometryOrder::GridLast)
        visitAll(block.columns, block.rows);
    visit(block.bleed);
}

}  // namespace

BlockGeometry DsnReadGeometry(ByteReader& in, GeometryOrder order) {
    BlockGeometry block;
    block.flags = FlagSet<BlockFlag>::FromBits(in.U16());
    VisitStoredNumbers(block, order, [&](int& number) { number = in.I16(); });
    return block;
}

void DsnWriteGeometry(ByteWriter& out, const BlockGeometry& block, GeometryOrder order) {
    out.U16(block.flags.Bits());
    VisitStoredNumbers(block, order, [&](int number) { out.I16(number); });
}

// Read in separate statements, because the order in which RGB evaluates its operands is not fixed.
COLORREF DsnReadPaperColour(ByteReader& in) {
    const uint16_t red = in.U16();
    const uint16_t green = in.U16();
    const uint16_t blue = in.U16();
    return RGB(red, green, blue);
}

void DsnWritePaperColour(ByteWriter& out, COLORREF colour) {
    out.U16(GetRValue(colour));
    out.U16(GetGValue(colour));
    out.U16(GetBValue(colour));
}
