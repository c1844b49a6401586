// A form at work: it shows the record at its cursor in its boxes, and stores what the user has typed before it moves.
//
// Nothing reaches the table unless every box is valid, and an edit that could not be stored stays in the form.
#pragma once

#include <memory>

#include "database/database.h"
#include "foundation/undo_slot.h"

/// Targets of `FrmGoTo` beside the numbers of records.
namespace form_target {
inline constexpr int NewRecord = -1;
inline constexpr int Previous = -2;
inline constexpr int Next = -3;
inline constexpr int First = -4;
inline constexpr int Last = -5;
inline constexpr int Current = -6;  ///< Shows the record again, and stores nothing.
}  // namespace form_target

/// Fills the form's own document with copies of its objects, and links their boxes.
bool FrmPrepareDocument(FormView& form);
void FrmSetTitleText(FormView& form, int field, const char* text);
/// The first form of a database, if it has a window.
FormView* FrmShown(DatabaseDocument& database);
/// Follows the preference for the 3-D look.
void FrmApply3D(FormView& form);
void FrmFreeView(FormView& form);

bool FrmModified(const FormView& form);
/// False while the form shows a new record that nobody has typed into: that is only a blank form, which is never
/// stored, and nothing to copy or delete.
bool FrmHoldsRecord(const FormView& form);
/// Appends or writes the record when it was edited. A failure is reported.
bool FrmCommitPending(FormView& form);
/// False when the form stays as it is.
bool FrmGoTo(FormView& form, int target);
bool FrmSave(FormView& form);
void FrmCancel(FormView& form);
void FrmDeleteRecord(FormView& form);

/// A command that stores the form's record and then goes on to change the table: unless it is kept, its end takes
/// the store back with all that followed, and the table, the undo and the form are as they were, with what was typed
/// still in the boxes. So nothing is shown again before it is kept.
class FormChange : NonCopyable {
public:
    explicit FormChange(FormView& form);
    ~FormChange();

    /// Appends a new record, or writes one that was edited, without an undo of its own: the command records its own.
    /// A failure is reported.
    bool Store();
    void Keep();

private:
    FormView& form_;
    const UndoHold hold_;
    std::unique_ptr<TableChanges> table_;
    const RecordCursor cursor_;
    const RecordCursor master_;
    const bool newRecord_;
    const bool modified_;
    bool stored_ = false;
};

/// Before a merge, offers to save the record that is being edited. False when the merge is not to go on.
bool FrmConfirmPendingEdit(DatabaseDocument& database);
bool FrmSameFields(const FormView& a, const FormView& b);

/// Whether every box is valid. The first that is not is reported, and gets the caret.
bool FrmCheckAllFields(FormView& form);
void FrmFirstField(FormView& form);
void FrmNextField(FormView& form);
void FrmPrevField(FormView& form);
/// Shows a valid text in its field's format. For an invalid one it takes the caret back, says why and gives false.
bool FrmLeaveField(FormView& form, TextFlow* flow);
/// Shows in the status strip what is wrong with the box's text. The caret may be in no box at all.
void FrmCheckField(FormView& form, const TextFlow* flow);

/// The record's place in the status strip, and the states of the tools.
void FrmShowStatus(FormView& form);
/// What is wrong with the box that was parsed last, in the text field of that strip.
void DbFieldErrorStatus(const FormView& form);
/// Whether the form's state allows one of the commands that move, save, cancel or find again; true for any other.
bool FrmCommandEnabled(const FormView& form, int command);
void FrmInitMenu(HMENU menu, FormView& form);

void FrmFindDialog(HWND owner, FormView& form);
enum class FindStart { AtCurrent, AfterCurrent };
/// Moves a cursor to the next record that holds the database's find text, or leaves it where it is.
bool FrmSearch(HWND owner, RecordCursor& cursor, FindStart start);
/// Stores the form's record, searches, and shows the outcome.
void FrmFindNext(HWND owner, FormView& form, FindStart start);
