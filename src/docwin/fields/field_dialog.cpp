/*
 * Lets the user choose a kind of field and one of its formats, then inserts that field in the
 * view. The dialog's state ties the fields to a FieldFormatList: choosing a kind refills the list,
 * and the Custom button can add an entry to it or, for merge fields, choose another file. An
 * existing code is first translated into a kind and an entry. On confirmation InsertChosenField
 * translates the selection back, inside a recorded undo step.
 */
#include "docwin/field_dialog.h"

#include <algorithm>

#include "controls/button.h"
#include "controls/edit.h"
#include "controls/list_box.h"
#include "dialogs/fields/runtime.h"
#include "document/upcalls.h"
#include "docwin/field_lists.h"
#include "docwin/fields/counter_format.h"
#include "docwin/fields/format_list.h"
#include "docwin/undo.h"
#include "res/docwin.h"
#include "runtime/resources.h"
#include "text/fields/fields.h"

namespace {

/// In the order of DateKind.
constexpr FieldChoice kDateChoices[] = {FieldChoice::Date, FieldChoice::Time, FieldChoice::AutoDate,
                                        FieldChoice::AutoTime};

constexpr size_t kCaptionSize = 64;

// Outlives the dialog, so the next insertion starts with the kind last confirmed.
FieldChoice lastChoice = FieldChoice::ListNumber;

struct FieldDialogState {
    Document& doc;
    DocView& view;
    std::span<DialogField> fields;
    FieldFormatList formats = {};
    std::string caption = {};

    // A list with no selection has a negative value, which is taken as its first entry here and in
    // Entry.
    FieldChoice Choice() const { return static_cast<FieldChoice>(std::max(fields[field_dialog::Kind].value, 0)); }
    int Entry() const { return std::max(fields[field_dialog::Format].value, 0); }
    std::string Format() const { return Entry() < formats.Count() ? formats.Format(Entry()) : ""; }
};

std::string DdlStripAmpersands(std::string text) {
    // The search resumes one past the removed character, so a doubled ampersand leaves one: "A &&
    // B" becomes "A & B".
    for (size_t at = text.find('&'); at != text.npos; at = text.find('&', at + 1))
        text.erase(at, 1);
    return text;
}

/// An entry outside the list selects the first.
void ShowFormats(FieldDialogState& state, int entry) {
    DialogField& list = state.fields[field_dialog::Format];
    list.SetTexts(state.formats.Texts(), state.formats.Count());
    list.SetValue(entry >= 0 && entry < state.formats.Count() ? entry : 0);
}

void DdlFillFieldList(FieldDialogState& state, FieldChoice choice, int entry = 0) {
    state.fields[field_dialog::Kind].value = static_cast<int>(choice);
    state.formats.Fill(state.doc, choice);
    ShowFormats(state, entry);
    // These are the kinds that Customise can handle. It treats whatever is neither a date nor a
    // merge field as a counter.
    state.fields[field_dialog::Custom].Enable(IsDateOrTime(choice) || choice == FieldChoice::Merge ||
                                              choice == FieldChoice::Counter);
}

void FillWithFormat(FieldDialogState& state, FieldChoice choice, std::string_view format) {
    DdlFillFieldList(state, choice);
    const int listed = state.formats.Find(format);
    // A format that is not among the standard ones is added as the custom entry, so an edited
    // field keeps its own format.
    ShowFormats(state, listed >= 0 ? listed : state.formats.SetCustom(format));
}

CounterFormat CounterIn(const char* code) {
    using namespace counter_field;
    const auto number = [code](int offset) { return CodeValue<int32_t>(code + offset); };
    return {number(Current), number(Start), number(Step), number(End), FlagSet<CounterFlag>::FromBits(code[Flags])};
}

/// False for a code that the dialog cannot edit.
bool DdlFieldDialogFromCode(FieldDialogState& state, const char* code) {
    // Checked before any offset into the code is read.
    if (!FldCodeIsSound(code))
        return false;
    const auto word = [code](int offset) { return CodeValue<int16_t>(code + offset); };
    switch (FieldKindOf(code)) {
    case FieldKind::Merge: DdlFillFieldList(state, FieldChoice::Merge, word(merge_field::Index)); return true;
    case FieldKind::DateTime:
        // The stored kind is a position in kDateChoices; InsertChosenField searches the same table
        // for the way back.
        FillWithFormat(state, kDateChoices[static_cast<uint8_t>(code[date_field::Kind])], code + date_field::Picture);
        return true;
    case FieldKind::Counter:
        FillWithFormat(state, FieldChoice::Counter, DdlFormatCounterText(CounterIn(code)));
        return true;
    case FieldKind::ListNumber: DdlFillFieldList(state, FieldChoice::ListNumber, code[list_field::Style]); return true;
    case FieldKind::FileName:
        DdlFillFieldList(state, FieldChoice::FileName, word(file_field::FullPath) != 0 ? 1 : 0);
        return true;
    case FieldKind::UserInfo: {
        const int item = word(user_field::Entry);
        // The list leaves out kHiddenUserEntry, so later items stand one place higher.
        // InsertChosenField adds the one again.
        DdlFillFieldList(state, FieldChoice::UserInfo, item >= kHiddenUserEntry ? item - 1 : item);
        return true;
    }
    default: return false;
    }
}

void ShowSample(std::span<DialogField> fields, const FieldFormatList& formats) {
    fields[date_format_dialog::Sample].SetText(formats.Sample(fields[date_format_dialog::Picture].text));
}

LRESULT DdlDateFormatProc(const DialogEvent& event) {
    if (!event.IsCommand() || !event.IsFor(date_format_dialog::Picture) || event.Code() != edit_code::Changed)
        return DrtDefaultCallback(event);
    // The sample follows the picture with every change of the text, and the reply has the new
    // sample shown.
    ShowSample(event.fields, event.State<FieldFormatList>());
    return dialog_reply::PushChanged;
}

bool DdlEditDateFormat(HWND owner, FieldDialogState& state) {
    const FieldTable fields(AppMainModule, date_format_dialog::Dialog);
    if (!fields)
        return false;
    fields[date_format_dialog::Picture].SetText(state.Format());
    ShowSample(fields, state.formats);
    if (!fields.Run(owner, DdlDateFormatProc, &state.formats))
        return false;
    // Reached only on confirmation, so cancelling leaves the list and its selection as they were.
    ShowFormats(state, state.formats.SetCustom(fields[date_format_dialog::Picture].text));
    return true;
}

/// Whether the list of formats has changed.
bool Customise(HWND window, FieldDialogState& state) {
    if (IsDateOrTime(state.Choice()))
        return DdlEditDateFormat(window, state);
    if (state.Choice() == FieldChoice::Merge) {
        if (!MrgSetFileDialog(state.doc, state.view, window))
            return false;
        // Another file may bring other field names, so the list is read anew and starts at its
        // first entry.
        DdlFillFieldList(state, FieldChoice::Merge);
        return true;
    }
    // The selected entry's text serves as the starting values, and the result is written back in
    // the same form.
    CounterFormat counter = DdlParseCounterFormat(state.Format());
    if (!DdlEditCounterFormat(window, counter))
        return false;
    ShowFormats(state, state.formats.SetCustom(DdlFormatCounterText(counter)));
    return true;
}

LRESULT DdlFieldDialogProc(const DialogEvent& event) {
    auto& state = event.State<FieldDialogState>();
    if (event.message == WM_INITDIALOG)
        SetWindowText(event.window, state.caption.c_str());
    if (event.IsCommand() && event.IsFor(field_dialog::Kind) && event.Code() == list_code::SelectionChanged) {
        // Entry numbers mean nothing in another kind's list, so the selection returns to the
        // first.
        DdlFillFieldList(state, state.Choice());
        return dialog_reply::PushChanged;
    }
    if (event.IsCommand() && event.IsFor(field_dialog::Custom) && event.Code() == button_code::Clicked)
        return Customise(event.window, state) ? dialog_reply::PushChanged : dialog_reply::Nothing;
    return DrtDefaultCallback(event);
}

bool InsertChosenField(const FieldDialogState& state) {
    DocView& view = state.view;
    const int entry = state.Entry();
    switch (state.Choice()) {
    case FieldChoice::ListNumber: return FldInsertNumbering(view, static_cast<ListStyle>(entry));
    case FieldChoice::FileName: return FldInsertFileName(view, entry != 0);
    case FieldChoice::Merge: return DdlInsertMergeField(state.doc, view, entry);
    case FieldChoice::UserInfo: {
        const int item = entry >= kHiddenUserEntry ? entry + 1 : entry;
        // An item beyond the loaded lists gets the width of the first entry.
        return FldInsertUserInfo(view, item, WpvUserFieldWidth(item < WpvUserFieldCount() ? item : 0));
    }
    case FieldChoice::Counter: {
        const CounterFormat counter = DdlParseCounterFormat(state.Format());
        // The end comes before the step here, unlike in CounterFormat and its text.
        return FldInsertCounter(view, counter.current, counter.start, counter.end, counter.step, counter.flags);
    }
    default: {
        // The default case takes the date and time choices, whose position in kDateChoices is the
        // DateKind.
        const auto kind = static_cast<DateKind>(std::ranges::find(kDateChoices, state.Choice()) - kDateChoices);
        return FldInsertDateTime(view, state.Format(), kind);
    }
    }
}

}  // namespace

bool DdlFieldDialog(Document& doc, DocView& view, char* code) {
    const FieldTable fields(AppMainModule, field_dialog::Dialog);
    if (!fields)
        return false;
    FieldDialogState state{doc, view, fields};
    // A code that the dialog cannot edit is treated like none: the dialog opens for insertion,
    // with that caption.
    const bool editing = code && DdlFieldDialogFromCode(state, code);
    if (!editing)
        DdlFillFieldList(state, lastChoice);
    char caption[kCaptionSize];
    AppLoadText(AppMainModule, editing ? str::EditFieldItem : str::InsertFieldItem, caption);
    state.caption = DdlStripAmpersands(caption);

    if (!fields.Run(view.window, DdlFieldDialogProc, &state))
        return false;
    // Stored once the dialog is confirmed, whether or not the insertion then succeeds.
    lastChoice = state.Choice();
    // The undo is recorded around the whole insertion, as DdlInsertMergeField expects of its
    // caller.
    return UndRecordInsertion(view, UndoAction::InsertField, [&] { return InsertChosenField(state); });
}
