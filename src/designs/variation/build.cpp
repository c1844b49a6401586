// Building one design: its objects are copied from the template anew, or only given their formats again.
#include <algorithm>

#include "designs/cells.h"
#include "designs/model/design_objects.h"
#include "designs/variation/variants.h"
#include "document/doc_view.h"
#include "document/document.h"
#include "docwin/object_copy.h"
#include "objects/frames/navigation.h"
#include "objects/groups/group.h"
#include "text/layout.h"

namespace {

// One side of one design while it is being built.
class SideBuild {
public:
    // `block` and `index` must name an existing design, which VarRegenerateDesign checks
    // beforehand. The members are initialised in the order of their declaration, and `block_` has
    // to come before `cell_` and `page_`, which read it.
    SideBuild(DesignRecord& design, int block, int index, int side, const ChosenVariants& variants)
        : design_(design),
          document_(*design.document),
          blockIndex_(block),
          block_(design.blocks[block]),
          index_(index),
          cell_(block_.cells[index]),
          page_(DsnDesignPage(design.sheet, block_.geometry, index, side)),
          // The user can give a one-sided template a second side, for which it has no objects.
          styles_(variants.Styles(std::min(side, design.templateSheet.sides - 1))),
          layoutObjects_(variants.objects ? variants.objects->objects[side] : nullptr) {}

    int Page() const { return page_; }

    // Saves what the generated objects show, then either restyles them in place or replaces them
    // with new copies of the layout. Objects that did not come from the layout are left alone in
    // both cases.
    bool Run() {
        std::vector<PageObject*> generated;
        PageObject* anchor = nullptr;
        PageObject* lastOwn = nullptr;
        for (PageObject* object : DsnObjectsOf(document_, page_, blockIndex_, index_)) {
            if (!DsnIsFromLayout(*object)) {
                lastOwn = object;
                continue;
            }
            // Saved before anything is changed, since both ways of building fill the objects from
            // `cell_.items` again. If a save fails, no object has been destroyed yet.
            if (!VarSaveObjectContent(document_, block_.items, cell_.items, *object))
                return false;
            generated.push_back(object);
            // The anchor ends as the last of the user's own objects that has a generated one after
            // it. In the chain own A, generated B, own C, generated D, own E it becomes A at B and
            // C at D, and E does not count. It survives the destruction below because it is not a
            // generated object.
            anchor = lastOwn;
        }
        // When the pending changes need no new objects, the present ones keep their place and only
        // their content and formats are renewed. A side without generated objects succeeds.
        if (!block_.pending.HasAny(kRegeneratingChanges))
            return std::ranges::all_of(generated, [&](PageObject* object) { return Restyle(*object); });

        // The edits go with the old objects, so the mark that made VarConfirmRegenerate ask is
        // taken away.
        cell_.flags.Clear(CellFlag::Edited);
        for (PageObject* object : generated)
            DsnDestroyObject(document_, *object);
        for (PageObject& original : ObjectChain(layoutObjects_)) {
            if (!Generate(original, anchor))
                return false;
        }
        return true;
    }

private:
    bool Restyle(PageObject& object) {
        DsnReleaseFromViews(document_, object);
        return DsnRefreshObject(design_, document_, object, cell_.items, styles_);
    }

    // Each copy goes in front of the one before it, and all stay behind what the user had put in front.
    bool Generate(PageObject& original, PageObject* anchor) {
        PageObject* copy = WpvCopyObject(document_, *design_.templateDocument, original, true);
        if (!copy)
            return false;
        DsnSetDesignKeys(*copy, blockIndex_, index_);
        // The flag is what lets the next build recognise the copy, including parts inside groups.
        // Without it the copy would pass for the user's own and stay beside its replacement.
        DsnVisitTree(*copy, [](PageObject& part) {
            part.state = {};
            part.objectFlags.Set(DesignFlag::FromLayout);
        });
        if (!DsnRefreshObject(design_, document_, *copy, cell_.items, styles_)) {
            // The copy is not linked to a page yet, so nothing else would free it.
            ObjDestroy(document_, *copy);
            return false;
        }
        if (!design_.Varies())
            DsnMakePlain(*copy);
        // The copy is linked first and then moved to the corner of its label; a failed link skips
        // the move.
        return ObjLinkToPage(document_, *copy, anchor, page_) && DsnMoveObject(document_, *copy, Corner(), page_);
    }

    // A layout is centred on a label of another size than it was drawn for.
    POINT Corner() const {
        // For a label 400 wide at 100 and a layout drawn for 300, the left edge is 100 + 50 = 150.
        // For a label 200 wide it is 100 - 50 = 50, so the layout starts outside the label.
        const RECT label = DsnDesignRect(block_.geometry, index_, Bleed::Without);
        return {label.left + (Width(label) - block_.templateGeometry.labelWidth) / 2,
                label.top + (Height(label) - block_.templateGeometry.labelHeight) / 2};
    }

    DesignRecord& design_;
    Document& document_;
    int blockIndex_;
    DesignBlock& block_;
    int index_;
    DesignCell& cell_;
    int page_;
    ItemStyles styles_;
    PageObject* layoutObjects_;
};

}  // namespace

// Looks up the variants for the design's choices, then builds, clears and lays out one side after
// the other. A failure on the second side leaves the first one rebuilt.
bool VarRegenerateDesign(DesignRecord& design, Document& document, DocView& view, int index) {
    const int blockIndex = view.blockIndex;
    DesignCell* cell = DsnFindCell(design, blockIndex, index);
    if (!cell)
        return false;
    // Another design may be rebuilt in the middle of a command that is working on the selection.
    if (!view.currentObject || DsnBelongsTo(*view.currentObject, blockIndex, index))
        TfrActivateFlow(document.mainFlow, view);

    DesignBlock& block = design.blocks[blockIndex];
    const ChosenVariants variants = VarLookUp(block, cell->choices, design.stock);
    // Stores the new entries and compares the old ones with them in one step. The differences are
    // added to what the whole block has pending, so they also govern designs of the block that are
    // built later, until the caller clears them.
    block.pending.Set(VarDifferences(std::exchange(cell->entries, variants.entries), variants.entries));
    for (int side = 0; side < design.sheet.sides; ++side) {
        SideBuild build(design, blockIndex, index, side, variants);
        // Pages count from 0, so page 2 needs three pages. They must exist before Run links
        // objects to them.
        if (!DsnEnsurePages(document, build.Page() + 1) || !build.Run())
            return false;
        // DsnRefreshObject marks the objects during Run, so they can be removed only afterwards,
        // and before time is spent on laying them out.
        if (block.pending.Has(PendingChange::ObjectsToRemove))
            VarRemoveMarkedObjects(document, view, build.Page());
        DsnLayoutCellObjects(view, DsnFirstOnPage(document, build.Page()), blockIndex, index);
    }
    DsnInvalidateDesign(design, view, index);
    return true;
}

bool VarGenerateFirstDesign(DesignRecord& design, DocView& view) {
    DesignBlock& block = design.blocks[view.blockIndex];
    block.designCount = 1;
    block.pending.Set(PendingChange::FirstBuild);
    const bool built = VarRegenerateDesign(design, *design.document, view, 0);
    // VarRegenerateDesign leaves the pending changes standing, so they are cleared here, after a
    // failed build too.
    block.pending = {};
    return built;
}

// Stops at the first object that cannot be laid out. Bounds of groups are renewed after the
// reformatting, which can change the size of their parts.
bool DsnLayoutCellObjects(DocView& view, PageObject* first, int block, int index) {
    for (PageObject& object : ObjectChain(first)) {
        if (!DsnBelongsTo(object, block, index))
            continue;
        if (!LayReformatObject(view, object, Reformat::All))
            return false;
        DsnVisitTree(object, [&](PageObject& part) {
            if (auto* group = As<GroupObject>(&part))
                GrpUpdateBounds(*view.document, *group);
        });
    }
    return true;
}
