/*
 * Covers path text, drives, file searches, temporary names and shortcuts, largely against real
 * files in the current folder. The text functions write into a buffer of kPathSize. Temporary
 * names go through two stages: a TempNameClaim reserves a name before any file exists, and
 * sweeping a folder later removes matching files that are neither claimed nor open. Because claims
 * last as long as their objects, the order in which the tests release them matters.
 */
#include <gtest/gtest.h>
#include <shlobj.h>

#include <cstring>
#include <optional>
#include <set>

#include "foundation/container.h"
#include "foundation/drives.h"
#include "foundation/file_system.h"
#include "foundation/path.h"
#include "foundation/temp_names.h"
#include "test_files.h"

TEST(PathText, IsSplitAndJoined) {
    const PathParts parts = PathSplit(R"(C:\a.b\c.d.TXT)");
    EXPECT_EQ(std::tie(parts.drive, parts.folder, parts.name, parts.extension),
              std::tuple("C:", R"(\a.b\)", "c.d", ".TXT"));
    // All four parts are present here. The pattern below has only a name and an extension, and
    // sets 0x10 besides, which a path without an asterisk does not.
    EXPECT_EQ(parts.present.Bits(), 0x0F);
    EXPECT_EQ(PathSplit("*.lbn").present.Bits(), 0x13);

    const struct {
        const char *path, *name, *folder, *root, *joined, *renamed;
    } cases[] = {
        {"a.txt", "a.txt", "", "", R"(a.txt\x)", "a.lbn"},
        {R"(\a.text)", R"(\a.text)", "", "", R"(\a.text\x)", R"(\a.text.lbn)"},
        {R"(c:\d.x\n)", "n", R"(c:\d.x\)", R"(C:\)", R"(c:\d.x\n\x)", R"(c:\d.x\n.lbn)"},
        {R"(\\s\h\d\)", "", R"(\\s\h\d\)", R"(\\s\h\)", R"(\\s\h\d\x)", R"(\\s\h\d\.lbn)"},
    };
    char out[kPathSize];
    for (const auto& c : cases) {
        // The comma expression makes the call first and then compares the buffer it filled,
        // whatever the call returns.
        EXPECT_STREQ((PathFileName(c.path, out), out), c.name);
        EXPECT_STREQ((PathFolder(c.path, out), out), c.folder);
        EXPECT_STREQ((PathRoot(c.path, out), out), c.root);
        EXPECT_STREQ((PathJoin(c.path, out, "x"), out), c.joined);
        EXPECT_STREQ((PathSetExtension(c.path, out, ".lbn"), out), c.renamed);
    }
    EXPECT_TRUE(PathSameFile("a.txt", R"(sub\..\A.TXT)"));
}

TEST(PathText, NeverOutgrowsTheLimit) {
    char out[kPathSize];
    // The longest result allowed is 260 characters: 256 letters and .BAK just fit, 257 do not. The
    // two joins below would come to 261 as well. A refusal leaves an empty string, not a cut path.
    EXPECT_TRUE(RecBackupName(out, std::string(256, 'a').c_str()));
    EXPECT_EQ(out, std::string(256, 'a') + ".BAK");
    EXPECT_FALSE(RecBackupName(out, std::string(257, 'a').c_str()));
    EXPECT_STREQ(out, "");
    EXPECT_FALSE(PathJoin(std::string(259, 'a').c_str(), out, "b"));
    EXPECT_FALSE(PathInFolderOf((std::string(259, 'a') + "\\").c_str(), out, "b"));
    EXPECT_STREQ(out, "");
}

TEST(Drives, TypedNamesAreChecked) {
    using enum PathProblem;
    // The cases on Q: rely on this. There a name gets at most eight letters and an extension
    // three, so abcdefghi.txt is too long, though a longer name passes elsewhere. PathValidate
    // reports the missing drive before any fault in the name.
    ASSERT_TRUE(PathDriveMissing("Q:")) << "which makes it a volume of 8.3 names";
    const struct {
        std::string path;
        PathProblem asName, asPath;
    } cases[] = {
        {"a long name.text", None, None},
        {" \t ", Empty, Empty},
        {"abc?", BadCharacter, BadCharacter},
        {"a\x7F.b", BadCharacter, BadCharacter},
        {std::string(255, 'a'), TooLong, TooLong},
        {R"(C:\windows\)", BadCharacter, None},
        {R"(c:windows\a)", None, None},
        {R"(C:\absent\a)", None, NoSuchFolder},
        {"Q:abcdefgh.txt", None, NoSuchDrive},
        {"Q:abcdefghi.txt", TooLong, NoSuchDrive},
        {"Q:abc.text", TooLong, NoSuchDrive},
        {"Q:a+b", BadCharacter, NoSuchDrive},
        {"Q:.txt", BadCharacter, NoSuchDrive},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PathValidateName(c.path.c_str()), c.asName) << c.path;
        EXPECT_EQ(PathValidate(c.path.c_str()), c.asPath) << c.path;
    }
}

TEST(Drives, AreListedAsFarAsTheyFit) {
    char system[128];
    // The system's count leaves out the final terminator, which PathListDrives includes. An empty
    // buffer asks only for the size needed.
    const int length = GetLogicalDriveStringsA(sizeof system, system) + 1;
    EXPECT_EQ(PathListDrives({}), length);
    char listed[8];
    ASSERT_EQ(PathListDrives(listed), 5);
    EXPECT_EQ(std::string(listed, 5), std::string(system) + '\0' + '\0');
    EXPECT_EQ(PathDriveType("c"), DriveKind::Fixed);
}

TEST(FileSystem, SearchesFilterByAttribute) {
    ASSERT_TRUE(CreateDirectoryA("find.folder", nullptr));
    WriteWholeFile("find.Plain", "plum");
    const auto search = [](FlagSet<FileAttribute> filter) {
        // A set, because the order in which a search delivers names is not part of what is tested.
        std::set<std::string> names;
        FileFindData found;
        for (bool more = FileFindFirst("find.*", found, filter); more; more = FileFindNext(found))
            names.insert(found.name);
        return names;
    };
    EXPECT_EQ(search(FileAttribute::Folder), std::set<std::string>{"find.folder"});
    EXPECT_EQ(search({}), (std::set<std::string>{"find.Plain", "find.folder"}));
    EXPECT_TRUE(PathIsFolder("find.folder\\") && PathIsFolder("C:") && !PathIsFolder("find.Plain"));
}

TEST(FileSystem, NamingAFileNeitherLeavesNorHarmsOne) {
    char name[kPathSize];
    EXPECT_TRUE(PathTempFileName(nullptr, name));
    EXPECT_FALSE(PathExists(name));
    EXPECT_FALSE(PathTempFileName("no\\such\\folder", name));
    EXPECT_STREQ(name, "");

    PathDisplayName(".\\absent.xyz", name);
    EXPECT_STREQ(name, "absent.xyz");
    EXPECT_FALSE(PathExists("absent.xyz"));

    WriteWholeFile(".hidden", "plum");
    SetFileAttributesA(".hidden", FILE_ATTRIBUTE_HIDDEN);
    // PathExists does not see hidden files, so this name looks free although a file has it.
    // Finding its display name must still leave the contents alone.
    ASSERT_FALSE(PathExists(".hidden"));
    PathDisplayName(".hidden", name);
    EXPECT_EQ(ReadWholeFile(".hidden"), "plum");
}

// A save that was killed leaves its temporary file; the next one in the folder takes away only such files, and none
// that a running copy of the program still has open or has claimed for a save under way.
TEST(FileSystem, LeftoversOfKilledSavesGoAndNothingElse) {
    ASSERT_TRUE(CreateDirectoryA("sweep", nullptr));
    // Optional, so that the claim can be given up in the middle of the test while its file stays.
    std::optional<TempNameClaim> underWay(std::in_place);
    ASSERT_TRUE(underWay->Make("sweep"));
    // Copied because the path is still needed after the claim is destroyed.
    const std::string claimed = underWay->Path();
    WriteWholeFile(claimed.c_str(), "being saved");
    // Each name misses the pattern in one way: no prefix, letters that are not hexadecimal, five
    // digits instead of at most four, another extension, a letter before the prefix, or no digits.
    const char* others[] = {R"(sweep\notes.tmp)", R"(sweep\qvdnotes.tmp)", R"(sweep\qvd12345.tmp)",
                            R"(sweep\qvd1A.lbn)", R"(sweep\aqvd1.tmp)",    R"(sweep\qvd.tmp)"};
    for (const char* other : others)
        WriteWholeFile(other, "mine");
    // The name fits the pattern, but a folder is never a leftover.
    ASSERT_TRUE(CreateDirectoryA(R"(sweep\qvd9.tmp)", nullptr));
    const char* leftovers[] = {R"(sweep\qvd1A2B.tmp)", R"(sweep\QVD7.TMP)"};
    for (const char* leftover : leftovers)
        WriteWholeFile(leftover, "killed");
    constexpr char kHeld[] = R"(sweep\qvdBEEF.tmp)";
    WriteWholeFile(kHeld, "held");
    ScopedFile held(FileOpen(kHeld, FileMode::Read));
    ASSERT_TRUE(held);

    EXPECT_EQ(PathSweepLeftovers("sweep"), 2);
    for (const char* leftover : leftovers)
        EXPECT_FALSE(PathExists(leftover)) << leftover;
    for (const char* other : others)
        EXPECT_EQ(ReadWholeFile(other), "mine") << other;
    EXPECT_TRUE(PathIsFolder(R"(sweep\qvd9.tmp)"));
    EXPECT_EQ(ReadWholeFile(kHeld), "held");
    EXPECT_EQ(ReadWholeFile(claimed.c_str()), "being saved");

    // They were kept only for being held: once let go, they are leftovers too.
    held.Reset();
    TempNameClaim next;
    // Making a claim sweeps the folder too, which removes the file just let go but not the one
    // still claimed.
    ASSERT_TRUE(next.Make("sweep"));
    EXPECT_FALSE(PathExists(kHeld));
    EXPECT_TRUE(PathExists(claimed.c_str()));
    // Giving up the claim does not delete its file; the sweep that follows finds it and counts it.
    underWay.reset();
    EXPECT_EQ(PathSweepLeftovers("sweep"), 1);
    EXPECT_FALSE(PathExists(claimed.c_str()));
    EXPECT_EQ(PathSweepLeftovers(""), 0);
}

// A name is claimed before anything of it is on the disk: a disk that refuses every change then leaves no file behind,
// and two claims never share a name.
TEST(FileSystem, TemporaryNamesAreClaimedBeforeTheirFilesExist) {
    ASSERT_TRUE(CreateDirectoryA("claims", nullptr));
    FileSimulateFailures(1000);
    TempNameClaim first, second;
    const bool made = first.Make("claims") && second.Make("claims");
    // Switched off before the assertion, which would otherwise leave the test with refusals still
    // pending for the tests after it.
    FileSimulateFailures(0);
    ASSERT_TRUE(made);
    EXPECT_STRNE(first.Path(), second.Path());
    for (const TempNameClaim* claim : {&first, &second}) {
        EXPECT_FALSE(PathExists(claim->Path())) << claim->Path();
        // Only the part after the last backslash is a name; the claim's path includes the folder.
        EXPECT_TRUE(PathIsTempName(std::strrchr(claim->Path(), '\\') + 1)) << claim->Path();
    }
    // Asks the system directly, since PathExists would miss a hidden file.
    WIN32_FIND_DATAA found;
    EXPECT_EQ(FindFirstFileA(R"(claims\*.tmp)", &found), INVALID_HANDLE_VALUE);
}

TEST(FileSystem, ShortcutsLeadToTheirTargets) {
    CoInitialize(nullptr);
    char target[kPathSize];
    WriteWholeFile("target.lbn", "");
    PathFull(target, "target.lbn");

    IShellLinkA* link = nullptr;
    IPersistFile* file = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&link)), S_OK);
    link->SetPath(target);
    link->QueryInterface(IID_PPV_ARGS(&file));
    ASSERT_EQ(file->Save(L"short.lnk", TRUE), S_OK);
    // QueryInterface added a reference of its own, so both pointers have to be released.
    file->Release();
    link->Release();

    char path[kPathSize] = "short.lnk";
    // The same buffer serves as input and output, so the shortcut's path must be read before the
    // target overwrites it.
    EXPECT_TRUE(PathResolveShortcut(path, path));
    EXPECT_TRUE(PathSameFile(path, target)) << path;
    EXPECT_FALSE(PathResolveShortcut(target, path));
}
