// Giving a database its files: Create Database and Save Database As.
#include <algorithm>
#include <array>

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
#include "foundation/temp_names.h"
#include "foundation/told_failures.h"
#include "foundation/write_refusals.h"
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

bool DbCopyFile(const std::string& from, const char* to) {
    const ScopedFile source(FileOpen(from.c_str(), FileMode::Read));
    ScopedFile copy(source ? FileOpen(to, FileMode::Write) : nullptr);
    return copy && FileCopyStream(*source, *copy, 0) && FileClose(copy.Release());
}

/// A copy of a database's files over the names of another. The copies are made under temporary names beside those
/// that they replace, and the files that stood there are only moved aside, so that until the copy has proved usable a
/// full disk or a refused step anywhere leaves the database that was there as it was.
class DatabaseCopy : NonCopyable {
public:
    DatabaseCopy(const DatabaseFiles& from, const DatabaseFiles& to) : from_(from), to_(to) {}
    ~DatabaseCopy() {
        if (!kept_)
            Undo();
    }

    /// Makes every copy and puts it in place. What a failure leaves is undone as the copy ends, unless it is kept.
    bool Make() {
        char folder[kPathSize];
        PathFolder(to_.Document(), folder);
        if (!*folder)
            CopyText(folder, ".");
        for (size_t i = 0; i < kFileCount; ++i) {
            // An index that is left from the database being replaced must not pass for that of the copy.
            const std::string source = from_.With(kExtensions[i]);
            if (PathExists(source.c_str()) && (!copies_[i].Make(folder) || !DbCopyFile(source, copies_[i].Path())))
                return false;
        }
        for (size_t i = 0; i < kFileCount; ++i) {
            // Only a file is moved aside: anything else of its name stays, and the copy cannot take its place.
            const std::string target = to_.With(kExtensions[i]);
            const bool isFile = PathExists(target.c_str()) && !PathIsFolder(target.c_str());
            if (isFile && (!asides_[i].Make(folder) || !FileReplace(target.c_str(), asides_[i].Path())))
                return false;
        }
        for (size_t i = 0; i < kFileCount; ++i) {
            if (*copies_[i].Path() && !(placed_[i] = FileReplace(copies_[i].Path(), to_.With(kExtensions[i]).c_str())))
                return false;
        }
        return true;
    }

    /// The copy is the database under its names now: what stood there before goes.
    void Keep() {
        kept_ = true;
        for (const TempNameClaim& aside : asides_)
            DeleteIfNamed(aside);
    }

private:
    static constexpr size_t kFileCount = std::size(kExtensions);

    static void DeleteIfNamed(const TempNameClaim& name) {
        if (*name.Path())
            FileDelete(name.Path());
    }

    void Undo() {
        for (size_t i = 0; i < kFileCount; ++i) {
            const std::string target = to_.With(kExtensions[i]);
            if (placed_[i])
                FileDelete(target.c_str());
            else
                DeleteIfNamed(copies_[i]);
            if (*asides_[i].Path() && PathExists(asides_[i].Path()))
                FileReplace(asides_[i].Path(), target.c_str());
        }
    }

    const DatabaseFiles& from_;
    const DatabaseFiles& to_;
    std::array<TempNameClaim, kFileCount> copies_;
    std::array<TempNameClaim, kFileCount> asides_;
    std::array<bool, kFileCount> placed_{};
    bool kept_ = false;
};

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
    // A write of the document that failed here has told the user already of what the copy would fail for again.
    const int told = RecFailuresTold();
    DbWriteFile(database, database.path);
    const auto files =
        AskForName(owner, {str::SaveDatabaseTitle, str::SaveDatabaseButton, database_help::SaveAs}, database.path);
    if (!files)
        return false;
    // Every change to the table is on disk at once, so it can stay open until its copy has proved usable.
    const DatabaseFiles old(database.path);
    const int failures = MemFailureCount();
    DatabaseCopy copy(old, *files);
    if (!copy.Make()) {
        if (RecFailuresTold() == told)
            WpvTellWriteFailure(owner, failures);
        FileForgetRefusal();
        return true;
    }
    if (DbOpenTable(owner, database, files->With(kTableExtension).c_str())) {
        const std::string oldPath = database.path;
        CopyText(database.path, files->Document());
        // A merge looks for the table where the document says, and the copy still names the old one. A write that
        // failed has told the user already; one that could not begin has not.
        const WriteOutcome written = DbWriteFile(database, database.path);
        if (written == WriteOutcome::Written) {
            copy.Keep();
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
            copy.Keep();
        }
    }
    return true;
}
