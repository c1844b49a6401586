/*
 * Keeps the list of open databases and takes each one through opening, the questions before
 * closing, and release. DbOpenFile reads only the document and lists it; the table follows when
 * DbBindFieldNamesOpen is called. DbCloseQuery settles and writes everything but frees nothing, so
 * DbClose has to come after it. Databases are linked through their own `next`, with the newest
 * first.
 */
#include "database/files/open_databases.h"

#include "database/files/database_file.h"
#include "database/forms/form.h"
#include "database/preferences.h"
#include "database/records/cursor.h"
#include "database/records/fields.h"
#include "database/records/record_clipboard.h"
#include "database/records/record_undo.h"
#include "database/records/sort_order.h"
#include "designs/texts.h"
#include "designs/upcalls.h"
#include "dialogs/message_box.h"
#include "document/document.h"
#include "docwin/alerts.h"
#include "foundation/busy.h"
#include "foundation/memory.h"
#include "foundation/path.h"
#include "foundation/temp_names.h"
#include "foundation/told_failures.h"
#include "res/database.h"
#include "res/foundation.h"
#include "res/shell.h"
#include "runtime/messages.h"
#include "runtime/startup_block.h"
#include "runtime/window_creation.h"

namespace {

DatabaseDocument* openDatabases = nullptr;

void DbListAdd(DatabaseDocument& database) {
    database.next = std::exchange(openDatabases, &database);
}

// A database without a path has no files yet, so DbCreate has to make them. For one stored as
// "club.qvd" the table is "club.DBF" beside it.
bool DbEnsureTable(HWND owner, DatabaseDocument& database) {
    if (database.table)
        return true;
    if (!*database.path)
        return DbCreate(owner, database);
    // Whatever the document says, so that the files can be moved or renamed together.
    char tablePath[kPathSize];
    PathSetExtension(database.path, tablePath, kTableExtension);
    return DbOpenTable(owner, database, tablePath);
}

int Ask(HWND owner, const std::string& question, UINT buttons) {
    return MsgBox(owner, question.c_str(), DsnText(str::Database).c_str(), buttons | MB_ICONQUESTION);
}

// The window may stay open after all, and no record number from before means the same record afterwards.
void Pack(DatabaseDocument& database, RecordCursor& cursor) {
    DbUndoForget(database);
    CurPack(cursor);
    if (FormView* form = FrmShown(database))
        FrmGoTo(*form, form_target::First);
}

// The question about packing takes the place of the one that confirms closing, so the user answers
// one at most. Answering No to packing still closes and leaves the deleted records in the table.
bool UserLetsClose(HWND owner, DatabaseDocument& database) {
    // Only a form's order leaves the deleted records out; the master's is whichever was used last.
    RecordCursor& cursor = database.forms.empty() ? database.master : database.forms.front().cursor;
    if (CurHasDeletedRecords(cursor)) {
        const int answer = Ask(owner, DsnFormat(str::PackQuestion, database.name), MB_YESNOCANCEL);
        if (answer == IDYES)
            Pack(database, cursor);
        return answer != IDCANCEL;
    }
    char name[kPathSize];
    PathFileName(database.path, name);
    // The answer is compared with No, so any other result lets the closing go on.
    return !DbPrefs.confirmClose || Ask(owner, DsnFormat(str::CloseDatabaseQuestion, name), MB_YESNO) != IDNO;
}

}  // namespace

DatabaseDocument* DbFirstOpen() {
    return openDatabases;
}

// Databases whose path is still empty are passed over, since they have no file to compare.
DatabaseDocument* DbFindOpen(const char* path) {
    DatabaseDocument* database = openDatabases;
    while (database && !(*database->path && PathSameFile(database->path, path)))
        database = database->next;
    return database;
}

DatabaseDocument* DbOpenFile(const char* path, OpenAs mode) {
    // A template is read afresh each time, even if the same file is open as a database.
    if (DatabaseDocument* open = mode == OpenAs::Itself ? DbFindOpen(path) : nullptr) {
        if (const FormView* form = FrmShown(*open))
            SendMessageA(FrameMdiClient(), WM_MDIACTIVATE, AsParam(GetParent(form->pane)), 0);
        return nullptr;
    }
    const FailureMark mark;
    DatabaseDocument* database = DbReadFile(path);
    if (!database) {
        RecTellShortage(mark);
        return nullptr;
    }
    // The document is written back when it closes, by which time the current folder may be another.
    if (mode == OpenAs::Itself)
        PathFull(database->path, path);
    // A template is listed without a path. That keeps DbFindOpen from matching it and makes
    // DbEnsureTable ask for a name.
    DbListAdd(*database);
    return database;
}

bool DbBindFieldNamesOpen(HWND owner, DatabaseDocument& database) {
    if (!DbEnsureTable(owner, database))
        return false;
    // A document that was just read has fields without a table type, so the binding has to wait
    // until the table is open.
    DbBindFieldNames(database);
    return true;
}

// DbSaveAs also calls this while a table is open, to move the database to its copy or back. The
// stored table path changes only once the new table has opened.
bool DbOpenTable(HWND owner, DatabaseDocument& database, const char* tablePath) {
    if (!CurOpenTable(database, tablePath)) {
        DbShowTableError(owner);
        return false;
    }
    CopyText(database.tablePath, tablePath);
    // What a pack or a save that was killed left beside the table.
    PathSweepLeftoversBeside(tablePath);
    if (!CurTableCheck(database.master)) {
        const BusyScope busy(AppTopWindow());
        DbSortRebuild(database);
    }
    return true;
}

bool DbCloseQuery(HWND owner, DatabaseDocument& database) {
    FormView* form = FrmShown(database);
    // The record being edited is stored before any question is asked, so the check for deleted
    // records sees the table as it will be left. A record that cannot be stored keeps the database
    // open.
    if ((form && !FrmCommitPending(*form)) || !UserLetsClose(owner, database))
        return false;
    const int failures = MemFailureCount();
    const WriteOutcome outcome = DbWriteFile(database, database.path);
    // The records are safe and the file is as it was. Refusing would leave no way to end the program.
    if (outcome == WriteOutcome::CannotOpen)
        WpvTellWriteFailure(owner, failures);
    if (form) {
        SendMessageA(form->pane, WM_COMMAND, cmd::RecordStartup, 0);
        AppSaveStartup(AppStartup);
    }
    // DbWriteFile has already told the user about this kind of failure, so the database just stays
    // open.
    return outcome != WriteOutcome::Failed;
}

void DbClose(DatabaseDocument* database) {
    if (!database)
        return;
    // Following the links themselves spares a special case for the first entry: with A, B, C and B
    // closing, A's `next` is set to C. A database that was never listed, such as one read for a
    // merge, matches nothing and leaves the list alone.
    for (DatabaseDocument** link = &openDatabases; *link; link = &(*link)->next) {
        if (*link == database) {
            *link = database->next;
            break;
        }
    }
    // The undo steps and the record clipboard are told to forget the database while it still
    // exists.
    DbUndoForget(*database);
    DbRecordClipForget(*database);
    for (FormView& form : database->forms)
        FrmFreeView(form);
    if (database->table)
        CurCloseTable(database->master);
    // The database lives in the heap of its document and goes with it, so nothing may use the
    // pointer after this.
    WpvFreeDocument(database->document);
}

void DbNotifyFrame(const DatabaseDocument& database, DatabaseChange change, int position) {
    // The notice can live on the stack because SendMessageA returns only after the frame has
    // handled it.
    DatabaseChangeNotice notice{.recordPosition = position};
    CopyText(notice.path, database.path);
    if (const HWND frame = AppTopWindow())
        SendMessageA(frame, msg::DatabaseChanged, static_cast<WPARAM>(change), AsParam(&notice));
}
