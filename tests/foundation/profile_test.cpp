#include "foundation/profile.h"

#include <gtest/gtest.h>

#include <random>
#include <tuple>
#include <vector>

#include "foundation/drives.h"
#include "foundation/file_system.h"
#include "foundation/memory.h"
#include "foundation/path.h"
#include "foundation/remembered_folders.h"
#include "res/foundation.h"
#include "test_files.h"

namespace {

constexpr char kFile[] = "test.app";
constexpr size_t kFirstRecord = 1506;
constexpr size_t kNextField = 42;

std::string Get(TextOrId section, TextOrId key, TextOrId fallback = "none") {
    char text[kPathSize] = "stale";
    const size_t length = PrfGetString(section, key, fallback, text);
    EXPECT_EQ(length, std::strlen(text));
    return text;
}

std::string CurrentFolder() {
    char folder[kPathSize] = "";
    PathGetCurrentDir(folder);
    return folder;
}

void StartAfresh() {
    PrfCloseAll();  // An open file cannot be removed.
    std::remove(kFile);
    EXPECT_EQ(GetFileAttributesA(kFile), INVALID_FILE_ATTRIBUTES);
}

struct Profile : testing::Test {
    Profile() { PrfSetFiles(CurrentFolder().c_str(), "test"); }
    ~Profile() override { PrfCloseAll(); }
};

using ProfileSample = Profile;

}  // namespace

TEST_F(Profile, KeepsChangesAndDeletesValues) {
    EXPECT_TRUE(PrfSetString("View", "Zoom", "12abc"));
    EXPECT_TRUE(PrfSetInt("View", "Offset", -5));
    EXPECT_TRUE(PrfSetString("View", "Signed", "-5"));
    EXPECT_TRUE(PrfSysSetInt("View", "Zoom", 3));
    PrfCloseAll();

    EXPECT_EQ(PrfGetInt("VIEW", "zoom", 1), 12);
    EXPECT_EQ(PrfGetInt("View", "Offset", 1), -5);
    EXPECT_EQ(PrfGetInt("View", "Signed", 1), 0);
    EXPECT_EQ(PrfSysGetInt("View", "Zoom", 1), 3);
    char cut[3];
    EXPECT_EQ(PrfGetString("View", "Zoom", "", cut), 2);

    const size_t size = ReadWholeFile(kFile).size();
    EXPECT_TRUE(PrfSetString("View", "Offset", nullptr));
    EXPECT_TRUE(PrfSetString("Absent", "Key", nullptr));
    EXPECT_TRUE(PrfSetString("Other", "Key", "fifteen letters"));
    EXPECT_EQ(ReadWholeFile(kFile).size(), size) << "the freed record is used again";
    EXPECT_EQ(Get("View", "Offset"), "none");
    EXPECT_EQ(Get("View", "Zoom") + Get("Other", "Key"), "12abcfifteen letters");
}

// A start reads some hundreds of settings, each of which used to cost a seek and a read of the disk.
TEST_F(Profile, ReadsItsFileOnceWhileItIsOpen) {
    ASSERT_TRUE(PrfSetString("View", "Zoom", "12"));
    ASSERT_TRUE(PrfSetString("Edit", "Mode", "plain"));
    PrfCloseAll();
    EXPECT_EQ(Get("View", "Zoom"), "12");

    const std::string stored = ReadWholeFile(kFile);
    const size_t value = stored.find("plain");
    ASSERT_NE(value, std::string::npos);
    PatchFile(kFile, value, "fancy");
    EXPECT_EQ(Get("Edit", "Mode"), "plain") << "read from the disk again";
    EXPECT_TRUE(PrfSetString("Edit", "Other", "own write"));
    EXPECT_EQ(Get("Edit", "Other") + Get("View", "Zoom"), "own write12");

    PrfCloseAll();
    EXPECT_EQ(Get("Edit", "Mode"), "fancy");
    EXPECT_EQ(Get("Edit", "Other"), "own write");
}

// While a file is open its settings are read from memory. Whatever a run of writes does to the file (values that grow
// and shrink, new sections and keys, deletions, refused writes and memory, a file grown past what is held in memory,
// both files at once), what is read while it is open must be what is read from the file after reopening it.
TEST_F(Profile, ReadsWhatIsInTheFileThroughEveryKindOfWrite) {
    constexpr int kSteps = 600;
    constexpr int kSections = 4;
    constexpr int kKeys = 5;
    constexpr size_t kLargeValue = 40000;
    constexpr int kLargeValues = 30;
    std::mt19937 random(7);
    const auto pick = [&](int count) { return static_cast<int>(random() % count); };
    using Setting = std::tuple<bool, std::string, std::string>;  // Of the shared file, section, key.
    std::vector<Setting> settings;
    for (bool shared : {false, true})
        for (int section = 0; section < kSections; ++section)
            for (int key = 0; key < kKeys; ++key)
                settings.emplace_back(shared, "S" + std::to_string(section), "K" + std::to_string(key));
    const auto readAll = [&] {
        std::string all;
        std::vector<char> text(UINT16_MAX);
        for (const auto& [shared, section, key] : settings) {
            std::ranges::fill(text, 0);
            (shared ? PrfSysGetString : PrfGetString)(section.c_str(), key.c_str(), "-", text);
            all += std::string(text.data()) + '|';
        }
        return all;
    };

    for (int step = 0; step < kSteps; ++step) {
        const auto& [shared, section, key] = settings[pick(static_cast<int>(settings.size()))];
        if (step == kSteps / 2) {  // Takes the application's file past what is held in memory.
            for (int large = 0; large < kLargeValues; ++large)
                ASSERT_TRUE(
                    PrfSetString("Large", std::to_string(large).c_str(), std::string(kLargeValue, 'L').c_str()));
        }
        const int kind = pick(10);
        if (kind == 0)
            FileSimulateFailures(1, pick(12));
        else if (kind == 1)
            MemSimulateFailures(1, pick(4));
        const std::string value(pick(3) == 0 ? pick(60) : pick(6), static_cast<char>('a' + step % 26));
        const char* written = pick(6) == 0 ? nullptr : value.c_str();
        (shared ? PrfSysSetString : PrfSetString)(section.c_str(), key.c_str(), written);
        FileSimulateFailures(0);
        MemSimulateFailures(0);

        if (pick(4) != 0)
            continue;  // Lets the file stay open for a run of writes.
        const std::string whileOpen = readAll();
        PrfCloseAll();
        ASSERT_EQ(whileOpen, readAll()) << "step " << step;
    }
    PrfCloseAll();
    EXPECT_GT(ReadWholeFile(kFile).size(), size_t{1} << 20);
}

// A record of a short value has room for fifteen letters and the terminator. A value of exactly that length stays in
// the record whole; one letter more moves it to a new record. The setting stored after it is unharmed either way.
TEST_F(Profile, AValueThatFillsItsRecordKeepsItsLastLetter) {
    const struct {
        size_t letters;
        bool inPlace;
    } cases[] = {{15, true}, {16, false}};
    for (const auto& c : cases) {
        StartAfresh();
        ASSERT_TRUE(PrfSetString("View", "Short", "five!"));
        ASSERT_TRUE(PrfSetString("View", "After", "unharmed"));
        const size_t size = ReadWholeFile(kFile).size();
        const std::string value = std::string(c.letters - 1, 'a') + 'Z';
        ASSERT_TRUE(PrfSetString("View", "Short", value.c_str()));
        EXPECT_EQ(ReadWholeFile(kFile).size() == size, c.inPlace) << c.letters;
        PrfCloseAll();
        EXPECT_EQ(Get("View", "Short"), value) << c.letters;
        EXPECT_EQ(Get("View", "After"), "unharmed") << c.letters;
    }
}

// A record's size is kept in 16 bits, with its room rounded up: the longest value that fits is stored whole, one letter
// more is refused and leaves the value that was there.
TEST_F(Profile, KeepsTheLongestValueWholeAndRefusesALongerOne) {
    constexpr size_t kLongest = 65518;
    const std::string longest(kLongest, 'x');
    std::vector<char> text(kLongest + 2);
    const auto read = [&] {
        PrfGetString("View", "Long", "none", text);
        return std::string(text.data());
    };
    ASSERT_TRUE(PrfSetString("View", "Long", "short"));
    EXPECT_TRUE(PrfSetString("View", "Long", longest.c_str()));
    EXPECT_FALSE(PrfSetString("View", "Long", (longest + 'y').c_str()));
    EXPECT_EQ(read(), longest);
    PrfCloseAll();
    EXPECT_EQ(read(), longest);
}

// A key is unlinked from the head of its section, from between two others, or from its end.
TEST_F(Profile, DeletingTheFirstMiddleOrLastKeyKeepsTheOthers) {
    const std::vector<std::string> keys = {"A", "B", "C"};  // Listed newest first: C, B, A.
    for (const std::string& gone : keys) {
        StartAfresh();
        for (const std::string& key : keys)
            ASSERT_TRUE(PrfSetString("View", key.c_str(), key.c_str()));
        ASSERT_TRUE(PrfSetString("View", gone.c_str(), nullptr));
        for (const bool reopened : {false, true}) {
            if (reopened)
                PrfCloseAll();
            std::string all;
            for (const std::string& key : keys)
                all += Get("View", key.c_str()) + ' ';
            std::string expected = "A B C ";
            expected.replace(expected.find(gone), 1, "none");
            EXPECT_EQ(all, expected) << gone << (reopened ? " reopened" : "");
        }
        ASSERT_TRUE(PrfSetString("View", gone.c_str(), "back"));
        EXPECT_EQ(Get("View", gone.c_str()), "back");
    }
}

// Each disk write of a change refused in turn: the setting keeps its old value or has the new one, and the others of
// its section are unharmed, also once the file is read again.
TEST_F(Profile, ARefusedWriteCostsNoSetting) {
    constexpr int kMostWrites = 16;
    for (int granted = 0; granted < kMostWrites; ++granted) {
        for (const std::string& value : {std::string("n"), std::string(40, 'N')}) {
            StartAfresh();
            for (const char* key : {"A", "B", "C", "Gone"})
                ASSERT_TRUE(PrfSetString("View", key, key));
            ASSERT_TRUE(PrfSetString("View", "Gone", nullptr));  // Leaves a free record to be taken.
            FileSimulateFailures(1, granted);
            const bool stored = PrfSetString("View", "B", value.c_str());
            FileSimulateFailures(0);
            for (const bool reopened : {false, true}) {
                if (reopened)
                    PrfCloseAll();
                const std::string b = Get("View", "B");
                EXPECT_TRUE(b == (stored ? value : "B") || (!stored && b == value)) << granted << " " << b;
                EXPECT_EQ(Get("View", "A") + Get("View", "C"), "AC") << granted << (reopened ? " reopened" : "");
            }
        }
    }
}

TEST_F(Profile, HoldsThirtyTwoSections) {
    for (int section = 1; section <= 33; ++section)
        EXPECT_EQ(PrfSetInt(std::to_string(section).c_str(), "Key", section), section <= 32);
    EXPECT_TRUE(PrfSetInt("32", "More", 1));
    EXPECT_EQ(PrfGetInt("32", "Key", 0), 32);
}

TEST_F(Profile, StartsFromItsSeed) {
    PrfSetString("View", "Zoom", "seeded");
    PrfCloseAll();
    ASSERT_TRUE(FileRename(kFile, "test.ap0"));
    EXPECT_EQ(Get("View", "Zoom"), "seeded");
}

TEST_F(Profile, GivesDefaultsWithoutAUsableFileAndLeavesItAlone) {
    PrfSetInt("View", "Zoom", 5);
    PrfCloseAll();
    PatchFile(kFile, 88, LittleEndian(33, 2));
    const std::string damaged = ReadWholeFile(kFile);

    for (const char* folder : {"", "no\\such\\folder\\"}) {
        PrfSetFiles(folder, "test");
        EXPECT_EQ(PrfGetInt("View", "Zoom", 7), 7);
        EXPECT_EQ(Get("View", "Zoom"), "none");
        EXPECT_EQ(Get("View", "Zoom", 65535), "") << "a default that is no string";
        EXPECT_FALSE(PrfSetInt("View", "Zoom", 1));
    }
    EXPECT_EQ(ReadWholeFile(kFile), damaged);
}

TEST_F(Profile, SurvivesCyclesAndMissingTerminators) {
    PrfSetString("View", "Zoom", "1");
    PrfCloseAll();
    PatchFile(kFile, kFirstRecord + kNextField, LittleEndian(kFirstRecord));
    PatchFile(kFile, 94, LittleEndian(kFirstRecord));  // The free list too.
    PatchFile(kFile, kFirstRecord + 50, std::string(16, 'x'));

    EXPECT_EQ(Get("View", "Absent"), "none");
    EXPECT_TRUE(PrfSetString("View", "New", "2"));
    EXPECT_EQ(Get("View", "Zoom"), std::string(16, 'x'));
    EXPECT_EQ(Get("View", "New"), "2");
}

TEST_F(Profile, EveryNameOfTheProgramReachesTheFile) {
    constexpr int kUnused = 71;
    for (int number = 0; number <= static_cast<int>(ProfileName::StockName); ++number) {
        const auto name = static_cast<ProfileName>(number);
        PnmSetInt(ProfileName::QVLayoutrix, name, number);
        EXPECT_EQ(PnmGetInt(ProfileName::QVLayoutrix, name, -1), number == kUnused ? -1 : number);
    }
    PnmSetStringN(ProfileName::FileHistory, ProfileName::FileKey, 3, "third");
    PnmSetStringN(ProfileName::FileHistory, ProfileName::FileKey, -1, "plain");
    EXPECT_EQ(Get("FileHistory", "File3"), "third");
    EXPECT_EQ(Get(str::ProfileFileHistory, "File"), "plain");
}

TEST_F(Profile, HexPairsHaveExactlyTwelveDigits) {
    PnmSetHexPair(ProfileName::Colors, ProfileName::Desktop, {0xFF00AB, 0x1C});
    EXPECT_EQ(Get("Colors", "Desktop"), "00FF00AB001C");
    for (const char* text : {"00ff00ab001c", "00FF00AB001", "00FF00AB001C0", "00FF00AG001C", "-0FF00AB001C"}) {
        PrfSetString("Colors", "Desktop", text);
        const auto expected = text[2] == 'f' ? std::optional(HexPair{0xFF00AB, 0x1C}) : std::nullopt;
        EXPECT_EQ(PnmGetHexPair(ProfileName::Colors, ProfileName::Desktop), expected) << text;
    }
}

TEST_F(ProfileSample, FileDialogsVisitFolders) {
    const std::string home = CurrentFolder();
    const std::string chosen = home + "chosen\\";
    ASSERT_TRUE(CreateDirectoryA("chosen", nullptr));
    const auto visit = [&](const std::string& folder) {
        PnmEnterRememberedDir(ProfileName::DesignDir);
        const std::string openedIn = CurrentFolder();
        EXPECT_TRUE(PathSetCurrentDir(folder.c_str()));
        PnmLeaveRememberedDir(ProfileName::DesignDir);
        EXPECT_EQ(CurrentFolder(), home);
        return openedIn;
    };
    EXPECT_EQ(visit(chosen), home);

    EXPECT_EQ(visit("A:\\"), chosen);
    EXPECT_EQ(Get("UserDirectories", "DesignDir"), chosen);
    EXPECT_EQ(visit(home), "A:\\");
    EXPECT_EQ(Get("UserDirectories", "DesignDir"), home);
}

TEST_F(ProfileSample, NewestKeyOutgrowsItsRecord) {
    for (const char* key : {"First", "Second", "Third"})
        PrfSetString("View", key, key);
    PrfSetString("View", "Third", std::string(40, 'x').c_str());
}
