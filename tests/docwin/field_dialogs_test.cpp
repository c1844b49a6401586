/*
 * Plays the user in the dialogs that insert and edit fields, and checks what arrives in the text
 * and what the dialogs list. Most tests queue their steps in a DialogScript and then give the
 * Field command, whose dialogs use up one step each; if a field is selected, the same command
 * edits it instead of inserting another. The merge field list stays open beside the editor, so its
 * test finds the window by title and works on it directly. Counter texts and the symbol font list
 * are checked without any dialog.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>

#include "controls/list_box.h"
#include "database/merge/merge_source.h"
#include "document/upcalls.h"
#include "docwin/field_dialog.h"
#include "docwin/fields/counter_format.h"
#include "docwin/fields/format_list.h"
#include "docwin/symbol_fonts.h"
#include "platform/base/text.h"
#include "res/docwin.h"
#include "res/shell.h"
#include "runtime/resources.h"
#include "support/dialog_script.h"
#include "support/entry_table.h"
#include "support/test_clock.h"
#include "support/test_editor.h"
#include "text/fields/fields.h"

namespace {

using namespace field_dialog;

// The value of the choice is used as the position in the list, so FieldChoice and the dialog's
// list must keep the same order.
void ChooseKind(const DialogUser& dialog, FieldChoice choice) {
    dialog.Choose(id::Kind, static_cast<int>(choice));
}

// Expects the caret right behind the field, where an insertion leaves it. Shift+Left then takes
// the whole field into the selection as if it were one character, and the next Field command edits
// it.
void SelectField(TestEditor& editor) {
    editor.Settle();
    editor.Press(key::Shift | VK_LEFT);
}

// Fields are read as the text they display, so a counter comes back as "0042" and not as a
// placeholder.
std::string Shown(const TestEditor& editor) {
    return TestDocument::ShownText(editor.Flow());
}

}  // namespace

TEST(FieldDialogs, CounterTextsReadBack) {
    StartDocumentsForTests();
    using enum CounterFlag;
    const std::pair<const char*, CounterFormat> cases[] = {
        {"3,1,1,10,(reset)(zero fill)", {3, 1, 1, 10, {Restart, ZeroFill}}},
        {"5,-2,-1,70000,(zero fill)", {5, -2, -1, 70000, ZeroFill}},
        {"1,2,3,4", {1, 2, 3, 4, {}}},
    };
    // Each case is written and read back, so the two functions must agree on the order of the
    // numbers and on the words for the flags.
    for (const auto& [text, format] : cases) {
        EXPECT_EQ(DdlFormatCounterText(format), text);
        EXPECT_EQ(DdlParseCounterFormat(text), format) << text;
    }
    // Reading is lenient: in "a1-2" the letter and the inner minus are skipped, which gives 12,
    // and the empty part counts as 0. The "(reset)" with a space before it sets no flag.
    EXPECT_EQ(DdlParseCounterFormat("a1-2, -3,,9, (reset)"), (CounterFormat{12, -3, 0, 9, {}}));
}

namespace {

/// The counter's boxes say what the list of counters writes for them, in the same words.
void ExpectTheListsWords(const DialogUser& dialog) {
    constexpr size_t kWordSize = 64;
    // Drops shortcut marks and brackets and lowers the case, so that "(zero fill)" can be found
    // inside the label of its box however that is capitalized. The unsigned char matters, as
    // tolower is undefined for negative values.
    const auto plain = [](std::string text) {
        std::erase_if(text, [](char c) { return c == '&' || c == '(' || c == ')'; });
        std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
        return text;
    };
    for (const auto& [box, word] : {std::pair{counter_dialog::id::Restart, str::CounterReset},
                                    std::pair{counter_dialog::id::ZeroFill, str::CounterZeroFill}}) {
        char listed[kWordSize] = "";
        AppLoadText(AppMainModule, word, listed);
        EXPECT_NE(plain(dialog.Text(box)).find(plain(listed)), std::string::npos) << dialog.Text(box);
    }
}

}  // namespace

TEST(FieldDialogs, InsertsAndEditsACustomCounter) {
    TestEditor editor;
    DialogScript script;
    script.Then([](const DialogUser& dialog) {
        EXPECT_EQ(dialog.Title(), "Insert Field");
        // The button stays off until a kind that takes a format of the user's is chosen, which the
        // next step does.
        EXPECT_FALSE(dialog.IsEnabled(id::Custom));
        ChooseKind(dialog, FieldChoice::Counter);
        dialog.Click(id::Custom);
        dialog.Ok();
    });
    script.Then([](const DialogUser& dialog) {
        // A step of 0 is refused: OK leaves the dialog open, so the lines after it can still type
        // into the same boxes.
        dialog.Type(counter_dialog::id::Step, "0");
        dialog.Ok();
        dialog.Type(counter_dialog::id::Step, "5");
        dialog.Type(counter_dialog::id::Current, "42");
        dialog.Click(counter_dialog::id::ZeroFill);
        ExpectTheListsWords(dialog);
        dialog.Screenshot("custom-counter");
        dialog.Ok();
    });
    editor.Command(cmd::Field);
    // Zero fill pads to the width of the highest value. That is still 9999, four digits, so 42
    // becomes 0042.
    EXPECT_EQ(Shown(editor), "0042");

    SelectField(editor);
    script.Then([](const DialogUser& dialog) {
        EXPECT_EQ(dialog.Title(), "Edit Field");
        // The custom format is listed in the counter's text form and is the current entry when the
        // dialog opens again.
        EXPECT_EQ(dialog.Entries(id::Format).at(dialog.Current(id::Format)), "42,1,5,9999,(zero fill)");
        // The first entry is "1,1,1,9999", without zero fill, so the field then shows a bare 1.
        dialog.Choose(id::Format, 0);
        dialog.Ok();
    });
    editor.Command(cmd::Field);
    EXPECT_EQ(Shown(editor), "1");
    // The whole edit is a single undo step, which brings back both the number and its zero fill.
    editor.Undo();
    EXPECT_EQ(Shown(editor), "0042");
}

TEST(FieldDialogs, KeepsADatePictureOfAnyLengthAndTakesANewOne) {
    TestEditor editor;
    // The quoted word is all that the field shows; the 500 letters in brackets only make the
    // picture long, far beyond what a short fixed buffer would hold.
    const std::string picture = "'long'[" + std::string(500, 'x') + "]";
    FldInsertDateTime(editor.view, picture, DateKind::AutoDate);
    SelectField(editor);
    DialogScript script;
    script.Then([](const DialogUser& dialog) {
        const std::vector<std::string> entries = dialog.Entries(id::Format);
        EXPECT_EQ(dialog.Current(id::Kind), static_cast<int>(FieldChoice::AutoDate));
        // A picture that is not one of the standard ones is added at the end of the list and
        // selected there.
        EXPECT_EQ(dialog.Current(id::Format), std::ssize(entries) - 1);
        EXPECT_EQ(entries.back(), "long");
        EXPECT_TRUE(entries[0].ends_with(" (Short)")) << entries[0];
        dialog.Screenshot("edit-field");
        dialog.Ok();
    });
    editor.Command(cmd::Field);
    // The picture lies in the paragraph's own text, from this offset up to a zero byte. Comparing
    // all of it shows that OK without a change has cut nothing off.
    EXPECT_EQ(editor.Para(0).text + date_field::Picture, picture);

    SelectField(editor);
    script.Then([](const DialogUser& dialog) {
        dialog.Click(id::Custom);
        dialog.Ok();
    });
    script.Then([](const DialogUser& dialog) {
        // Quoted text is taken literally, so the sample and the field read "today" whatever the
        // date is.
        dialog.Type(date_format_dialog::id::Picture, "'today'");
        EXPECT_EQ(dialog.Text(date_format_dialog::id::Sample), "today");
        dialog.Screenshot("custom-date");
        dialog.Ok();
    });
    editor.Command(cmd::Field);
    EXPECT_EQ(Shown(editor), "today");
}

TEST(FieldDialogs, EachKindOpensAgainAsItWasInserted) {
    using enum FieldChoice;
    TestEditor editor;
    DialogScript script;
    const std::pair<FieldChoice, int> cases[] = {{ListNumber, 1}, {Date, 2},     {Time, 1},    {FileName, 1},
                                                 {Merge, 4},      {AutoTime, 3}, {UserInfo, 3}};
    // Each turn inserts a field, then opens the dialog again on it and cancels. The field stays
    // selected, so the next insertion replaces it, and at the end only the last one is left to
    // show its text.
    for (const auto& [choice, entry] : cases) {
        script.Then([&](const DialogUser& dialog) {
            ChooseKind(dialog, choice);
            dialog.Choose(id::Format, entry);
            dialog.Ok();
        });
        editor.Command(cmd::Field);
        SelectField(editor);
        script.Then([&](const DialogUser& dialog) {
            EXPECT_EQ(dialog.Current(id::Kind), static_cast<int>(choice));
            EXPECT_EQ(dialog.Current(id::Format), entry);
            dialog.Cancel();
        });
        editor.Command(cmd::Field);
    }
    EXPECT_EQ(Shown(editor), "Street address") << "the entry behind the hidden one";
}

TEST(FieldDialogs, TheMergeFieldListInsertsAndFollowsTheView) {
    using namespace merge_fields_dialog;
    TestEditor editor;
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // field list is loaded from it.
    std::ofstream("list.csv") << "Name,City\nAda,Oslo\n";
    CopyText(editor.doc.mergePath, std::filesystem::absolute("list.csv").string());
    editor.doc.mergeKind = static_cast<int>(MergeKind::Text);
    editor.doc.flags.Set(DocFlag::MergeFirstRecord);
    MrgLoadFieldList(editor.doc, &editor.view);

    editor.Command(cmd::InsertMergeField);
    const DialogUser list(FindWindowA(nullptr, "Merge Fields"));
    EXPECT_EQ(list.Entries(merge_fields_dialog::id::Names), (std::vector<std::string>{"Name", "City"}));
    EXPECT_TRUE(DdlOpenMergeFieldList(editor.doc, editor.view)) << "asking again brings the one list forward";
    EXPECT_EQ(GetFocus(), FindWindowA(nullptr, "Merge Fields"));
    // OK inserts the selected name, here the first, and leaves the list open for more. The double
    // click below does the same for the second name.
    list.Ok();
    editor.Settle();
    list.Choose(merge_fields_dialog::id::Names, 1);
    list.Notify(merge_fields_dialog::id::Names, list_code::DoubleClicked);
    editor.Settle();
    EXPECT_EQ(Shown(editor), "{Name}{City}");
    EXPECT_EQ(editor.MenuItem(cmd::Undo), "&Undo Insert Field\tCtrl+Z");
    list.Screenshot("merge-fields");
    // Each insertion is an undo step of its own, so only the last field goes.
    editor.Undo();
    EXPECT_EQ(Shown(editor), "{Name}");

    // Without a document and a view the list stays open but becomes empty, and its OK button is
    // disabled.
    DdlMergeFieldListSync(nullptr, nullptr, false);
    EXPECT_TRUE(list.Entries(merge_fields_dialog::id::Names).empty());
    EXPECT_FALSE(list.IsEnabled(IDOK));

    // The place must outlast the window: it is moved to 31, 47 and closed, and the next one has to
    // open there. That is a new window, so it is looked up by title again.
    SetWindowPos(list.Window(), nullptr, 31, 47, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    list.Cancel();
    editor.Settle();
    editor.Command(cmd::InsertMergeField);
    RECT place{};
    GetWindowRect(FindWindowA(nullptr, "Merge Fields"), &place);
    EXPECT_EQ(TopLeft(place), (POINT{31, 47}));
}

TEST(FieldDialogs, ListsTheSymbolFontsOnceAndInOrder) {
    StartDocumentsForTests();
    MemArray<SymbolFontEntry> fonts;
    DdlBuildSymbolFontList(fonts);
    ASSERT_GT(fonts.size(), 3u);
    EXPECT_STREQ(fonts[1].name, "Normal Fonts - Special Characters");
    // The fixed entries at the front keep their own order, so comparing starts with the last of
    // them and the first font behind it. Asking for strictly less rules out duplicates as well as
    // disorder, and capitals make no difference.
    for (size_t font = kFixedSymbolFontCount + 1; font < fonts.size(); ++font)
        EXPECT_LT(lstrcmpiA(fonts[font - 1].name, fonts[font].name), 0);
}

namespace {

// What the dialog must offer for one kind; the table below finds it by the kind's name in the
// list.
struct KindFormats {
    std::vector<std::string> formats;
    bool custom;  ///< Whether the custom button is offered.
};

}  // namespace

// Each kind of field offers its own formats, in the words of the list that it reads, and the custom button where the
// kind can take a format of the user's. Every kind of the dialog's own list is tried, so that one added later must be
// named here. The samples show the test's clock; without a merge source the merge fields are the standard ones.
TEST(FieldDialogs, OffersEachKindOfFieldItsOwnFormats) {
    using Formats = std::vector<std::string>;
    // The test's clock, 29 December 2026 at 11:47:05 universal time, in the machine's own time zone.
    const __time64_t clock = kTestClock;
    // Copied at once, because the C library returns a pointer to a buffer that a later call
    // overwrites.
    const std::tm local = *_localtime64(&clock);
    const auto format = [&](const char* pattern, auto... values) {
        char text[64];
        std::snprintf(text, sizeof text, pattern, values...);
        return std::string(text);
    };
    // Day, hour and minute come from local time because the time zone moves them, some zones by
    // half an hour. Month, year and seconds can be written out: from 12 hours behind to 14 ahead,
    // the clock stays between 28 December 23:47 and 30 December 01:47.
    const int day = local.tm_mday;
    // Turns 0 to 23 into 12, 1 to 11, 12, 1 to 11: hour 0 gives 11 % 12 + 1 = 12, and hour 13
    // gives 24 % 12 + 1 = 1.
    const int hour12 = (local.tm_hour + 11) % 12 + 1;
    const char* amPm = local.tm_hour < 12 ? "AM" : "PM";
    const Formats dates = {format("12/%d/2026 (Short)", day),
                           format("December %d, 2026 (Long)", day),
                           format("December %d, 2026", day),
                           format("Dec %d, 2026", day),
                           format("%d December 2026", day),
                           format("12/%02d/26", day),
                           format("%02d.12.2026", day),
                           format("2026-12-%02d", day),
                           "December 2026"};
    const int minute = local.tm_min;
    const Formats times = {format("%d:%02d %s", hour12, minute, amPm), format("%d:%02d:05 %s", hour12, minute, amPm),
                           format("%02d:%02d", local.tm_hour, minute), format("%02d:%02d:05", local.tm_hour, minute),
                           format("12/%d/2026 %d:%02d %s", day, hour12, minute, amPm)};
    const std::map<std::string, KindFormats> expected = {
        {"List number", {{"All levels (1.2.3.)", "Last level only (I, A, 1.)"}, false}},
        {"Date", {dates, true}},
        {"Time", {times, true}},
        {"File name", {{"Name only", "Full path"}, false}},
        {"User information",
         {{"Your name", "Your company", "Your title", "Street address", "Second address line", "Town", "State",
           "Postal code", "Country", "Phone number", "Fax number", "E-mail address", "Web site"},
          false}},
        {"Merge field",
         {{"First Name", "Last Name", "Company", "Address 1", "Address 2", "City", "State", "Postcode", "Country",
           "Phone"},
          true}},
        {"Date of printing", {dates, true}},
        {"Time of printing", {times, true}},
        {"Counter",
         {{"1,1,1,9999", "1,1,1,9999,(reset)", "1,1,1,9999,(zero fill)", "1,1,1,999,(reset)(zero fill)",
           "1,1,1,100,(reset)", "100,1,-1,100,(reset)"},
          true}},
    };
    TestEditor editor;
    DialogScript script;
    script.Then([&](const DialogUser& dialog) {
        ChooseEachEntry(dialog, id::Kind, expected, [&](const KindFormats& kind) {
            EXPECT_EQ(dialog.Entries(id::Format), kind.formats);
            EXPECT_EQ(dialog.IsEnabled(id::Custom), kind.custom);
        });
        // Cancelling ends the one dialog in which all the kinds were tried, without inserting a
        // field.
        dialog.Cancel();
    });
    editor.Command(cmd::Field);
}
