/*
 * Writes and reads database files, intact and damaged, and checks that each read gives either a
 * database or null with a single error message. The damage is done on a copy of a good file's
 * bytes, often at places found through the directory near its start, and the result is stored and
 * read again. Taking the messages empties their log, so each read answers for its own.
 */
#include "database/files/database_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "database/files/open_databases.h"
#include "database/module.h"
#include "database/records/fields.h"
#include "foundation/memory.h"
#include "platform/base/text.h"
#include "support/dialog_script.h"
#include "support/message_boxes.h"
#include "support/test_form.h"

namespace {

using Texts = std::vector<std::string>;

std::string Contents(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

void Store(const std::string& path, const std::string& bytes) {
    // The temporary stream is closed at the end of the statement, so the bytes are in the file
    // before the caller reads it.
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(DatabaseFile, KeepsWhatIsReadAndFreesAllOfIt) {
    const std::string path = MakeDatabase(kItemList, "items");
    // Counted before the first read and compared after the block below, whose end frees both
    // databases.
    const int blocks = MemBlockCount();
    {
        const ScopedDatabase first(DbReadFile(path.c_str()));
        CopyText(first->fields[1].title, "Number");
        first->layouts[0].page.margins = {1, 2, 3, 4};
        first->forms[0].cursor.sortOrder = kRecordOrder;
        first->descriptions[0] = nullptr;
        ASSERT_EQ(DbWriteFile(*first, "first.qvd"), WriteOutcome::Written);

        const ScopedDatabase second(DbReadFile("first.qvd"));
        EXPECT_TRUE(DbSameFields(*first, *second));
        EXPECT_EQ(DbTitleSnapshot(*first), DbTitleSnapshot(*second));
        EXPECT_EQ(second->layouts[0].page.margins, first->layouts[0].page.margins);
        EXPECT_EQ(second->forms[0].cursor.sortOrder, kRecordOrder);
        EXPECT_EQ(second->descriptions[0], nullptr);
        DbWriteFile(*second, "second.qvd");
    }
    EXPECT_EQ(MemBlockCount(), blocks);
    const std::string bytes = Contents("first.qvd");
    EXPECT_EQ(bytes, Contents("second.qvd"));
    EXPECT_NE(bytes.find(std::string("\4\0ITEMC\0\0\x28\0\0", 12)), bytes.npos);
    // The margins 1, 2, 3, 4 are stored as four-byte numbers, high byte first, with the second and
    // third changing places. Both searches give their length because a zero byte would otherwise
    // end the text; the name above is led by its length, low byte first.
    EXPECT_NE(bytes.find(std::string("\0\0\0\1\0\0\0\3\0\0\0\2\0\0\0\4", 16)), bytes.npos);
}

// The header's last word is the version of the body that follows, and only those that the reader knows are read.
TEST(DatabaseFile, ReadsTheVersionsThatItKnows) {
    const std::string bytes = Contents(MakeDatabase(kAddressList, "versions"));
    constexpr size_t kVersionWord = 10;
    MessageBoxLog log;
    for (const char version : {0, 1, 2}) {
        std::string stored = bytes;
        stored[kVersionWord] = version;
        Store("stored.qvd", stored);
        const ScopedDatabase database(DbReadFile("stored.qvd"));
        EXPECT_EQ(database.Get() != nullptr, version < 2) << int{version};
        // A later version is a file of the program's own kind that cannot be read.
        EXPECT_EQ(log.Take(), version < 2 ? Texts{} : Texts{"Error reading file"}) << int{version};
    }
}

TEST(DatabaseFile, OneThatIsCutShortGetsOneMessage) {
    const std::string bytes = Contents(MakeDatabase(kItemList, "items"));
    MessageBoxLog log;
    // It starts at 13, one byte past the header of 12, so the file is still known as the program's
    // own, and goes on in steps of a twelfth of its size.
    for (size_t size = 13; size < bytes.size(); size += bytes.size() / 12) {
        Store("short.qvd", bytes.substr(0, size));
        EXPECT_EQ(DbReadFile("short.qvd"), nullptr) << size;
        EXPECT_EQ(log.Take(), Texts{"Error reading file"}) << size;
    }
}

TEST(DatabaseFile, AnObjectCountBeyondTheFileIsRefused) {
    const std::string bytes = Contents(MakeDatabase(kItemList, "items"));
    constexpr size_t kDirectory = 12 + 6;
    // Through uint8_t a byte such as 0x80 counts as 128; as a plain char it could be negative and
    // spoil the sum.
    const auto u16 = [&](size_t at) {
        return static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8;
    };
    // The first object list of the form and of the print layout: behind the name, the sort order and, for the
    // layout, its page block.
    const struct {
        int section;
        size_t behindName;
    } lists[] = {{11, 2}, {12, 2 + 7 * 4}};
    MessageBoxLog log;
    for (const auto& list : lists) {
        // Read high byte first, these are 0x80000000, 0x7FFFFFFF, 0xFFFFFFFF and 65536, so the
        // first and third are negative when taken as signed. The zeros inside them are why replace
        // is given the length 4.
        for (const char* count : {"\x80\0\0\0", "\x7F\xFF\xFF\xFF", "\xFF\xFF\xFF\xFF", "\0\1\0\0"}) {
            std::string damaged = bytes;
            // The word before the directory holds the number of its entries. Each takes 8 bytes:
            // the section's number at 0 and its offset at 4, low word first. The section begins
            // with the length of its name, so 2 + length leads behind the name.
            for (size_t entry = kDirectory; entry < kDirectory + 8 * u16(kDirectory - 2); entry += 8) {
                const size_t offset = u16(entry + 4) | u16(entry + 6) << 16;
                if (u16(entry) == list.section)
                    damaged.replace(offset + 2 + u16(offset) + list.behindName, 4, count, 4);
            }
            Store("damaged.qvd", damaged);
            EXPECT_EQ(DbReadFile("damaged.qvd"), nullptr) << list.section;
            EXPECT_EQ(log.Take(), Texts{"Error reading file"}) << list.section;
        }
    }
}

// Each place at the start of the form, whose objects hold counts of their own (a text frame's paragraphs and lines),
// gets a count beyond what the file holds: the database opens, or is refused as damage, never for want of memory.
TEST(DatabaseFile, ACountInTheFormBeyondTheFileIsDamage) {
    const std::string bytes = Contents(MakeDatabase(kAddressList, "people"));
    constexpr size_t kDirectory = 12 + 6;
    constexpr int kForm = 11;
    const auto u16 = [&](size_t at) {
        return static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8;
    };
    // The form reaches to the next record, or to the end of the file.
    std::vector<size_t> starts;
    size_t form = 0;
    for (size_t entry = kDirectory; entry < kDirectory + 8 * u16(kDirectory - 2); entry += 8) {
        starts.push_back(u16(entry + 4) | u16(entry + 6) << 16);
        if (u16(entry) == kForm)
            form = starts.back();
    }
    // The directory need not follow the order of the file. With starts at 100, 400 and 900 and the
    // form at 400, the first start beyond it, 900, is where it ends.
    std::ranges::sort(starts);
    const auto next = std::ranges::upper_bound(starts, form);
    const size_t formEnd = next == starts.end() ? bytes.size() : *next;
    // Its head and its first objects; every object is read by the same code.
    constexpr size_t kLooked = 384;
    ASSERT_GT(formEnd, form + kLooked) << "a form with its objects";
    MessageBoxLog log;
    // Counts of two and of four bytes, with the large ones in both byte orders, so that a field of
    // either kind meets a value too big for it.
    const std::string counts[] = {std::string("\x00\x80", 2), std::string("\xFF\xFF", 2),
                                  std::string("\xFF\xFF\xFF\x7F", 4), std::string("\x7F\xFF\xFF\xFF", 4)};
    for (size_t at = form; at < form + kLooked; ++at) {
        for (const std::string& count : counts) {
            std::string damaged = bytes;
            damaged.replace(at, count.size(), count);
            Store("damaged.qvd", damaged);
            const ScopedDatabase database(DbReadFile("damaged.qvd"));
            EXPECT_EQ(log.Take(), database ? Texts{} : Texts{"Error reading file"}) << at;
        }
    }
}

TEST(DatabaseFile, WrongCountsAndFieldNumbersDoNoHarm) {
    const std::string path = MakeDatabase(kItemList, "items", {"Jam\tJ1"});
    std::string bytes = Contents(path);
    // Three words of 1, high byte first, become 7, 0 and 65535, while the 5s behind them stay. The
    // second change points a box at a field number that the form cannot show, so only the first
    // box is found.
    bytes.replace(bytes.find(std::string("\0\1\0\1\0\1\0\5\0\5", 10)), 6, std::string("\0\7\0\0\xFF\xFF", 6));
    bytes.replace(bytes.find("=DBDATA2"), 8, "=DBDATA9");
    Store(path, bytes);
    DialogScript script;
    script.ThenMessage("close", IDYES);
    TestForm test(path);
    EXPECT_EQ(test.Box(0) + ", " + test.Box(1), "Jam, no such box");
    EXPECT_TRUE(test.Close());
    // Closing with Yes wrote the file anew. Read again, it holds three forms, layouts and tags in
    // all, whatever the damaged counts said.
    const ScopedDatabase again(DbReadFile(path.c_str()));
    EXPECT_EQ(again->forms.size() + again->layouts.size() + again->tags.size(), 3u);
}

TEST(DatabaseFile, OpensFromAnyFolderAndMakesAMissingIndex) {
    MakeDatabase(kAddressList, "friends", {"Yo\tYoung", "Al\tAdams"});
    const std::string folder = std::string(120, 'f') + "\\";
    std::filesystem::create_directory(folder);
    std::filesystem::rename("friends.qvd", folder + "moved.qvd");
    DialogScript script;
    script.ThenMessage("Cannot find database file");
    // Only the .qvd file was moved, so its data is missing in the new folder. Once the .DBF lies
    // beside it under the same new name it opens, and the index left behind is made afresh.
    EXPECT_EQ(DbOpenInForm(false, (folder + "moved.qvd").c_str(), false, nullptr), nullptr);

    std::filesystem::rename("friends.DBF", folder + "moved.DBF");
    const TestForm test(folder + "moved.qvd");
    EXPECT_EQ(test.Column(1), (Texts{"Adams", "Young"}));
    EXPECT_TRUE(std::filesystem::exists(folder + "moved.mdx"));
    // The form above still has the file open, and the same path in capitals is recognized as that
    // file.
    EXPECT_EQ(DbOpenInForm(false, (folder + "MOVED.QVD").c_str(), false, nullptr), nullptr);
}

}  // namespace
