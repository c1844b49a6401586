// Print Records and Page Setup.
#include "controls/button.h"
#include "controls/combo_box.h"
#include "controls/edit.h"
#include "database/printing/record_printing.h"
#include "designer/printing/printer_choice.h"
#include "dialogs/fields/number_text.h"
#include "dialogs/fields/runtime.h"
#include "dialogs/manager/items.h"
#include "res/database.h"
#include "res/foundation.h"
#include "runtime/messages.h"
#include "runtime/modules.h"

namespace {

enum Range { kAllRecords = 1, kCurrentRecord = 2, kSomeRecords = 3 };
enum Order { kAcrossFirst = 1, kDownFirst = 2 };

// Limits for what the margins leave of the page, across and down. MarginsAreSound multiplies them
// by the page field's scale before comparing.
constexpr int kLeastPrintableInches = 3;
constexpr int kMostPrintableInches = 22;

// Lent to the dialog procedure for one run of Print Records. The references point at objects of
// DbPrintDialog and its caller, which outlive the run. A current of 0 stands for a form on a new
// record.
struct PrintDialogState {
    PrintLayout& layout;
    PrinterChoiceList& printers;
    int current;
    int count;
};

/// Nothing for a range that the database does not have.
std::optional<RecordPrintOptions> ChosenOptions(std::span<DialogField> fields, const PrintDialogState& state) {
    namespace dialog = print_records_dialog;
    // All records is the starting point; the other two choices narrow it.
    RecordPrintOptions options{1, state.count, fields[dialog::ToFile].IsChecked()};
    if (fields[dialog::Range].value == kCurrentRecord) {
        options.first = options.last = state.current;
    } else if (fields[dialog::Range].value == kSomeRecords) {
        if (fields[dialog::First].IsInvalid() || fields[dialog::Last].IsInvalid())
            return std::nullopt;
        options.first = fields[dialog::First].value;
        options.last = fields[dialog::Last].value;
    }
    // One test covers every choice. With 10 records, 3 to 12 fails because 12 exceeds the count,
    // and 7 to 3 fails because it runs backwards. A current record of 0 fails as well, since it
    // gives a first of 0.
    const bool valid = options.first >= 1 && options.first <= options.last && options.last <= state.count;
    return valid ? std::optional(options) : std::nullopt;
}

// Hands printer events to the printer list and keeps the OK button in step with the fields. Each
// case breaks rather than returns, so that the check at the end runs after every command from a
// field.
LRESULT DbPrintDialogProc(const DialogEvent& event) {
    namespace dialog = print_records_dialog;
    auto& state = event.State<PrintDialogState>();
    // This comes before the test for commands, because the end of the dialog is not one and would
    // otherwise never reach the printer list.
    if (event.message == msg::DialogEnd)
        state.printers.DialogEnded(event.wParam);
    if (!event.IsCommand() || !event.field)
        return DrtDefaultCallback(event);
    switch (event.Position()) {
    case dialog::Printer:
        if (event.Code() == combo_code::Chosen)
            state.printers.PrinterChosen();
        break;
    case dialog::Properties:
        if (event.Code() == button_code::Clicked)
            state.printers.EditProperties(event.window);
        break;
    case dialog::PageSetup:
        // An accepted page setup changes the layout at once, and the change stays even if Print
        // Records is then cancelled.
        if (event.Code() == button_code::Clicked)
            DbPageSetup(event.window, state.layout);
        break;
    case dialog::First:
    case dialog::Last:
        // Entering either number chooses the range of some records, so what is typed there takes
        // effect without a separate click.
        if (event.Code() == edit_code::GotFocus)
            event.fields[dialog::Range].SetValue(kSomeRecords);
        break;
    }
    DgiEnable(event.window, IDOK, ChosenOptions(event.fields, state).has_value());
    return dialog_reply::PushChanged;
}

// Overlays the dialog's values on a copy of the page it is given, so anything without a field
// keeps its value. The caller's page is untouched until the result is assigned.
PageBlock PageFrom(std::span<DialogField> fields, PageBlock page) {
    namespace dialog = record_page_dialog;
    page.width = fields[dialog::Page].width;
    page.height = fields[dialog::Page].height;
    page.margins = {fields[dialog::Left].value, fields[dialog::Top].value, fields[dialog::Right].value,
                    fields[dialog::Bottom].value};
    page.options.Assign(LayoutOption::Landscape, !fields[dialog::Page].flags.Has(FieldFlag::Portrait));
    page.options.Assign(LayoutOption::SeveralAcross, fields[dialog::Across].IsChecked());
    page.options.Assign(LayoutOption::SeveralDown, fields[dialog::Down].IsChecked());
    page.options.Assign(LayoutOption::AcrossFirst, fields[dialog::Order].value == kAcrossFirst);
    return page;
}

void ShowPage(std::span<DialogField> fields, const PageBlock& page) {
    namespace dialog = record_page_dialog;
    fields[dialog::Page].width = page.width;
    fields[dialog::Page].height = page.height;
    fields[dialog::Page].flags.Assign(FieldFlag::Portrait, !page.options.Has(LayoutOption::Landscape));
    fields[dialog::Left].SetValue(page.margins.left);
    fields[dialog::Top].SetValue(page.margins.top);
    fields[dialog::Right].SetValue(page.margins.right);
    fields[dialog::Bottom].SetValue(page.margins.bottom);
    fields[dialog::Across].SetChecked(page.options.Has(LayoutOption::SeveralAcross));
    fields[dialog::Down].SetChecked(page.options.Has(LayoutOption::SeveralDown));
    fields[dialog::Order].SetValue(page.options.Has(LayoutOption::AcrossFirst) ? kAcrossFirst : kDownFirst);
}

// Allows only the arrangements for which the page has room. It reads the fields rather than the
// stored page, so it follows changes not yet accepted, and ShowPage must have filled them first.
void OfferOptions(std::span<DialogField> fields, const PrintLayout& layout) {
    namespace dialog = record_page_dialog;
    const auto offer = [](DialogField& box, bool possible) {
        box.Enable(possible);
        // A box that becomes impossible is also unchecked, and stays so when room returns, because
        // only its present state is looked at.
        box.SetChecked(possible && box.IsChecked());
        return box.IsChecked();
    };
    const PageBlock page = PageFrom(fields, layout.page);
    // Two blocks must fit side by side: with a block width of 300, a printable width of 650 passes
    // and one of 550 does not.
    const bool across = offer(fields[dialog::Across], page.PrintableWidth() >= 2 * layout.blockWidth);
    const bool down = offer(fields[dialog::Down], page.PrintableHeight() >= layout.blockHeightNeed);
    // The order of records matters only when there are both several columns and several rows.
    fields[dialog::Order].Enable(across && down);
}

/// Says what is wrong otherwise.
bool MarginsAreSound(HWND window, std::span<DialogField> fields) {
    namespace dialog = record_page_dialog;
    // An empty page will do as the base, since only the size and margins are used, and those come
    // from the fields.
    const PageBlock page = PageFrom(fields, {});
    const auto marginWrong = [&](int margin, int limit) {
        return DrtCheckRange(window, AppMainModule, fields[margin], str::MarginRange, str::ErrorCaption, 0, limit);
    };
    const auto distanceWrong = [&](int distance) {
        // The distance has no field of its own, so a copy of the left margin's field carries it to
        // the check. The real field keeps its value.
        DialogField shown = fields[dialog::Left];
        shown.value = distance;
        const int inch = fields[dialog::Page].scale;
        // With a scale of 1440 to the inch, the distance must lie between 4320 and 31680.
        return DrtCheckRange(window, AppMainModule, shown, str::MarginDistanceRange, str::ErrorCaption,
                             kLeastPrintableInches * inch, kMostPrintableInches * inch);
    };
    // The chain stops at the first value out of range, so one attempt reports one problem. Each
    // margin is checked before the distances that are worked out from them.
    return !(marginWrong(dialog::Left, page.width) || marginWrong(dialog::Right, page.width) ||
             marginWrong(dialog::Top, page.height) || marginWrong(dialog::Bottom, page.height) ||
             distanceWrong(page.PrintableWidth()) || distanceWrong(page.PrintableHeight()));
}

// The names of papers are longer than their box.
void WidenPaperList(HWND window) {
    RECT list{};
    DgiSend(window, record_page_dialog::id::Papers, combo_msg::GetListRect, 0, AsParam(&list));
    // The list becomes half as wide again, 300 for 200, at the same height.
    const RECT size{0, 0, Width(list) + Width(list) / 2, Height(list)};
    DgiSend(window, record_page_dialog::id::Papers, combo_msg::SetListSize, 0, AsParam(&size));
}

LRESULT PageSetupProc(const DialogEvent& event) {
    if (event.message == WM_INITDIALOG)
        WidenPaperList(event.window);
    if (event.IsOk())
        return MarginsAreSound(event.window, event.fields) ? dialog_reply::Accept : dialog_reply::Refuse;
    if (!event.IsCommand() || !event.field)
        return dialog_reply::Nothing;
    OfferOptions(event.fields, event.State<PrintLayout>());
    return dialog_reply::PushChanged;
}

}  // namespace

std::optional<RecordPrintOptions> DbPrintDialog(HWND owner, PrintLayout& layout, int current, int count) {
    const FieldTable fields(AppMainModule, print_records_dialog::Dialog);
    if (!fields)
        return std::nullopt;
    DialogField noPaperSources;
    PrinterChoiceList printers(fields[print_records_dialog::Printer], noPaperSources);
    // The field is filled with at most 32767, even for a longer table. Choosing all records still
    // prints to the true count, which is kept in the state.
    fields[print_records_dialog::Last].SetValue(std::min<int>(count, INT16_MAX));
    PrintDialogState state{layout, printers, current, count};
    if (!fields.Run(owner, DbPrintDialogProc, &state))
        return std::nullopt;
    // The fields are read again after the dialog closes, through the same check that governed the
    // OK button.
    return ChosenOptions(fields, state);
}

bool DbPageSetup(HWND owner, PrintLayout& layout) {
    const FieldTable fields(AppMainModule, record_page_dialog::Dialog);
    if (!fields)
        return false;
    ShowPage(fields, layout.page);
    OfferOptions(fields, layout);
    if (!fields.Run(owner, PageSetupProc, &layout))
        return false;
    // The layout is written only here, so cancelling leaves it as it was.
    layout.page = PageFrom(fields, layout.page);
    return true;
}
