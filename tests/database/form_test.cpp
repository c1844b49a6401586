// Editing, moving, deleting, copying and undoing in a form.
#include "database/forms/form.h"

#include <gtest/gtest.h>

#include "controls/list_box.h"
#include "database/files/open_databases.h"
#include "database/merge/merge_source.h"
#include "database/module.h"
#include "database/preferences.h"
#include "designs/files/file_io.h"
#include "dialogs/manager/items.h"
#include "dialogs/upcalls.h"
#include "document/document.h"
#include "docwin/module.h"
#include "foundation/file_system.h"
#include "foundation/path.h"
#include "foundation/undo_slot.h"
#include "foundation/util.h"
#include "platform/base/text.h"
#include "res/database.h"
#include "res/docwin.h"
#include "res/shell.h"
#include "runtime/window_creation.h"
#include "shell/frame.h"
#include "support/dialog_script.h"
#include "support/message_boxes.h"
#include "support/refusal_sweep.h"
#include "support/refused_windows.h"
#include "support/screenshot.h"
#include "support/test_board.h"
#include "support/test_form.h"

namespace {

using Texts = std::vector<std::string>;

// Field numbers of the address list, counted from 0. A Tab in typed text goes on to the next box,
// so "Yo\tYoung" fills fields 0 and 1. Phone is the last box in the Tab order, which the tests use
// to wrap round from the first.
constexpr int kFirst = 0, kLast = 1, kCompany = 2, kPhone = 9;
// Fields of the item list. Three Tabs lead from the item to its price, and one more to the
// in-stock box.
constexpr int kItem = 0, kPrice = 3, kInStock = 4;

// Entered out of order on purpose. The form sorts by last name, so they are shown as Al Adams, Mo
// Miller, Yo Young, and Mo is record 2.
const Texts kFriends = {"Yo\tYoung", "Al\tAdams", "Mo\tMiller"};

// A point a little inside the box that shows the field's data, in the units of the form's boxes. A
// field without such a box gives the point 0, 0.
POINT InBox(const TestForm& test, int field) {
    for (const BoxLink& link : test.form.links) {
        // A field can have a title box as well, so the number of the field alone does not pick the
        // box that is edited.
        if (link.kind == BoxKind::Data && link.field == field)
            return {link.left + 600, link.top + 100};
    }
    return {};
}

// The Undo item's text without its key, which a backspace character separates from it. With no
// such character the search finds nothing and the whole text is kept.
std::string UndoText() {
    char text[100] = "";
    UndoMenuText(text);
    return std::string(TextIn(text).substr(0, TextIn(text).find('\b')));
}

TEST(Form, RecordsAreEnteredAndShownInTheirOrder) {
    TestForm test(kAddressList, "friends");
    const DialogScript none;
    EXPECT_EQ(test.Status(), "Record (new) of 0");
    EXPECT_EQ(test.Box(kFirst), "");
    EXPECT_EQ(test.Box(kLast, BoxKind::Title), "Last Name");
    // Each New Record stores the record typed before it, so only the last of the three still has
    // to be saved.
    for (const std::string& record : kFriends) {
        test.Command(cmd::NewRecord);
        test.Enter(record + "\n");
    }
    test.Command(cmd::SaveRecordTool);
    // Mo Miller was typed last but sorts between Adams and Young, so the saved record becomes
    // number 2, not 3.
    EXPECT_EQ(test.Status(), "Record 2 of 3");
    test.Command(cmd::FirstRecord);
    EXPECT_EQ(test.Box(kLast) + test.Status(), "AdamsRecord 1 of 3");
    // A greyed item's text comes back in parentheses. There is nothing before record 1, but there
    // is a next one.
    EXPECT_EQ(test.MenuItem(cmd::PreviousRecord), "(Item)");
    EXPECT_EQ(test.MenuItem(cmd::NextRecord), "Item");

    // Tab goes round the boxes, selecting each, and a move stores the edit.
    test.Press(key::Shift | VK_TAB);
    // Shift+Tab went from the first box round to the last, the phone. The Tab after 555 wraps to
    // the first name, where Bea replaces the selected Al.
    test.Enter("555\tBea");
    test.Press(key::Ctrl | VK_TAB);
    // Ctrl+Tab has moved on from Adams to the next record, Miller.
    EXPECT_EQ(test.Box(kLast), "Miller");
    EXPECT_EQ(test.Column(kFirst), (Texts{"Bea", "Mo", "Yo"}));
    EXPECT_EQ(test.Column(kPhone), (Texts{"555", "", ""}));

    test.Command(cmd::NewRecord);
    test.Enter("Nobody");
    test.Command(cmd::CancelEditing);
    // The cancelled record never reached the table, so there is nothing to undo, and the last
    // record is still number 3 of 3.
    EXPECT_EQ(UndoGetSlot(), nullptr);
    EXPECT_EQ(test.Box(kFirst), "");
    test.Command(cmd::LastRecord);
    EXPECT_EQ(test.Status(), "Record 3 of 3");
}

TEST(Form, AnInvalidTextStopsEverythingAndChangesNothing) {
    TestForm test(kItemList, "items", {"Jam\tJ1\t3\t2.50\tF"});
    // The three Tabs pass the untouched fields and stop in the price, which takes only a number.
    test.Enter("Plum jam\t\t\t12-3");
    // Each of these has to store the edit before it does its own work, so the refused price stops
    // it at the start.
    for (const int command : {cmd::SaveRecord, cmd::NewRecord, cmd::CopyRecord, cmd::CutRecord}) {
        // The comma keeps both in one statement: the unnamed script lives until the end of it, and
        // so is still there when the command shows its message.
        DialogScript().ThenMessage("Not a Valid Number!"), test.Command(command);
        // The marks enclose the selection. The whole wrong text is selected after the message, so
        // the next typing replaces it.
        EXPECT_EQ(test.Marked(), "|12-3^") << command;
    }
    DialogScript().ThenMessage("Not a Valid Number!"), test.Press(VK_TAB);
    // Leaving the box with the mouse checks the text just as Tab does, and so does closing the
    // window.
    DialogScript().ThenMessage("Not a Valid Number!"), test.Click(InBox(test, kItem));
    DialogScript().ThenMessage("Not a Valid Number!"), test.Close();
    // Plum jam stands in its box by now, but nothing of the record may be stored while one field
    // is invalid.
    EXPECT_EQ(test.Column(kItem), Texts{"Jam"});

    // 19.99 takes the place of the selected 12-3. The yes after the Tab is accepted for the
    // in-stock field and shown as TRUE.
    test.Enter("19.99\tyes");
    test.Command(cmd::SaveRecord);
    EXPECT_EQ(test.Box(kItem) + test.Box(kPrice) + test.Box(kInStock), "Plum jam19.99TRUE");
}

TEST(Form, ARecordThatCannotBeWrittenStaysInTheForm) {
    const std::string path = MakeDatabase(kAddressList, "locked", kFriends);
    // Holds a file open so that others may still open it to read but not to write, for as long as
    // the returned handle lives.
    const auto keepFromWriters = [](const char* name) {
        return ScopedKernelObject(CreateFileA(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    };
    // Opened before the form and destroyed after it, so that both files stay locked through every
    // command and through the closing.
    const ScopedKernelObject table = keepFromWriters("locked.DBF"), document = keepFromWriters("locked.qvd");
    TestForm test(path);
    test.Enter("Bea");
    // The system says why the table may not be written.
    DialogScript().ThenMessage("The file is in use by another program"), test.Command(cmd::NextRecord);
    EXPECT_EQ(test.Box(kFirst), "Bea");
    // The refused move must neither lose the typed text nor count it as stored. Cancelling then
    // reads Al back from the table.
    EXPECT_TRUE(FrmModified(test.form));
    test.Command(cmd::CancelEditing);
    EXPECT_EQ(test.Box(kFirst), "Al");
    test.Command(cmd::NewRecord);
    test.Enter("Cy");
    // Copying a record that has been typed but not stored stores it first, and so meets the lock
    // although copying itself changes nothing.
    DialogScript().ThenMessage("in use by another program"), test.Command(cmd::CopyRecord);
    test.Command(cmd::CancelEditing);
    test.Command(cmd::NextRecord);
    EXPECT_EQ(test.Box(kFirst), "Mo");
    // The question comes before the attempt to write, so even a confirmed delete has to leave all
    // three records in place.
    DialogScript().ThenMessage("delete", IDYES).ThenMessage("in use by another program"),
        test.Command(cmd::DeleteRecord);
    EXPECT_EQ(test.Column(kFirst), (Texts{"Al", "Mo", "Yo"}));

    DialogScript script;
    script.ThenMessage("Are you sure you want to close\n'locked.qvd'?", IDYES).ThenMessage("in use by another program");
    // The window closes although the document is locked, after telling so once. A write that fails
    // midway, as in the next test, keeps it open instead.
    EXPECT_TRUE(test.Close());
}

TEST(Form, AFailedCloseLeavesTheDocumentAsItWas) {
    const std::string path = MakeDatabase(kAddressList, "full", kFriends);
    // The document's bytes before the close, to be compared with what the failed write leaves on
    // the disk.
    const auto before = DsnLoadFile(path.c_str());
    ASSERT_TRUE(before);
    TestForm test(path);
    {
        // The file system grants the temporary name and the opening, and refuses the first write.
        FileSimulateFailures(1, 2);
        DialogScript script;
        script.ThenMessage("Are you sure you want to close", IDYES).ThenMessage("Write error");
        EXPECT_FALSE(test.Close());
        // Ends the simulated failures, so that reading the file back and the second close below
        // work normally.
        FileSimulateFailures(0, 0);
    }
    const auto after = DsnLoadFile(path.c_str());
    ASSERT_TRUE(after);
    EXPECT_TRUE(std::ranges::equal(before->Span(), after->Span()));
    // The new contents go to a temporary file first. A failed write has to remove it as well as
    // leave the document alone.
    EXPECT_FALSE(PathExists("*.tmp"));
    DialogScript closing;
    closing.ThenMessage("Are you sure you want to close", IDYES);
    EXPECT_TRUE(test.Close());
}

namespace {

char copyName[kPathSize];

// The contents of a file, or an empty string when it cannot be loaded.
std::string BytesOf(const char* file) {
    const auto bytes = DsnLoadFile(file);
    return bytes ? std::string(bytes->Span().begin(), bytes->Span().end()) : "";
}

}  // namespace

// Changes that Save As makes to the disk are refused in turn: all of the first and the last, and a sample of the many
// writes of the copy between them. A refusal that costs the copy is told once, and a copy that nobody is told of
// names its own table.
TEST(Form, ASaveAsThatFailsAnywhereSaysSoOnce) {
    const std::string path = MakeDatabase(kAddressList, "full", kFriends);
    PathFull(copyName, "copy.qvd");
    // One Save As that is granted this many changes to the disk and refused the next. False means
    // that it finished without meeting the refusal, so there are no later changes to try.
    const auto refused = [&](int granted) {
        // Takes away what an earlier run left behind, so that each run starts without a copy on
        // the disk.
        for (const char* extension : {".qvd", ".dbf", ".mdx"})
            std::remove(("copy" + std::string(extension)).c_str());
        TestForm test(path);
        MessageBoxLog boxes;
        NameDatabaseCopy(copyName);
        FileSimulateFailures(1, granted);
        DbSaveAs(test.window, test.database);
        // Ends the simulation and tells how many failures were still to come. If the one asked for
        // is left, it was never met.
        if (FileSimulateFailures(0) == 1)
            return false;
        const std::vector<std::string> told = boxes.Take();
        EXPECT_LE(told.size(), 1u) << "change " << granted;
        if (!told.empty()) {
            EXPECT_EQ(told[0], "Write error, Disk Full?") << "change " << granted;
        } else {
            // With no message the Save As counts as done, so the window must have gone over to the
            // copy.
            EXPECT_TRUE(EqualNoCase(test.database.path, copyName)) << "change " << granted;
            // A database document holds the name of its table. If the copy's bytes equalled the
            // old document's, it would still lead to the old table.
            EXPECT_TRUE(BytesOf(copyName) != BytesOf(path.c_str()))
                << "the copy names the old table, change " << granted;
        }
        return true;
    };
    constexpr int kStep = 37;
    int granted = 0;
    // Tries 0 to 24 one by one, then 61, 98, 135 and so on. The limit of 5000 ends the loop should
    // the refusal be met every time.
    while (refused(granted) && granted < 5000)
        granted += granted < 24 ? 1 : kStep;
    // The steps may have jumped over the last changes, so these are tried singly. If 135 is the
    // first count that meets no refusal, 98 to 134 are run here.
    for (int last = std::max(granted - kStep, 0); last < granted; ++last)
        refused(last);
}

// The copy takes over the window where it stood, with what was typed, and the old files stay as they were.
TEST(Form, ASaveAsGoesOnWithTheRecordAndWhatWasTyped) {
    TestForm test(kAddressList, "friends", kFriends);
    test.Command(cmd::LastRecord);
    test.Command(cmd::PreviousRecord);
    test.Enter("Zed");
    // Zed is still only in the form at this point, so these bytes hold the old name.
    const std::string before = BytesOf("friends.DBF");
    char copy[kPathSize];
    PathFull(copy, "copy.qvd");
    NameDatabaseCopy(copy);
    EXPECT_TRUE(DbSaveAs(test.window, test.database));
    EXPECT_EQ(test.Status(), "Record 2 of 3");
    EXPECT_EQ(test.Box(kFirst), "Zed");
    char title[kPathSize];
    GetWindowTextA(test.window, title, sizeof title);
    EXPECT_STREQ(title, "copy.qvd (Database)");
    test.Command(cmd::SaveRecord);
    // Only now is Zed stored, in the copy's table. Its last name is still Miller, so it stays
    // second, before Yo Young.
    EXPECT_EQ(test.Column(kFirst), (Texts{"Al", "Zed", "Yo"}));
    EXPECT_EQ(BytesOf("friends.DBF"), before);
}

TEST(Form, CancelOnThePackQuestionKeepsTheWindowOpen) {
    TestForm test(kAddressList, "friends", kFriends);
    // With this off, deleting asks nothing, and the question about packing is the only message to
    // answer.
    DbPrefs.confirmDelete = false;
    test.Command(cmd::DeleteRecord);
    // Cancel has to come first: it leaves the window open for the second round, in which No closes
    // it.
    for (const int answer : {IDCANCEL, IDNO}) {
        DialogScript script;
        script.ThenMessage("has deleted records in it, pack now", answer);
        EXPECT_EQ(test.Close(), answer == IDNO);
    }
    // The count of the table includes records marked as deleted, so it stays 3 until a pack
    // removes them.
    const TestForm again("friends.qvd");
    EXPECT_EQ(TblRecordCount(*again.database.table), 3) << "the deleted record is kept";
}

TEST(Form, ALinkedDesignMovesTheTableWithoutHarm) {
    const std::string path = MakeDatabase(kAddressList, "friends", kFriends);
    TestBoard board;
    CopyText(board.doc.mergePath, path);
    board.doc.mergeKind = static_cast<int>(MergeKind::Database);
    board.doc.flags.Set(DocFlag::ShowMergeData);
    // The design is linked to the database that the form edits, and has a record of its own
    // remembered, so both use the same table.
    board.doc.mergeRecordSaved = 2;

    TestForm test(path);
    test.Command(cmd::NextRecord);
    test.Enter("Max");
    test.Command(cmd::SaveRecord);
    // Shows that the save made the design read its merge values again. Without that, the undo
    // below would not be tested against a table moved by someone else.
    ASSERT_TRUE(board.doc.mergeListHasValues);
    test.Undo();
    EXPECT_EQ(test.Box(kFirst), "Mo");
    test.Command(cmd::NewRecord);
    test.Enter("Bo\tBrown");
    const ScopedMergeSource source(MrgOpen(path.c_str(), MergeKind::Database));
    // Reading through the merge source moves the table once more, now while a new record is typed
    // but not stored.
    ASSERT_TRUE(source && MrgRewind(*source, MergePass::All) && MrgNextRecord(*source));
    // Yes stores the typed record before printing. It must be added as a new one, not written over
    // the record that the merge has just read.
    DialogScript().ThenMessage("Record is being modified", IDYES), MrgPrepareForPrint(*source);
    EXPECT_EQ(test.Column(kFirst), (Texts{"Al", "Bo", "Mo", "Yo"}));
    // Brown sorts between Adams and Miller, which makes the new record number 2 of 4.
    EXPECT_EQ(test.Status(), "Record 2 of 4");
}

// An undo of a record that memory stops is told once, whichever request is refused.
TEST(Form, AnUndoThatMemoryStopsIsTold) {
    // Grants one more request for memory in each round, on a form made afresh, until the undo runs
    // through without being refused any.
    for (int granted = 0;; ++granted) {
        TestForm test(kAddressList, "friends", kFriends);
        test.Command(cmd::NextRecord);
        test.Enter("Max");
        test.Command(cmd::SaveRecord);
        const RefusedRun run = RunWithMemoryRefused(granted, [] { UndoPerform(); });
        if (!run.met)
            break;
        // A refusal that does not prevent the undo is no failure. Otherwise the record must be as
        // it was saved, with one message.
        if (test.Column(kFirst)[1] != "Mo") {
            EXPECT_EQ(test.Column(kFirst)[1], "Max") << granted;
            EXPECT_EQ(run.told, Texts{"Out of memory"}) << granted;
        }
    }
}

TEST(Form, DeletingIsUndoneAndRedone) {
    TestForm test(kAddressList, "friends", kFriends);
    test.Command(cmd::NextRecord);
    DialogScript().ThenMessage("Are you sure you want to delete\nRecord 2 of 3", IDYES),
        test.Command(cmd::DeleteRecord);
    EXPECT_EQ(test.Status(), "Record 1 of 2");
    EXPECT_EQ(UndoText(), "&Undo Delete Record");
    test.Undo();
    EXPECT_EQ(test.Status(), "Record 2 of 3");
    EXPECT_EQ(UndoText(), "&Redo Delete Record");
    // The record that the undo brings back is a stored one, so the form must not take it for an
    // edit still to be saved.
    EXPECT_FALSE(FrmModified(test.form));
    // The redo deletes again, and therefore asks again.
    DialogScript().ThenMessage("delete", IDYES), test.Undo();
    EXPECT_EQ(test.Column(kLast), (Texts{"Adams", "Young"}));

    // A pack renumbers the records under a window that may stay open. The program asks its windows once.
    test.Command(cmd::LastRecord);
    DialogScript().ThenMessage("Database Address List has deleted records in it, pack now", IDYES),
        SendMessageA(AppTopWindow(), WM_QUERYENDSESSION, 0, 0);
    // The pack takes the deleted record out of the table for good, so the undo that would bring it
    // back has to go too.
    EXPECT_EQ(UndoGetSlot(), nullptr);
    EXPECT_EQ(TblRecordCount(*test.database.table), 2);
    // Typed into the last record, which the pack has moved in the table. An edit written by its
    // old number would miss it, and the last names would no longer be these two.
    test.Enter("Bea");
    test.Command(cmd::SaveRecord);
    EXPECT_EQ(test.Column(kLast), (Texts{"Adams", "Young"}));

    // Typing into the record that is shown next ends the delete's undo, which would otherwise drop what was typed.
    DialogScript().ThenMessage("delete", IDYES), test.Command(cmd::DeleteRecord);
    test.Enter("Cy");
    EXPECT_NE(UndoText(), "&Undo Delete Record");
}

// Each undo and redo must take out or bring back exactly the record that the action concerned.
TEST(Form, AddingCuttingAndPastingAreUndoneAndRedone) {
    TestForm test(kAddressList, "friends", kFriends);
    DbPrefs.confirmDelete = false;
    const Texts all = {"Al", "Bo", "Mo", "Yo"}, withoutBo = {"Al", "Mo", "Yo"}, withoutAl = {"Bo", "Mo", "Yo"};
    // Each step starts from what the one before it left: the cut takes Al from all four, and the
    // paste puts that same Al back.
    const struct {
        std::vector<int> commands;
        const char* action;
        Texts done, undone;
    } steps[] = {
        {{cmd::SaveRecord}, "Add", all, withoutBo},
        {{cmd::FirstRecord, cmd::CutRecord}, "Cut", withoutAl, all},
        {{cmd::Paste}, "Paste", all, withoutAl},
    };
    // Only typed here. The first step's save is what stores Bo and records the Add.
    test.Command(cmd::NewRecord);
    test.Enter("Bo\tBrown");
    for (const auto& step : steps) {
        for (const int command : step.commands)
            test.Command(command);
        EXPECT_EQ(test.Column(kFirst), step.done) << step.action;
        EXPECT_EQ(UndoText(), std::string("&Undo ") + step.action + " Record");
        test.Undo();
        EXPECT_EQ(test.Column(kFirst), step.undone) << step.action;
        EXPECT_EQ(UndoText(), std::string("&Redo ") + step.action + " Record");
        // After an undo the same command redoes, so the second call must lead back to the state
        // after the action.
        test.Undo();
        EXPECT_EQ(test.Column(kFirst), step.done) << step.action;
    }
}

TEST(Form, WhatIsTypedAfterTheOnlyRecordHasGoneIsANewRecord) {
    TestForm test(kAddressList, "friends", {"Al\tAdams"});
    DbPrefs.confirmDelete = false;
    // Every round ends with Bo as the only record, and the next command removes it: the undo takes
    // back the adding of the Bo saved after the delete, and the cut removes the one saved after
    // that.
    for (const int command : {cmd::DeleteRecord, cmd::Undo, cmd::CutRecord}) {
        SendMessageA(AppTopWindow(), WM_COMMAND, command, 0);
        EXPECT_EQ(test.Status(), "Record (new) of 0") << command;
        test.Enter("Bo");
        test.Command(cmd::SaveRecord);
        EXPECT_EQ(test.Column(kFirst), Texts{"Bo"}) << command;
    }
}

// A new record that nobody has typed into is only a blank form: no command stores it, nor acts on the record behind it.
TEST(Form, AnUntouchedNewRecordIsNeverStored) {
    // Looks for Adams among the last names. Selecting the field by a message is followed by the
    // notification that the dialog expects of a changed selection.
    const auto findAdams = [](const DialogUser& dialog) {
        dialog.Type(find_record_dialog::id::Text, "Adams");
        DgiSend(dialog.Window(), find_record_dialog::id::Fields, list_msg::SetState, TRUE, kLast);
        dialog.Notify(find_record_dialog::id::Fields, list_code::SelectionChanged);
        dialog.Ok();
    };
    for (const Texts& records : {Texts{}, kFriends}) {
        for (const int command :
             {cmd::FindRecord, cmd::CopyRecord, cmd::CutRecord, cmd::DeleteRecord, cmd::SaveRecord}) {
            TestForm test(kAddressList, "untouched", records);
            test.Command(cmd::NewRecord);
            // Finding is the one command of these that makes sense from a blank form. The others
            // are greyed, and are sent below all the same.
            EXPECT_EQ(test.MenuItem(command).front() == '(', command != cmd::FindRecord) << command;  // greyed
            DialogScript script;
            if (command == cmd::FindRecord)
                script.Then(findAdams);
            if (command == cmd::FindRecord && records.empty())
                script.ThenMessage("Record was not found!");
            test.Command(command);
            // A successful search leaves the blank form for Adams, record 1. In every other case
            // the form stays on the new record.
            const bool found = command == cmd::FindRecord && !records.empty();
            EXPECT_EQ(TblRecordCount(*test.database.table), static_cast<int>(records.size())) << command;
            EXPECT_EQ(UndoGetSlot(), nullptr) << command;
            EXPECT_EQ(test.Status(), found ? "Record 1 of 3" : "Record (new) of " + std::to_string(records.size()))
                << command;
        }
    }
}

TEST(Form, ACopiedRecordGoesIntoDatabasesWithTheSameFields) {
    TestForm items(kItemList, "items");
    TestForm others(kAddressList, "others", {"Zoe\tZorn"});
    // Held in an optional so that this form can be closed in the middle of the test while the
    // other two stay open.
    std::optional<TestForm> friends(std::in_place, kAddressList, "friends", Texts{"Twenty letters long!\tAdams"});
    friends->Command(cmd::CopyRecord);
    // The item list has other fields than the copied record, so the record cannot be pasted there.
    EXPECT_EQ(items.MenuItem(cmd::Paste), "(Can't &Paste)");
    EXPECT_EQ(others.MenuItem(cmd::Paste), "&Paste Record\bCtrl+V");
    others.Command(cmd::Paste);
    // Adams sorts before Zorn, so the pasted record comes first, with its long name uncut.
    EXPECT_EQ(others.Column(kFirst), (Texts{"Twenty letters long!", "Zoe"}));
    EXPECT_EQ(others.Box(kLast), "Adams");
    EXPECT_EQ(UndoText(), "&Undo Paste Record");

    // Copying a record as it is stored writes nothing, so the paste into another database stays the one to undo.
    friends->Command(cmd::CopyRecord);
    friends.reset();
    EXPECT_EQ(UndoText(), "&Undo Paste Record");
    // Closing the database from which the record was copied ends the offer to paste it.
    EXPECT_EQ(others.MenuItem(cmd::Paste), "(Can't &Paste)");

    others.Command(cmd::Copy);
    EXPECT_EQ(others.MenuItem(cmd::Paste), "&Paste Text");
    // Two Tabs lead from the first name, whose text was copied, to the company.
    others.Enter("\t\t");
    others.Command(cmd::Paste);
    EXPECT_EQ(others.Box(kCompany), "Twenty letters long!");
}

TEST(Form, TheListOfMergeFieldsIsEmptyWhileAFormIsInFront) {
    const std::string path = MakeDatabase(kAddressList, "friends");
    TestBoard board;
    board.Command(cmd::InsertMergeField);
    const DialogUser list(FindWindowA("QVDIALOG", "Merge Fields"));
    // Filled while the board is in front, so that the empty list below can only come from the
    // form.
    ASSERT_FALSE(list.Entries(merge_fields_dialog::id::Names).empty());
    const TestForm test(path);
    EXPECT_TRUE(list.Entries(merge_fields_dialog::id::Names).empty());
    EXPECT_FALSE(list.IsEnabled(IDOK));
}

// The board in front gives way to a new form, and gets its place back when the form cannot be made after all.
TEST(Form, AFormThatCannotBeMadeLeavesTheWindowInFrontMaximised) {
    const std::string path = MakeDatabase(kAddressList, "friends", kFriends);
    TestBoard board;
    int refused = 0;
    // Refuses memory from a later request in each round. The loop ends after the first round that
    // needed no more than it was granted.
    for (int granted = 0, met = 1; met; ++granted) {
        // Repeated in each round, because a form opened in the round before has taken the front
        // from the board.
        SendMessageA(FrameMdiClient(), WM_MDIMAXIMIZE, AsParam(board.window), 0);
        {
            const MessageBoxLog boxes;
            RefuseFrom(Refuser::Memory, granted);
            AppOpenDocument(path.c_str(), true, false);
            met = RefusalMet(Refuser::Memory);
        }
        board.Settle();
        // Some refusals do not prevent the form. Such a round shows nothing about a failed
        // opening, so the form is closed and the next round begins.
        if (DatabaseDocument* open = DbFindOpen(path.c_str())) {
            SendMessageA(FrameMdiClient(), WM_MDIDESTROY, AsParam(GetParent(FrmShown(*open)->pane)), 0);
            continue;
        }
        ++refused;
        EXPECT_TRUE(IsZoomed(board.window)) << "allocation " << granted + 1;
        EXPECT_EQ(FrameActiveChild(), board.window) << "allocation " << granted + 1;
    }
    // Without at least one opening that failed, the checks in the loop would never have run.
    EXPECT_GT(refused, 0);
}

// The address list's form is wider than tall, so that its width taken for its height would show in the window.
TEST(Form, SizeToFormGivesTheWindowTheFormsWidthAndHeight) {
    TestForm test(kAddressList, "friends", kFriends);
    const SIZE perInch = WpvModule().screen.pixelsPerInch;
    const SIZE form = {UtilMulDiv(test.form.objects.width, perInch.cx, kUnitsPerInch),
                       UtilMulDiv(test.form.objects.height, perInch.cy, kUnitsPerInch)};
    ASSERT_GT(form.cx, form.cy);
    // Sets width and height the wrong way round, so that the command has to change both to pass.
    SetWindowPos(test.window, nullptr, 0, 0, form.cy, form.cx, SWP_NOMOVE | SWP_NOZORDER);
    test.Command(cmd::SizeToForm);
    RECT client;
    GetClientRect(test.window, &client);
    // The area inside the frame must fit the form, not the window as a whole.
    EXPECT_EQ(Width(client), form.cx);
    EXPECT_EQ(Height(client), form.cy);
}

TEST(Form, ASmallWindowScrollsToTheBoxWithTheCaret) {
    TestForm test(kAddressList, "friends", kFriends);
    test.Command(cmd::SizeToForm);
    EXPECT_EQ(GetWindowLongA(test.window, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL), 0);
    DbSet3DForms(false);
    test.Enter("A text that is much too long for its box, and for its field");
    SaveScreenshot(AppTopWindow(), "form-flat");
    test.Command(cmd::CancelEditing);

    // Smaller than the form in both directions, so both scroll bars have to appear.
    SetWindowPos(test.window, nullptr, 0, 0, 300, 220, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(GetWindowLongA(test.window, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL), WS_VSCROLL | WS_HSCROLL);
    // Goes round from the first box to the last one, which lies below what the small window shows,
    // so the view must scroll down.
    test.Press(key::Shift | VK_TAB);
    test.Settle();
    EXPECT_GT(test.form.view->originY, 0);
    SaveScreenshot(AppTopWindow(), "form-small");
    test.Command(cmd::SizeToForm);
    // Once the whole form fits again, the view must return to its top, since no scroll bar is left
    // to do it with.
    EXPECT_EQ(test.form.view->originY, 0);
    EXPECT_EQ(GetWindowLongA(test.window, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL), 0);
}

}  // namespace

TEST(Form, AFormWhoseWindowTheSystemRefusesSaysSoOnce) {
    const std::string path = MakeDatabase(kAddressList, "refused", kFriends);
    MessageBoxLog boxes;
    // The form's window and its pane.
    for (const char* refusedClass : {"QVFORM", "QVFMCHLD"}) {
        {
            // Refuses windows of this class only until the end of the block, so each round tests
            // one of the two failures by itself.
            const RefusedWindows refused(refusedClass);
            EXPECT_EQ(DbOpenInForm(false, path.c_str(), false, nullptr), nullptr) << refusedClass;
            // Exactly one refusal: the class was really asked for, and the opening gave up without
            // trying again.
            EXPECT_EQ(refused.Refused(), 1) << refusedClass;
        }
        EXPECT_EQ(boxes.Take(), Texts{"Out of memory"}) << refusedClass;
        // Nothing half made may stay behind, neither a window in the frame nor the database among
        // the open ones.
        EXPECT_EQ(GetWindow(FrameMdiClient(), GW_CHILD), nullptr) << refusedClass;
        EXPECT_EQ(DbFindOpen(path.c_str()), nullptr) << refusedClass;
    }
}
