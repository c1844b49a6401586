// Which of a layout's items and shapes a design has: recorded when the user deletes an object or puts it back, edited
// with Show Items, and shared by the designs of an all-alike block.
#include <algorithm>

#include "designer/variation_bar.h"
#include "designs/cells.h"
#include "designs/model/design_objects.h"
#include "designs/variation.h"
#include "document/doc_view.h"
#include "document/document.h"
#include "document/upcalls.h"
#include "docwin/undo.h"
#include "objects/editing/selection.h"

namespace {

bool IsPresent(const CellItem& value) {
    return value.flags.Has(ItemFlag::Present);
}

PendingChange ChangeFor(bool present) {
    return present ? PendingChange::ObjectReturned : PendingChange::ObjectsToRemove;
}

// The cell holds a bare pointer, so the length comes from the block. Value i belongs to item i of
// the block, and code that walks both lists relies on that.
std::span<CellItem> ValuesOf(const DesignBlock& block, const DesignCell& cell) {
    return {cell.items, block.items.size()};
}

// A group stands for its members, unless it is itself a shape of the layout.
bool StandsForMembers(const PageObject& object) {
    // Slots below zero are the keys of shapes and zero marks a decoration, so a group at zero or
    // above has no record of its own.
    return As<GroupObject>(&object) && object.designSlot >= 0;
}

// The record of one design's inclusion.
class Inclusion {
public:
    Inclusion(Document& document, DesignBlock& block, DesignCell& cell)
        : document_(document), block_(block), cell_(cell) {}

    // A group counts as present as soon as one member is, so a group with one of two items left
    // gives true, and a group without members gives false.
    bool Has(const PageObject& object) const {
        if (StandsForMembers(object)) {
            for (const PageObject& member : DsnMembersOf(object)) {
                if (Has(member))
                    return true;
            }
            return false;
        }
        // Shapes are recorded the other way round from items: the list names those that are gone,
        // so a shape that nobody removed needs no entry.
        if (object.designSlot < 0)
            return !DsnIsRemovedShape(cell_, object.designSlot);
        const int item = DsnItemIndexOf(block_.items, object);
        return item != kNoItemIndex && IsPresent(cell_.items[item]);
    }

    /// False at the first object that is no part of the layout.
    bool Record(PageObject& object, bool present) {
        // A group is recorded member by member, at any depth. Members that came before the one
        // that fails keep their new record.
        if (StandsForMembers(object)) {
            for (PageObject& member : DsnMembersOf(object)) {
                if (!Record(member, present))
                    return false;
            }
            return true;
        }
        const bool recorded =
            object.designSlot < 0 ? RecordShape(object.designSlot, present) : RecordItem(object, present);
        // Only single objects note the change. For a group the calls for its members have done so
        // already.
        if (recorded)
            block_.pending.Set(ChangeFor(present));
        return recorded;
    }

private:
    // Works on a copy of the list and hands it over whole. With -2 and -5 removed, bringing back
    // -5 leaves -2, while removing -5 again changes nothing, since a key goes in once.
    bool RecordShape(int key, bool present) {
        std::vector<int> keys(cell_.removedShapes.begin(), cell_.removedShapes.end());
        if (present)
            std::erase(keys, key);
        else if (!DsnIsRemovedShape(cell_, key))
            keys.push_back(key);
        return DsnSetRemovedShapes(document_, cell_, keys);
    }

    bool RecordItem(PageObject& object, bool present) {
        const int item = DsnItemIndexOf(block_.items, object);
        if (item == kNoItemIndex)
            return false;
        // Saved while the object still shows its content. If the item comes back later, the build
        // fills it from this rather than from the template's default.
        if (!present)
            VarSaveObjectContent(document_, block_.items, cell_.items, object);
        // Assign touches the Present flag alone, so the item's other flags survive a removal and a
        // return.
        cell_.items[item].flags.Assign(ItemFlag::Present, present);
        return true;
    }

    // All three are borrowed. An Inclusion is made for one operation and must not outlive the
    // block or the cell.
    Document& document_;
    DesignBlock& block_;
    DesignCell& cell_;
};

// A layout object may also be a mere decoration, which has no record and is back with the next generation.
bool IsRecorded(PageObject& object) {
    // The visit reaches nested members too, so one recorded part is enough for a group that
    // otherwise consists of decorations.
    bool recorded = false;
    DsnVisitTree(object, [&](const PageObject& part) { recorded |= part.designSlot != 0; });
    return recorded;
}

// The changes that a recording notes are done with here: left behind, they would make the next choice of a font or a
// size build the design anew, as if it were a new layout.
void ShareWithBlock(DesignRecord& design, DocView& view, int blockIndex, int source) {
    // The source is the design whose record is already up to date. In a block whose designs may
    // differ, clearing the pending changes is all that happens here.
    DesignBlock& block = design.blocks[blockIndex];
    if (block.allAlike) {
        // VarRegenerateDesign gets no block index, so the view has to point to this block during
        // the loop. The former index returns at the end of the scope.
        const ScopedValue inBlock(view.blockIndex, blockIndex);
        // The records come first, because the builds below read them to decide which objects to
        // leave out.
        VarCopyInclusion(*design.document, block, source);
        for (int index = 0; index < block.designCount; ++index) {
            // The source is skipped because its own objects already match its record.
            if (index != source)
                VarRegenerateDesign(design, *design.document, view, index);
        }
    }
    block.pending = {};
}

bool RebuildAfterEdit(DesignRecord& design, DocView& view, DesignBlock& block, int index) {
    Document& document = *design.document;
    // Undo steps and the selection refer to objects that the build replaces, so both are dropped
    // before it.
    UndForgetDocument(document);
    ObjSelectAll(view, false);
    // The edited design is built first, and ShareWithBlock then brings the others into line with
    // it. The result tells only about this first build.
    const bool built = VarRegenerateDesign(design, document, view, index);
    ShareWithBlock(design, view, view.blockIndex, index);
    block.pending = {};
    document.modified = true;
    if (!DsnSelectDesignObjects(design, view, FocusOption::LowestNumber))
        DsnDeselect(view);
    return built;
}

}  // namespace

bool VarObjectRemoved(Document& doc, DocView& view, PageObject& object) {
    DesignRecord* design = DsnOf(&doc);
    DesignCell* cell = design ? DsnFindCell(*design, object.blockIndex, object.designIndex) : nullptr;
    if (!cell || !IsRecorded(object))
        return false;
    // Record copies the object's content, so this function has to be called while the object is
    // still intact.
    const bool recorded = Inclusion(doc, design->blocks[object.blockIndex], *cell).Record(object, false);
    ShareWithBlock(*design, view, object.blockIndex, object.designIndex);
    return recorded;
}

// True means that the user declined the rebuild and nothing was recorded. False covers both an
// object that is back in its layout and one that has become plain.
bool VarObjectPlaced(Document& doc, DocView& view, PageObject& object) {
    if (doc.kind != DocKind::Design)
        return false;
    // Compared before the next line overwrites the object's keys with those of the view.
    // Afterwards the two would always agree.
    const bool sameDesign = object.blockIndex == view.blockIndex && object.designIndex == view.designIndex;
    DsnSetDesignKeys(object, view.blockIndex, view.designIndex);

    DesignRecord* design = doc.design;
    // An object from another design finds no cell here and ends up as a plain object below.
    DesignCell* cell = design && sameDesign && DsnIsFromLayout(object)
                           ? DsnFindCell(*design, view.blockIndex, view.designIndex)
                           : nullptr;
    if (cell && IsRecorded(object)) {
        DesignBlock& block = design->blocks[view.blockIndex];
        Inclusion inclusion(doc, block, *cell);
        // If the design still has the object, this is a second copy, which must not take the same
        // place in the layout and so becomes plain.
        if (!inclusion.Has(object)) {
            // Only an all-alike block asks, since there the return of one object rebuilds the
            // other designs as well.
            if (block.allAlike) {
                block.pending.Set(PendingChange::ObjectReturned);
                if (VarConfirmRegenerate(*design, view.blockIndex, kAllDesigns, RemovedShapes::Ignore))
                    return true;
            }
            if (inclusion.Record(object, true)) {
                ShareWithBlock(*design, view, view.blockIndex, view.designIndex);
                return false;
            }
        }
    }
    // Decorations, second copies, objects from elsewhere and those that could not be recorded all
    // arrive here.
    DsnMakePlain(object);
    return false;
}

void VarCopyInclusion(Document& document, DesignBlock& block, int source) {
    const DesignCell& model = block.cells[source];
    // Gives a test for keys that the cell does not list as removed. If the model lists -1 and
    // another cell -1 and -4, the test for the model picks out -4, a shape that returns.
    const auto lacks = [](const DesignCell& cell) { return [&](int key) { return !DsnIsRemovedShape(cell, key); }; };
    for (DesignCell& cell : block.Designs()) {
        if (&cell == &model)
            continue;
        // Only real differences note a change, so designs that agree already leave the pending set
        // as it was. Each cell keeps its own saved content.
        for (size_t item = 0; item < block.items.size(); ++item) {
            if (IsPresent(cell.items[item]) != IsPresent(model.items[item])) {
                block.pending.Set(ChangeFor(IsPresent(model.items[item])));
                cell.items[item].flags = model.items[item].flags;
            }
        }
        // Both comparisons need the cell's old list, so they have to come before the list is
        // replaced below.
        if (std::ranges::any_of(cell.removedShapes, lacks(model)))
            block.pending.Set(PendingChange::ObjectReturned);
        if (std::ranges::any_of(model.removedShapes, lacks(cell)))
            block.pending.Set(PendingChange::ObjectsToRemove);
        DsnSetRemovedShapes(document, cell, model.removedShapes);
    }
}

bool VarEditInclusion(HWND owner, DesignRecord& design, Document& document, DocView& view) {
    if (!DsnFindCell(design, view.blockIndex, view.designIndex))
        return false;
    DesignBlock& block = design.blocks[view.blockIndex];
    // In an all-alike block the first design stands for all. With design 3 in view, the dialog
    // edits design 0, and design 3 gets the result through ShareWithBlock.
    const int index = block.allAlike ? 0 : view.designIndex;
    const std::span<CellItem> values = ValuesOf(block, block.cells[index]);
    // The dialog writes straight into the cell's values, so this copy is the only way back if the
    // user declines the rebuild.
    const std::vector<CellItem> before(values.begin(), values.end());
    if (!VarInclusionDialog(owner, block, document, values.data(), ItemFlag::Present))
        return false;

    for (size_t item = 0; item < values.size(); ++item) {
        if (IsPresent(values[item]) != IsPresent(before[item]))
            block.pending.Set(ChangeFor(IsPresent(values[item])));
    }
    // True means that the user backed out, so the values from before the dialog are restored and
    // nothing is built.
    if (VarConfirmRegenerate(design, view.blockIndex, block.allAlike ? kAllDesigns : index, RemovedShapes::Ignore)) {
        std::ranges::copy(before, values.begin());
        return false;
    }
    return RebuildAfterEdit(design, view, block, index);
}
