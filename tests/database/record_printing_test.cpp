// The jobs that record_printing_test.py judges.
#include <gtest/gtest.h>

#include "database/module.h"
#include "database/preferences.h"
#include "database/printing/record_printing.h"
#include "docwin/print_progress.h"
#include "graphics/printing/printer_names.h"
#include "res/database.h"
#include "res/docwin.h"
#include "res/shell.h"
#include "runtime/window_creation.h"
#include "support/dialog_script.h"
#include "support/printer_lists.h"
#include "support/screenshot.h"
#include "support/test_form.h"

namespace {

namespace id = print_records_dialog::id;

// Numbers run down, so People(3) gives Name103, Name102, Name101: the order of entry is the
// reverse of the order by name. Starting above 100 keeps them at three digits, so they sort the
// same as text and as numbers for counts below 900.
std::vector<std::string> People(int count) {
    std::vector<std::string> records;
    for (int number = 100 + count; number > 100; --number)
        records.push_back("Pat\tName" + std::to_string(number) +
                          "\tAcme\t1 High St\tFlat 2\tOslo\tViken\t0150\tNorway");
    return records;
}

TEST(RecordPrintSample, ARangeInColumns) {
    TestForm test(kAddressList, "people", People(24));
    DialogScript script;
    script.Then([](const DialogUser& dialog) {
        SaveScreenshot(dialog.Window(), "print-records");
        dialog.Click(id::Some);
        dialog.Type(id::First, "2");
        dialog.Type(id::Last, "25");
        // There are 24 records, so a last record of 25 disables OK; typing 21 must enable it again
        // for the job to start.
        EXPECT_FALSE(dialog.IsEnabled(IDOK));
        dialog.Type(id::Last, "21");
        dialog.Ok();
    });
    test.Command(cmd::Print);
    EXPECT_EQ(test.Status(), "Record 1 of 24");
}

TEST(RecordPrintSample, AFileWithADeletedRecordOnPagesTooSmall) {
    const std::string path = MakeDatabase(kAddressList, "people", People(3));
    TestForm test(path);
    DbPrefs.confirmDelete = false;
    // The form's current record is marked deleted, and the pack offered on closing is declined
    // below, so the record is still in the file when it prints.
    test.Command(cmd::DeleteRecord);
    PageBlock& page = test.database.layouts.front().page;
    page.options = {LayoutOption::Landscape, LayoutOption::SeveralDown};
    std::swap(page.width, page.height);
    // Leaves 2000 units between the margins, too little for the layout. This must follow the swap,
    // as it uses the new height.
    page.margins.bottom = page.height - page.margins.top - 2000;
    // The temporary script lives until the end of the full statement, so it is still there to
    // answer the question that closing brings up.
    DialogScript().ThenMessage("pack now", IDNO), test.Close();
    DbPrintFile(path.c_str());
}

TEST(RecordPrintSample, AcrossFirst) {
    TestForm test(kAddressList, "people", People(16));
    DialogScript script;
    script.Then([](const DialogUser& dialog) {
        dialog.Click(record_page_dialog::id::Order);
        dialog.Ok();
    });
    test.Command(cmd::RecordPageSetup);
    script.Then([](const DialogUser& dialog) { dialog.Ok(); });
    test.Command(cmd::Print);
}

TEST(RecordPrinting, CancelTakesThePrinterChoiceBackBeforeTheDialogGoes) {
    TestForm test(kAddressList, "people", People(1));
    DialogScript script;
    script.Then(ChooseTheDefaultAndCancel(id::Printer));
    test.Command(cmd::Print);
    PrnSaveChoice(nullptr);
}

TEST(RecordPrinting, ShowsItsProgressAndCanBeCancelled) {
    TestForm test(kAddressList, "R&D", People(2));
    // Static because a lambda without captures is needed for the hook procedure, which can reach
    // no local variable.
    static std::string shown;
    const HHOOK hook = SetWindowsHookExA(
        WH_GETMESSAGE,
        [](int code, WPARAM wParam, LPARAM lParam) {
            // The hook sees the messages the print takes from the queue. It acts once, when the
            // progress window exists and nothing has been noted yet, and cancels after reading the
            // text.
            if (const HWND progress = WppPrintState().progressDialog; progress && shown.empty()) {
                shown = DialogUser(progress).Text(print_progress_dialog::id::Document);
                DialogUser(progress).Cancel();
            }
            return CallNextHookEx(nullptr, code, wParam, lParam);
        },
        nullptr, GetCurrentThreadId());
    DialogScript script;
    script.Then([](const DialogUser& dialog) { dialog.Ok(); });
    EXPECT_FALSE(DbPrintRecords(test.form.pane, &test.form, test.database));
    UnhookWindowsHookEx(hook);
    // The ampersand is doubled because a single one in a static control would underline the next
    // letter instead of being shown.
    EXPECT_EQ(shown, "Now Printing: R&&D.qvd");
    EXPECT_TRUE(IsWindowEnabled(AppTopWindow()));
}

// Printing reads the records from the table, and leaves what is typed in the form, and the keyboard, where they were.
TEST(RecordPrinting, LeavesWhatIsTypedAndTheKeyboardInTheForm) {
    TestForm test(kAddressList, "people", People(3));
    test.Command(cmd::NextRecord);
    test.Enter("Zed");
    const HWND focus = GetFocus();
    DialogScript script;
    script.Then([](const DialogUser& dialog) {
        dialog.Click(id::Current);
        dialog.Ok();
    });
    test.Command(cmd::Print);
    EXPECT_EQ(GetFocus(), focus);
    // Typed without touching the box again, so "ZedX" shows that both the unsaved text and the
    // caret outlasted the print.
    test.Enter("X");
    test.Command(cmd::SaveRecord);
    EXPECT_EQ(test.Box(0), "ZedX");
    EXPECT_EQ(test.Status(), "Record 2 of 3");
}

// A close that another program posts to the form while the records print comes once the print has ended, as the
// print serves the queue while it reads the table.
TEST(RecordPrinting, ACloseGivenWhileItPrintsWaitsForTheEnd) {
    TestForm test(kAddressList, "people", People(3));
    DialogScript script;
    script.Then([&](const DialogUser& dialog) {
        // Posted, not sent, so both wait in the queue while the dialog is confirmed and the print
        // begins.
        PostMessageA(test.window, WM_CLOSE, 0, 0);
        PostMessageA(AppTopWindow(), WM_COMMAND, cmd::Close, 0);
        dialog.Ok();
    });
    EXPECT_TRUE(DbPrintRecords(test.form.pane, &test.form, test.database));
    ASSERT_TRUE(IsWindow(test.window)) << "the form closed while it printed";
    MSG message;
    // Finding the messages still queued shows that they were held back, not dropped. PM_REMOVE
    // also takes them out, so they close nothing after the test.
    EXPECT_TRUE(PeekMessageA(&message, test.window, WM_CLOSE, WM_CLOSE, PM_REMOVE)) << "the close was lost";
    EXPECT_TRUE(PeekMessageA(&message, AppTopWindow(), WM_COMMAND, WM_COMMAND, PM_REMOVE)) << "the command was lost";
}

}  // namespace
