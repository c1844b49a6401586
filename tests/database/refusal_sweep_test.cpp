// Every command of the form's Edit and Database menus, its printing and its page setup, on the states of a form that
// change what they do, and opening, saving, copying and printing a database, with the memory layer and the disk
// refusing at one place after another: each run ends as without refusals, or leaves the table, the document and the
// form as they were, says so once and leaves nothing over. `./test` refuses a fixed slice of the places;
// PLUMTAG_REFUSALS=all refuses every one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "controls/list_box.h"
#include "database/files/database_file.h"
#include "database/files/open_databases.h"
#include "database/forms/boxes.h"
#include "database/forms/form.h"
#include "database/preferences.h"
#include "database/records/cursor.h"
#include "database/records/fields.h"
#include "designs/upcalls.h"
#include "dialogs/manager/dialog.h"
#include "dialogs/manager/items.h"
#include "dialogs/upcalls.h"
#include "foundation/path.h"
#include "foundation/undo_slot.h"
#include "platform/base/text.h"
#include "res/database.h"
#include "res/docwin.h"
#include "res/shell.h"
#include "support/command_walk.h"
#include "support/context_dialogs.h"
#include "support/refusal_sweep.h"
#include "support/refused_windows.h"
#include "support/test_form.h"

namespace {

constexpr int kSlice = 7;
constexpr int kDiskSlice = 3;
// Save As writes three files anew, in a great many writes alike, so that a wider slice still meets every kind of them.
constexpr int kCopyDiskSlice = 12;
constexpr char kName[] = "friends";
constexpr char kProbe[] = "probe.qvd";
constexpr const char* kFileKinds[] = {".qvd", ".DBF", ".mdx"};

const std::vector<std::string> kFriends = {"Yo\tYoung\tYew", "Al\tAdams\tAsh", "Mo\tMiller\tMaple"};

const std::span<const FormKind> kForms = FormKinds();

std::string BytesOf(const std::string& path) {
    std::ostringstream bytes;
    bytes << std::ifstream(path, std::ios::binary).rdbuf();
    return bytes.str();
}

/// The three files of a database, as they were made, to be put back before each run.
class Files {
public:
    explicit Files(const std::string& document) : base_(document.substr(0, document.size() - 4)) {
        for (const char* kind : kFileKinds)
            kept_.push_back(BytesOf(base_ + kind));
    }

    void Restore() const {
        for (size_t file = 0; file < std::size(kFileKinds); ++file)
            std::ofstream(base_ + kFileKinds[file], std::ios::binary) << kept_[file];
    }

    /// What is on the disk now, with the names of temporary files that are left over.
    std::string Now() const {
        std::string bytes;
        for (const char* kind : kFileKinds)
            bytes += BytesOf(base_ + kind) + "|";
        WIN32_FIND_DATAA found;
        if (const HANDLE search = FindFirstFileA("*.tmp", &found); search != INVALID_HANDLE_VALUE) {
            do
                bytes += std::string(found.cFileName) + "|";
            while (FindNextFileA(search, &found));
            FindClose(search);
        }
        return bytes;
    }

private:
    std::string base_;
    std::vector<std::string> kept_;
};

/// The table on the disk, the document as it would be written now, what the form shows, and whether the keys go to it.
std::string FormBytes(TestForm& test, const Files& files) {
    EXPECT_EQ(DbWriteFile(test.database, kProbe), WriteOutcome::Written);
    std::string bytes =
        files.Now() + BytesOf(kProbe) + "|" + test.Status() + (GetFocus() == test.form.pane ? "" : "|keys elsewhere");
    for (const BoxLink& link : test.form.links)
        bytes += "|" + std::string(DbBoxText(*link.flow));
    return bytes;
}

/// Makes a change in each of the database's dialogs, and confirms it.
void ChangeInDialog(const DialogUser& dialog) {
    const std::string title = dialog.Title();
    if (title == "Set Sort Field") {
        dialog.Choose(sort_dialog::id::FirstKey, "Company");
        dialog.Ok();
    } else if (title == "Rename Fields") {
        dialog.Type(rename_fields_dialog::id::Title, "Given");
        dialog.Click(rename_fields_dialog::id::Change);
        dialog.Ok();
    } else if (title == "Find Record") {
        dialog.Type(find_record_dialog::id::Text, "You");
        DgiSend(dialog.Window(), find_record_dialog::id::Fields, list_msg::SetState, TRUE, 1);
        dialog.Notify(find_record_dialog::id::Fields, list_code::SelectionChanged);
        dialog.Ok();
    } else if (title == "Page Setup") {
        dialog.Type(record_page_dialog::id::Top, "1.5 in");
        dialog.Ok();
    } else if (title == "Print Records") {
        dialog.Ok();
    } else {
        dialog.Cancel();
    }
}

/// The commands of the form's Edit and Database menus, printing and page setup, each with its text as the menu shows
/// it, without its key.
std::vector<MenuEntry> RecordCommands() {
    std::vector<MenuEntry> commands;
    for (MenuEntry entry : MenuCommands(menu::Database)) {
        if ((entry.popup == "Edit" || entry.popup == "Database" || entry.id == cmd::RecordPageSetup ||
             entry.id == cmd::Print) &&
            entry.id != cmd::Undo) {
            entry.text = entry.text.substr(0, entry.text.find('\b'));
            std::erase(entry.text, '&');
            commands.push_back(entry);
        }
    }
    return commands;
}

class Sweep {
public:
    Sweep() : path_(MakeDatabase(kAddressList, kName, kFriends)), files_(path_) {}

    TestForm& operator*() const { return *test_; }
    const std::string& Path() const { return path_; }
    const Files& Disk() const { return files_; }

    /// The form closed, the files as they were made.
    void Close() {
        test_.reset();
        if (DatabaseDocument* open = DbFindOpen(path_.c_str()))
            SendMessageA(FrameMdiClient(), WM_MDIDESTROY, AsParam(GetParent(FrmShown(*open)->pane)), 0);
        files_.Restore();
        UndoDiscard();
    }

    void Restart(const std::function<void(TestForm&)>& make) {
        Close();
        test_ = std::make_unique<TestForm>(path_);
        make(*test_);
        UndoDiscard();
    }

    RefusalSubject Giving(const std::function<void(TestForm&)>& make, const std::function<void(TestForm&)>& act) {
        return {.restart = [this, make] { Restart(make); },
                .act = [this, act] { act(*test_); },
                .bytes = [this] { return FormBytes(*test_, files_); },
                .modified = [this] { return FrmModified(test_->form); },
                .dialogs = ChangeInDialog};
    }

private:
    std::string path_;
    Files files_;
    std::unique_ptr<TestForm> test_;
};

void StartSweep() {
    StartDatabasesForTests();
    DbPrefs.confirmDelete = false;
    DbPrefs.confirmClose = false;
    // The sweep shows a message first, and so fills the caches that a message uses; this one has an icon of its own.
    DialogScript script;
    script.ThenEvery([](const DialogUser& dialog) { dialog.Answer(IDOK); });
    DbShowTableError(nullptr);
}

/// Whether the action changes the form when nothing is refused. A dialog that changes nothing, left with Cancel, is
/// refused all the same: it must say so once, leave nothing over and leave the keys with the form.
bool Changes(const RefusalSubject& subject) {
    subject.restart();
    const std::string start = subject.bytes();
    DialogScript script;
    script.ThenEvery(subject.dialogs);
    subject.act();
    return subject.bytes() != start;
}

/// On the kinds of form from `first` up to the end of the list, or up to `last`: each sweep of a refuser is a test for
/// a kind or two, so that each keeps well within the time that a test may take, also on a loaded machine.
void SweepCommands(Refuser refuser, int stride, size_t first, size_t last = kForms.size()) {
    StartSweep();
    Sweep sweep;
    const std::vector<MenuEntry> commands = RecordCommands();
    int cases = 0, greyed = 0;
    for (const FormKind& kind : kForms.subspan(first, std::min(last, kForms.size()) - first)) {
        std::string covered;
        for (const MenuEntry& command : commands) {
            sweep.Restart(kind.make);
            if (!EnabledItems((*sweep).window, menu::Database).at(command.id)) {
                ++greyed;
                continue;
            }
            RefusalSubject subject = sweep.Giving(kind.make, [id = command.id](TestForm& test) { test.Command(id); });
            subject.changes = !command.text.ends_with("...") || Changes(subject);
            SweepRefusals(std::string(kind.name) + ", " + command.text, subject, refuser, stride);
            covered += (covered.empty() ? "" : ", ") + command.text;
            ++cases;
        }
        std::printf("%s: %s\n", kind.name, covered.c_str());
    }
    sweep.Close();
    std::printf("%zu commands: %d cases, %d greyed, every %d-th place refused\n", commands.size(), cases, greyed,
                stride);
    EXPECT_GT(cases, 10);
}

char copyName[kPathSize];

std::string CopyBytes() {
    std::string bytes;
    for (const char* kind : kFileKinds)
        bytes += BytesOf(std::string("copy") + kind) + "|";
    return bytes;
}

void RemoveCopy() {
    for (const char* kind : kFileKinds)
        std::remove((std::string("copy") + kind).c_str());
}

// An action of some other window, pending when a command begins.
constexpr int kActionBefore = 1;

int ActionBefore(UndoSlot&, UndoRequest request, std::span<char>) {
    return request == UndoRequest::Discard ? 1 : 0;
}

bool ActionBeforePending() {
    const UndoSlot* slot = UndoGetSlot();
    return slot && slot->handler == ActionBefore;
}

/// Gives the command with the `granted`-th place and the next refused; false when it met no refusal.
bool RefusedAt(TestForm& test, int command, Refuser refuser, int granted, std::vector<std::string>& said) {
    RefuseFrom(refuser, granted);
    {
        DialogScript script;
        script.ThenEvery([&](const DialogUser& dialog) {
            if (dialog.Title() == "Set Sort Field")
                return ChangeInDialog(dialog);
            said.push_back(dialog.Message());
            dialog.Answer(IDOK);
        });
        test.Command(command);
    }
    return RefusalMet(refuser);
}

}  // namespace

namespace {

// Opening through the routine under the Open dialog, writing the document as closing does, Save As and printing, each
// a test of its own, so that each keeps well within the time that a test may take, also on a loaded machine.
void SweepFileAction(std::string_view only) {
    StartSweep();
    Sweep sweep;
    PathFull(copyName, "copy.qvd");
    const auto open = [&] { return DbFindOpen(sweep.Path().c_str()); };
    const auto unmodified = [] { return false; };
    // A title that the document on the disk has not got yet.
    const auto retitled = [](TestForm& test) { DbSetFieldTitle(test.database, 0, "Given"); };
    // What the disk holds is the document as it is: a save changes only what is typed in its dialog.
    const auto inStep = [](TestForm& test) {
        EXPECT_EQ(DbWriteFile(test.database, test.database.path), WriteOutcome::Written);
    };
    const struct {
        const char* what;
        RefusalSubject subject;
    } actions[] = {
        {"Open",
         {.restart = [&] { sweep.Close(); },
          .act = [&] { AppOpenDocument(sweep.Path().c_str(), true, false); },
          .bytes =
              [&] {
                  const FormView* form = open() ? FrmShown(*open()) : nullptr;
                  return sweep.Disk().Now() + (form ? "open" : "closed");
              },
          .modified = unmodified,
          .dialogs = ChangeInDialog,
          // The first places are where the type of the file is found out.
          .firstPlaces = 6}},
        {"Save",
         {.restart = [&] { sweep.Restart(retitled); },
          .act = [&] { DbCloseQuery((*sweep).form.pane, (*sweep).database); },
          .bytes = [&] { return sweep.Disk().Now(); },
          .modified = unmodified,
          .dialogs = ChangeInDialog,
          // The first places are where the new file is named and opened.
          .firstPlaces = 4}},
        {"Save As",
         {.restart =
              [&] {
                  RemoveCopy();
                  sweep.Restart(inStep);
              },
          .act =
              [&] {
                  NameDatabaseCopy(copyName);
                  (*sweep).Command(cmd::SaveDatabaseAs);
              },
          .bytes = [&] { return sweep.Disk().Now() + CopyBytes() + (*sweep).database.path; },
          .modified = unmodified,
          .dialogs = ChangeInDialog}},
        {"Print",
         {.restart = [&] { sweep.Restart(kForms[0].make); },
          .act = [&] { (*sweep).Command(cmd::Print); },
          .bytes = [&] { return FormBytes(*sweep, sweep.Disk()); },
          .modified = unmodified,
          .dialogs = ChangeInDialog,
          .changes = false}},
    };
    int swept = 0;
    for (const auto& [what, subject] : actions) {
        if (what != only)
            continue;
        SweepRefusals(what, subject, Refuser::Memory, RefusalStride(kSlice));
        SweepRefusals(what, subject, Refuser::Disk,
                      RefusalStride(std::string_view(what) == "Save As" ? kCopyDiskSlice : kDiskSlice));
        ++swept;
    }
    EXPECT_EQ(swept, 1) << only;
    sweep.Close();
    RemoveCopy();
}

}  // namespace

TEST(RefusalSweep, OpeningIsRefusedCleanly) {
    SweepFileAction("Open");
}

TEST(RefusalSweep, SavingIsRefusedCleanly) {
    SweepFileAction("Save");
}

TEST(RefusalSweep, SavingACopyIsRefusedCleanly) {
    SweepFileAction("Save As");
}

TEST(RefusalSweep, PrintingIsRefusedCleanly) {
    SweepFileAction("Print");
}

// Cut Record, Delete Record and a new order store what was typed before they go on. When a later step is refused the
// store goes too, and with it all that the command did: at every place, the files, the form with what was typed in it,
// and an action of another window that was pending before, are as they were, and one message is said.
TEST(RefusalSweep, ACommandRefusedAfterTheStoreTakesTheStoreBack) {
    StartSweep();
    Sweep sweep;
    const FormKind& edited = kForms[1];
    const FormKind& typedAnew = kForms[2];
    const struct {
        const FormKind& kind;
        const char* what;
        int command;
        Refuser refuser;
    } cases[] = {
        {edited, "Cut Record", cmd::CutRecord, Refuser::Memory},
        {typedAnew, "Cut Record", cmd::CutRecord, Refuser::Memory},
        {edited, "Cut Record", cmd::CutRecord, Refuser::Disk},
        {typedAnew, "Cut Record", cmd::CutRecord, Refuser::Disk},
        {typedAnew, "Delete Record", cmd::DeleteRecord, Refuser::Disk},
        {edited, "Set Sort Field...", cmd::SortRecords, Refuser::Disk},
        {typedAnew, "Set Sort Field...", cmd::SortRecords, Refuser::Disk},
    };
    for (const auto& [kind, what, command, refuser] : cases) {
        const std::string name = std::string(kind.name) + ", " + what;
        std::vector<std::string> said;
        sweep.Restart(kind.make);
        const std::string start = FormBytes(*sweep, sweep.Disk());
        RefusedAt(*sweep, command, refuser, std::numeric_limits<int>::max(), said);
        const std::string completed = FormBytes(*sweep, sweep.Disk());
        int refused = 0;
        for (int granted = 0;; ++granted) {
            SCOPED_TRACE(name + (refuser == Refuser::Memory ? ", allocation " : ", change ") +
                         std::to_string(granted + 1));
            sweep.Restart(kind.make);
            UndoSet(kActionBefore, nullptr, ActionBefore);
            said.clear();
            if (!RefusedAt(*sweep, command, refuser, granted, said))
                break;
            const std::string now = FormBytes(*sweep, sweep.Disk());
            if (now == completed)
                continue;
            ++refused;
            EXPECT_EQ(now, start);
            EXPECT_TRUE(FrmModified((*sweep).form));
            EXPECT_TRUE(ActionBeforePending());
            EXPECT_EQ(said.size(), 1u) << (said.empty() ? "nothing was said" : said[0]);
        }
        EXPECT_GT(refused, 0) << name;
        std::printf("%s, %s: %d places refused cleanly\n", name.c_str(), refuser == Refuser::Memory ? "memory" : "disk",
                    refused);
    }
    sweep.Close();
}

// Each kind of form is a test of its own; the last test takes the kinds that follow, too.
TEST(RefusalSweep, EveryRecordCommandIsRefusedCleanlyByMemoryOnARecord) {
    SweepCommands(Refuser::Memory, RefusalStride(kSlice), 0, 1);
}

TEST(RefusalSweep, EveryRecordCommandIsRefusedCleanlyByMemoryOnAnEditedRecord) {
    SweepCommands(Refuser::Memory, RefusalStride(kSlice), 1, 2);
}

TEST(RefusalSweep, EveryRecordCommandIsRefusedCleanlyByMemoryOnANewRecord) {
    SweepCommands(Refuser::Memory, RefusalStride(kSlice), 2, 3);
}

TEST(RefusalSweep, EveryRecordCommandIsRefusedCleanlyByMemoryOnARecordOnTheClipboard) {
    SweepCommands(Refuser::Memory, RefusalStride(kSlice), 3);
}

TEST(RefusalSweep, EveryRecordCommandIsRefusedCleanlyByTheDiskOnARecord) {
    SweepCommands(Refuser::Disk, RefusalStride(kDiskSlice), 0, 1);
}

TEST(RefusalSweep, EveryRecordCommandIsRefusedCleanlyByTheDiskOnAnEditedRecord) {
    SweepCommands(Refuser::Disk, RefusalStride(kDiskSlice), 1, 2);
}

TEST(RefusalSweep, EveryRecordCommandIsRefusedCleanlyByTheDiskOnANewRecord) {
    SweepCommands(Refuser::Disk, RefusalStride(kDiskSlice), 2, 3);
}

TEST(RefusalSweep, EveryRecordCommandIsRefusedCleanlyByTheDiskOnARecordOnTheClipboard) {
    SweepCommands(Refuser::Disk, RefusalStride(kDiskSlice), 3);
}

// The system may refuse a dialog's window for want of memory of its own. A command whose dialog cannot be made says so
// once, and leaves the database as it was, on each kind of form.
TEST(RefusalSweep, RecordCommandsWhoseDialogWindowIsRefusedSaySoOnce) {
    StartSweep();
    Sweep sweep;
    const std::vector<MenuEntry> commands = RecordCommands();
    for (const FormKind& kind : kForms) {
        std::string covered;
        for (const MenuEntry& command : commands) {
            sweep.Restart(kind.make);
            TestForm& test = *sweep;
            if (!EnabledItems(test.window, menu::Database).at(command.id))
                continue;
            const std::string before = FormBytes(test, sweep.Disk());
            const bool wasModified = FrmModified(test.form);
            const RefusedDialog outcome = WithDialogWindowRefused([&] { test.Command(command.id); });
            if (!outcome.asked)
                continue;
            SCOPED_TRACE(std::string(kind.name) + ", " + command.text);
            EXPECT_EQ(outcome.said, std::vector<std::string>{"Out of memory"});
            EXPECT_EQ(FormBytes(test, sweep.Disk()), before);
            EXPECT_EQ(FrmModified(test.form), wasModified);
            EXPECT_FALSE(UndoGetSlot()) << "an undo for what was not done";
            covered += (covered.empty() ? "" : ", ") + command.text;
        }
        std::printf("%s, commands whose dialog was refused: %s\n", kind.name, covered.c_str());
        EXPECT_FALSE(covered.empty()) << kind.name;
    }
    sweep.Close();
}
