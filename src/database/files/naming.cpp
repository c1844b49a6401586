// Giving a database its files: Create Database and Save Database As.
#include <algorithm>

#include "database/files/database_file.h"
#include "database/files/open_databases.h"
#include "database/forms/form_window.h"
#include "database/records/cursor.h"
#include "database/records/sort_order.h"
#include "designs/chooser.h"
#include "designs/texts.h"
#include "designs/upcalls.h"
#include "dialogs/file_dialog/file_dialog.h"
#include "dialogs/manager/dialog.h"
#include "dialogs/message_box.h"
#include "docwin/alerts.h"
#include "foundation/file_stream.h"
#include "foundation/file_system.h"
#include "foundation/memory.h"
#include "foundation/path.h"
#include "foundation/remembered_folders.h"
#include "foundation/resource_file.h"
#include "foundation/told_failures.h"
#include "res/database.h"
#include "res/designs.h"
#include "res/foundation.h"
#include "runtime/messages.h"
#include "runtime/modules.h"

// Needs the definitions of <windows.h>.
#include <dlgs.h>

namespace {

constexpr const char* kExtensions[] = {kTableExtension, kIndexExtension, kDatabaseExtension};

/// The files of a database, by the path of any one of them.
class DatabaseFiles {
public:
    explicit DatabaseFiles(const char* path) { PathSetExtension(path, document_, kDatabaseExtension); }

    const char* Document() const { return document_; }

    std::string With(const char* extension) const {
        char path[kPathSize];
        PathSetExtension(document_, path, extension);
        return path;
    }

    bool AnyExists() const {
        return std::ranges::any_of(kExtensions, [&](const char* one) { return PathExists(With(one).c_str()); });
    }

private:
    char document_[kPathSize];
};

bool NameIsAcceptable(HWND dialog, const DatabaseFiles& files) {
    if (!files.AnyExists())
        return true;
    const auto ask = [&](int text, int caption, UINT type) {
        const PathParts parts = PathSplit(files.Document());
        const std::string question = DsnFormat(text, std::string(parts.drive).c_str(),
                                               std::string(parts.folder).c_str(), std::string(parts.name).c_str());
        return MsgBox(dialog, question.c_str(), DsnText(caption).c_str(), type) == IDYES;
    };
    return DbFindOpen(files.Document())
               ? ask(str::DatabaseInUse, str::DatabaseInUseCaption, MB_ICONEXCLAMATION)
               : ask(str::DatabaseExists, str::DatabaseExistsCaption, MB_YESNO | MB_ICONQUESTION);
}

LRESULT DbNameDialogHook(HWND dialog, UINT message, WPARAM, LPARAM, void*) {
    if (message == WM_INITDIALOG) {
        for (const int id : {design_file_template::NewWindowBox, stc2})
            FdlItemMessage(dialog, id, WM_SHOWWINDOW, FALSE);
    } else if (char name[kPathSize]; message == msg::FileNameAccepted) {
        if (!FdlGetTypedName(dialog, name) || !NameIsAcceptable(dialog, DatabaseFiles(name)))
            return file_dialog_reply::Refuse;
    }
    return file_dialog_reply::Accept;
}

struct NameQuestion {
    int title;
    int button;
    int helpContext;
};

std::optional<DatabaseFiles> AskForName(HWND owner, const NameQuestion& question, const char* current) {
    constexpr int kFilter = static_cast<int>(DesignFileType::Database);
    int count = 0;
    const FailureMark mark;
    const ScopedMem<const char*> types(RsxLoadStringList(RsxSource::Program, string_list::OpenDesignTypes, count));
    if (count <= kFilter) {
        // Without its list of types the dialog cannot be shown, which is no cancel when memory ran short.
        DlgNotShown(owner, mark);
        return std::nullopt;
    }
    FileDialogRequest request{.owner = owner,
                              .title = question.title,
                              .module = AppMainModule,
                              .flags = FileDialogFlag::Save,
                              .filters = {types.Get() + kFilter, 1},
                              .templateId = design_file_template::Dialog,
                              .okCaption = question.button,
                              .helpContext = question.helpContext,
                              .callback = DbNameDialogHook};
    CopyText(request.name, current);
    PnmEnterRememberedDir(ProfileName::DatabaseDir);
    const bool chosen = FdlRun(request);
    PnmLeaveRememberedDir(chosen ? std::optional(ProfileName::DatabaseDir) : std::nullopt);
    return chosen ? std::optional(DatabaseFiles(request.name)) : std::nullopt;
}

void Announce(const DatabaseDocument& database) {
    AppAddRecent(database.path, false);
    DbNotifyFrame(database, DatabaseChange::Created);
}

bool DbCopyFile(const std::string& from, const std::string& to) {
    // An index that is left from the database being replaced must not pass for that of the copy.
    if (!PathExists(from.c_str()))
        return !PathExists(to.c_str()) || FileDelete(to.c_str());
    const ScopedFile source(FileOpen(from.c_str(), FileMode::Read));
    ScopedFile copy(source ? FileOpen(to.c_str(), FileMode::Write) : nullptr);
    return copy && FileCopyStream(*source, *copy, 0) && FileClose(copy.Release());
}

// What is left of a copy that failed; any of the files may be missing.
void DbDeleteFiles(const DatabaseFiles& files) {
    for (const char* extension : kExtensions)
        FileDelete(files.With(extension).c_str());
}

bool DbCopyFiles(const DatabaseFiles& from, const DatabaseFiles& to) {
    if (std::ranges::all_of(kExtensions, [&](const char* one) { return DbCopyFile(from.With(one), to.With(one)); }))
        return true;
    DbDeleteFiles(to);
    return false;
}

}  // namespace

bool DbCreate(HWND owner, DatabaseDocument& database) {
    const auto files =
        AskForName(owner, {str::CreateDatabaseTitle, str::CreateDatabaseButton, database_help::Create}, "");
    if (!files)
        return false;
    std::vector<TblFieldDesc> fields;
    for (const FieldDefinition& field : database.definitions)
        fields.push_back({field.name, field.type, field.width, field.decimals});
    CopyText(database.tablePath, files->With(kTableExtension));
    if (!CurCreateTable(database, database.tablePath, fields, DbTagDescriptors(database))) {
        DbShowTableError(owner);
        return false;
    }
    CopyText(database.path, files->Document());
    const int failures = MemFailureCount();
    if (DbWriteFile(database, database.path) == WriteOutcome::CannotOpen)
        WpvTellWriteFailure(owner, failures);
    Announce(database);
    return true;
}

bool DbSaveAs(HWND owner, DatabaseDocument& database) {
    DbWriteFile(database, database.path);
    const auto files =
        AskForName(owner, {str::SaveDatabaseTitle, str::SaveDatabaseButton, database_help::SaveAs}, database.path);
    if (!files)
        return false;
    // Every change to the table is on disk at once, so it can stay open until its copy has proved usable.
    const DatabaseFiles old(database.path);
    const int failures = MemFailureCount();
    if (!DbCopyFiles(old, *files)) {
        WpvTellWriteFailure(owner, failures);
        return true;
    }
    if (DbOpenTable(owner, database, files->With(kTableExtension).c_str())) {
        const std::string oldPath = database.path;
        CopyText(database.path, files->Document());
        // A merge looks for the table where the document says, and the copy still names the old one. A write that
        // failed has told the user already; one that could not begin has not.
        const WriteOutcome written = DbWriteFile(database, database.path);
        if (written == WriteOutcome::Written) {
            for (const FormView& form : database.forms)
                FrmSetTitle(form);
            Announce(database);
            return true;
        }
        if (written == WriteOutcome::CannotOpen)
            WpvTellWriteFailure(owner, failures);
        // The database goes on with its own files, as if the copy had never been made.
        CopyText(database.path, oldPath);
        if (!DbOpenTable(owner, database, old.With(kTableExtension).c_str())) {
            CopyText(database.path, files->Document());
            return true;
        }
    }
    DbDeleteFiles(*files);
    return true;
}
