/*
 * Lets the user retitle the fields of a database in place and turns a confirmed session into one
 * undo step. DbRenameFieldsDialog takes a snapshot of the titles and runs the dialog, whose events
 * DbRenameProc hands to a TitleEditor. The editor writes each accepted title straight into the
 * database, so the snapshot is what cancelling restores and what the undo step is made from.
 */
#include <algorithm>

#include "controls/button.h"
#include "controls/edit.h"
#include "controls/list_box.h"
#include "database/dialogs/definition_dialogs.h"
#include "database/records/record_undo.h"
#include "dialogs/fields/runtime.h"
#include "docwin/alerts.h"
#include "res/database.h"
#include "runtime/modules.h"

namespace {

class TitleEditor {
public:
    TitleEditor(DatabaseDocument& database, std::span<DialogField> fields)
        : database_(database),
          titles_(DbTitleList(database)),
          edit_(fields[rename_fields_dialog::Title]),
          list_(fields[rename_fields_dialog::Titles]),
          change_(fields[rename_fields_dialog::Change]) {
        FillList();
        Edit(0);
    }

    LRESULT Handle(const DialogEvent& event) {
        if (event.IsOk())
            return Confirm(event.window) ? dialog_reply::Accept : dialog_reply::Refuse;
        if (!event.IsCommand())
            return dialog_reply::Nothing;
        // Whether this button is enabled doubles as the record of unsettled text. An empty box or
        // the unchanged title disables it, so such text is dropped later without a question.
        if (event.field == &edit_ && event.Code() == edit_code::Changed)
            change_.Enable(*edit_.text && std::string_view(edit_.text) != titles_[row_]);
        else if (event.field == &change_ && event.Code() == button_code::Clicked)
            Apply();
        else if (event.field == &list_ && event.Code() == list_code::SelectionChanged)
            GoToRow(event.window, list_.value);
        else
            return dialog_reply::Nothing;
        return dialog_reply::PushChanged;
    }

private:
    void FillList() {
        list_.SetTexts(titles_.data(), static_cast<int>(titles_.size()));
        list_.SetValue(row_);
    }

    void Edit(int row) {
        row_ = row;
        list_.SetValue(row);
        edit_.SetText(titles_[row]);
        change_.Enable(false);
    }

    void Apply() {
        // The list of title pointers is not fetched again here, so FillList relies on it still
        // pointing at the titles that were just changed.
        DbSetFieldTitle(database_, row_, edit_.text);
        FillList();
        change_.Enable(false);
    }

    /// False when the user wants to go on with the text that is typed.
    bool SettleTypedText(HWND dialog) {
        // Yes stores the text and No gives it up. Only Cancel stops what the caller was about to
        // do.
        if (!change_.IsEnabled())
            return true;
        const int answer =
            WpvAlert(dialog, str::SaveTitleQuestion, str::SaveTitleCaption, MB_YESNOCANCEL | MB_ICONEXCLAMATION);
        if (answer == IDYES)
            Apply();
        return answer != IDCANCEL;
    }

    void GoToRow(HWND dialog, int row) {
        if (row == row_)
            return;
        // The list has already moved its selection when this runs, so a refusal, or a negative row
        // for no selection, has to put the old row back.
        if (row >= 0 && SettleTypedText(dialog))
            Edit(row);
        else
            list_.SetValue(row_);
    }

    bool Confirm(HWND dialog) {
        if (!SettleTypedText(dialog))
            return false;
        TitleSnapshot sorted = DbTitleSnapshot(database_);
        // Sorting brings equal titles together for adjacent_find: "Name", "City", "Name" becomes
        // "City", "Name", "Name". It is done on a copy, so the fields keep their order.
        std::ranges::sort(sorted);
        if (std::ranges::adjacent_find(sorted) == sorted.end())
            return true;
        DrtRefresh(dialog);
        WpvAlert(dialog, str::DuplicateTitle, str::DuplicateTitleCaption, MB_ICONEXCLAMATION);
        // One of the two has to be renamed, which is done in the title box.
        DrtFocusField(dialog, edit_.id);
        return false;
    }

    DatabaseDocument& database_;
    std::vector<const char*> titles_;
    DialogField& edit_;
    DialogField& list_;
    DialogField& change_;
    int row_ = 0;  ///< The one whose title is in the edit.
};

LRESULT DbRenameProc(const DialogEvent& event) {
    return event.State<TitleEditor>().Handle(event);
}

}  // namespace

bool DbRenameFieldsDialog(HWND owner, DatabaseDocument& database) {
    const FieldTable fields(AppMainModule, rename_fields_dialog::Dialog);
    // The editor opens on row 0 at once, so there must be at least one field.
    if (!fields || database.fields.empty())
        return false;
    TitleSnapshot before = DbTitleSnapshot(database);
    TitleEditor editor(database, fields);
    const bool confirmed = fields.Run(owner, DbRenameProc, &editor);
    // Confirming without a changed title adds no undo step.
    if (!confirmed)
        DbRestoreTitles(database, before);
    else if (before != DbTitleSnapshot(database))
        DbUndoSetTitles(database, std::move(before));
    return confirmed;
}
