// The stock editor's main dialog, on the sheet of an open design or of a custom template.
#include <algorithm>

#include "controls/button.h"
#include "controls/combo_box.h"
#include "designer/board.h"
#include "designer/board_view.h"
#include "designer/design_printing.h"
#include "designs/chooser.h"
#include "designs/custom_templates.h"
#include "designs/navigation.h"
#include "designs/stock_editor/stock_checks.h"
#include "designs/stock_editor/stock_editor.h"
#include "designs/texts.h"
#include "dialogs/fields/number_text.h"
#include "dialogs/fields/runtime.h"
#include "dialogs/manager/items.h"
#include "document/doc_view.h"
#include "document/document.h"
#include "docwin/alerts.h"
#include "res/designs.h"
#include "res/foundation.h"
#include "res/text.h"
#include "runtime/messages.h"
#include "runtime/modules.h"

namespace {

constexpr size_t kTitleNameLength = 32;
constexpr size_t kCaptionSize = 64;

// One table serves both loading and storing, so a field listed here is copied in both directions.
constexpr std::pair<int, int BlockGeometry::*> kNumberFields[] = {
    {stock_dialog::Columns, &BlockGeometry::columns},    {stock_dialog::Rows, &BlockGeometry::rows},
    {stock_dialog::Bleed, &BlockGeometry::bleed},        {stock_dialog::Width, &BlockGeometry::labelWidth},
    {stock_dialog::Height, &BlockGeometry::labelHeight}, {stock_dialog::OriginX, &BlockGeometry::originX},
    {stock_dialog::OriginY, &BlockGeometry::originY},    {stock_dialog::GapX, &BlockGeometry::gapX},
    {stock_dialog::GapY, &BlockGeometry::gapY},
};

constexpr std::pair<int, BlockFlag> kFlagFields[] = {{stock_dialog::Round, BlockFlag::Round},
                                                     {stock_dialog::Staggered, BlockFlag::Staggered}};

// The buttons decide whether a problem can be accepted: those with MB_OK alone belong to problems
// that the check refuses anyway.
struct ProblemMessage {
    int text;
    UINT buttons;
    int help;
};

// In the order of `StockProblem`.
constexpr ProblemMessage kProblemMessages[] = {
    {str::StockOffPage, MB_OK, design_help::OffPage},
    {str::StockLabelsOverlap, MB_OK, design_help::LabelsOverlap},
    {str::StockBleedOverlaps, MB_OKCANCEL, design_help::BleedOverlaps},
    {str::StockBlocksOverlap, MB_OK, design_help::BlocksOverlap},
    {str::StockBleedOverlapsBlock, MB_OKCANCEL, design_help::BleedOverlapsBlock},
    {str::StockSmaller, MB_OKCANCEL, design_help::Smaller},
    {str::StockUnlikeBase, MB_YESNO, design_help::UnlikeBase},
    {str::StockFewerSides, MB_OKCANCEL, design_help::FewerSides},
};

// A length that was only rounded on its way through the dialog is not a new one.
bool ShowsAlike(const DialogField& field, int length) {
    // Fields that are not measures are never treated as merely rounded, so their value is stored
    // as it is.
    if (field.type != FieldType::Measure)
        return false;
    char typed[kNumberTextSize];
    char kept[kNumberTextSize];
    // Compares what the user would see. If a field shows inches to two places, 1000 and 1001 units
    // both read 0.83, and the stored length stays exact.
    DrtFormatMeasure(field.value, field.scale, field.places, field.flags, typed);
    DrtFormatMeasure(length, field.scale, field.places, field.flags, kept);
    return TextIn(typed) == TextIn(kept);
}

// Edits a working copy of the sheet. The constructor fills it from the record, the dialog's events
// change it, and `Run` hands it back; the record itself is not written here, so cancelling needs
// no undo.
class StockDialog {
public:
    StockDialog(SheetOwner& record, const StockEditorBase& base) : title_(base.title ? base.title : "") {
        editor_.sheet.layout = DsnGetLayout(record);
        editor_.hasBase = !editor_.Header().flags.Has(SheetFlag::NoBaseTemplate);
        editor_.editsDesign = !DsnIsRegistryLayout(&record);
        hadBase_ = editor_.hasBase;
        // Only a custom template that came with a base can drop it; a design cannot.
        canDropBase_ = hadBase_ && !editor_.editsDesign && !base.hasLayout;
        blockCount_ = editor_.Header().blockCount;
        if (editor_.editsDesign)
            TakeDesign(static_cast<const DesignRecord&>(record));
        else
            TakeCustomTemplate(static_cast<const CustomTemplateEntry&>(record), base);
    }

    // Gives nothing when the dialog's fields cannot be loaded or the user cancels. `fields_`
    // refers to the local table, so it must not be used after this returns.
    std::optional<StockEditor> Run(HWND owner) {
        const FieldTable fields(AppMainModule, stock_dialog::Dialog);
        if (!fields)
            return std::nullopt;
        fields_ = fields;
        // Leaves room for the worst case, in which every character is an ampersand and gets
        // doubled, plus the terminator.
        std::string shownTitle(2 * title_.size() + 1, '\0');
        WpvEscapeAmpersands(title_.c_str(), shownTitle);
        fields_[stock_dialog::Title].SetCaption(shownTitle.c_str());
        // Runs before the window exists, so the fields already hold their values when the dialog
        // opens.
        CstSetEnables();
        if (!fields.Run(owner, CstStockProc, this))
            return std::nullopt;
        // While the dialog runs, `hasBase` is what counts; the header's flag is brought into line
        // only here.
        editor_.Header().flags.Assign(SheetFlag::NoBaseTemplate, !editor_.hasBase);
        return editor_;
    }

private:
    // Fills the working copy from an open design. The document's name serves as title only when
    // the caller gave none.
    void TakeDesign(const DesignRecord& design) {
        char name[kPathSize];
        const Document& document = *design.document;
        WpvDocumentName(document.path, document.number, name);
        if (title_.empty())
            title_ = name;

        SheetPicture& sheet = editor_.sheet;
        sheet.previewFile = design.templatePath;
        if (!design.stocks.empty()) {
            sheet.paper = design.stocks[design.stock].Paper();
            sheet.previews = design.stocks[design.stock].previews;
        }
        for (const DesignBlock& block : design.Blocks()) {
            // `sizes_.size()` is the index of the current block, because one size is appended per
            // round.
            const BlockGeometry& drawnFor = sheet.base.blocks[sizes_.size()] = block.templateGeometry;
            // The contents may have been laid out for the template's label or for the present one,
            // so the larger of each measure counts: 1000 in the template and 1200 now give 1200.
            sizes_.push_back({.labelWidth = std::max(block.geometry.labelWidth, drawnFor.labelWidth),
                              .labelHeight = std::max(block.geometry.labelHeight, drawnFor.labelHeight),
                              .bleed = std::max(block.geometry.bleed, drawnFor.bleed)});
        }
        // Fewer sides than the design has now will raise a question. For a custom template this
        // stays 0, so the question never comes.
        usedSides_ = design.sheet.sides;
    }

    // The base's blocks go into a fixed array, so there must be no more than `kMaxBlocks` of them.
    // They also serve as the sizes to compare with.
    void TakeCustomTemplate(const CustomTemplateEntry& entry, const StockEditorBase& base) {
        editor_.name = entry.name;
        editor_.description = entry.description;
        editor_.category = entry.Category();
        editor_.sheet.paper = entry.paper;
        editor_.sheet.previews = entry.previews;
        editor_.sheet.previewFile = base.previewFile ? base.previewFile : "";
        sizes_.assign(base.blocks.begin(), base.blocks.end());
        std::ranges::copy(base.blocks, editor_.sheet.base.blocks.begin());
    }

    BlockGeometry& Block() { return editor_.sheet.layout.blocks[block_]; }

    void RedrawPage() const {
        if (window_)
            DgiInvalidate(window_, stock_dialog::id::Preview);
    }

    // Brings the fields into line with `hasBase`, both at the start and after each click on its
    // check box. Without a base, a custom template is cut to one block; the others stay in the
    // layout's array, and `blockCount_` brings them back when the box is ticked again.
    void CstSetEnables() {
        fields_[stock_dialog::UseBase].SetChecked(editor_.hasBase);
        fields_[stock_dialog::UseBase].Enable(canDropBase_);
        fields_[stock_dialog::Name].Enable(!editor_.editsDesign);
        fields_[stock_dialog::Title].Enable(editor_.hasBase && hadBase_ && !editor_.editsDesign);

        // A design keeps all its blocks, since they hold the user's work.
        const int count = editor_.Header().blockCount = editor_.hasBase || editor_.editsDesign ? blockCount_ : 1;
        for (int block = 0; block < count; ++block) {
            blockNames_[block] = DsnFormat(str::StockBlockOf, block + 1, count);
            blockTexts_[block] = blockNames_[block].c_str();
        }
        fields_[stock_dialog::Block].SetTexts(blockTexts_.data(), count);
        // The block shown before may no longer exist, so the dialog returns to the first. Edits to
        // it are not lost, since fields are stored as they change.
        CstLoadBlock(0);
        RedrawPage();
    }

    void CstLoadBlock(int block) {
        // The number is clamped, so a selection of -1 shows the first block. `block_` must be set
        // before the fields are loaded, because `Block()` reads it.
        block_ = std::clamp(block, 0, editor_.Header().blockCount - 1);
        fields_[stock_dialog::Block].SetValue(block_);
        for (const auto& [position, member] : kNumberFields)
            fields_[position].SetValue(Block().*member);
        for (const auto& [position, flag] : kFlagFields)
            fields_[position].SetChecked(Block().flags.Has(flag));
    }

    // What is half typed or out of range waits: OK refuses it, and until then the last good value stands.
    void CstStoreBlock() {
        for (const auto& [position, member] : kNumberFields) {
            const DialogField& field = fields_[position];
            // Each field is judged alone, so one bad entry does not hold back the others.
            if (!field.IsInvalid() && field.value >= field.min && field.value <= field.max &&
                !ShowsAlike(field, Block().*member))
                Block().*member = field.value;
        }
        for (const auto& [position, flag] : kFlagFields)
            Block().flags.Assign(flag, fields_[position].IsChecked());
        RedrawPage();
    }

    // Keeps a round label as wide as it is high, which the overlap test relies on, since it takes
    // the radius from the width alone. The side just typed wins; ticking Round makes the width
    // follow the height, so 1200 by 900 becomes 900 by 900.
    void OnValueChanged(int position) {
        CstStoreBlock();
        BlockGeometry& block = Block();
        if (!block.flags.Has(BlockFlag::Round) || block.labelWidth == block.labelHeight)
            return;
        if (position == stock_dialog::Width)
            fields_[stock_dialog::Height].SetValue(block.labelHeight = block.labelWidth);
        else if (position == stock_dialog::Height || position == stock_dialog::Round)
            fields_[stock_dialog::Width].SetValue(block.labelWidth = block.labelHeight);
    }

    void CstSetTitle() {
        if (editor_.editsDesign)
            return;
        // The dialog's own caption is read once, before anything is appended; otherwise each new
        // name would be added behind the last one.
        if (!*ownCaption_)
            GetWindowTextA(window_, ownCaption_, sizeof ownCaption_);
        const std::string& name = editor_.name;
        const std::string shown = name.empty() ? DsnText(str::StockUnnamed) : name.substr(0, kTitleNameLength);
        SetWindowTextA(window_,
                       (ownCaption_ + (" - " + shown) + (name.size() > kTitleNameLength ? "..." : "")).c_str());
    }

    // The caption is refreshed even when the user cancels. The result then keeps OK from closing
    // the dialog.
    bool AskForName() {
        const bool named = CstNameDialog(window_, editor_);
        CstSetTitle();
        return named;
    }

    // Stores the fields first, so that the check sees the latest good values. Without a base the
    // list of sizes is empty and the size questions fall away. A missing name is asked for last,
    // only on OK and only for a custom template, so nobody names a geometry that is then refused.
    bool CstValidate(StockCheck check) {
        const auto ask = [&](StockProblem problem, int block, int other) {
            const ProblemMessage& message = kProblemMessages[static_cast<size_t>(problem)];
            const int answer =
                CstMessage(window_, message.buttons, DsnFormat(message.text, long{block}, long{other}), message.help);
            // A message with OK alone also ends up true here; the check ignores that answer for
            // problems it always refuses.
            return answer == IDOK || answer == IDYES;
        };
        CstStoreBlock();
        const StockReference reference{editor_.hasBase ? std::span(sizes_) : std::span<BlockGeometry>(), usedSides_};
        if (!CstCheckGeometry(editor_.sheet.layout, reference, check, ask))
            return false;
        return check != StockCheck::Final || editor_.editsDesign || !editor_.name.empty() || AskForName();
    }

    // Calibration needs complete fields and a usable geometry, but not a name. It gets a temporary
    // entry holding just the layout, so nothing it does to that entry comes back into the dialog.
    void Calibrate() {
        if (!DrtReadAll(window_, Messages::Show) || !CstValidate(StockCheck::Interim))
            return;
        CustomTemplateEntry edited;
        edited.layout = editor_.sheet.layout;
        CalDialog(window_, edited);
    }

    // Changes a copy, so the base's paper and preview are still there when the user ticks the base
    // again.
    void CstDrawPage(const GadgetDrawItem& item) const {
        SheetPicture shown = editor_.sheet;
        if (!editor_.hasBase) {
            shown.paper = kWhitePaper;
            shown.previewFile.clear();
        }
        TplDrawSheet(item, &shown);
    }

    void OnButton(int position) {
        if (position == stock_dialog::UseBase) {
            editor_.hasBase = fields_[position].IsChecked();
            CstSetEnables();
        } else if (position == stock_dialog::Calibrate) {
            Calibrate();
        } else if (position == stock_dialog::Page && CstPageDialog(window_, editor_)) {
            RedrawPage();
        } else if (position == stock_dialog::Name) {
            AskForName();
        }
    }

    // OK is handled first and closes the dialog only after the final check.
    LRESULT OnCommand(const DialogEvent& event) {
        const int position = event.Position();
        if (event.IsOk())
            return CstValidate(StockCheck::Final) ? dialog_reply::Accept : dialog_reply::Refuse;
        // Relies on the numbers from `Columns` to `GapY` covering the geometry fields and `Round`;
        // a field outside that range would not be stored when it changes.
        if (position >= stock_dialog::Columns && position <= stock_dialog::GapY)
            OnValueChanged(position);
        else if (position == stock_dialog::Block && event.Code() == combo_code::SelectionChanged)
            CstLoadBlock(event.field->value);
        else if (event.field && event.Code() == button_code::Clicked)
            OnButton(position);
        return dialog_reply::PushChanged;
    }

    // `State` gives back the `this` that `Run` passed in. The window is noted at WM_INITDIALOG;
    // until then `RedrawPage` does nothing.
    static LRESULT CstStockProc(const DialogEvent& event) {
        auto& dialog = event.State<StockDialog>();
        if (event.message == WM_INITDIALOG) {
            dialog.window_ = event.window;
            dialog.CstSetTitle();
        } else if (event.message == msg::DrawItem && event.IsFor(stock_dialog::Preview)) {
            dialog.CstDrawPage(event.DrawItem());
        }
        return event.IsCommand() ? dialog.OnCommand(event) : dialog_reply::Nothing;
    }

    StockEditor editor_;
    std::string title_;
    // What the record had at the start, while `editor_.hasBase` follows the check box.
    bool hadBase_ = false;
    bool canDropBase_ = false;
    // The count on opening, kept because the header's own count drops to 1 without a base.
    int blockCount_ = 0;
    int usedSides_ = 0;                 ///< Those that hold a design's objects.
    std::vector<BlockGeometry> sizes_;  ///< The labels that the contents were made for.

    std::span<DialogField> fields_;
    HWND window_ = nullptr;
    char ownCaption_[kCaptionSize] = "";
    int block_ = 0;
    // `blockTexts_` points into these strings, so the two must be refilled together.
    std::array<std::string, kMaxBlocks> blockNames_;
    std::array<const char*, kMaxBlocks> blockTexts_{};
};

// The old design bar is removed before the new one is created, and the board is laid out only once
// the new bar exists.
void RelayBoard(DesignRecord& design, BoardData& board) {
    BrdSetViewMode(*design.document, *board.view, design.viewMode);
    BrdDestroyDesignBar(board);
    board.counterPosition = board.counterTotal = 0;
    BrdCreateDesignBar(board);
    SendMessageA(board.board, msg::Relayout, 0, 0);
    BrdUpdateDesignBar(design);
    RedrawWindow(board.board, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

// The new sheet is applied while the record still holds the old geometry, and on failure the
// record's sheet and blocks are not overwritten here. The current design is selected again only
// after the new geometry is in place, and the board, if there is one, is rebuilt last.
bool StoreInDesign(const SheetLayout& layout, DesignRecord& design) {
    if (!DsnApplySheet(design, layout))
        return false;
    design.sheet = layout.sheet;
    for (int block = 0; block < layout.sheet.blockCount; ++block)
        design.blocks[block].geometry = layout.blocks[block];
    design.document->modified = true;
    if (DocView* view = design.document->views)
        DsnSetCurrent(design, *view, view->blockIndex, view->designIndex, view->side, CurrentOption::SelectObjects);
    if (design.board)
        RelayBoard(design, *design.board);
    return true;
}

// All three texts are copied to the entry's heap before any field is set, so running out of memory
// leaves the entry as it was. The copies are needed because the editor's strings are gone once the
// caller returns.
bool StoreInCustomTemplate(const StockEditor& editor, CustomTemplateEntry& entry) {
    const char* name = CstCopyText(*entry.heap, editor.name);
    const char* description = CstCopyText(*entry.heap, editor.description);
    const char* category = CstCopyText(*entry.heap, editor.category);
    if (!name || !description || !category) {
        WpvError(GetFocus(), str::OutOfMemory);
        return false;
    }
    entry.layout = editor.sheet.layout;
    entry.name = name;
    entry.description = description;
    entry.categories = category;
    // An empty category means that the entry is in none.
    entry.categoryCount = *category ? 1 : 0;
    return true;
}

}  // namespace

// False means that the user cancelled or that storing failed. The kind found when the dialog was
// built selects the cast, so the record must really be the type that its kind tells.
bool CstStockDialog(HWND owner, SheetOwner& record, const StockEditorBase& base) {
    const std::optional<StockEditor> edited = StockDialog(record, base).Run(owner);
    if (!edited)
        return false;
    return edited->editsDesign ? StoreInDesign(edited->sheet.layout, static_cast<DesignRecord&>(record))
                               : StoreInCustomTemplate(*edited, static_cast<CustomTemplateEntry&>(record));
}
