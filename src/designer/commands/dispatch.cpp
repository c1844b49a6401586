/*
 * Turns a command number sent to a board into work on its design, its view or its bars.
 * DcmDispatch locks the design and offers the command to the groups of Commands in a fixed order,
 * and the first to claim it ends the search; a command that none claims goes back to the caller
 * without a result. Actions with an undo pass through Recorded, which keeps the undo before
 * anything changes, and those that can fail halfway also through TakenBackUnlessDone, which plays
 * that undo to reverse them. DcmWindowCommand stands apart, since opening, creating and closing
 * need no locked design.
 */
#include "controls/combo_box.h"
#include "designer/bars/bars.h"
#include "designer/board_view.h"
#include "designer/commands/commands.h"
#include "designer/commands/design_undo.h"
#include "designer/design_printing.h"
#include "designer/life_cycle.h"
#include "designer/sheet_painting.h"
#include "designer/windows/board_windows.h"
#include "designs/cells.h"
#include "designs/chooser.h"
#include "designs/navigation.h"
#include "designs/upcalls.h"
#include "designs/variation.h"
#include "document/document.h"
#include "docwin/alerts.h"
#include "docwin/format_strip.h"
#include "docwin/rulers/ruler.h"
#include "docwin/tools.h"
#include "foundation/memory.h"
#include "foundation/undo_slot.h"
#include "objects/editing/selection.h"
#include "objects/object_layout.h"
#include "res/designer.h"
#include "res/docwin.h"
#include "res/shell.h"
#include "runtime/window_creation.h"
#include "text/format_tables.h"
#include "text/layout.h"

namespace {

// These two are the side numbers that the view and DsnSetCurrent use, so they cannot be renumbered
// here alone.
constexpr int kOutside = 0;
constexpr int kInside = 1;

// The commands of one board, by subject. Each group tells whether the command was one of its own.
struct Commands {
    // References only, made for one dispatch while the design is locked. That is also why the
    // methods can be const and still change what they refer to.
    BoardData& board;
    DesignRecord& design;
    Document& document;
    DocView& view;

    // Does nothing on a sheet with one side or when the side is already showing. EndingUndo counts
    // the command as handled even then.
    void ShowSide(int side) const {
        if (design.sheet.sides < 2 || side == view.side)
            return;
        DsnSetCurrent(design, view, view.blockIndex, view.designIndex, side, CurrentOption::SelectObjects);
        DsnScrollToDesign(design, document, view);
    }

    void ShowViewMode(DesignViewMode mode) const {
        BrdSetViewMode(document, view, mode);
        DsnScrollToDesign(design, document, view);
        DcmStatusUpdate(board);
    }

    // The limits are worked out from the zoom in force before the change. A step that is not
    // available leaves the view alone, but the command still counts as handled.
    void StepZoom(int command) const {
        const ZoomLimits limits = DcmZoomLimits(design.zoomSteps, view.zoom);
        if (!DcmIsAvailable(board, command))
            return;
        BrdSetZoom(document, view, DcmInvertZoom(command == cmd::ZoomIn ? limits.larger : limits.smaller));
        DsnScrollToDesign(design, document, view);
    }

    // Both arguments are steps from the current place, not targets. The first and last design are
    // reached by a step of kMaxDesignsPerBlock, which relies on the move stopping at the end of
    // the block.
    void Move(int designs, int blocks = 0) const {
        DsnMoveCurrent(document, view, designs, blocks, AtLastDesign::Stop);
    }

    void PageSetup() const {
        // The dialog gets null rather than an empty string for a path that is not set.
        const auto textOrNull = [](const char* text) { return *text ? text : nullptr; };
        CstStockDialog(board.surface, design,
                       {.title = textOrNull(document.path), .previewFile = textOrNull(design.templatePath)});
    }

    // After these the last change can no longer be undone.
    bool EndingUndo(int command) const {
        // Each case that breaks reaches DunForgetDocument below, even if a dialog was cancelled or
        // the view did not move. The default returns before it, so that the commands of the other
        // groups keep the undo.
        switch (command) {
        case cmd::Calibrate: CalDialog(board.surface, design); break;
        case cmd::Preferences: PrefRunDialog(&document, &view, false); break;
        case cmd::SheetSetup: PageSetup(); break;
        case cmd::AboutTemplate: TplInfoForDesign(board.surface, design); break;
        case cmd::SaveTool:
        case cmd::Save: DcmSaveDesign(design, document, view, SaveName::Keep); break;
        case cmd::SaveAs: DcmSaveDesign(design, document, view, SaveName::Ask); break;
        case cmd::Print: DprPrintDesigns(design, view); break;
        case cmd::Send: MailSendDesign(design, document, view); break;

        case cmd::FullPage: ShowViewMode(DesignViewMode::FullSheet); break;
        case cmd::SingleDesign: ShowViewMode(DesignViewMode::SingleDesign); break;
        case cmd::Inside: ShowSide(kInside); break;
        case cmd::Outside: ShowSide(kOutside); break;
        case cmd::OtherSide: ShowSide(view.side == kOutside ? kInside : kOutside); break;
        case cmd::ZoomToFit:
            // Works as a toggle. When the stored setting is already kZoomToFit, the zoom that
            // fitting has produced is passed as a plain value, so the size stays but no longer
            // follows the window.
            BrdSetZoom(document, view, design.storedZoom == kZoomToFit ? view.zoom : kZoomToFit);
            break;
        case cmd::ZoomIn:
        case cmd::ZoomOut: StepZoom(command); break;
        case cmd::AskZoom: BrdSetZoom(document, view, kAskForZoom); break;
        case cmd::ZoomActualSize: BrdSetZoom(document, view, kZoomActualSize); break;
        // Toggles the same bar as ShowVariationBar does in OfBoard, but from here the undo is
        // given up as well.
        case cmd::HideShowBar: VbarShow(board, !board.flags.Has(BoardFlag::VariationBarShown)); break;

        case cmd::FirstDesign: Move(-kMaxDesignsPerBlock); break;
        case cmd::PreviousDesign: Move(-1); break;
        case cmd::NextDesign: Move(1); break;
        case cmd::LastDesign: Move(kMaxDesignsPerBlock); break;
        case cmd::PreviousBlock: Move(0, -1); break;
        case cmd::NextBlock: Move(0, 1); break;
        default: return false;
        }
        DunForgetDocument(&document);
        return true;
    }

    // One visible ruler is enough to count as shown, so the command then hides both; they appear
    // only when neither was visible.
    void ToggleRulers() const { DcmShowRulers(board, !view.flags.HasAny({ViewFlag::HRuler, ViewFlag::VRuler})); }

    // Acts on the area recorded in popupArea; for an area other than the two bars nothing happens.
    void HideClickedBar() const {
        if (board.popupArea == BoardArea::VariationBar)
            VbarShow(board, false);
        else if (board.popupArea == BoardArea::DesignBar)
            BrdToggleDesignBar(board, false);
    }

    // With a tool that shows handles the tool stays and the objects are deselected. Any other tool
    // is replaced by the text tool.
    void Deselect() const {
        if (ShowsHandles(view.tool))
            ObjSelect(view, nullptr);
        else
            WpvSetTool(view, Tool::Text);
    }

    bool OfBoard(int command) const {
        switch (command) {
        case cmd::ShowRulers: ToggleRulers(); return true;
        case cmd::ShowButtonBar: BrdToggleDesignBar(board, !board.flags.Has(BoardFlag::DesignBarShown)); return true;
        case cmd::ShowVariationBar: VbarShow(board, !board.flags.Has(BoardFlag::VariationBarShown)); return true;
        case cmd::HideBar: HideClickedBar(); return true;
        case cmd::DeselectAll: Deselect(); return true;
        case cmd::RecordStartup: DcmRecordStartup(design); return true;
        // Claimed without doing anything, so that the sender gets 0 instead of no result.
        case cmd::QueryDocument:
        case strip_window_id::ButtonBar:
        case strip_window_id::FrameControl:
        case strip_window_id::FrameStatus:
        case strip_window_id::FrameSpeedTools: return true;
        default: return false;
        }
    }

    // Whether the action may begin once `record` has tried to keep its undo. Not when memory ran out on the way: the
    // action would meet the same shortage halfway, where it could no longer be taken back. The user is told once.
    template <typename Record>
    bool Recorded(Record record) const {
        // Only a rise in the count stops the action. If recording fails while the count stays at
        // 2, the action goes ahead without an undo; if it went from 2 to 3, the action is refused.
        const int failures = MemFailureCount();
        if (record() || MemFailureCount() == failures)
            return true;
        WpvTellShortageSince(board.surface, failures);
        return false;
    }

    // An action that comes to nothing leaves nothing to undo. One that memory failed part of the way is taken back
    // whole by the undo that it recorded, and the format tables lose what it added to them; the user is told once.
    template <typename Action>
    bool TakenBackUnlessDone(Action action) const {
        // All three marks must be taken before the action runs, since it can add formats, set the
        // modified flag and raise the failure count.
        const FormatTablesMark tables = FmtMarkTables(document);
        const bool wasModified = document.modified;
        const int failures = MemFailureCount();
        if (action())
            return true;
        // No new failure means that the action ended by itself, as when the user cancels, and so
        // only the record has to go.
        if (MemFailureCount() == failures) {
            DunForgetDocument(&document);
            return false;
        }
        // Performing the undo leaves its redo in the slot, and discarding that keeps the failed
        // action from being repeated. The tables are trimmed after both, when the objects that
        // could still use the new formats are gone.
        UndoPerform();
        UndoDiscard();
        FmtTrimTables(document, tables);
        // Replaying sets the flag, so the earlier value has to be put back after the undo.
        document.modified = wasModified;
        WpvTellShortageSince(board.surface, failures);
        return false;
    }

    template <typename Action>
    void Undoably(DesignUndoAction code, Action action) const {
        // Records for the current design; DunRecord itself widens this to the block where the
        // designs are alike.
        if (Recorded([&] { return DunRecord(design, code, view.blockIndex, view.designIndex); }))
            TakenBackUnlessDone(action);
    }

    void AddDesign(DesignUndoAction code, DuplicatePlace place) const {
        // In a block of five designs, 0 to 4, a design added at the end gets index 5. One inserted
        // at the current place takes the current index. The range must name the new design itself,
        // because undoing deletes exactly that.
        const int first =
            place == DuplicatePlace::AtEnd ? design.blocks[view.blockIndex].designCount : view.designIndex;
        if (!Recorded([&] { return DunRecordRange(design, code, view.blockIndex, first, 1); }))
            return;
        // The failed insertion has changed no design, so there is nothing to replay: the view gets
        // its recorded place back and the slot is emptied.
        if (!DsnDuplicateDesign(design, view, 1, place))
            DunForgetFailed(document);
    }

    bool ToggleVaryAll() const {
        DesignBlock& block = design.blocks[view.blockIndex];
        // Flipped only after Undoably has recorded the old value. Making designs alike also
        // applies the current choices to them, while letting them vary again needs nothing but the
        // flag.
        block.allAlike = !block.allAlike;
        if (block.allAlike && !VarApplyChoice(design, document, view, VariationCommand::AllChoices, 0))
            return block.allAlike = false;
        document.modified = true;
        VbarRefresh(board);
        return true;
    }

    void AlignText(VerticalAlignment alignment) const {
        TextFlow& flow = *view.activeFlow;
        flow.SetAlignment(alignment);
        document.modified = true;
        FmtFormatBarDeferSync(view);
        // The main flow is handled by laying out the whole document and must leave here, before
        // the owner is dereferenced as a frame.
        if (flow.IsMain()) {
            LayReformatDocument(document, view);
            return;
        }
        PageObject& frame = *flow.owner;
        // Marks the area the frame covers now, before the new layout can change it.
        ObjInvalidate(view, frame);
        ObjReflowAround(document, frame);
        ObjUpdateLayout(document, frame, frame.page,
                        {ObjectUpdate::Relayout, ObjectUpdate::Reflow, ObjectUpdate::Group, ObjectUpdate::Redraw});
        LayReformatObject(view, frame, Reformat::All);
    }

    bool OfDesigns(int command) const {
        switch (command) {
        case cmd::NewDesign: AddDesign(DesignUndoAction::New, DuplicatePlace::AtEnd); break;
        case cmd::InsertDesign: AddDesign(DesignUndoAction::Insert, DuplicatePlace::AtCurrent); break;
        case cmd::DeleteDesign: DcmDeleteDialog(board.surface, view, design); break;
        case cmd::DuplicateDesign: DcmDuplicateDialog(board.surface, view, design); break;
        case cmd::Stocks: VbarStockDialog(board); break;
        case cmd::VaryAll:
            // In a design that does not vary, the command is still claimed and the bar updated,
            // but nothing is recorded.
            if (design.Varies())
                Undoably(DesignUndoAction::VaryAll, [&] { return ToggleVaryAll(); });
            break;
        case cmd::ShowItem:
            if (design.Varies())
                Undoably(DesignUndoAction::ShowItems,
                         [&] { return VarEditInclusion(board.surface, design, document, view); });
            break;
        case cmd::TextAtTop:
        case cmd::TextInMiddle:
        case cmd::TextAtBottom:
        // The difference from TextAtTop becomes the alignment, 0 for TextAtTop itself. The four
        // command numbers must therefore be consecutive and in the order of VerticalAlignment.
        case cmd::TextSpread: AlignText(static_cast<VerticalAlignment>(command - cmd::TextAtTop)); break;
        default: return false;
        }
        // Reached by each command of this group, including one whose dialog was cancelled or whose
        // action was refused.
        BrdUpdateDesignBar(design);
        return true;
    }

    void Choose(const VariationCategory& category) const {
        const auto choice = static_cast<int>(VbarSend(design, category.listCommand, combo_msg::GetCurrent, 0, 0));
        // Picking the entry that is already in force records nothing, so the existing undo
        // survives.
        if (choice == category.current)
            return;
        // The stock applies to the whole document, so the designs of all blocks are recorded;
        // other categories concern the current design or its block.
        const bool all = category.bit == VaryCategory::Stock;
        if (!Recorded([&] {
                return DunRecord(design, DesignUndoAction::Variation, all ? kAllBlocks : view.blockIndex,
                                 all ? kAllDesigns : view.designIndex);
            })) {
            // The list already shows the refused choice, and refreshing sets it back to the one in
            // force.
            VbarRefresh(board);
            return;
        }
        TakenBackUnlessDone([&] { return DcmApplyChoice(board, category.listCommand, choice); });
    }

    bool OfVariationBar(int command, int code) const {
        // Once a category matches, the command is claimed. A list notification other than the two
        // handled here is thus answered but has no effect.
        for (const VariationCategory& category : VbarCategories(design, view)) {
            if (command == category.toggleCommand)
                DcmToggleVaryCategory(view, category.bit);
            else if (command != category.listCommand)
                continue;
            else if (code == combo_code::SelectionChanged)
                Choose(category);
            else if (code == combo_code::GotFocus)
                VbarFillShortList(design, category);
            return true;
        }
        return false;
    }
};

}  // namespace

std::optional<LRESULT> DcmWindowCommand(BoardData& board, int command) {
    switch (command) {
    // Handled whether or not the user went through with it.
    case cmd::Open:
    case cmd::BarOpen:
        // The slot is emptied before the user is asked for anything, so the undo is gone even if
        // they cancel.
        UndoDiscard();
        AppOpenDocument(nullptr, false, false);
        return 1;
    case cmd::New:
    case cmd::BarNew:
        UndoDiscard();
        AppNewDocument(AppTopWindow());
        return 1;
    // SendMessageA returns only after the window has dealt with the message, and the board may be
    // gone by then, so nothing may use it afterwards.
    case cmd::Close: return SendMessageA(board.board, WM_CLOSE, 0, 0);
    case cmd::QueryKind: return kDesignWindowKind;
    default: return std::nullopt;
    }
}

namespace {

bool IsSearchingCommand(int command) {
    return command == cmd::Find || command == cmd::Replace || command == cmd::FindNext || command == cmd::SpellCheck;
}

}  // namespace

std::optional<LRESULT> DcmDispatch(BoardData& board, int command, int code) {
    DesignRecord* design = board.design;
    // The document and the view are dereferenced only after the lock has succeeded. From there
    // each path runs down to the single DsnUnlock below.
    if (!DsnLock(design))
        return std::nullopt;
    const Commands commands{board, *design, *board.document, *board.view};
    std::optional<LRESULT> result;
    // The order matters: evaluation stops at the first group that claims the command, so a number
    // listed in two groups would go to the earlier one. A search command is sorted for but leaves
    // the result empty, so the caller can still pass it on.
    if (commands.EndingUndo(command) || commands.OfBoard(command) || commands.OfDesigns(command) ||
        commands.OfVariationBar(command, code))
        result = 0;
    else if (IsSearchingCommand(command) && IsTextTool(board.view->tool))
        // The search and the speller walk the objects of a page in turn, which must follow the designs; without a
        // text tool the engine ignores these commands, and the order stays as it is.
        DsnSortPageObjects(*design);
    DsnUnlock(design);
    return result;
}

bool DcmApplyChoice(BoardData& board, int listCommand, int choice) {
    DesignRecord& design = *board.design;
    // The number of the list command is used directly as a VariationCommand, so the two sets of
    // numbers must agree.
    const bool applied =
        VarApplyChoice(design, *board.document, *board.view, static_cast<VariationCommand>(listCommand), choice);
    // The description depends on the stock, so it is emptied even when applying failed. The bar is
    // refreshed in both cases too, and the result tells TakenBackUnlessDone whether to reverse the
    // change.
    if (listCommand == cmd::StockList)
        design.cachedDescription[0] = 0;
    VbarRefresh(board);
    return applied;
}

void DcmShowRulers(BoardData& board, bool show) {
    DocView& view = *board.view;
    {
        // The inner braces limit this to the two ruler calls; it has ended before the flags change
        // and the board is laid out again.
        const QuietView quiet(view);
        RulControl(board.hRuler, RulerCommand::Show, show);
        RulVControl(board.vRuler, RulerCommand::Show, show);
    }
    view.flags.Assign({ViewFlag::HRuler, ViewFlag::VRuler}, show);
    BrdRelayout(board);
    DcmStatusUpdate(board);
}

bool DcmToggleVaryCategory(DocView& view, VaryCategory category) {
    DesignRecord* design = DsnOf(view.document);
    if (!design || !design->board)
        return true;
    // With several categories allowed, the command switches its own bit on or off. With a single
    // choice the category replaces the whole mask, and picking the one already set returns false
    // without rebuilding anything.
    if (!design->singleChoice)
        design->varyMask.Toggle(category);
    else if (std::exchange(design->varyMask, category) == category)
        return false;
    // Toggling a category also brings up a hidden variation bar; the flag is set before the
    // rebuild.
    design->board->flags.Set(BoardFlag::VariationBarShown);
    VbarRebuild(*design->board);
    BrdUpdateDesignBar(*design);
    return true;
}
