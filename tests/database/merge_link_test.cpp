// The suite `MergeSample` prints for merge_print_test.py to read.
#include "database/merge/merge_link.h"

#include <gtest/gtest.h>

#include "designer/design_printing.h"
#include "designer/printing/print_run.h"
#include "designs/cells.h"
#include "docwin/field_dialog.h"
#include "docwin/selection.h"
#include "docwin/typing.h"
#include "objects/frames/navigation.h"
#include "res/designer.h"
#include "res/docwin.h"
#include "res/shell.h"
#include "runtime/window_creation.h"
#include "support/dialog_script.h"
#include "support/test_design.h"
#include "support/test_editor.h"
#include "support/test_form.h"
#include "test_tables.h"
#include "text/fields/fields.h"

namespace {

// Every call overwrites the same list.csv and links the document to it as a comma-separated text
// list, so a second call replaces the names and values that the fields draw on. A failed ASSERT
// here returns from this helper alone; the calling test goes on with its next line.
void Link(Document& doc, DocView& view, const std::string& list, bool namesFirst = true) {
    WriteWholeFile("list.csv", list);
    CopyText(doc.mergePath, Here("list.csv"));
    doc.mergeKind = static_cast<int>(MergeKind::Text);
    doc.flags.Assign(DocFlag::MergeFirstRecord, namesFirst);
    ASSERT_TRUE(MrgLoadFieldList(doc, &view));
}

// The field number counts from 0, so 1 is "Last Name" among the standard names and the second
// column of a linked list.
void InsertField(TestEditor& editor, int field, int capacity = 24) {
    ASSERT_TRUE(MrgInsertFieldCode(editor.view, field, capacity, EmptyMergeField::DropsBlanks));
    editor.Settle();
}

// Lays the whole document out again before reading the flow, so the text reflects the list, flags
// and record number set since the last layout.
std::string Shown(TestEditor& editor) {
    LayReformatDocument(editor.doc, editor.view);
    return TestDocument::ShownText(editor.Flow());
}

/// Adds the first merge field to the end of a design's first item.
void AppendField(TestDesign& test, int design, const char* text, const char* item = "Name") {
    test.MakeCurrent(0, design);
    test.Type(0, design, item, text);
    TextFlow& flow = *As<TextFrame>(test.Item(0, design, item))->flow;
    TfrActivateFlow(flow, test.view);
    // The caret goes behind what was just typed, so the field follows the text: "1" gives "1" and
    // then the field.
    WpvPutCaret(test.view, *flow.first, flow.first->length);
    ASSERT_TRUE(DdlInsertMergeField(test.doc, test.view, 0));
    LayFinishQueuedFlows(test.doc, test.view);
}

// SomeRecords is chosen before the two bounds are typed. The bounds are passed as text, just as a
// user enters them, so a test can also give a range that the dialog must refuse.
void ChooseRange(const DialogUser& dialog, const char* from, const char* to) {
    dialog.Click(print_dialog::id::SomeRecords);
    dialog.Type(print_dialog::id::FromRecord, from);
    dialog.Type(print_dialog::id::ToRecord, to);
}

}  // namespace

TEST(MergeLink, FieldsShowNamesOrTheValuesOfARecord) {
    TestEditor editor;
    // The capacity of 4 is far shorter than the 18 letters of "A rather long name", which the same
    // field has to show in full once the list is linked.
    InsertField(editor, 1, 4);
    editor.Type(" x");
    EXPECT_EQ(Shown(editor), "{Last Name} x");

    const std::string list = "Name,A rather long name\nAda,Oslo\nBo,\n";
    Link(editor.doc, editor.view, list);
    editor.Type("y");
    EXPECT_EQ(Shown(editor), "{A rather long name} xy") << "the code grows, and the caret stays behind it";
    // The same file now has no line of names, so the field is called by its number. Index 1 reads
    // "FIELD 2", as these made-up names count from 1.
    Link(editor.doc, editor.view, list, false);
    EXPECT_EQ(Shown(editor), "{FIELD 2} xy");

    editor.doc.flags.Set(DocFlag::ShowMergeData);
    editor.doc.mergeRecordSaved = 1;
    Link(editor.doc, editor.view, list);
    EXPECT_EQ(Shown(editor), "Oslo xy");
    // A number past the end is brought back to the last line, here 3, and stored in the document
    // again. That line is "Bo,", so the field is empty, and DropsBlanks takes the space before the
    // x with it: "xy", not " xy".
    editor.doc.mergeRecordSaved = 9;
    Link(editor.doc, editor.view, list);
    EXPECT_EQ(std::tuple(Shown(editor), editor.doc.mergeRecordSaved), std::tuple("xy", 3));

    DeleteFileA("list.csv");
    EXPECT_FALSE(MrgLoadFieldList(editor.doc, &editor.view));
    // ShowMergeData is still set, so the standard name stands without braces once the list cannot
    // be read.
    EXPECT_EQ(Shown(editor), "Last Name xy");
}

namespace {

// One row of the table in the next test: how to link a document, and the names that the dialog
// must then list, in order.
struct SourceNames {
    MergeKind kind;
    const char* file;   ///< Null for a document without a merge source.
    std::string bytes;  ///< What another program wrote, or empty for one of the program's own databases.
    bool namesFirst;
    std::vector<std::string> names;
};

/// What the merge-field list offers for a document linked to the source.
std::vector<std::string> ListedNames(const SourceNames& source) {
    // A new editor for each source keeps the link of one case from reaching the next. The dialog
    // is found by its title after the command has opened it, and is cancelled once its entries are
    // read, so no field is inserted.
    TestEditor editor;
    if (source.file) {
        if (!source.bytes.empty())
            WriteWholeFile(source.file, source.bytes);
        // The link gets a full path. A path that is full already passes through
        // std::filesystem::absolute unchanged.
        CopyText(editor.doc.mergePath, std::filesystem::absolute(source.file).string());
        editor.doc.mergeKind = static_cast<int>(source.kind);
        editor.doc.flags.Assign(DocFlag::MergeFirstRecord, source.namesFirst);
        MrgLoadFieldList(editor.doc, &editor.view);
    }
    editor.Command(cmd::InsertMergeField);
    const DialogUser list(FindWindowA(nullptr, "Merge Fields"));
    std::vector<std::string> names = list.Entries(merge_fields_dialog::id::Names);
    list.Cancel();
    editor.Settle();
    return names;
}

}  // namespace

// The merge-field list offers the names of whatever kind of source the document is linked to, each read in its own
// way and character set: the first line of a text file or numbers for its fields, the fields of a table, the titles of
// a database, and without a source the standard names.
TEST(MergeLink, TheFieldListOffersTheNamesOfEveryKindOfSource) {
    using enum MergeKind;
    StartDatabasesForTests();
    // The string must outlive the table of cases, which keeps only its c_str() pointer.
    const std::string database = MakeDatabase(kItemList, "stock", {"Plums\tP1"});
    const std::string table =
        ForeignTable(3, {{"NAME", TableFieldType::Text, 4, 0}, {"TOWN", TableFieldType::Text, 4, 0}}, {" Ada Oslo"});
    // A table in the DOS character set keeps its names, which are plain letters whatever the set.
    const SourceNames cases[] = {
        {None,
         nullptr,
         "",
         false,
         {"First Name", "Last Name", "Company", "Address 1", "Address 2", "City", "State", "Postcode", "Country",
          "Phone"}},
        {Text, "list.csv", "Name,Town\nAda,Oslo\n", true, {"Name", "Town"}},
        {Text, "list.csv", "Name,Town\nAda,Oslo\n", false, {"FIELD 1", "FIELD 2"}},
        {TabText, "list.txt", "Name\tTown, Country\nAda\tOslo\n", true, {"Name", "Town, Country"}},
        {OemText, "list.csv", "Caf\x82,Town\nAda,Oslo\n", true, {"Caf\xE9", "Town"}},
        {OemTabText, "list.txt", "Caf\x82\tTown\nAda\tOslo\n", true, {"Caf\xE9", "Town"}},
        {Table, "list.dbf", table, false, {"NAME", "TOWN"}},
        {OemTable, "list.dbf", table, false, {"NAME", "TOWN"}},
        {Database, database.c_str(), "", false, {"Item", "Code", "Quantity", "Price", "In Stock"}},
    };
    for (const SourceNames& source : cases) {
        // The trace names the kind and the flag, as several rows share a kind or a file and a bare
        // mismatch of names would not tell which row failed.
        SCOPED_TRACE(std::to_string(static_cast<int>(source.kind)) + " " + (source.namesFirst ? "names first" : ""));
        EXPECT_EQ(ListedNames(source), source.names);
    }
}

// A field keeps the text that it showed; one that comes back under another list must show that list's.
TEST(MergeLink, APastedOrRestoredFieldShowsTheListOfItsDocument) {
    TestEditor editor;
    Link(editor.doc, editor.view, "Name,City\nAda,Oslo\n");
    InsertField(editor, 0);
    EXPECT_EQ(Shown(editor), "{Name}");
    const struct {
        const char* list;
        int command;
        const char* shown;
    } cases[] = {{"Given,Town\n", cmd::Paste, "{Given}"}, {"Who,Where\n", cmd::Undo, "{Who}"}};
    // The new list is linked between the cut and the command that brings the field back, so the
    // field is outside the text while the names change. In the first round it leaves as {Name} and
    // is pasted as {Given}; in the second it leaves as {Given} and Undo must show {Who}, not the
    // text it was cut with.
    for (const auto& [list, command, shown] : cases) {
        editor.Command(cmd::SelectAll);
        editor.Command(cmd::Cut);
        Link(editor.doc, editor.view, list);
        SendMessageA(AppTopWindow(), WM_COMMAND, command, 0);
        editor.Settle();
        EXPECT_EQ(Shown(editor), shown);
    }
}

TEST(MergeLink, AReopenedDesignListsItsOwnListsFieldsOrSaysTheListIsGone) {
    TestEditor frame;
    {
        // The inner block destroys this design before the file is opened again, so what the list
        // shows later comes from the saved link and not from a document still open.
        TestDesign test(kAddressTemplate);
        Link(test.doc, test.view, "Given,Family\nAda,Lovelace\n");
        ASSERT_TRUE(test.Save("linked.lbn"));
    }
    // Opens the saved design anew on each call, so the second call meets the missing list.csv just
    // as a user would who opens the design after the list is gone.
    const auto listed = [] {
        TestDesign test;
        EXPECT_TRUE(test.Open("linked.lbn"));
        EXPECT_TRUE(DdlOpenMergeFieldList(test.doc, test.view));
        const DialogUser list(FindWindowA(nullptr, "Merge Fields"));
        std::vector<std::string> names = list.Entries(merge_fields_dialog::id::Names);
        list.Cancel();
        return names;
    };
    EXPECT_EQ(listed(), (std::vector<std::string>{"Given", "Family"}));

    DeleteFileA("list.csv");
    // The answer is queued before the call that brings up the message, and the script stays alive
    // until the call has returned.
    DialogScript script;
    script.ThenMessage("Invalid or missing merge file, use Set Merge File.");
    EXPECT_EQ(listed().front(), "First Name") << "the default names";
}

// Line n holds the number n as its first cell, so the shown text tells which record was read. The
// length passes both 16-bit limits.
TEST(MergeLink, EveryRecordOfALongListShowsItsOwnText) {
    std::string list;
    for (int record = 1; record <= 65540; ++record)
        list += std::to_string(record) + ",\n";
    TestEditor editor;
    InsertField(editor, 0);
    Link(editor.doc, editor.view, list);
    // Declared before the ScopedValue that lends the source to the document, and therefore
    // destroyed after it.
    const ScopedMergeSource source(MrgOpenForDocument(editor.doc));
    const ScopedValue printing(editor.doc.mergeSource, source.Get());

    // Loading the names again while a source is lent to the document must not replace that source;
    // the next line checks that the pointer is the same.
    MrgLoadFieldList(editor.doc, &editor.view);
    ASSERT_EQ(editor.doc.mergeSource, source.Get());
    // The numbers stand on both sides of 32767, and 65538 is 65536 + 2, so a record number cut to
    // 16 bits would show "2" instead. The last 2 goes back to the start after the far end. Record
    // 1 is left out, as Link takes the first line for names.
    for (int record : {2, 32767, 32768, 32769, 65538, 2}) {
        // A range of a single record followed by a rewind places the source on that record;
        // mergeRecord then tells the document the same number.
        ASSERT_TRUE(MrgSetRange(*source, record, record) && MrgRewind(*source, MergePass::Range));
        editor.doc.mergeRecord = record;
        EXPECT_EQ(Shown(editor), std::to_string(record));
    }
}

TEST(MergeLink, AHugeValueIsCutToWhatAParagraphHolds) {
    TestEditor editor;
    InsertField(editor, 1);
    editor.Type("end");
    editor.doc.flags.Set(DocFlag::ShowMergeData);
    Link(editor.doc, editor.view, "a," + std::string(70000, 'x'));
    std::string shown = Shown(editor);
    // Line ends in the shown text are no part of the value, so they go before the length is
    // measured.
    std::erase(shown, '\n');
    EXPECT_GT(shown.size(), 65000u);
    // The value is 70000 letters long and gets cut, but the text typed behind the field must
    // survive: the last x is followed directly by "end".
    EXPECT_TRUE(shown.ends_with("xend"));
}

TEST(MergeSample, CopiesAndRanges) {
    TestEditor frame;
    TestDesign test(kAddressTemplate);
    Link(test.doc, test.view, "Name,Other\nA,\nB,\nC,\n");
    AppendField(test, 0, "1");
    ASSERT_TRUE(DsnDuplicateDesign(test.Design(), test.view, 1, DuplicatePlace::AtEnd));
    AppendField(test, 1, "2");

    DialogScript script;
    // The step holds a reference to the chooser. That is sound because the dialog runs inside
    // DprPrintDesigns, before this lambda returns.
    const auto print = [&](const DialogScript::Step& choose) {
        script.Then([&](const DialogUser& dialog) {
            dialog.Click(print_dialog::id::Designs);
            choose(dialog);
            dialog.Ok();
        });
        EXPECT_TRUE(DprPrintDesigns(test.Design(), test.view));
    };
    print([](const DialogUser& dialog) { dialog.Type(print_dialog::id::Quantity, "2"); });
    print([](const DialogUser& dialog) { ChooseRange(dialog, "2", "3"); });
    // Types a range and then goes back to all records, so the job meets a range that was entered
    // and given up.
    print([](const DialogUser& dialog) {
        ChooseRange(dialog, "2", "3");
        dialog.Click(print_dialog::id::AllRecords);
    });
    print([](const DialogUser& dialog) { ChooseRange(dialog, "1", "2"); });

    // A refused range leaves the dialog open behind the message, so the step has to cancel it, and
    // the print call then returns false.
    const auto refuse = [&](const DialogScript::Step& choose) {
        script.Then([&](const DialogUser& dialog) {
            choose(dialog);
            dialog.Ok();
            dialog.Cancel();
        });
        script.ThenMessage("Invalid range of records entered.");
        EXPECT_FALSE(DprPrintDesigns(test.Design(), test.view));
    };
    // The file has four lines, but the first holds the names. The range may therefore reach 3 at
    // most, and 1 to 4 is refused.
    refuse([](const DialogUser& dialog) { ChooseRange(dialog, "1", "4"); });
    // A list with nothing but its names has no record to print, so even the untouched dialog is
    // refused.
    Link(test.doc, test.view, "Name,Other\n");
    refuse([](const DialogUser&) {});
}

TEST(MergeSample, Counter) {
    TestEditor frame;
    TestDesign test(kAddressTemplate);
    Link(test.doc, test.view, "Name,Other\nA,\nB,\nC,\n");
    AppendField(test, 0, "#");
    // The counter is inserted right after the merge field, so each label carries a value from the
    // list and a number of its own.
    ASSERT_TRUE(FldInsertCounter(test.view, 1, 1, 99, 1, {}));
    DialogScript script;
    script.Then([](const DialogUser& dialog) {
        // A click toggles the box, so it is made only when the box is off; the check is on
        // afterwards whatever state the dialog opened in.
        if (!dialog.IsChecked(print_dialog::id::CheckOverflow))
            dialog.Click(print_dialog::id::CheckOverflow);
        dialog.Ok();
    });
    EXPECT_TRUE(DprPrintDesigns(test.Design(), test.view));
}

TEST(MergeSample, ACellOfTwoLines) {
    TestEditor frame;
    TestDesign test(kAddressTemplate);
    // The quotes keep the line break inside the first cell, so the list has two records, "Ada"
    // over "Oslo" and then "Bo", not three.
    Link(test.doc, test.view, "Name,Other\r\n\"Ada\r\nOslo\",x\r\nBo,y\r\n");
    AppendField(test, 0, "", "Street");
    DialogScript script;
    script.Then([](const DialogUser& dialog) {
        // The opposite of the counter sample: the overflow check is switched off if the dialog
        // opens with it on.
        if (dialog.IsChecked(print_dialog::id::CheckOverflow))
            dialog.Click(print_dialog::id::CheckOverflow);
        dialog.Ok();
    });
    EXPECT_TRUE(DprPrintDesigns(test.Design(), test.view));
}
