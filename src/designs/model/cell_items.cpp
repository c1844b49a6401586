// What a cell owns: its item values with their saved contents, and its list of removed shapes.
#include <algorithm>

#include "designs/cells.h"
#include "designs/model/design_objects.h"
#include "designs/variation.h"
#include "document/body/sweep.h"
#include "document/document.h"
#include "document/upcalls.h"
#include "docwin/alerts.h"
#include "docwin/object_copy.h"
#include "foundation/memory.h"
#include "objects/allocation.h"
#include "res/designs.h"
#include "res/foundation.h"
#include "text/paragraphs.h"
#include "text/text_copy.h"

namespace {

// Builds, copies and frees design cells. The value array of a cell comes from the template
// document, while saved contents and the list of removed shapes come from the design's own
// document. The array carries no length, so code that walks it takes the length from block.items.
// DsnCopyCell makes the array first, then the list, then the contents item by item, and hands a
// half-made cell to DsnFreeCell, which leaves it empty.
bool NewItemValues(DesignRecord& design, const DesignBlock& block, DesignCell& cell) {
    cell.items = block.items.empty() ? nullptr : ObjNew<CellItem>(*design.templateDocument, block.items.size());
    if (cell.items)
        std::fill_n(cell.items, block.items.size(), CellItem{.flags = ItemFlag::Present, .paraFormat = kNoParaFormat});
    return cell.items || block.items.empty();
}

}  // namespace

bool DsnResizeCells(DesignBlock& block, int count) {
    // A full block is no shortage of memory, and is told as what it is.
    if (count > kMaxDesignsPerBlock) {
        WpvError(GetFocus(), str::BlockFull);
        return false;
    }
    if (!MemResizeGlobalArray(block.cells, count)) {
        WpvError(GetFocus(), str::OutOfMemory);
        return false;
    }
    // Shrinking clears nothing, and cell 0 is left as it is even in a block without designs: with
    // designCount 0 and count 3, cells 1 and 2 are cleared.
    for (int index = std::max(block.designCount, 1); index < count; ++index)
        block.cells[index] = {};
    return true;
}

bool DsnCopyItemContent(Document& document, ItemContent& target, const ItemContent& source) {
    return DsnImportItemContent(document, document, target, source);
}

bool DsnImportItemContent(Document& document, Document& origin, ItemContent& target, const ItemContent& source) {
    // The target is overwritten and not freed, so it must own nothing. DsnCopyCell passes targets
    // that still hold the source's pointers, and these have to be dropped before a copy can fail.
    target = {};
    if (source.text)
        target.text = WpvStrDup(document, source.text);
    if (source.object)
        target.object = WpvCopyObject(document, origin, *source.object, true);
    if (source.paragraphs)
        target.paragraphs = ParCopyChain(document, origin, source.paragraphs, nullptr, nullptr, ChainEnd::Copy);
    return target || !source;
}

void DsnFreeItemContent(Document& document, ItemContent& content) {
    ObjFreeBlock(content.text);
    if (content.object)
        ObjDestroy(document, *content.object);
    if (content.paragraphs)
        ParFreeChain(document, content.paragraphs);
    content = {};
}

bool DsnIsRemovedShape(const DesignCell& cell, int itemKey) {
    return std::ranges::find(cell.removedShapes, itemKey) != cell.removedShapes.end();
}

bool DsnSetRemovedShapes(Document& document, DesignCell& cell, std::span<const int> keys) {
    // The new list is complete before the old one goes, so a failed allocation leaves the cell
    // unchanged. No keys give a null list, which is not a failure.
    int* list = keys.empty() ? nullptr : ObjNew<int>(document, keys.size());
    if (!list && !keys.empty())
        return false;
    std::ranges::copy(keys, list);
    ObjFreeBlock(cell.removedShapes.data());
    cell.removedShapes = {list, keys.size()};
    return true;
}

void DsnFreeCell(DesignRecord& design, const DesignBlock& block, DesignCell& cell) {
    for (size_t item = 0; cell.items && item < block.items.size(); ++item)
        DsnFreeItemContent(*design.document, cell.items[item].saved);
    ObjFreeBlock(cell.items);
    ObjFreeBlock(cell.removedShapes.data());
    cell = {};
}

bool DsnCopyCell(DesignRecord& design, const DesignBlock& block, DesignCell& target, const DesignCell& source) {
    Document& document = *design.document;
    target = source;
    // After the plain assignment the span still points to the source's list, which
    // DsnSetRemovedShapes would free.
    target.removedShapes = {};
    // NewItemValues replaces the borrowed items pointer even when it fails, so DsnFreeCell below
    // does not reach the source's values.
    bool copied = NewItemValues(design, block, target) && DsnSetRemovedShapes(document, target, source.removedShapes);
    for (size_t item = 0; copied && item < block.items.size(); ++item) {
        target.items[item] = source.items[item];
        copied = DsnCopyItemContent(document, target.items[item].saved, source.items[item].saved);
    }
    if (!copied)
        DsnFreeCell(design, block, target);
    return copied;
}

bool DsnInitCellItems(DesignRecord& design, int blockIndex, int index, int source) {
    const DesignBlock& block = design.blocks[blockIndex];
    // Copying a cell onto itself would overwrite its own pointers, so equal indexes ask for blank
    // values instead.
    return index == source ? NewItemValues(design, block, block.cells[index])
                           : DsnCopyCell(design, block, block.cells[index], block.cells[source]);
}

void DsnMarkKeptFormats(Document& doc) {
    const DesignRecord* design = DsnOf(&doc);
    if (!design)
        return;
    for (const DesignBlock& block : design->Blocks()) {
        for (const DesignCell& cell : block.Designs()) {
            // The length comes from the block, so each cell walked here must have its value array.
            for (const CellItem& value : std::span(cell.items, block.items.size()))
                RecMarkParagraphs(doc, value.saved.paragraphs);
        }
    }
}

SIZE VarObjectVariation(Document& doc, const PageObject& object) {
    DesignRecord* design = DsnIsFromLayout(object) ? DsnOf(&doc) : nullptr;
    const DesignCell* cell = design ? DsnFindCell(*design, object.blockIndex, object.designIndex) : nullptr;
    const int item = cell ? DsnItemIndexOf(design->blocks[object.blockIndex].items, object) : kNoItemIndex;
    // A zero size is the answer for an object that cannot be traced to an item of a cell.
    return item != kNoItemIndex ? cell->items[item].valuePair : SIZE{};
}
