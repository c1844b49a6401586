// The print dialog. The options are worked out afresh from the fields whenever one of them changes, so what is printed
// is always what the dialog shows.
#include <algorithm>

#include "controls/button.h"
#include "controls/combo_box.h"
#include "database/merge/merge_source.h"
#include "designer/printing/print_run.h"
#include "designer/printing/printer_choice.h"
#include "designs/texts.h"
#include "designs/upcalls.h"
#include "dialogs/fields/field.h"
#include "dialogs/fields/number_text.h"
#include "dialogs/fields/runtime.h"
#include "dialogs/manager/captions.h"
#include "dialogs/manager/items.h"
#include "document/doc_view.h"
#include "document/document.h"
#include "document/preferences.h"
#include "document/upcalls.h"
#include "docwin/alerts.h"
#include "foundation/path.h"
#include "foundation/profile_names.h"
#include "res/designer.h"
#include "runtime/messages.h"
#include "runtime/modules.h"

namespace {

using namespace print_dialog;

// The values of the radio groups.
enum QuantityChoice { kCopies = 1, kPages };
enum RecordChoice { kNoRecords = 1, kAllRecords, kSomeRecords };
enum DesignChoice { kEveryDesign = 1, kCurrentDesign, kSomeDesigns };

constexpr int kCaptionSize = 80;

// Pairs a check box's place in the field table with the preference that backs it. LoadPreferences
// and Keep both walk this table, so a new pair is loaded and saved alike; IsOffered must then know
// when it applies, since its default asks for a second side.
constexpr std::pair<int, DesignPref> kPreferredChecks[] = {
    {Inside, DesignPref::Print2Inside},     {Outside, DesignPref::Print2Outside},
    {Reverse, DesignPref::Print2Reverse},   {Last, DesignPref::Print2Last},
    {Prompt, DesignPref::Print2Prompt},     {CropMarks, DesignPref::PrintCropMarks},
    {Artwork, DesignPref::PrintBackground},
};

// Joins the dialog's fields to the options of the run. It keeps references to what the caller
// passes, so those objects have to outlive it. Changes arrive through Handle, and Update carries
// the fields over into options_.
class PrintForm {
public:
    // This runs before the dialog has a window, so it may set fields but must not reach for
    // window_. A negative block index of the view is taken as block 0.
    PrintForm(std::span<DialogField> fields, DesignRecord& design, DocView& view, DesignPrintOptions& options)
        : fields_(fields),
          design_(design),
          document_(*design.document),
          view_(view),
          options_(options),
          printers_(fields[Printer], fields[Source]),
          block_(std::max(view.blockIndex, 0)),
          designCount_(design.blocks[block_].designCount) {
        LoadPreferences();
        fields[FromDesign].SetValue(1);
        fields[ToDesign].SetValue(designCount_);
        fields[Designs].Enable(designCount_ > 1);
        fields[Printer].Enable(view.window != nullptr);
        fields[Printer].Show(view.window != nullptr);
        // With one label on the page, such as an envelope, there is no other place to start at.
        fields[StartHint].Show(LabelsOnPage() > 1);
        OpenMergeSource();
    }

    LRESULT Handle(const DialogEvent& event) {
        window_ = event.window;
        switch (event.message) {
        case WM_INITDIALOG: Update(); break;
        case msg::FieldsShown:
            AdaptToFilePrinting();
            if (!view_.window)  // Without the printer list the focus would be on Properties, and Enter would press it.
                DrtFocusField(window_, id::Quantity);
            break;
        case msg::DrawItem: DprDrawPreview(event.DrawItem(), design_, options_); break;
        case msg::ClickThrough: ChooseStart(PointFrom(event.lParam)); break;
        case msg::DialogEnd: printers_.DialogEnded(event.wParam); break;
        case WM_COMMAND: return event.IsOk() ? Accept() : OnCommand(event.Position(), event.Code());
        }
        return dialog_reply::Nothing;
    }

    void Keep() {
        CalSaveCurrent();
        AppPreferences& preferences = AppPrefs();
        for (const auto& [position, preference] : kPreferredChecks) {
            // A check that is not offered shows a forced value. Saving it would overwrite the
            // user's choice: after a one-sided design, Print2Inside would be lost for the next
            // two-sided one.
            if (IsOffered(position))
                preferences.designFlags.Assign(preference, Checked(position));
        }
        preferences.printFlags.Assign(PrintPref::Clip, Checked(Clip));
        PnmSetInt(ProfileName::Dialogs, ProfileName::PrintCheckOverflow, Checked(CheckOverflow));
        PrefSave();
    }

private:
    bool Checked(int position) const { return fields_[position].IsChecked(); }

    int LabelsOnPage() const {
        int labels = 0;
        for (int block = 0; block < design_.sheet.blockCount; ++block)
            labels += design_.blocks[block].geometry.PerSheet();
        // Parts repeat the same blocks: blocks of 8 and 4 labels on 2 parts make 24. A count of 0
        // parts is taken as 1.
        return labels * std::max(design_.sheet.parts, 1);
    }

    // Pushing a field that has not changed would disturb what the user is typing into it.
    void Enable(std::initializer_list<int> positions, bool enable) const {
        for (int position : positions) {
            if (fields_[position].IsEnabled() != enable)
                fields_[position].Enable(enable);
        }
    }

    bool IsOffered(int position) const {
        const FlagSet<BlockFlag> shape = design_.blocks[0].geometry.flags;
        switch (position) {
        case CropMarks: return design_.sheet.blockCount == 1 && !shape.HasAny({BlockFlag::Staggered, BlockFlag::Round});
        case Artwork: return design_.sheet.flags.Has(SheetFlag::PrintableArtwork);
        default: return design_.sheet.sides > 1;
        }
    }

    void LoadPreferences() {
        for (const auto& [position, preference] : kPreferredChecks) {
            fields_[position].Enable(IsOffered(position));
            // Where a check is not offered, Outside is set and any other is cleared. For a
            // one-sided design DprUpdateSides turns that into sides 0 to 1, which is one side, so
            // OK stays available.
            fields_[position].SetChecked(IsOffered(position) ? AppPrefs().designFlags.Has(preference)
                                                             : position == Outside);
        }
        fields_[TwoSided].Enable(IsOffered(TwoSided));
        fields_[Clip].SetChecked(AppPrefs().printFlags.Has(PrintPref::Clip));
        fields_[CheckOverflow].SetChecked(PnmGetInt(ProfileName::Dialogs, ProfileName::PrintCheckOverflow, 1) != 0);
    }

    void OpenMergeSource() {
        // This method runs at the start and again after another merge file is chosen, so the
        // earlier source is closed first.
        DprCloseMergeSource(document_);
        MergeSource* source = document_.mergeSource = *document_.mergePath ? MrgOpenForDocument(document_) : nullptr;
        RecordRange& records = options_.records;
        // The whole range is replaced, which also sets merges back to false. DprSetMergeMode at
        // the end then sees a change when a source is open and puts the quantity back to 1. With
        // 11 records of which the first holds field names, firstData is 2, last is 11 and 10 are
        // available.
        records = {.firstData = document_.flags.Has(DocFlag::MergeFirstRecord) ? 2 : 1,
                   .last = source ? MrgRecordCount(*source) : 0};
        fields_[Records].SetValue(source ? kAllRecords : kNoRecords);
        fields_[FromRecord].SetValue(1);
        fields_[ToRecord].SetValue(std::clamp(records.Available(), 1, kLargestInteger));
        Enable({Records, RecordsGroup}, source != nullptr);
        DprSetMergeMode();
    }

    void DprSetMergeMode() {
        const bool merges = fields_[Records].value != kNoRecords;
        fields_[Mode].Show(!merges);
        fields_[MergeMode].Show(merges);
        // The number means copies of records in one case and copies of designs or pages in the
        // other, so it starts again at 1 when the meaning changes.
        if (std::exchange(options_.records.merges, merges) != merges)
            fields_[Quantity].SetValue(1);
    }

    // Whether two fields hold a range within 1 to `count`.
    bool HoldsRange(int from, int to, int count) const {
        return !fields_[from].IsInvalid() && !fields_[to].IsInvalid() && fields_[from].value >= 1 &&
               fields_[from].value <= fields_[to].value && fields_[to].value <= count;
    }

    // These two leave the previous range in force when the numbers are no range, and then give false.
    bool TakeRecords() {
        RecordRange& records = options_.records;
        const bool some = fields_[Records].value == kSomeRecords;
        Enable({FromRecord, ToRecordLabel, ToRecord}, some);
        if (some && !HoldsRange(FromRecord, ToRecord, records.Available()))
            return false;
        // The fields count data records from 1, while the source counts from its own first record.
        // With firstData 2, typing 3 to 5 gives from 4 and to 6, which is three rounds.
        records.from = records.firstData + (some ? fields_[FromRecord].value - 1 : 0);
        records.to = some ? records.firstData + fields_[ToRecord].value - 1 : records.last;
        records.chosen = some;
        return records.Rounds() > 0;
    }

    bool TakeDesigns() {
        const int choice = fields_[Designs].value;
        Enable({FromDesign, ToDesignLabel, ToDesign}, choice == kSomeDesigns);
        if (choice != kSomeDesigns) {
            const int current = std::max(view_.designIndex, 0);
            options_.range = {choice == kCurrentDesign, block_, current, current};
            return true;
        }
        if (!HoldsRange(FromDesign, ToDesign, designCount_))
            return false;
        // The fields count designs from 1, the options from 0, and both ends are included: 2 to 4
        // becomes 1 to 3.
        options_.range = {true, block_, fields_[FromDesign].value - 1, fields_[ToDesign].value - 1};
        return true;
    }

    void DprUpdateSides() {
        // Side 0 is the outside and 1 the inside, with endSide one past the last. Both checks give
        // 0 to 2, Inside alone 1 to 2, Outside alone 0 to 1, and neither 1 to 1, which is no side
        // and disables OK.
        options_.firstSide = Checked(Outside) ? 0 : 1;
        options_.endSide = Checked(Inside) ? 2 : 1;
        options_.sideOptions.Assign(SideOption::Reverse, Checked(Reverse));
        options_.sideOptions.Assign(SideOption::Prompt, Checked(Prompt));
        options_.sideOptions.Assign(SideOption::Last, Checked(Last));
        Enable({Reverse}, Checked(Inside));
        Enable({Last, Prompt}, options_.Sides() > 1);
        DgiEnable(window_, IDOK, options_.Sides() > 0);
    }

    void TakeQuantity() {
        const QuantityMode plain = fields_[Mode].value == kPages ? QuantityMode::Pages : QuantityMode::CopiesOfDesigns;
        options_.quantityMode = options_.records.merges ? QuantityMode::CopiesOfRecords : plain;
        if (!fields_[Quantity].IsInvalid())
            options_.quantity = fields_[Quantity].value;
        const int asked = options_.quantity;
        DprComputeQuantities(design_, options_, DprLabelsDiffer(document_));
        // In page mode the computation may raise the number. Writing it back while the user is
        // still typing would replace a half-entered figure, so it waits for an update with the
        // focus elsewhere.
        if (options_.quantity != asked && DgiGetFocusId(window_) != id::Quantity)
            fields_[Quantity].SetValue(options_.quantity);
    }

    // TakeQuantity comes after records, designs and sides because DprComputeQuantities reads all
    // three. The results of the first two are not looked at here: a range half typed leaves the
    // former one in force and brings no message until OK is pressed.
    void Update() {
        TakeRecords();
        TakeDesigns();
        DprUpdateSides();
        TakeQuantity();
        options_.cropMarks = Checked(CropMarks);
        options_.printArtwork = Checked(Artwork);
        options_.clip = Checked(Clip);
        options_.checkOverflow = Checked(CheckOverflow);
        options_.printToFile = Checked(ToFile);

        // The label wraps a long name onto its further lines; an ampersand of the name shows as itself.
        char list[kPathSize] = "";
        // Escaping doubles an ampersand, as when A&B becomes A&&B, so a name made of nothing else
        // needs twice the room.
        char shown[2 * kPathSize] = "";
        if (document_.mergeSource)
            PathFileName(document_.mergePath, list);
        DlgEscapeMnemonics(list, shown);
        DgiSetText(window_, id::MergeList, *shown ? DsnFormat(str::MergeListName, shown).c_str() : "");

        const std::string pages = std::to_string(options_.Sides() > 0 ? options_.pages : 0);
        DgiSetText(window_, id::Pages, (options_.Sides() > 1 ? pages + "/2" : pages).c_str());
        DgiInvalidate(window_, id::Preview);
    }

    // Without a board there is no current design, and the caption has to say which file is meant.
    void AdaptToFilePrinting() const {
        if (view_.window)
            return;
        char caption[kCaptionSize], name[kPathSize];
        GetWindowTextA(window_, caption, kCaptionSize);
        PathFileName(document_.path, name);
        SetWindowTextA(window_, (caption + std::string(" - ") + name).c_str());
        DgiEnable(window_, id::CurrentDesign, false);
        DgiShow(window_, print_control::PrinterLabel, false);
    }

    void ChooseStart(POINT point) {
        if (RECT control; DgiGetRect(window_, id::Preview, control))
            DprPreviewClick(control, point, design_, options_);
        // The start held in the options survives Update, which does not write startPart or
        // startPosition but counts the places skipped when it works out the pages.
        Update();
        DrtRefresh(window_);
    }

    // Whatever a field's own action changes is in place before Update works the options out.
    // Controls without a field and plain focus changes leave early, without an update.
    LRESULT OnCommand(int position, int code) {
        if (position == Printer && code == combo_code::Chosen)
            printers_.PrinterChosen();
        else if (position == Source && code == combo_code::SelectionChanged)
            printers_.SourceChosen();
        else if (position == Properties && code == button_code::Clicked)
            printers_.EditProperties(window_);
        else if (position == SetMergeFile && code == button_code::Clicked &&
                 MrgSetFileDialog(document_, view_, window_))
            OpenMergeSource();
        else if (position == Records && code == button_code::Clicked)
            DprSetMergeMode();
        else if (position < 0 || code == button_code::GotFocus)
            return dialog_reply::Nothing;
        Update();
        return dialog_reply::PushChanged;
    }

    // Laying a merge field out leaves a mark in the document.
    bool DprCheckMergeFields() {
        // A mark left by an earlier layout would count as a find, so it is cleared first. Then the
        // designs and sides of this run are laid out until one sets it again.
        document_.flags2.Clear(DocFlag2::MergeFields);
        for (int block = 0; block < design_.sheet.blockCount; ++block) {
            const DesignSpan designs = DprDesignsToPrint(design_, options_, block);
            for (int index = designs.first; index < designs.first + designs.count; ++index) {
                for (int side = options_.firstSide; side < options_.endSide; ++side)
                    DprRelayoutDesign(design_, view_, block, index, side);
                if (document_.flags2.Has(DocFlag2::MergeFields))
                    return true;
            }
        }
        return false;
    }

    LRESULT RefuseRange(int control) const {
        WpvError(window_, str::InvalidRange);
        DrtFocusField(window_, control);
        return dialog_reply::Refuse;
    }

    LRESULT Accept() {
        // Update drops the verdicts on the ranges, so both ranges are taken again below for their
        // results.
        Update();
        // With all records chosen, failure means that there are none, and FromRecord is disabled;
        // the focus then goes to the choice of records instead.
        if (!TakeRecords())
            return RefuseRange(fields_[FromRecord].IsEnabled() ? id::FromRecord : id::AllRecords);
        if (!TakeDesigns())
            return RefuseRange(id::FromDesign);
        if (options_.records.merges && !DprCheckMergeFields() &&
            WpvAlert(window_, str::NoMergeFields, str::MergeFieldsCaption, MB_OKCANCEL | MB_ICONEXCLAMATION) != IDOK)
            return dialog_reply::Refuse;
        return options_.Sides() > 0 ? dialog_reply::Accept : dialog_reply::Refuse;
    }

    std::span<DialogField> fields_;
    DesignRecord& design_;
    Document& document_;
    DocView& view_;
    DesignPrintOptions& options_;
    PrinterChoiceList printers_;
    int block_;
    // Initialised from block_, so it has to be declared after it: members are set up in the order
    // of their declaration.
    int designCount_;
    HWND window_ = nullptr;
};

LRESULT DprPrintDialogCallback(const DialogEvent& event) {
    return event.State<PrintForm>().Handle(event);
}

}  // namespace

bool DprRunPrintDialog(HWND owner, DesignRecord& design, DocView& view, DesignPrintOptions& options) {
    const FieldTable fields(AppMainModule, Dialog);
    if (!fields)
        return false;
    PrintForm dialog(fields, design, view, options);
    // The file variant swaps the dialog template but keeps the same field table. A result of 0 or
    // less counts as not accepted.
    const bool accepted = DrtRunModal(AppMainModule, view.window ? Dialog : print_file_dialog::Dialog, owner,
                                      DprPrintDialogCallback, fields.All().data(), CountOf(fields.All()), &dialog) > 0;
    if (accepted)
        dialog.Keep();
    // An accepted run that merges leaves the source open for the caller; in the other cases it is
    // closed here.
    if (!accepted || !options.records.merges)
        DprCloseMergeSource(*design.document);
    return accepted;
}
