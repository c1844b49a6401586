// Inserting, deleting and duplicating the designs of a block.
#include <algorithm>

#include "designer/board_view.h"
#include "designs/cells.h"
#include "designs/model/design_objects.h"
#include "designs/variation.h"
#include "document/doc_view.h"
#include "document/document.h"
#include "docwin/object_copy.h"
#include "docwin/selection.h"
#include "objects/editing/selection.h"
#include "objects/frames/navigation.h"
#include "platform/base/reversed.h"
#include "platform/base/scoped.h"
#include "text/layout.h"

namespace {

// The objects of one block, as its designs change places.
class BlockObjects {
public:
    // The geometry is held by reference, which stays good when the block's cells are resized, as
    // it lies in the block itself.
    BlockObjects(DesignRecord& design, int block)
        : design_(design), document_(*design.document), block_(block), geometry_(design.blocks[block].geometry) {}

    // Only objects move here; the caller moves the cells. The place at `to` must be empty already,
    // since objects of two designs under the same keys could no longer be told apart.
    void Shift(int from, int to) const {
        for (int side = 0; side < design_.sheet.sides; ++side) {
            // Back to front, since each one that changes its page goes to the front there.
            const auto objects = Of(from, side);
            for (PageObject* object : Reversed(objects)) {
                DsnSetDesignKeys(*object, block_, to);
                DsnMoveObject(document_, *object, Distance(from, to), Page(to, side));
            }
        }
    }

    // A failure leaves the copies made so far in place, and DsnDuplicateDesign removes them by
    // deleting the new designs.
    bool Copy(int from, int to) const {
        for (int side = 0; side < design_.sheet.sides; ++side) {
            PageObject* previous = nullptr;
            for (PageObject* object : Of(from, side)) {
                PageObject* copy = WpvCopyObject(document_, document_, *object, true);
                if (!copy)
                    return false;
                // The copy must not take over states of the original, such as being selected.
                copy->state = {};
                DsnSetDesignKeys(*copy, block_, to);
                // Each copy is linked with the one before it as its neighbour, and the first with
                // null. The exchange hands over the old value and remembers the new copy.
                ObjLinkToPage(document_, *copy, std::exchange(previous, copy), Page(to, side));
                DsnMoveObject(document_, *copy, Distance(from, to), Page(to, side));
            }
        }
        return true;
    }

    void Destroy(int index) const {
        for (int side = 0; side < design_.sheet.sides; ++side) {
            for (PageObject* object : Of(index, side))
                DsnDestroyObject(document_, *object);
        }
    }

    void Invalidate(int first, int end) const {
        if (DocView* view = document_.views) {
            // DsnInvalidateDesign works on the view's block, so this block stands in for it until
            // the scope ends.
            const ScopedValue inBlock(view->blockIndex, block_);
            for (int index = first; index < end; ++index)
                DsnInvalidateDesign(design_, *view, index);
        }
    }

private:
    int Page(int index, int side) const { return DsnDesignPage(design_.sheet, geometry_, index, side); }

    // The list is a snapshot, so objects can change keys and pages or be destroyed while a caller
    // walks it.
    std::vector<PageObject*> Of(int index, int side) const {
        return DsnObjectsOf(document_, Page(index, side), block_, index);
    }

    // This is the offset within a page; a change of page is passed on separately. A move from 100,
    // 100 to 400, 100 gives 300, 0.
    POINT Distance(int from, int to) const {
        const RECT a = DsnDesignRect(geometry_, from, Bleed::Without);
        const RECT b = DsnDesignRect(geometry_, to, Bleed::Without);
        return {b.left - a.left, b.top - a.top};
    }

    DesignRecord& design_;
    Document& document_;
    int block_;
    const BlockGeometry& geometry_;
};

// Puts copies of a cell behind the block's last design: all of them, or none.
bool AddSpareCells(DesignRecord& design, int blockIndex, int count, int source) {
    DesignBlock& block = design.blocks[blockIndex];
    // The designCount stays as it is, so the new cells do not belong to the block until the caller
    // raises it.
    if (!DsnResizeCells(block, block.designCount + count))
        return false;
    for (int made = 0; made < count; ++made) {
        if (!DsnInitCellItems(design, blockIndex, block.designCount + made, source)) {
            // Cells finished before the failure are freed from the back: if the third fails, made
            // is 2, and cells 1 and 0 of the new ones go. The failed cell has already been emptied
            // by DsnCopyCell.
            while (made-- > 0)
                DsnFreeCell(design, block, block.cells[block.designCount + made]);
            return false;
        }
    }
    return true;
}

// While objects change designs, no view may follow its selection.
void LeaveObjects(Document& document, DocView& view) {
    TfrActivateFlow(document.mainFlow, view);
    ObjSelect(view, nullptr);
}

}  // namespace

// Makes room and cells but no objects: the caller builds or copies those. The source is numbered
// as after the insertion, and a negative one means the design now at the insertion point.
bool DsnInsertDesigns(DesignRecord& design, int blockIndex, int at, int count, int source) {
    if (!DsnFindCell(design, blockIndex, 0) || at < 0 || count < 1)
        return false;
    DesignBlock& block = design.blocks[blockIndex];
    const int oldCount = block.designCount;
    at = std::min(at, oldCount);
    // Turns the source back into the old numbering. With at 2 and count 3, source 1 stays 1,
    // source 7 becomes 4, and source 3, one of the new places, becomes 2.
    const int oldSource = source < 0 ? at : source < at ? source : std::max(source - count, at);
    // Inserting at the end can name a cell past the last one, so the last is copied instead.
    if (!AddSpareCells(design, blockIndex, count, std::min(oldSource, oldCount - 1)))
        return false;
    const int total = oldCount + count;
    // Pages are secured before the count or the order changes, so a failure has only the spare
    // cells to undo.
    if (!DsnEnsurePages(*design.document, DsnPagesNeeded(design.sheet, block.geometry, total))) {
        for (int index = oldCount; index < total; ++index)
            DsnFreeCell(design, block, block.cells[index]);
        return false;
    }

    block.designCount = total;
    // Brings the new cells from the end to their place: A B C x y with at 1 becomes A x y B C.
    std::rotate(block.cells + at, block.cells + oldCount, block.cells + total);
    const BlockObjects objects(design, blockIndex);
    // Going from the last design down, each one moves to a place that has just been vacated.
    for (int index = oldCount - 1; index >= at; --index)
        objects.Shift(index, index + count);
    objects.Invalidate(at, total);
    design.document->modified = true;
    return true;
}

bool DsnAppendDesign(DesignRecord& design, DocView& view, int at, int source) {
    // The selection has to go before objects change their designs.
    LeaveObjects(*design.document, view);
    if (!DsnInsertDesigns(design, view.blockIndex, at, 1, source))
        return false;
    DesignBlock& block = design.blocks[view.blockIndex];
    const int index = std::min(at, block.designCount - 1);
    DsnSetCurrent(design, view, view.blockIndex, index, std::max(view.side, 0), CurrentOption::QuietRulers);
    // The mark holds for this one build, and all pending changes are cleared after it. If the
    // build fails, the result is false, but the new design stays and is current.
    block.pending.Set(PendingChange::FirstBuild);
    const bool built = VarRegenerateDesign(design, *design.document, view, index);
    block.pending = {};
    return built;
}

bool DsnDeleteDesigns(DesignRecord& design, int blockIndex, int start, int count) {
    if (count < 1 || !DsnFindCell(design, blockIndex, start) || !DsnFindCell(design, blockIndex, start + count - 1))
        return false;
    DesignBlock& block = design.blocks[blockIndex];
    const int oldCount = block.designCount;
    const int remaining = oldCount - count;
    // A block keeps at least one design, so a request to delete them all is refused.
    if (remaining <= 0)
        return false;

    Document& document = *design.document;
    // The document must have a view here, as its first one is used without a test.
    DocView& view = *document.views;
    LeaveObjects(document, view);
    const BlockObjects objects(design, blockIndex);
    for (int index = start; index < start + count; ++index) {
        objects.Destroy(index);
        DsnFreeCell(design, block, block.cells[index]);
    }
    // Going upwards, each design moves into the gap left before it: with start 2 and count 3,
    // design 5 goes to 2, then 6 to 3.
    for (int index = start + count; index < oldCount; ++index)
        objects.Shift(index, index - count);
    // The last cells may still hold pointers that now belong to the cells further down, so they
    // must not be freed.
    std::shift_left(block.cells + start, block.cells + oldCount, count);
    block.designCount = remaining;
    // The result does not matter: designCount is already lower, and an array that could not shrink
    // just has room to spare.
    DsnResizeCells(block, remaining);

    LayReformatDocument(document, view);
    // The range runs to the old end, so the places left empty are repainted too.
    objects.Invalidate(start, oldCount);
    DsnSetCurrent(design, view, blockIndex, std::min(start, remaining - 1), std::max(view.side, 0),
                  CurrentOption::SelectObjects);
    WpvShowCaret(view);
    document.modified = true;
    // The minimum lets pages go but never adds any: 4 in use out of 6 gives -2. By now the view
    // stands on a design that remains.
    DsnResizePages(document, &view, std::min(DsnPagesInUse(design) - document.pageCount, 0));
    if (view.window)
        BrdInvalidateParent(view.window);
    return true;
}

bool DsnDuplicateDesign(DesignRecord& design, DocView& view, int count, DuplicatePlace place) {
    const int blockIndex = view.blockIndex;
    const int current = view.designIndex;
    if (!DsnFindCell(design, blockIndex, current))
        return false;
    const bool atCurrent = place == DuplicatePlace::AtCurrent;
    const int first = atCurrent ? current : design.blocks[blockIndex].designCount;
    // Copies placed at the current design push the original back: with current 3 and count 2, the
    // copies are 3 and 4 and the original is 5. At the end of the block it keeps its index.
    const int source = atCurrent ? current + count : current;

    Document& document = *design.document;
    // Inserting and deleting both set the modified flag, so its old value is kept for a copy that
    // is undone.
    const bool wasModified = document.modified;
    LeaveObjects(document, view);
    const bool inserted = DsnInsertDesigns(design, blockIndex, first, count, source);
    bool copied = inserted;
    for (int index = first + count - 1; copied && index >= first; --index)
        copied = BlockObjects(design, blockIndex).Copy(source, index);

    // Designs whose objects could not all be copied go again, so that the block is left as it was.
    if (inserted && !copied) {
        DsnDeleteDesigns(design, blockIndex, first, count);
        // The deletion made a design near the gap current. The original has its old index again,
        // so the view can return to it.
        DsnSetCurrent(design, view, blockIndex, current, view.side, CurrentOption::SelectObjects);
        document.modified = wasModified;
        return false;
    }
    LayReformatDocument(document, view);
    // If nothing was inserted, this selects the objects of the current design again, which
    // LeaveObjects had deselected.
    DsnSetCurrent(design, view, blockIndex, inserted ? first : current, view.side, CurrentOption::SelectObjects);
    DsnScrollToDesign(design, document, view);
    return copied;
}
