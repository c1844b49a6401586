// Every kind of file that the program writes, written where the system refuses: on a medium that may not be written
// and on a full disk. Each must keep the old file whole, leave the document usable, and say once, truly, why.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "database/forms/form.h"
#include "database/preferences.h"
#include "designs/custom_templates.h"
#include "designs/registry.h"
#include "designs/registry/registry_parts.h"
#include "foundation/profile.h"
#include "foundation/temp_names.h"
#include "platform/base/text.h"
#include "res/database.h"
#include "res/designer.h"
#include "res/docwin.h"
#include "runtime/modules.h"
#include "support/dialog_script.h"
#include "support/test_board.h"
#include "support/test_editor.h"
#include "support/test_form.h"
#include "support/test_tiles.h"

namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

const Texts kFriends = {"Yo\tYoung", "Al\tAdams", "Mo\tMiller"};
constexpr int kFirst = 0;

/// How a refusal of each kind is told.
constexpr char kReadOnlyText[] = "File is read only";
constexpr char kDiskFullText[] = "Write error, Disk Full?";

std::string In(const std::string& folder, const char* name) {
    return fs::absolute(fs::path(folder) / name).string();
}

/// What the user has been told while a write was tried.
class Told : NonCopyable {
public:
    Told() {
        script_.ThenEvery([this](const DialogUser& box) {
            const std::string text = box.Message();
            for (const auto& [question, answer] : questions_) {
                if (text.find(question) != text.npos)
                    return box.Answer(answer);
            }
            said_.push_back(text);
            box.Answer(IDOK);
        });
    }

    /// Answers a question whose text holds `question`, which tells of no failure.
    void Answer(std::string question, int answer) { questions_.emplace_back(std::move(question), answer); }

    bool Refused() const { return !said_.empty(); }
    const std::vector<std::string>& Said() const { return said_; }

private:
    std::vector<std::pair<std::string, int>> questions_;
    std::vector<std::string> said_;
    DialogScript script_;
};

/// Where a change can meet a refusal. A change in place is never refused for room: the disk has it already. A picture
/// copy that the program's folder may not hold goes to the system's temporary folder instead.
enum class Media { Both, ReadOnlyOnly, FullOnly };

/// A kind of file: how its old form is made where there is room, and how the user then tries to change it. `write`
/// acts, and checks that a document of which `told` says that it was refused is still usable. On a full disk it is
/// tried again until the disk refuses, for a file may grow into room that the disk gave it before.
struct Writer {
    const char* kind;
    std::function<void(const std::string& folder)> make;
    std::function<void(const std::string& folder, Told& told)> write;
    /// The program's own records, which it can make again, fail without a word.
    bool silent = false;
    Media media = Media::Both;
};

/// Has the index of user designs kept in another folder while it lives.
class IndexIn : NonCopyable {
public:
    explicit IndexIn(const std::string& folder) : kind_(RegKind(RegistryId::UserDesigns)) {
        CopyText(kept_, kind_.folder);
        CopyText(kind_.folder, folder + "\\");
    }
    ~IndexIn() {
        CopyText(kind_.folder, kept_);
        kind_.rebuild = true;
    }

private:
    RegistryKind& kind_;
    char kept_[kPathSize];
};

/// Has the settings kept in another folder while it lives.
class SettingsIn : NonCopyable {
public:
    explicit SettingsIn(const std::string& folder) {
        PrfCloseAll();
        PrfSetFiles(In(folder, "lbapp.exe").c_str(), AppBaseName);
    }
    ~SettingsIn() {
        PrfCloseAll();
        PrfSetFiles(AppProgramFolder, AppBaseName);
    }
};

/// Has the program's folder, where the private copies of pictures go, in another folder while it lives.
class ProgramFolderIn : NonCopyable {
public:
    explicit ProgramFolderIn(const std::string& folder) {
        CopyText(kept_, AppProgramFolder);
        CopyText(AppProgramFolder, folder + "\\");
    }
    ~ProgramFolderIn() { CopyText(AppProgramFolder, kept_); }

private:
    char kept_[kPathSize];
};

constexpr char kSection[] = "Sweep";
constexpr char kOldValue[] = "old";
constexpr size_t kLargeValue = 9000;

void WithoutQuestions() {
    DbPrefs.confirmDelete = false;
    DbPrefs.confirmClose = false;
}

const Writer kWriters[] = {
    {"design",
     [](const std::string& folder) {
         TestBoard board;
         board.Type("Ada");
         ASSERT_TRUE(board.SaveAs(In(folder, "card.lbn").c_str()));
     },
     [](const std::string& folder, Told& told) {
         TestBoard board(In(folder, "card.lbn").c_str());
         board.Type("Bo");
         board.Command(cmd::Save);
         if (!told.Refused())
             return;
         EXPECT_TRUE(board.doc.modified);
         EXPECT_TRUE(EqualNoCase(board.doc.path, In(folder, "card.lbn")));
         board.Type("b");
         EXPECT_EQ(board.designs.Text(0, 0, "Name"), "Bob");
     }},
    {"design with an object",
     [](const std::string& folder) {
         UseTileServer();
         TestBoard board;
         InsertTile(board);
         ASSERT_TRUE(board.SaveAs(In(folder, "tiles.lbn").c_str()));
     },
     [](const std::string& folder, Told& told) {
         UseTileServer();
         {
             TestBoard board(In(folder, "tiles.lbn").c_str());
             InsertTile(board, {900, 800});
             board.Command(cmd::Save);
             if (told.Refused()) {
                 EXPECT_TRUE(board.doc.modified);
                 EXPECT_TRUE(EqualNoCase(board.doc.path, In(folder, "tiles.lbn")));
                 EXPECT_EQ(OleObjectsOf(board.doc).size(), 2u);
             }
         }
         // The objects live on in a copy that could not be completed, while the design is open; once it is closed,
         // that copy is a leftover, for the next save or start in the folder to clear.
         PathSweepLeftovers(folder.c_str());
     },
     false, Media::FullOnly},
    {"database document",
     [](const std::string& folder) { MakeDatabase(kAddressList, In(folder, "friends").c_str(), kFriends); },
     [](const std::string& folder, Told&) {
         WithoutQuestions();
         TestForm test(In(folder, "friends.qvd"));
         test.Close();
     }},
    {"new record",
     [](const std::string& folder) { MakeDatabase(kAddressList, In(folder, "friends").c_str(), kFriends); },
     [](const std::string& folder, Told& told) {
         TestForm test(In(folder, "friends.qvd"));
         const Texts before = test.Column(kFirst);
         test.Command(cmd::NewRecord);
         test.Enter("Bea");
         test.Command(cmd::SaveRecord);
         if (!told.Refused())
             return;
         EXPECT_EQ(test.Box(kFirst), "Bea");
         EXPECT_TRUE(FrmModified(test.form));
         test.Command(cmd::CancelEditing);
         EXPECT_EQ(test.Column(kFirst), before);
     }},
    {"deleted record",
     [](const std::string& folder) { MakeDatabase(kAddressList, In(folder, "friends").c_str(), kFriends); },
     [](const std::string& folder, Told&) {
         WithoutQuestions();
         TestForm test(In(folder, "friends.qvd"));
         test.Command(cmd::NextRecord);
         test.Command(cmd::DeleteRecord);
         EXPECT_EQ(test.Status(), "Record 2 of 3");
         EXPECT_EQ(test.Column(kFirst), (Texts{"Al", "Mo", "Yo"}));
     },
     false, Media::ReadOnlyOnly},
    {"pack",
     [](const std::string& folder) {
         WithoutQuestions();
         TestForm test(kAddressList, In(folder, "friends").c_str(), kFriends);
         test.Command(cmd::DeleteRecord);
     },
     [](const std::string& folder, Told& told) {
         WithoutQuestions();
         told.Answer("has deleted records in it, pack now", IDYES);
         TestForm test(In(folder, "friends.qvd"));
         test.Close();
     }},
    {
        "database copy",
        [](const std::string& folder) {
            MakeDatabase(kAddressList, In(folder, "friends").c_str(), kFriends);
            MakeDatabase(kAddressList, In(folder, "copy").c_str(), {"Zed\tZimmer"});
        },
        [](const std::string& folder, Told& told) {
            WithoutQuestions();
            told.Answer("already exists, Overwrite?", IDYES);
            TestForm test(In(folder, "friends.qvd"));
            NameDatabaseCopy(In(folder, "copy.qvd").c_str());
            test.Command(cmd::SaveDatabaseAs);
            if (!told.Refused())
                return;
            EXPECT_TRUE(EqualNoCase(test.database.path, In(folder, "friends.qvd")));
            EXPECT_EQ(test.Column(kFirst), (Texts{"Al", "Mo", "Yo"}));
        },
    },
    {"custom stock",
     [](const std::string& folder) {
         for (const char* name : {"a", "b"})
             ASSERT_TRUE(CstSaveEntry(In(folder, "mine.lbc").c_str(), 0, TestCustomStock(name)));
     },
     [](const std::string& folder, Told& told) {
         const bool saved = CstSaveEntry(In(folder, "mine.lbc").c_str(), 0, TestCustomStock("c"));
         EXPECT_EQ(saved, !told.Refused());
     }},
    {"picture copy", [](const std::string&) {},
     [](const std::string& folder, Told& told) {
         const ProgramFolderIn programFolder(folder);
         TestBoard board;
         board.Command(cmd::SelectTool);
         PutForeignPicture();
         board.Command(cmd::Paste);
         if (!told.Refused())
             return;
         EXPECT_EQ(board.doc.pictures, nullptr);
         board.Command(cmd::TextTool);
         board.Type("Bo");
         EXPECT_TRUE(board.designs.Text(0, 0, "Name").starts_with("Bo"));
     },
     false, Media::FullOnly},
    {"template index",
     [](const std::string& folder) {
         const IndexIn index(folder);
         RegRebuild(RegKind(RegistryId::UserDesigns));
         ASSERT_TRUE(fs::exists(In(folder, "user.lbx")));
     },
     [](const std::string& folder, Told&) {
         const IndexIn index(folder);
         EXPECT_TRUE(RegRebuild(RegKind(RegistryId::UserDesigns)));
         // An index that could not be brought up to date is deleted, to be built again at the next start.
         EXPECT_TRUE(!fs::exists(In(folder, "user.lbx")) || RegReadIndex(RegKind(RegistryId::UserDesigns)));
     },
     true},
    {"settings",
     [](const std::string& folder) {
         const SettingsIn settings(folder);
         ASSERT_TRUE(PrfSetString(kSection, "Kept", kOldValue));
     },
     [](const std::string& folder, Told&) {
         const SettingsIn settings(folder);
         // Larger than the room that a disk may keep behind the end of a file.
         const std::string value(kLargeValue, 'n');
         const bool stored = PrfSetString(kSection, "Kept", value.c_str()) && PrfSetString("Another", "Key", "new");
         PrfCloseAll();
         char read[kLargeValue + 1] = "";
         PrfGetString(kSection, "Kept", "", read);
         EXPECT_EQ(read, stored ? value : kOldValue);
     },
     true},
};

/// What the files of a folder hold.
std::map<std::string, std::string> Contents(const std::string& folder) {
    std::map<std::string, std::string> contents;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        std::ifstream file(entry.path(), std::ios::binary);
        contents[entry.path().filename().string()] = {std::istreambuf_iterator<char>(file), {}};
    }
    return contents;
}

/// The names of the files that are not as they were.
Texts Changed(const std::map<std::string, std::string>& before, const std::map<std::string, std::string>& after) {
    Texts changed;
    for (const auto& [name, bytes] : before) {
        if (!after.contains(name) || after.at(name) != bytes)
            changed.push_back(name);
    }
    for (const auto& [name, bytes] : after) {
        if (!before.contains(name))
            changed.push_back(name);
    }
    return changed;
}

void Prepare() {
    StartDatabasesForTests();
    StartDesignerForTests();
}

/// Enough tries for a file to grow past any room that the disk keeps for it.
constexpr int kMostTries = 40;

/// Tries one writer until the system refuses, and judges what is left and what was said.
void Refuse(const Writer& writer, const std::string& folder, const char* refusal, int tries) {
    for (int attempt = 0; attempt < tries; ++attempt) {
        const auto before = Contents(folder);
        Told told;
        writer.write(folder, told);
        const std::vector<std::string> texts = told.Said();
        if (!writer.silent && texts.empty())
            continue;
        EXPECT_EQ(texts, writer.silent ? Texts{} : Texts{refusal}) << writer.kind;
        // A silent writer checks for itself that it left the old file or a whole new one.
        if (writer.silent && Contents(folder) != before && tries > 1)
            continue;
        EXPECT_EQ(Changed(before, Contents(folder)), Texts{}) << writer.kind;
        std::cout << "refused " << writer.kind << " after " << attempt << " writes\n";
        return;
    }
    if (!writer.silent)
        ADD_FAILURE() << writer.kind << " was never refused";
}

}  // namespace

// Run by unwritable_media_test.py, which then shows the folder "store" read-only as "medium".
TEST(UnwritableSample, MakesTheFiles) {
    Prepare();
    for (const Writer& writer : kWriters) {
        const std::string folder = In("store", writer.kind);
        fs::create_directory(folder);
        writer.make(folder);
    }
}

TEST(UnwritableSample, WritesOnAReadOnlyMedium) {
    Prepare();
    for (const Writer& writer : kWriters) {
        if (writer.media != Media::FullOnly)
            Refuse(writer, In("medium", writer.kind), kReadOnlyText, 1);
    }
}

// The folder "full" is a small disk of its own, which the test fills before each write.
TEST(UnwritableSample, WritesOnAFullDisk) {
    const std::string filler = In("full", "filler");
    const auto fill = [&] {
        const ScopedKernelObject file(
            CreateFileA(filler.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        std::vector<char> bytes(64 * 1024, 'x');
        for (DWORD size = bytes.size(); size > 0; size /= 2) {
            DWORD written = 0;
            while (WriteFile(file.Get(), bytes.data(), size, &written, nullptr) && written == size) {
            }
        }
    };
    Prepare();
    for (const Writer& writer : kWriters) {
        if (writer.media == Media::ReadOnlyOnly)
            continue;
        const std::string folder = In("full", writer.kind);
        fs::create_directory(folder);
        writer.make(folder);
        fill();
        Refuse(writer, folder, kDiskFullText, kMostTries);
        DeleteFileA(filler.c_str());
    }
}
