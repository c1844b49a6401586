// The small dialogs of the Design menu: Duplicate, Delete, Stocks and Show Item.
#include <algorithm>
#include <numeric>
#include <vector>

#include "controls/button.h"
#include "controls/list_box.h"
#include "designer/board.h"
#include "designer/commands/commands.h"
#include "designer/commands/design_undo.h"
#include "designer/variation_bar.h"
#include "designs/cells.h"
#include "dialogs/fields/field.h"
#include "dialogs/fields/runtime.h"
#include "dialogs/manager/items.h"
#include "document/doc_view.h"
#include "document/document.h"
#include "foundation/undo_slot.h"
#include "objects/editing/selection.h"
#include "res/designer.h"
#include "runtime/messages.h"
#include "runtime/modules.h"

namespace {

// Each number limits the other, and one design of the block always stays.
void LimitDeletion(std::span<DialogField> fields, int designs) {
    // Works with designs counted from 1 and needs at least 2 of them, or the upper bound of the
    // count would fall below 1. With 10 designs, a start at 8 allows 3 deletions, and a count of 3
    // allows a start up to 8. A start at 1 would allow 10, which the clamp lowers to 9.
    DialogField& count = fields[delete_design_dialog::Count];
    DialogField& first = fields[delete_design_dialog::First];
    for (DialogField* field : {&count, &first})
        field->flags.Set(FieldFlag::CheckRange);
    count.max = std::clamp(designs - first.value + 1, 1, designs - 1);
    first.max = std::clamp(designs - count.value + 1, 1, designs);
}

LRESULT DcmDeleteDialogProc(const DialogEvent& event) {
    const int designs = event.State<int>();
    if (event.IsOk()) {
        const int count = event.fields[delete_design_dialog::Count].value;
        // Checks both numbers together: of 5 designs, 2 from the 4th end at 4 + 2 - 1 = 5 and
        // pass, 3 would end at 6 and do not.
        return count < designs && event.fields[delete_design_dialog::First].value + count - 1 <= designs;
    }
    if (event.IsCommand() && event.field)
        LimitDeletion(event.fields, designs);
    return dialog_reply::Nothing;
}

// What the Stocks dialog shares with its caller. `applied` stays true once a stock has been
// applied, even if the user then picks the first one again, so that cancelling knows there is
// something to take back.
struct StockTrial {
    BoardData& board;
    bool applied = false;
};

LRESULT StockDialogProc(const DialogEvent& event) {
    StockTrial& trial = event.State<StockTrial>();
    const DesignRecord& design = *trial.board.design;
    const int chosen = event.fields[stocks_dialog::Stocks].value;
    // OK and Apply both put the chosen stock on the design, but a stock that it already has is not
    // applied again.
    const bool applies = event.IsOk() || (event.IsFor(stocks_dialog::Apply) && event.Code() == button_code::Clicked);
    if (applies && chosen != design.stock && DcmApplyChoice(trial.board, cmd::StockList, chosen))
        trial.applied = true;
    if (!event.IsCommand())
        return dialog_reply::Nothing;
    // Reads the design's stock anew, after a possible change above, so Apply goes off once the
    // choice is the current stock.
    event.fields[stocks_dialog::Apply].Enable(chosen >= 0 && chosen != design.stock);
    return event.IsOk() ? dialog_reply::Accept : dialog_reply::PushChanged;
}

LRESULT VarInclusionCallback(const DialogEvent& event) {
    // The state is the row to make current, which can be set only when the list exists. The
    // default callback still gets this message afterwards.
    if (event.message == msg::FieldsShown)
        DgiSend(event.window, show_items_dialog::id::Items, list_msg::SetCurrent, event.State<int>());
    return DrtDefaultCallback(event);
}

// The items by name; of two with one name, the later comes first.
std::vector<int> SortedItems(std::span<const DesignItem> items) {
    std::vector<int> order(items.size());
    // Filled from the back, the order starts as n - 1 down to 0, and the stable sort keeps that
    // among equal names. Items named B, A, A come out as 2, 1, 0.
    std::iota(order.rbegin(), order.rend(), 0);
    std::ranges::stable_sort(order,
                             [&](int a, int b) { return lstrcmpA(items[a].secondName, items[b].secondName) < 0; });
    return order;
}

}  // namespace

bool DcmDuplicateDialog(HWND owner, DocView& view, DesignRecord& design) {
    const FieldTable fields(AppMainModule, duplicate_design_dialog::Dialog);
    if (fields && fields.Run(owner)) {
        const int copies = fields[duplicate_design_dialog::Copies].value;
        const bool here = fields[duplicate_design_dialog::Here].IsChecked();
        // Recorded before the design changes. The copies begin at the current design, or at the
        // design count, which is the index just past the last one.
        DunRecordRange(design, DesignUndoAction::Duplicate, view.blockIndex,
                       here ? view.designIndex : design.blocks[view.blockIndex].designCount, copies);
        if (DsnDuplicateDesign(design, view, copies, here ? DuplicatePlace::AtCurrent : DuplicatePlace::AtEnd))
            return true;
    }
    // Reached after a cancelled dialog as well as a failed duplication; success has already
    // returned.
    DunForgetFailed(*design.document);
    return false;
}

bool DcmDeleteDialog(HWND owner, DocView& view, DesignRecord& design) {
    int designs = design.blocks[view.blockIndex].designCount;
    const FieldTable fields(AppMainModule, delete_design_dialog::Dialog);
    // Tested before LimitDeletion, which cannot work with fewer than 2 designs.
    if (designs < 2 || !fields)
        return false;
    // The dialog counts from 1 and the design from 0, so 1 is added here and taken off again when
    // the answer is read.
    fields[delete_design_dialog::First].SetValue(view.designIndex + 1);
    // The dialog procedure adjusts the limits only on commands, so the first ones are set here.
    LimitDeletion(fields, designs);
    if (fields.Run(owner, DcmDeleteDialogProc, &designs)) {
        const int first = fields[delete_design_dialog::First].value - 1;
        const int count = fields[delete_design_dialog::Count].value;
        DunRecordRange(design, DesignUndoAction::Delete, view.blockIndex, first, count);
        if (DsnDeleteDesigns(design, view.blockIndex, first, count))
            return true;
    }
    DunForgetFailed(*design.document);
    return false;
}

namespace {

void RunStockDialog(BoardData& board, DesignRecord& design) {
    // The first block's stocks stand for those of the whole design.
    const std::span<const BlockStock> stocks = design.blocks[0].stocks;
    const FieldTable fields(AppMainModule, stocks_dialog::Dialog);
    if (!fields || stocks.empty())
        return;
    fields[stocks_dialog::Stocks].SetRecords(stocks.data(), CountOf(stocks));
    fields[stocks_dialog::Stocks].SetValue(design.stock);

    // Kept because undoing a trial must also bring back the document's state of being unchanged.
    const bool wasModified = board.document->modified;
    // Recorded first, the selection comes back with a stock taken back, and when none was applied.
    const bool undoable = DunRecord(design, DesignUndoAction::Variation, kAllBlocks, kAllDesigns);
    ObjSelectAll(*board.view, false);
    StockTrial trial{board};
    const bool kept = fields.Run(board.surface, StockDialogProc, &trial);
    // Apply changes the design while the dialog is still open, so cancelling has to undo it, which
    // works only if the record was made.
    if (!kept && trial.applied && undoable) {
        UndoPerform();
        board.document->modified = wasModified;
    }
    // Without an applied stock the record is dropped, and after a cancelled trial the undo step is
    // discarded. Only an accepted change keeps its step.
    if (!trial.applied)
        DunForgetFailed(*board.document);
    else if (!kept)
        UndoDiscard();
    VbarRefresh(board);
}

}  // namespace

void VbarStockDialog(BoardData& board) {
    DesignRecord* design = BrdGetDesign(board.surface);
    if (!design)
        return;
    // Kept as a separate function so that its early return still passes through the unlock below.
    // Without a design there is nothing to unlock.
    RunStockDialog(board, *design);
    DsnUnlock(design);
}

bool VarInclusionDialog(HWND owner, const DesignBlock& block, Document& document, CellItem* values, ItemFlag flag) {
    const FieldTable fields(AppMainModule, show_items_dialog::Dialog);
    if (!fields)
        return false;
    // Rows of the list and items of the block differ from here on: order[row] is the item, and
    // `values` is indexed by item.
    const std::vector<int> order = SortedItems(block.items);
    std::vector<const char*> names;
    std::vector<int> selection;
    int currentRow = 0;
    for (int row = 0; int item : order) {
        names.push_back(block.items[item].secondName);
        if (values[item].flags.Has(flag))
            selection.push_back(row);
        // The selected object's number counts from 1, hence item + 1. Without a match the first
        // row is current.
        if (document.views && document.views->designerState == item + 1)
            currentRow = row;
        ++row;
    }

    DialogField& list = fields[show_items_dialog::Items];
    list.SetTexts(names.data(), CountOf(block.items));
    list.SetValue(static_cast<int>(selection.size()));
    // Grown to one entry per row, as the user may select them all. The count is set beforehand,
    // while the size still equals it, and the pointer is taken afterwards, since growing can move
    // the data.
    selection.resize(order.size());
    list.selection = selection.data();
    if (!fields.Run(owner, VarInclusionCallback, &currentRow))
        return false;

    // Runs only after OK, so cancelling leaves the values untouched. All flags are cleared and
    // then set for the chosen rows: with the order 2, 0, 1, row 0 sets the flag of item 2.
    for (int item : order)
        values[item].flags.Clear(flag);
    for (int row : std::span(selection).first(list.value))
        values[order[row]].flags.Set(flag);
    return true;
}
