// The suite `TableSample` leaves files for table_test.py to read.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "foundation/file_system.h"
#include "foundation/temp_names.h"
#include "platform/base/clock.h"
#include "platform/base/scoped.h"
#include "platform/xbase/file.h"
#include "support/test_clock.h"
#include "test_tables.h"

namespace {

using enum TableStatus;
using enum TableFieldType;

// Records get their numbers in the order of `names`, from 1 up. The returned object owns the open
// table, so a caller that drops the result has the files closed by the end of its statement.
ScopedTable MakeTable(std::initializer_list<const char*> names, std::span<const TblTagDesc> tags = kByName) {
    ScopedTable table(TblCreate(Here("people").c_str(), kNameAndNumber, tags));
    for (const char* name : names)
        EXPECT_EQ(AppendName(*table, name), Ok);
    return table;
}

// Selects no tag, so a walk through the result goes in record order until the caller calls
// TblSelectTag.
ScopedTable Reopen() {
    return ScopedTable(TblOpen(Here("people.DBF").c_str(), TableIndex::Open));
}

// The bytes of the table and of its index together, so that one comparison before and after shows
// whether either was written.
std::string Files() {
    return ReadWholeFile("people.dbf") + ReadWholeFile("people.mdx");
}

/// A table that is changed at random, beside a plain list of what it should hold.
class RandomEdits {
public:
    // BYNAME leaves deleted records out through its filter, while NUMBERS keeps them, so edits
    // must maintain two tags with different contents. The tag is chosen here in small letters and
    // in Run in capitals: case does not matter in tag names.
    explicit RandomEdits(bool descending) : descending_(descending) {
        const TblTagDesc tags[] = {{"NUMBERS", "STR(NUMBER,6,0)", nullptr, false, false},
                                   {"BYNAME", "NAME", ".NOT.DELETED()", false, descending}};
        table_ = MakeTable({}, tags);
        TblSelectTag(*table_, "byname");
    }

    // A dice below `appendPercent` appends, the next `deletePercent` values delete, and the rest
    // rename a live row or recall a deleted one. With 60 and 15, 0 to 59 append, 60 to 74 delete
    // and 75 to 99 rename or recall.
    void Run(int edits, unsigned appendPercent, unsigned deletePercent) {
        // An ASSERT in Change or Compare leaves only that method, so the loop itself has to look
        // for a failure and stop.
        for (int edit = 1; edit <= edits && !testing::Test::HasFailure(); ++edit) {
            const unsigned dice = random_() % 100;
            // Without rows there is nothing to change, and the remainder by `rows_.size()` below
            // would divide by zero, so an append is made whatever the dice says.
            if (dice < appendPercent || rows_.empty())
                EXPECT_EQ(AppendName(*table_, rows_.emplace_back(RandomName()).name), Ok);
            else
                Change(random_() % rows_.size(), dice < appendPercent + deletePercent);
            // The table is opened a second time before the assignment lets go of the old one, so
            // the edits so far must already be in the files. The new table has no tag selected,
            // which is why BYNAME is chosen again.
            if (edit % 100 == 0) {
                table_ = Reopen();
                ASSERT_EQ(TblSelectTag(*table_, "BYNAME"), Ok);
            }
            // At multiples of 100 this comes after the reopening, and so checks the index as it
            // was read back from the disk.
            if (edit % 50 == 0)
                Compare();
        }
    }

    void Pack() {
        // Erasing keeps the order of the remaining rows, so that index plus one is again the
        // record number, just as the pack renumbers the records.
        std::erase_if(rows_, [](const Row& row) { return row.deleted; });
        EXPECT_EQ(TblPack(*table_), Ok);
        Compare();
    }

    /// The numbers and names of the live records, in the tag's order.
    std::vector<std::pair<std::string, int>> Sorted() const {
        std::vector<std::pair<std::string, int>> sorted;
        for (int row = 0; row < std::ssize(rows_); ++row) {
            if (!rows_[row].deleted)
                sorted.emplace_back(rows_[row].name, row + 1);
        }
        // Pairs compare by name and then by record number, so equal names stand in record order.
        // Names compare as unsigned bytes: Z comes before a, and \xE9 after m.
        std::ranges::sort(sorted);
        // Reversing turns the equal names round too: records 2 and 5 of one name are expected as
        // 5, 2 in a descending tag.
        if (descending_)
            std::ranges::reverse(sorted);
        return sorted;
    }

private:
    struct Row {
        std::string name;
        // A deleted row keeps its place until Pack, because a deleted record keeps its number.
        bool deleted = false;
    };

    // Only 4 × 26 = 104 names are possible, so that hundreds of edits bring many equal keys. The
    // braces fix the order of the two draws, and with it the sequence of names.
    std::string RandomName() { return {"aZ\xE9m"[random_() % 4], static_cast<char>('a' + random_() % 26)}; }

    void Change(size_t row, bool deletes) {
        ASSERT_EQ(TblGoto(*table_, static_cast<int>(row) + 1), Ok);
        // A deleted row is not renamed: it is deleted once more or, when `deletes` is false,
        // recalled. The assignment inside the condition keeps the list in step with the call that
        // it chooses.
        if (deletes || rows_[row].deleted)
            (rows_[row].deleted = deletes) ? TblDelete(*table_) : TblRecall(*table_);
        else
            SetName(*table_, rows_[row].name = RandomName());
        EXPECT_EQ(TblFlush(*table_), Ok);
    }

    // Checks the tag in two ways: a walk from the first record to the last, then for the record at
    // each place its position, the count and the step back.
    void Compare() {
        const auto sorted = Sorted();
        std::vector<std::pair<std::string, int>> walked;
        for (TableStatus status = TblFirst(*table_); status == Ok; status = TblNext(*table_))
            walked.emplace_back(NameIn(*table_), TblRecordNumber(*table_));
        ASSERT_EQ(walked, sorted);
        for (int place = 0; place < std::ssize(sorted); ++place) {
            // TblPrevious below moves the table, so each round goes to its own record by number.
            TblGoto(*table_, sorted[place].second);
            ASSERT_EQ(TblPositionInOrder(*table_), place + 1);
            ASSERT_EQ(TblCountInOrder(*table_), std::ssize(sorted));
            // From the first place there is no step back: the status is BeginningOfFile and the
            // table stays on that record, hence the `max` in the next check.
            ASSERT_EQ(TblPrevious(*table_), place > 0 ? Ok : BeginningOfFile);
            ASSERT_EQ(TblRecordNumber(*table_), sorted[std::max(place - 1, 0)].second);
        }
    }

    bool descending_;
    // The fixed seed makes the edits the same in each run, so a failure can be repeated.
    std::minstd_rand random_{7};
    // The row at index i stands for record i + 1.
    std::vector<Row> rows_;
    ScopedTable table_;
};

/// Five names, the second and fourth deleted, packed; nothing is written after the pack.
void PackAndClose() {
    const ScopedTable table = MakeTable({"c", "a", "b", "d", "e"});
    // Deleting only marks a record, so 4 is still the number of "d" after record 2 is deleted.
    for (int record : {2, 4}) {
        ASSERT_EQ(TblGoto(*table, record), Ok);
        TblDelete(*table);
        ASSERT_EQ(TblFlush(*table), Ok);
    }
    ASSERT_EQ(TblPack(*table), Ok);
}

}  // namespace

TEST(Table, KeepsTheOrderOfASortedListThroughAllEdits) {
    for (bool descending : {false, true}) {
        RandomEdits edits(descending);
        // The runs first grow the table, then delete nearly all of it (98 in 100), then mostly
        // recall and rename, so that the index fills, empties and fills again before the pack.
        edits.Run(600, 60, 15);
        edits.Run(1500, 0, 98);
        edits.Run(300, 10, 0);
        edits.Pack();
        edits.Run(200, 30, 30);
    }
}

TEST(TableSample, Edited) {
    RandomEdits edits(false);
    edits.Run(600, 60, 15);
    edits.Pack();
    // These edits follow the pack, so the sample ends with deleted records still in the table;
    // Sorted leaves them out of the expected list.
    edits.Run(500, 10, 80);
    // Binary mode keeps the line ends as single line feeds on Windows.
    std::ofstream expected("expected.txt", std::ios::binary);
    for (const auto& [name, record] : edits.Sorted())
        expected << name << ' ' << record << '\n';
}

// The pack itself writes the count into the header, so the table needs no correcting when it is opened again.
TEST(Table, APackedTableReopensWithTheCountInItsHeader) {
    PackAndClose();
    const ScopedTable table = Reopen();
    EXPECT_FALSE(TblTakeCountCorrected(*table));
    std::vector<std::string> names;
    for (TableStatus status = TblFirst(*table); status == Ok; status = TblNext(*table))
        names.push_back(NameIn(*table));
    // Record order, as no tag is selected; by name it would be b, c, e.
    EXPECT_EQ(names, (std::vector<std::string>{"c", "b", "e"}));
}

// While a pack or an index rebuild works on a file beside the table, a sweep of the folder's leftovers, which any save
// in that folder makes, must leave the file alone: its name is claimed until the file has taken the table's place.
TEST(Table, ASweepOfTheFolderLeavesThePacksFilesAlone) {
    // Static, because a lambda without captures can still use these. They are set by assignment
    // below, so that a repeated run of the test in one process starts afresh.
    static std::string folder;
    static int swept;
    folder = std::filesystem::current_path().string();
    swept = 0;
    {
        const ScopedTable table = MakeTable({"c", "a", "b"});
        ASSERT_EQ(TblGoto(*table, 2), Ok);
        TblDelete(*table);
        ASSERT_EQ(TblFlush(*table), Ok);
        // Before each change to the engine's files.
        xbase::SetChangeGate([] {
            // Sweeps at each change that the pack makes, and returns false so that the change goes
            // ahead.
            swept += PathSweepLeftovers(folder.c_str());
            return false;
        });
        EXPECT_EQ(TblPack(*table), Ok);
        // Put in before the table closes, so that the sweeps cover the pack alone.
        xbase::SetChangeGate(FileChangeRefused);
    }
    EXPECT_EQ(swept, 0);
    const ScopedTable table = Reopen();
    std::vector<std::string> names;
    for (TableStatus status = TblFirst(*table); status == Ok; status = TblNext(*table))
        names.push_back(NameIn(*table));
    EXPECT_EQ(names, (std::vector<std::string>{"c", "b"}));
}

TEST(TableSample, PackedAndClosed) {
    PackAndClose();
}

// The date of the last change in the headers of the table and of its index is the program's, which a test fixes, so
// that what is written is the same on every day.
TEST(Table, DatesItsFilesByTheProgramsClock) {
    constexpr int64_t kFirstOfMay = 1777626300;  // 1 May 2026, 09:05 universal time
    ClockFix(kFirstOfMay);
    // Puts the test clock back however the test ends, so that later tests do not see this date.
    const ScopeExit back([] { ClockFix(kTestClock); });
    MakeTable({"a", "b"});
    // Three bytes: the year less 1900, which is 126, then month 5 and day 1. They follow the
    // version byte at offset 0 in both files.
    const std::string stamp = {2026 - 1900, 5, 1};
    EXPECT_EQ(ReadWholeFile("people.dbf").substr(1, stamp.size()), stamp);
    EXPECT_EQ(ReadWholeFile("people.mdx").substr(1, stamp.size()), stamp);
}

TEST(Table, AnEmptyOneShowsItsFieldNames) {
    const ScopedTable table = MakeTable({});
    EXPECT_EQ(TblFirst(*table), EndOfFile);
    EXPECT_EQ(TblLast(*table), BeginningOfFile);
    EXPECT_EQ(TblGoto(*table, 1), NoSuchRecord);
    // With no record at all, the count is -1 and not 0, like the position; the record number is 0.
    EXPECT_EQ(std::tuple(TblRecordNumber(*table), TblCountInOrder(*table), TblPositionInOrder(*table)),
              std::tuple(0, -1, -1));
    // While there is no record, the buffers hold the names of the fields. The blank append below
    // replaces them with an empty record.
    EXPECT_STREQ(TblRecordView(*table).Text(1).data(), "NUMBER");
    EXPECT_EQ(TblAppend(*table, NewRecord::Blank), Ok);
    EXPECT_EQ(std::tuple(NameIn(*table), TblCountInOrder(*table)), std::tuple("", 1));
}

TEST(Table, MovesOnFromADeletedRecordAndStaysAtAnEnd) {
    const ScopedTable table = MakeTable({"c", "a", "b", "d"});
    TblSelectTag(*table, "BYNAME");
    for (int record : {4, 3}) {
        TblGoto(*table, record);
        TblDelete(*table);
        TblFlush(*table);
    }
    // Record 3, "b", is current but no longer in the tag, so its position is one more than the
    // count. Its key still marks a place between "a" and "c", so the next step reaches "c".
    EXPECT_EQ(TblPositionInOrder(*table), 3) << "after the last of two";
    EXPECT_EQ(TblNext(*table), Ok);
    EXPECT_EQ(NameIn(*table), "c");

    TblSelectTag(*table, nullptr);
    // In record order, moving skips the deleted records 4 and 3 and ends at record 2, while the
    // count still takes in all four.
    EXPECT_EQ(TblLast(*table), Ok);
    // Emptied so that the "a" below shows that TblNext, finding no further record, reads the
    // current one again.
    TblBlankBuffers(*table);
    EXPECT_EQ(TblNext(*table), EndOfFile);
    EXPECT_EQ(std::tuple(NameIn(*table), TblPositionInOrder(*table), TblCountInOrder(*table)), std::tuple("a", 2, 4));
}

TEST(Table, CountingAndReadingWriteNothing) {
    MakeTable({"b", "a"});
    PatchFile("people.dbf", 1, "\x50\x01\x01");  // The date, which any writing would change.
    const std::string before = Files();
    ScopedTable table = Reopen();
    TblSelectTag(*table, "BYNAME");
    TblLast(*table);
    EXPECT_EQ(TblGoto(*table, 9), NoSuchRecord);

    SetName(*table, "typed");
    EXPECT_EQ(std::tuple(TblCountInOrder(*table), TblPositionInOrder(*table)), std::tuple(2, 2));
    // Counting must leave alone what was typed, its mark as changed, and the status of the failed
    // TblGoto.
    EXPECT_EQ(std::tuple(NameIn(*table), TblRecordView(*table).changed, TblStatus),
              std::tuple("typed", true, NoSuchRecord));
    // Reads the record again over the typed name, so that closing has nothing to write.
    TblGetRecord(*table);
    EXPECT_EQ(TblClose(table.Release()), Ok);
    EXPECT_EQ(Files(), before);
}

TEST(Table, ADuplicateKeyChangesNoFile) {
    constexpr TblTagDesc kUnique[] = {{"ONLY", "SUBSTR(NAME,1,1)", "", true, false}};
    constexpr TblTagDesc kAllEqual[] = {{"EQUAL", "NUMBER", "", true, false}};
    const ScopedTable table = MakeTable({"ada", "bo"}, kUnique);
    const std::string before = Files();
    EXPECT_EQ(AppendName(*table, "anne"), DuplicateKey);
    TblGoto(*table, 1);
    EXPECT_EQ(TblBuildIndex(*table, kAllEqual), DuplicateKey);
    // Record 1 would now begin with b, like "bo". The flush and the close both refuse, and the
    // table stays open with the change pending.
    SetName(*table, "bea");
    EXPECT_EQ(TblFlush(*table), DuplicateKey);
    EXPECT_EQ(TblClose(table.Get()), DuplicateKey);
    EXPECT_EQ(Files(), before);
    // The a is the key that record 1 itself already holds, so it is no duplicate.
    SetName(*table, "amy");
    EXPECT_EQ(TblFlush(*table), Ok);
}

TEST(Table, StoresEachTypeAsDbaseDoes) {
    constexpr TblFieldDesc kFields[] = {{"T", Text, 3, 0}, {"D", Date, 8, 0}, {"F", Float, 6, 2}, {"L", Logical, 1, 0}};
    const struct {
        const char* text;
        int32_t day;
        double number;
        char logical;
        // The first character is the deletion mark, blank for a live record. Text is cut to its
        // width, day 0 gives blanks, halves round away from zero (-12.125 to -12.13), and -0.001
        // loses its sign. 1000.00 needs seven places of the six, so asterisks are stored and read
        // back as 0.
        std::string stored;
        double reread;
    } cases[] = {
        {"abcd", 2451604, 1.005, 'T', " abc20000229  1.01T", 1.01},
        {"a", 0, -0.001, 0, " a            0.00 ", 0},
        {"", 0, -12.125, 'n', "            -12.13n", -12.13},
        {"", 0, 1000, 0, "            ****** ", 0},
    };
    const ScopedTable table(TblCreate(Here("types").c_str(), kFields, {}));
    EXPECT_EQ(TblFieldType(*table, 2), Number);
    for (const auto& c : cases) {
        const TableRecordView& view = TblBlankBuffers(*table);
        SetName(*table, c.text);
        std::tie(view.Date(1), view.Number(2), view.Logical(3)) = std::tie(c.day, c.number, c.logical);
        ASSERT_EQ(TblAppend(*table, NewRecord::FromBuffers), Ok);
        EXPECT_TRUE(ReadWholeFile("types.dbf").ends_with(c.stored + '\x1A')) << c.stored;
        // After the append the buffers hold what was stored, so 1.005 has become 1.01.
        EXPECT_EQ(std::tuple(view.Date(1), view.Number(2)), std::tuple(c.day, c.reread));
    }
}

TEST(Table, TakesOnlyTheKeysThatItKnows) {
    const ScopedTable table = MakeTable({"a"});
    const auto build = [&](const char* key, const char* filter = nullptr) {
        return TblBuildIndex(*table, std::array{TblTagDesc{"TAG", key, filter, false, false}});
    };
    for (const char* key : {"name + NUMBER", "SUBSTR(STR(NUMBER, 40, 2),1,30)", "NAME+NAME+NAME"})
        EXPECT_EQ(build(key), Ok) << key;
    for (const char* key : {"", "OTHER", "NAME+", "NAME NAME", "NAME+NAME+NAME+NAME", "DTOS(NAME)", "STR(NUMBER,6)",
                            "SUBSTR(NAME,0,3)", "SUBSTR(NAME,91,3)", "UPPER(NAME)", "SUBSTR(NAME,1,30"})
        EXPECT_EQ(build(key), CannotCreateIndex) << key;
    EXPECT_EQ(build("NAME", "NUMBER>1"), CannotCreateIndex);
}

TEST(Table, RefusesDamagedHeadersAndLeavesADamagedIndexAlone) {
    MakeTable({"b", "a"});
    const std::string data = ReadWholeFile("people.dbf");
    const std::string index = ReadWholeFile("people.mdx");
    using Damage = std::pair<size_t, std::string>;

    // The version, header length, record length, a type, a width and the terminator.
    for (const auto& [offset, bytes] :
         {Damage{0, "\x30"}, {8, "\x40"}, {8, "\xFF\xFF"}, {10, "\x01"}, {43, "X"}, {48, "\x01"}, {96, " "}}) {
        // Starts from the good bytes, so that one damage is tried at a time. The header takes 32
        // bytes and each of the two fields 32 more: offsets 43 and 48 are the first field's type
        // and width, and 96 is the terminator.
        WriteWholeFile("people.dbf", std::string(data).replace(offset, bytes.size(), bytes));
        EXPECT_FALSE(Reopen()) << offset;
        EXPECT_EQ(TblStatus, TableNotFound);
    }
    WriteWholeFile("people.dbf", data);

    // The tag lies at page 4 and its only node at page 6. The last makes that node its own child.
    constexpr size_t kTag = 2048, kNode = 3072;
    for (const auto& [offset, bytes] : {Damage{20, "\xFF"},
                                        {28, "\xFF"},
                                        {544, "\x63"},
                                        {kTag, "\x04"},
                                        {kTag + 9, "N"},
                                        {kTag + 24, "X"},
                                        {kNode, "\x7F"},
                                        {kNode + 8, "\x09"},
                                        {kNode + 12, "z"},
                                        {kNode, LittleEndian(0) + LittleEndian(0) + LittleEndian(6)}}) {
        const std::string damaged = std::string(index).replace(offset, bytes.size(), bytes);
        WriteWholeFile("people.mdx", damaged);
        // Unlike a damaged table, a damaged index does not stop the opening: the table comes
        // without its tags and still takes records. A node that is its own child must be found out
        // too, or a descent would never end.
        const ScopedTable table = Reopen();
        ASSERT_EQ(TblStatus, IndexNotFound) << offset;
        EXPECT_EQ(TblSelectTag(*table, "BYNAME"), NoSuchTag);
        EXPECT_EQ(AppendName(*table, "c"), Ok);
        EXPECT_EQ(ReadWholeFile("people.mdx"), damaged);
        // The append changed the table, and the next round needs its two records again. The index
        // is written anew at the start of each round.
        WriteWholeFile("people.dbf", data);
    }
}

TEST(Table, OpensWhatIsCutShortOrReadOnly) {
    MakeTable({"b", "a"});
    // Takes the end mark and the end of the second record, so that only one whole record is left.
    std::filesystem::resize_file("people.dbf", std::filesystem::file_size("people.dbf") - 5);
    // Shares the file for reading only, so while this handle is open the table cannot be opened
    // for writing.
    const ScopedKernelObject forbidsWriting(
        CreateFileA("people.dbf", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    const ScopedTable table = Reopen();
    ASSERT_TRUE(table);
    EXPECT_EQ(TblRecordCount(*table), 1);
    EXPECT_TRUE(TblTakeCountCorrected(*table));
    // Asking takes the notice away, so it is given once.
    EXPECT_FALSE(TblTakeCountCorrected(*table));
    EXPECT_EQ(AppendName(*table, "c"), Failed);
    EXPECT_EQ(TblOpen(Here("people.csv").c_str(), TableIndex::Skip), nullptr);
}

TEST(Table, ReadsMemosOfBothForms) {
    WriteWholeFile("notes.dbf",
                   ForeignTable('\x8B', {{"NOTE", Memo, 10, 0}},
                                {"          1", "          3", "          4", "         99", "           "}));
    const auto memos = [] {
        const ScopedTable table(TblOpen(Here("notes").c_str(), TableIndex::Skip));
        std::vector<std::string> texts;
        for (TableStatus status = TblFirst(*table); status == Ok; status = TblNext(*table)) {
            int length = 0;
            const char* text = TblReadMemo(*table, 0, length);
            texts.push_back(text ? std::string(text, length) : "-");
        }
        return texts;
    };
    // There is no memo file yet: the table opens all the same, and its memos read as null.
    EXPECT_EQ(memos(), std::vector<std::string>(5, "-"));

    // Longer than a block of 512 bytes, so it runs from block 1 into block 2 and ends at its \x1A.
    const std::string longText(600, 'x');
    // The length is given because the string ends in a zero byte.
    const std::string counted("\xFF\xFF\x08\0", 4);
    WriteWholeFile("notes.dbt", std::string(5 * 512, 0));
    PatchFile("notes.dbt", 512, longText + '\x1A');
    // The length counts the 8 bytes of the memo's own head, so 8 + 5 yields "short" out of
    // "shortest".
    PatchFile("notes.dbt", 3 * 512, counted + LittleEndian(8 + 5) + "shortest");
    PatchFile("notes.dbt", 4 * 512, counted + LittleEndian(9999) + "beyond the file");
    // Null for the length that runs past the end of the file, for block 99 in a file of five
    // blocks, and for a blank block number.
    EXPECT_EQ(memos(), (std::vector<std::string>{longText, "short", "-", "-", "-"}));
}
