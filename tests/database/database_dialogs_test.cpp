// Finding, sorting, renaming and the page for printing.
#include <gtest/gtest.h>

#include "controls/list_box.h"
#include "database/forms/form.h"
#include "database/merge/merge_source.h"
#include "database/preferences.h"
#include "database/records/sort_order.h"
#include "dialogs/manager/dialog.h"
#include "dialogs/manager/items.h"
#include "document/document.h"
#include "foundation/undo_slot.h"
#include "platform/base/text.h"
#include "res/database.h"
#include "support/dialog_script.h"
#include "support/screenshot.h"
#include "support/test_board.h"
#include "support/test_form.h"

namespace {

using Texts = std::vector<std::string>;

constexpr int kFirst = 0, kLast = 1;
// The form starts in the order of the last names, not in this one: Adams, Miller, Wills, Young.
// The searches and moves below count on that.
const Texts kFriends = {"Ann\tYoung", "Zoe\tAdams", "Mo\tMiller", "Bo\tWills"};

DialogScript::Step FindInLastName(const char* text) {
    return [=](const DialogUser& dialog) {
        dialog.Type(find_record_dialog::id::Text, text);
        EXPECT_FALSE(dialog.IsEnabled(IDOK));
        DgiSend(dialog.Window(), find_record_dialog::id::Fields, list_msg::SetState, TRUE, kLast);
        // The state was set by a message rather than by a click, so the dialog is told of the
        // change here; OK was disabled until a field was selected.
        dialog.Notify(find_record_dialog::id::Fields, list_code::SelectionChanged);
        dialog.Ok();
    };
}

TEST(FindRecord, GoesThroughTheHitsAndRound) {
    TestForm test(kAddressList, "friends", kFriends);
    // The comma keeps the temporary script alive while the command runs its dialogs, since a
    // temporary lasts to the end of the whole expression. The search heeds the case: "ILL" finds
    // nothing and the form stays on Adams.
    DialogScript().Then(FindInLastName("ILL")).ThenMessage("Record was not found!"), test.Command(cmd::FindRecord);
    EXPECT_EQ(test.Box(kLast), "Adams");
    DialogScript().Then(FindInLastName("ill")), test.Command(cmd::FindRecord);
    EXPECT_EQ(test.Box(kLast), "Miller");
    test.Command(cmd::FindNextRecord);
    EXPECT_EQ(test.Box(kLast), "Wills");
    // Wills is the last hit before the end. Answering No ends the search there; Yes, further down,
    // goes on from the first record and reaches Miller.
    DialogScript().ThenMessage("Continue from", IDNO).ThenMessage("not found"), test.Command(cmd::FindNextRecord);
    EXPECT_EQ(test.Box(kLast), "Wills");
    DialogScript().ThenMessage("Continue from", IDYES), test.Command(cmd::FindNextRecord);
    EXPECT_EQ(test.Box(kLast), "Miller");
    // A new search begins with the record shown, which is found when its own text matches.
    DialogScript().Then(FindInLastName("ill")), test.Command(cmd::FindRecord);
    EXPECT_EQ(test.Box(kLast), "Miller");
    DialogScript().Then(FindInLastName("Wil")), test.Command(cmd::FindRecord);
    EXPECT_EQ(test.Box(kLast), "Wills");
}

TEST(SortOrder, ExpressionsAreWrittenAndReadBack) {
    const TestForm test(kItemList, "items");
    EXPECT_EQ(DbSortExpression(test.database, {1, 0, 3}), "CODE+SUBSTR(ITEM,1,30)+STR(PRICE,10,2)");
    // At most three keys are read, so ITEM in the second case is dropped. Reading stops at the
    // first part that is not understood: "item" in small letters matches no field, and QTY behind
    // it is not taken either. A missing bracket yields no key at all.
    const std::pair<const char*, SortKeys> cases[] = {
        {"CODE+SUBSTR(ITEM,1,30)+STR(PRICE,10,2)", {1, 0, 3}},
        {"SUBSTR(STR(QTY,6,0),1,30)+DTOS(CODE)+INSTOCK+ITEM", {2, 1, 4}},
        {"CODE+item+QTY", {1, kNoSortKey, kNoSortKey}},
        {"DTOS(CODE", {kNoSortKey, kNoSortKey, kNoSortKey}},
    };
    for (const auto& [expression, keys] : cases)
        EXPECT_EQ(DbSortParse(test.database, expression), keys) << expression;
}

TEST(SortOrder, IsChosenInItsDialogAndUndone) {
    namespace id = sort_dialog::id;
    TestForm test(kAddressList, "friends", kFriends);
    DialogScript script;
    script.Then([](const DialogUser& dialog) {
        SaveScreenshot(dialog.Window(), "sort-records");
        EXPECT_EQ(dialog.Entries(id::SecondKey).size(), 10u);
        EXPECT_EQ(dialog.Current(id::SecondKey), 1);
        dialog.Choose(id::FirstKey, "(none)");
        EXPECT_FALSE(dialog.IsEnabled(IDOK) || dialog.IsEnabled(id::ThirdKey));
        dialog.Choose(id::SecondKey, "City");
        // With no first key, the choice of City does not hold and the second key stays at its
        // entry 0.
        EXPECT_EQ(dialog.Current(id::SecondKey), 0);
        dialog.Choose(id::FirstKey, "First Name");
        dialog.Click(id::Descending);
        dialog.Ok();
    });
    test.Command(cmd::SortRecords);
    EXPECT_EQ(test.Column(kFirst), (Texts{"Zoe", "Mo", "Bo", "Ann"}));
    // The moves lie between the sort and its undo, which must still take back the order. They lead
    // from Zoe over Mo to Bo Wills, who is third in either order and stays shown.
    test.Command(cmd::NextRecord);
    test.Command(cmd::NextRecord);
    test.Undo();
    EXPECT_EQ(test.Column(kLast), (Texts{"Adams", "Miller", "Wills", "Young"}));
    EXPECT_EQ(test.Box(kLast), "Wills");
}

// Choosing the order that the records have already sorts nothing, and stores what was typed as a move does, with its
// own undo.
TEST(SortOrder, TheSameOrderStoresWhatWasTypedWithItsUndo) {
    const struct {
        bool typedAnew;
        const char* undo;
    } cases[] = {{false, "&Undo Update Record"}, {true, "&Undo Add Record"}};
    for (const auto& [typedAnew, undo] : cases) {
        TestForm test(kAddressList, "friends", kFriends);
        DbPrefs.confirmDelete = false;
        const Texts before = test.Column(kFirst);
        if (typedAnew)
            test.Command(cmd::NewRecord);
        // This types over the first name of the record shown, Zoe, or fills the new record.
        test.Enter("Bea");
        DialogScript().Then([](const DialogUser& dialog) { dialog.Ok(); }), test.Command(cmd::SortRecords);
        EXPECT_FALSE(FrmModified(test.form)) << undo;
        EXPECT_EQ(test.Box(kFirst), "Bea") << undo;
        char text[100] = "";
        UndoMenuText(text);
        // Only the text before the backspace character is compared; without one, find gives npos
        // and substr takes the whole text.
        EXPECT_EQ(std::string(text).substr(0, std::string(text).find('\b')), undo);
        test.Undo();
        EXPECT_EQ(test.Column(kFirst), before) << undo;
    }
}

// A new record that was typed is stored first, and the form shows it in the new order; the undo takes back the order.
TEST(SortOrder, StoresANewRecordAndShowsItInTheNewOrder) {
    TestForm test(kAddressList, "friends", kFriends);
    test.Command(cmd::NewRecord);
    test.Enter("Bea\tBrown");
    DialogScript script;
    script.Then([](const DialogUser& dialog) {
        dialog.Choose(sort_dialog::id::FirstKey, "First Name");
        dialog.Ok();
    });
    test.Command(cmd::SortRecords);
    EXPECT_EQ(test.Status(), "Record 2 of 5");
    EXPECT_EQ(test.Column(kFirst), (Texts{"Ann", "Bea", "Bo", "Mo", "Zoe"}));
    test.Undo();
    // Five names remain: the undo took back the order alone, and Brown, stored before the sort, is
    // still there.
    EXPECT_EQ(test.Column(kLast), (Texts{"Adams", "Brown", "Miller", "Wills", "Young"}));
    EXPECT_EQ(test.Box(kFirst), "Bea");
}

TEST(RenameFields, TitlesChangeAtOnceInTheFormAndInLinkedDesigns) {
    namespace id = rename_fields_dialog::id;
    const std::string path = MakeDatabase(kAddressList, "friends");
    TestBoard board;
    CopyText(board.doc.mergePath, path);
    board.doc.mergeKind = static_cast<int>(MergeKind::Database);
    TestForm test(path);

    DialogScript script;
    script.Then([&](const DialogUser& dialog) {
        EXPECT_FALSE(dialog.IsEnabled(id::Change));
        dialog.Type(id::Title, "Last Name");
        dialog.Click(id::Change);
        EXPECT_EQ(test.Box(kFirst, BoxKind::Title), "Last Name");
        // The board's document names the same file as its merge source, so its copy of the titles
        // has to follow without the dialog being closed.
        EXPECT_STREQ(board.doc.mergeFields[kFirst], "Last Name");
        // Refused from the OK button, the dialog stays and the title is to be typed again.
        DgiSetFocus(dialog.Window(), IDOK);
        dialog.Press(VK_RETURN);
        EXPECT_EQ(DlgModalWindow(), dialog.Window());
        EXPECT_EQ(dialog.FocusId(), id::Title);
        // The new title is typed but not applied, so choosing another row asks first. Cancel
        // returns to the first row and keeps "Given" in the box; Yes, at the second try, stores it
        // and moves on.
        dialog.Type(id::Title, "Given");
        dialog.Choose(id::Titles, kLast);
        EXPECT_EQ(dialog.Current(id::Titles), kFirst);
        EXPECT_EQ(dialog.Text(id::Title), "Given");
        dialog.Choose(id::Titles, kLast);
        EXPECT_EQ(dialog.Text(id::Title), "Last Name");
        dialog.Ok();
    });
    // These boxes appear while the step above is still running, so they must be queued before the
    // command starts. Their order is that of the step: the refused OK, then the two choices of
    // another title.
    script.ThenMessage("A field name is duplicated!").ThenMessage("Save changes?", IDCANCEL);
    script.ThenMessage("Save changes?", IDYES);
    test.Command(cmd::RenameFields);
    EXPECT_EQ(test.Box(kFirst, BoxKind::Title), "Given");

    script.Then([](const DialogUser& dialog) {
        dialog.Type(id::Title, "Never");
        dialog.Click(id::Change);
        dialog.Cancel();
    });
    test.Command(cmd::RenameFields);
    EXPECT_EQ(test.Box(kFirst, BoxKind::Title), "Given");
    // The cancelled dialog took back "Never" and left no undo of its own, so this one reverses the
    // first dialog and restores "First Name".
    test.Undo();
    EXPECT_EQ(test.Box(kFirst, BoxKind::Title), "First Name");
}

TEST(RecordPageSetup, OffersWhatFitsAndChecksTheMargins) {
    namespace id = record_page_dialog::id;
    TestForm test(kAddressList, "friends");
    DialogScript script;
    script.Then([](const DialogUser& dialog) {
        SaveScreenshot(dialog.Window(), "record-page-setup");
        EXPECT_TRUE(dialog.IsChecked(id::Across) && dialog.IsEnabled(id::Order));
        dialog.Type(id::Left, "6");
        // A left margin of 6 leaves no room for several records across, which clears and disables
        // that choice and the order that depends on it. OK is then refused with the message queued
        // below, and the dialog stays open.
        EXPECT_FALSE(dialog.IsChecked(id::Across) || dialog.IsEnabled(id::Across) || dialog.IsEnabled(id::Order));
        dialog.Ok();
        dialog.Type(id::Left, "2");
        dialog.Click(id::Landscape);
        EXPECT_TRUE(dialog.IsEnabled(id::Across));
        dialog.Ok();
    });
    script.ThenMessage("The distance between margins must be between");
    test.Command(cmd::RecordPageSetup);
    const PageBlock& page = test.database.layouts.front().page;
    // Landscape makes Across available again but does not check it, so only SeveralDown remains
    // beside Landscape.
    EXPECT_EQ(page.options, (FlagSet{LayoutOption::Landscape, LayoutOption::SeveralDown}));
    // The 2 typed for the left margin is stored as 2400, so 1200 units make one; the printable
    // width comes to 9900.
    EXPECT_EQ(page.PrintableWidth(), 13200 - 2400 - 900);
}

}  // namespace
