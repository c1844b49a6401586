// The pane of a form: it carries out the database's commands, and leaves the editing inside a box to the editor.
#include "database/dialogs/definition_dialogs.h"
#include "database/files/open_databases.h"
#include "database/forms/form.h"
#include "database/forms/form_window.h"
#include "database/printing/record_printing.h"
#include "database/records/record_clipboard.h"
#include "designs/upcalls.h"
#include "document/document.h"
#include "docwin/pane.h"
#include "docwin/view.h"
#include "foundation/undo_slot.h"
#include "platform/base/text.h"
#include "res/docwin.h"
#include "res/shell.h"
#include "runtime/messages.h"
#include "runtime/startup_block.h"

namespace {

// Replaces the whole startup block: only its type is carried over, and members not named here fall
// back to their defaults. The path has to be copied after the assignment, which would otherwise
// wipe it.
void RecordAsStartupFile(const DatabaseDocument& database) {
    AppStartup = {.type = AppStartup.type, .fileType = StartupFileType::Database};
    CopyText(AppStartup.file, database.path);
}

// Turns a tool of the control strip into the menu command it stands for, so that both end in the
// same case of RunCommand. An id that is not in the table passes through unchanged.
int CommandOf(int id) {
    for (const auto& [tool, command] : kFormTools) {
        if (id == tool)
            return command;
    }
    return id;
}

/// False for a command that is not the database's.
bool RunCommand(FormView& form, int command) {
    DatabaseDocument& database = *form.cursor.owner;
    // A command that the form's state forbids counts as handled, so it does not travel on to the
    // editor. For example, FirstRecord does nothing while atFirst is set.
    if (!FrmCommandEnabled(form, command))
        return true;
    switch (command) {
    case cmd::RecordStartup: RecordAsStartupFile(database); break;
    case cmd::Print: DbPrintRecords(form.pane, &form, database); break;
    case cmd::Paste: DbPasteRecord(form); break;
    case cmd::SaveDatabaseAs:
        if (DbSaveAs(form.pane, database))
            UndoDiscard();
        break;
    case cmd::RecordPageSetup:
        // A database may have no layouts, and front() on an empty list is undefined.
        if (!database.layouts.empty())
            DbPageSetup(form.pane, database.layouts.front());
        break;
    case cmd::DeleteRecord: FrmDeleteRecord(form); break;
    case cmd::CutRecord: DbCutRecord(form); break;
    case cmd::CopyRecord: DbCopyRecord(form); break;
    case cmd::FindRecord: FrmFindDialog(form.pane, form); break;
    case cmd::FindNextRecord: FrmFindNext(form.pane, form, FindStart::AfterCurrent); break;
    case cmd::DatabasePreferences: PrefRunDialog(nullptr, nullptr, false); break;
    case cmd::NewRecord:
        FrmGoTo(form, form_target::NewRecord);
        UndoDiscard();
        break;
    case cmd::SaveRecord: FrmSave(form); break;
    case cmd::CancelEditing: FrmCancel(form); break;
    case cmd::SortRecords: DbSortDialog(form.pane, database); break;
    case cmd::RenameFields: DbRenameFieldsDialog(form.pane, database); break;
    case cmd::FirstRecord: FrmGoTo(form, form_target::First); break;
    case cmd::PreviousRecord: FrmGoTo(form, form_target::Previous); break;
    case cmd::NextRecord: FrmGoTo(form, form_target::Next); break;
    case cmd::LastRecord: FrmGoTo(form, form_target::Last); break;
    case cmd::SizeToForm: FrmSizeToForm(form); break;
    default: return false;
    }
    return true;
}

/// False for a key that is left to the editor. Enter is not: a box holds one paragraph.
bool FrmPaneKey(FormView& form, KeyCode code) {
    if (VirtualKey(code) != VK_TAB)
        return VirtualKey(code) == VK_RETURN;
    // Shift reverses the direction and Ctrl chooses records instead of boxes: Tab goes to the next
    // box, Shift+Tab to the previous one, Ctrl+Tab to the next record and Ctrl+Shift+Tab to the
    // previous record.
    const bool back = (code & key::Shift) != 0;
    if (code & key::Ctrl)
        FrmGoTo(form, back ? form_target::Previous : form_target::Next);
    else
        back ? FrmPrevField(form) : FrmNextField(form);
    return true;
}

// Typing, commands and keys can change the text under the caret, so the active box is parsed again
// and its error shown. Activation refreshes the shared strips, except during creation, when the
// window is activated before its first record has been shown.
void FrmAfterMessage(FormView& form, UINT message) {
    if (message == WM_CHAR || message == WM_COMMAND || message == msg::KeyStroke)
        FrmCheckField(form, form.view->activeFlow);
    else if (message == WM_MDIACTIVATE && form.view->active && !form.creating)
        FrmShowStatus(form);
}

LRESULT ToEditor(FormView& form, UINT message, WPARAM wParam, LPARAM lParam) {
    // The active box is noted before the editor runs, because a click or key may move the caret.
    // If it did move, FrmLeaveField checks the old box, and on an invalid text brings the caret
    // back to it.
    TextFlow* box = form.view->activeFlow;
    const LRESULT result = WpvHandleMessage(*form.document, *form.view, message, wParam, lParam);
    FrmAfterMessage(form, message);
    if (form.view->activeFlow != box)
        FrmLeaveField(form, box);
    // For a handled message only the low word of the editor's result is the reply; everything else
    // gets the default treatment.
    return WasHandled(result) ? LOWORD(result) : DefWindowProcA(form.pane, message, wParam, lParam);
}

/// Asks the database whether it may close; once it may, the frame no longer shows the form's menu and strips.
bool CloseQuery(FormView& form) {
    UndoDiscard();
    if (!DbCloseQuery(form.pane, *form.cursor.owner))
        return false;
    WpvLeaveFrame(*form.document, *form.view);
    return true;
}

LRESULT HandleMessage(FormView& form, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    // The answer is read by Close in the child window's procedure, which destroys the window only
    // when it is not zero.
    case WM_CLOSE: return CloseQuery(form);
    // Only asks. The form stays attached to the frame, since Windows may still call off the end of
    // the session.
    case WM_QUERYENDSESSION: return DbCloseQuery(form.pane, *form.cursor.owner);
    case WM_INITMENUPOPUP: FrmInitMenu(PointerFrom<HMENU__>(wParam), form); return 0;
    case WM_COMMAND:
        if (RunCommand(form, CommandOf(LOWORD(wParam))))
            return 0;
        break;
    case WM_CHAR:
        // Tab and Enter have done their work as keystrokes; their characters are dropped here so
        // that they do not enter the text.
        if (wParam == '\t' || wParam == '\r' || wParam == '\n')
            return 0;
        break;
    case msg::KeyStroke:
        if (FrmPaneKey(form, KeyFromParam(lParam)))
            return 1;
        break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK: return 0;
    }
    return ToEditor(form, message, wParam, lParam);
}

// Both windows are detached before DbClose, so a message that arrives later finds no form. While
// the form is still being created the database is not closed, because a failed FrmCreateWindow
// leaves it to the caller.
void OnDestroy(FormView& form) {
    // Another document that comes to the front has installed its own menu and strips by now.
    WpvActivate(*form.document, *form.view, true);
    FrmAttach(GetParent(form.pane), nullptr);
    FrmAttach(form.pane, nullptr);
    if (!form.creating)
        DbClose(form.cursor.owner);
}

}  // namespace

LRESULT CALLBACK FrmPaneProc(HWND pane, UINT message, WPARAM wParam, LPARAM lParam) {
    FormView* form = FrmOfWindow(pane);
    if (!form)
        return DefWindowProcA(pane, message, wParam, lParam);
    // Handled apart from the other messages, since the form may be gone afterwards and the code
    // below still reads it.
    if (message == WM_DESTROY) {
        OnDestroy(*form);
        return 0;
    }
    const bool wasModified = FrmModified(*form);
    const LRESULT result = HandleMessage(*form, message, wParam, lParam);
    // A message box runs the message loop, in which the program may have been ended.
    if (!FrmOfWindow(pane))
        return result;
    // The Save and Cancel tools depend on whether the record is modified, so the strips are
    // refreshed when that changes and not after every keystroke.
    if (FrmModified(*form) != wasModified)
        FrmShowStatus(*form);
    DbFieldErrorStatus(*form);
    return result;
}
