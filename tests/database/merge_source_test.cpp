/*
 * Checks how a merge source is opened, walked and read, for text lists and for database tables
 * alike. Most tests write a small file byte by byte, open it and compare one string that holds
 * every field of every record, so a wrong split, order or conversion shows up in the same place.
 * The source has a current record: a rewind puts it at the start of all records or of a set range,
 * and each step moves it on until there are no more. In a text list the line of names is itself
 * the first record at this level.
 */
#include "database/merge/merge_source.h"

#include <gtest/gtest.h>

#include "support/program_start.h"
#include "support/regional_setting.h"
#include "test_tables.h"

namespace {

using enum TableFieldType;

// The kind is what the caller asks for; the bytes decide what the source becomes. The result is
// null when the file is refused, so callers that expect that test it before use.
ScopedMergeSource Open(const std::string& bytes, MergeKind kind, const char* name = "list.txt") {
    StartProgramForTests();
    WriteWholeFile(name, bytes);
    return ScopedMergeSource(MrgOpen(Here(name).c_str(), kind));
}

// The field may be given by index or by name. The buffer starts empty, so a field that yields
// nothing reads as "", and a value longer than 199 characters is cut.
std::string TextOf(MergeSource& source, MergeField field) {
    char text[200] = "";
    MrgGetFieldText(source, field, text);
    return text;
}

/// Each field ends with '|' and each record with '/'.
std::string Pass(MergeSource& source, MergePass pass = MergePass::All) {
    // Rewinds first, so the result does not depend on the record the source stood at. A source
    // without records gives an empty string, and the pass leaves the source at its last record.
    std::string texts;
    for (bool more = MrgRewind(source, pass); more; more = MrgNextRecord(source)) {
        for (int field = 0; field < source.fieldCount; ++field)
            texts += TextOf(source, field) + '|';
        texts += '/';
    }
    return texts;
}

}  // namespace

TEST(MergeSources, SplitsText) {
    using enum MergeKind;
    // The first line fixes the number of fields. Under "a,b" the line "1" gives "1||", an empty
    // line gives "||", and "1,2,3" loses its third cell. The byte \x1A ends the list, and \3
    // inside a cell is read as a tab.
    const struct {
        MergeKind kind;
        std::string file;
        const char* records;
    } cases[] = {
        {Text, "a,b\r\n1,2\n3,4\r5,6", "a|b|/1|2|/3|4|/5|6|/"},
        {Text, "a,b\n\"Smith, \"\"Bo\"\"\",Oslo\n\"\",x\"y,\"z\n", "a|b|/Smith, \"Bo\"|Oslo|/|xy,z|/"},
        {Text, "a,b\n1\n\n1,2,3\n\x1A", "a|b|/1||/||/1|2|/"},
        {Text, "a,b\nx\3\ty,2\n", "a|b|/x\ty|2|/"},
        // A spreadsheet's cell of two lines, in a list saved as UTF-8.
        {Text, "\xEF\xBB\xBFName,City\r\n\"Ada\",\"1 Elm St\r\nOslo\"\r\nBo,\"x\"\"\ny\r\"\r\n",
         "Name|City|/Ada|1 Elm St\nOslo|/Bo|x\"\ny\n|/"},
        {TabText, "a,a\tb\r\n", "a,a|b|/"},
        {OemTable, "\x81,b\n", "\xFC|b|/"},
        {Text, "one column\n", "refused"},
        {Text, "\1a,b\n", "refused"},
        {Text, std::string(4097, 'x') + ",b\n", "refused"},
        {Text, "", "refused"},
        {Database, "a,b\n", "a|b|/"},
    };
    for (const auto& c : cases) {
        const ScopedMergeSource source = Open(c.file, c.kind);
        EXPECT_EQ(source ? Pass(*source) : "refused", c.records);
    }
    EXPECT_EQ(Open("a,b\n", Database)->kind, Text) << "a list asked for as a database is read as a list";
    // The separator of a Text list follows the regional setting: with ";" the comma in "a,a"
    // becomes part of the value.
    const RegionalSetting separator("sList", ";");
    EXPECT_EQ(Pass(*Open("a,a;b\n", Text)), "a,a|b|/");
}

TEST(MergeSources, FindsAndCutsTextFields) {
    const ScopedMergeSource source =
        Open("Name,City\nAda,Oslo\n" + std::string(70000, 'x') + ",y\nz,z\n", MergeKind::Text);
    // An opened source stands on the line of names, so one step leads to "Ada,Oslo".
    MrgNextRecord(*source);
    EXPECT_EQ(TextOf(*source, "City"), "Oslo");
    // Names in a text list are matched by case: "city" finds nothing and falls back to the first
    // field, "Ada".
    EXPECT_EQ(TextOf(*source, "city"), "Ada");
    char small[3] = "--";
    // Index 2 lies past the two fields, so 0 comes back and the buffer keeps its dashes.
    EXPECT_EQ(MrgGetFieldText(*source, 2, small), 0);
    EXPECT_STREQ(small, "--");
    // The 3 counts the two letters that fit and the terminating null.
    EXPECT_EQ(MrgGetFieldText(*source, 1, small), 3);
    EXPECT_STREQ(small, "Os");

    MrgNextRecord(*source);
    // The value of 70000 letters stops at 65535 and the "y" behind it is lost, but the next record
    // still starts at its own line.
    EXPECT_EQ(std::tuple(MrgTextLength(*source, 0), MrgTextLength(*source, 1)), std::tuple(65535, 0));
    MrgNextRecord(*source);
    EXPECT_EQ(TextOf(*source, 1), "z");
}

TEST(MergeSources, RewindsToAnyRange) {
    constexpr int kRecords = 200;
    std::string lines;
    {
        // The block closes the table before it is opened as a merge source.
        const ScopedTable table(TblCreate(Here("list").c_str(), kNameAndNumber, {}));
        for (int record = 1; record <= kRecords; ++record) {
            lines += std::to_string(record) + ",0\r\n";
            // A deleted record goes before each live one, so live record n is the 2n-th in the
            // file. Counting and ranges must skip the deleted ones to match the text list.
            AppendName(*table, "deleted");
            TblDelete(*table);
            AppendName(*table, std::to_string(record));
        }
    }
    const ScopedMergeSource sources[] = {Open(lines, MergeKind::Text),
                                         ScopedMergeSource(MrgOpen(Here("list.dbf").c_str(), MergeKind::Text))};
    for (const ScopedMergeSource& source : sources) {
        EXPECT_EQ(MrgRecordCount(*source), kRecords);
        // The starts jump forwards and backwards, so a range must be found from any earlier
        // position. The highest, 199, ends exactly at the last record, 200.
        for (int first : {1, 3, 4, 64, 65, 199, 129, 128, 2, 130}) {
            ASSERT_TRUE(MrgSetRange(*source, first, first + 1));
            EXPECT_EQ(Pass(*source, MergePass::Range),
                      std::to_string(first) + "|0|/" + std::to_string(first + 1) + "|0|/");
        }
        // Refused are a start below 1, an end before the start, and an end one past the last
        // record.
        EXPECT_FALSE(MrgSetRange(*source, 0, 1) || MrgSetRange(*source, 3, 2) || MrgSetRange(*source, 1, kRecords + 1));
    }
}

TEST(MergeSources, FormatsTheValuesOfATable) {
    const RegionalSetting date("sShortDate", "dd.MM.yyyy"), thousands("sThousand", "."), point("sDecimal", ",");
    // The first 512 bytes fill block 0, so the "1" in the memo column points to the text behind
    // them.
    WriteWholeFile("list.dbt", std::string(512, 0) + "one\r\ntwo \x8D\nthree\3\x1A");
    const std::string table = ForeignTable(
        '\x83', {{"C", Text, 4, 0}, {"D", Date, 8, 0}, {"N", Number, 10, 2}, {"L", Logical, 1, 0}, {"M", Memo, 2, 0}},
        {" \x81\1b 200002291234567.50y 1", "*gone20000229         1T  ", "                       ?  "});

    const ScopedMergeSource source = Open(table, MergeKind::OemText, "list.dbf");
    ASSERT_TRUE(source);
    // Asked for as an OEM text list, the file is recognized as a table but keeps the OEM character
    // set, which turns \x81 into \xFC.
    EXPECT_EQ(source->kind, MergeKind::OemTable);
    EXPECT_EQ(Pass(*source),
              "\xFC"
              "b|29.02.2000|1.234.567,50|Yes|one\ntwo \nthree|/| |0,00|No||/");
    // Unlike in a text list, a table's column L is found as "l". The source still stands on the
    // last record, whose "?" reads as "No".
    EXPECT_EQ(TextOf(*source, "l"), "No");
    EXPECT_EQ(std::tuple(MrgTextLength(*source, 4), MrgFieldWidth(*source, 0), MrgFieldWidth(*source, 4)),
              std::tuple(-1, 5, 1000));

    // The only record is marked deleted, so the source opens but has nothing to rewind to.
    const ScopedMergeSource empty = Open(ForeignTable(3, {{"C", Text, 1, 0}}, {"*a"}), MergeKind::Table, "empty.dbf");
    EXPECT_EQ(MrgRecordCount(*empty), 0);
    EXPECT_FALSE(MrgRewind(*empty, MergePass::All));
}

TEST(MergeSources, ReadsListsThatCannotBeWritten) {
    const struct {
        const char* name;
        std::string bytes;
        const char* records;
    } lists[] = {
        {"list.txt", "a,b\r\n1,2\r\n", "a|b|/1|2|/"},
        {"list.dbf", ForeignTable(3, {{"C", Text, 1, 0}}, {" x", " y"}), "x|/y|/"},
    };
    for (const bool heldByAnother : {false, true}) {
        for (const auto& list : lists) {
            StartProgramForTests();
            WriteWholeFile(list.name, list.bytes);
            // Sharing for reading alone makes any attempt to open the file for writing fail while
            // this handle lives. It closes at the end of each round, before the file is written
            // again.
            const ScopedKernelObject holder(heldByAnother ? CreateFileA(list.name, GENERIC_READ, FILE_SHARE_READ,
                                                                        nullptr, OPEN_EXISTING, 0, nullptr)
                                                          : nullptr);
            if (!heldByAnother)
                SetFileAttributesA(list.name, FILE_ATTRIBUTE_READONLY);
            const ScopedMergeSource source(MrgOpen(Here(list.name).c_str(), MergeKind::Text));
            EXPECT_EQ(source ? Pass(*source) : "refused", list.records) << list.name << " held " << heldByAnother;
            // Without this the next write to the same name would meet a read-only file.
            SetFileAttributesA(list.name, FILE_ATTRIBUTE_NORMAL);
        }
    }
}

// The folder "medium" is mounted read-only by merge_sources_test.py.
TEST(MergeSourceSample, ReadsAListOnAReadOnlyMedium) {
    StartProgramForTests();
    const ScopedMergeSource source(MrgOpen(Here("medium\\list.txt").c_str(), MergeKind::Text));
    ASSERT_TRUE(source);
    EXPECT_EQ(Pass(*source), "a|b|/1|2|/");
}
