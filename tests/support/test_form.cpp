/*
 * Makes databases from template files, opens them in the program's own form window and drives the
 * form by keys and commands. MakeDatabase creates the table, appends the records, writes the
 * database file and returns the path that a TestForm can open. Box and Column read the form's
 * linked boxes and its table. NameDatabaseCopy has to be called before the command that brings up
 * the save dialog, because a timer answers the dialog while its own message loop runs.
 */
#include "support/test_form.h"

#include <gtest/gtest.h>

#include <dlgs.h>

#include <ranges>

#include "database/files/database_file.h"
#include "database/files/open_databases.h"
#include "database/forms/boxes.h"
#include "database/forms/form_window.h"
#include "database/module.h"
#include "database/records/cursor.h"
#include "database/records/fields.h"
#include "database/records/sort_order.h"
#include "designs/upcalls.h"
#include "foundation/path.h"
#include "platform/base/text.h"
#include "res/shell.h"
#include "runtime/modules.h"
#include "runtime/window_creation.h"
#include "support/test_board.h"

namespace {

// Kept outside the functions because a timer callback has no parameter that could carry the path.
char copyName[kPathSize];

void CALLBACK NameTheCopy(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND dialog = FindWindowA("#32770", "Save Database As");
    // The dialog may not be up yet; the timer goes on and looks again at the next tick.
    if (!dialog || !IsWindowVisible(dialog) || !IsWindowEnabled(dialog))
        return;
    // Stopped before answering, so the dialog is answered once.
    KillTimer(nullptr, timer);
    // The common file dialog keeps the name in edt1 or cmb13 depending on its style; setting the
    // text of a control that is absent does nothing.
    SetDlgItemTextA(dialog, edt1, copyName);
    SetDlgItemTextA(dialog, cmb13, copyName);
    // Posted, so this callback has returned before the dialog starts to close.
    PostMessage(dialog, WM_COMMAND, IDOK, 0);
}

FormView& OpenForm(const std::string& path) {
    StartDatabasesForTests();
    const HWND pane = DbOpenInForm(false, path.c_str(), false, nullptr);
    if (!pane) {
        ADD_FAILURE() << "no form could be opened for " << path;
        std::abort();
    }
    return *FrmOfWindow(pane);
}

// Splits at tabs in field order: "Bo\tBrown" puts "Bo" into field 0 and "Brown" into field 1, and
// fields without a text stay as CurBlank left them. There must not be more texts than fields.
void Append(DatabaseDocument& database, const std::string& texts) {
    CurBlank(database.master);
    TableRecordView& record = CurRecordView(database.master);
    int field = 0;
    for (const auto text : std::views::split(texts, '\t')) {
        FieldError error;
        EXPECT_TRUE(DbFieldFromText(DbFieldShape(database, database.fields[field]), {text.begin(), text.end()},
                                    record.buffers[field], error));
        ++field;
    }
    record.changed = true;
    EXPECT_TRUE(CurAppend(database.master));
}

}  // namespace

void NameDatabaseCopy(const char* path) {
    CopyText(copyName, path);
    constexpr UINT kLookEvery = 50;
    // Without a window Windows picks the timer's number itself and passes it to the callback,
    // which needs it for KillTimer.
    SetTimer(nullptr, 0, kLookEvery, NameTheCopy);
}

void StartDatabasesForTests() {
    StartDesignerForTests();
    // A form menu that exists shows that the module has been started already.
    ASSERT_TRUE(FrmFurniture.menu || DbStartup(AppMainModule, false));
}

std::string MakeDatabase(const char* templateFile, const char* name, const std::vector<std::string>& records) {
    StartDatabasesForTests();
    const ScopedDatabase database(DbReadFile(templateFile));
    if (!database) {
        ADD_FAILURE() << templateFile << " cannot be read";
        std::abort();
    }
    std::vector<TblFieldDesc> fields;
    for (const FieldDefinition& field : database->definitions)
        fields.push_back({field.name, field.type, field.width, field.decimals});
    PathFull(database->path, (std::string(name) + kDatabaseExtension).c_str());
    // The table's path is the database's with another extension, so the database path has to be
    // complete first.
    PathSetExtension(database->path, database->tablePath, kTableExtension);
    EXPECT_TRUE(CurCreateTable(*database, database->tablePath, fields, DbTagDescriptors(*database)));
    // Names are bound once the table exists and before Append, which converts texts by the
    // database's fields.
    DbBindFieldNames(*database);
    for (const std::string& record : records)
        Append(*database, record);
    EXPECT_EQ(DbWriteFile(*database, database->path), WriteOutcome::Written);
    // The result is built before ScopedDatabase lets go of the database that holds the path.
    return database->path;
}

TestForm::TestForm(const std::string& path) : TestForm(OpenForm(path)) {}

TestForm::TestForm(FormView& opened)
    : ViewUser(*opened.view), form(opened), database(*opened.cursor.owner), window(GetParent(opened.pane)) {
    Settle();
}

TestForm::~TestForm() {
    // The test may have closed the form already, in which case there is nothing left to destroy.
    if (IsWindow(window))
        SendMessageA(FrameMdiClient(), WM_MDIDESTROY, AsParam(window), 0);
}

void TestForm::Enter(std::string_view text) {
    for (const char& character : text)
        character == '\t' ? Press(VK_TAB) : Type({&character, 1});
    Settle();
}

void TestForm::Undo() {
    SendMessageA(AppTopWindow(), WM_COMMAND, cmd::Undo, 0);
    Settle();
}

bool TestForm::Close() {
    SendMessageA(window, WM_CLOSE, 0, 0);
    // The message has been dealt with by now, so a window that still exists means that the form
    // did not close.
    return !IsWindow(window);
}

std::string TestForm::Box(int field, BoxKind kind) const {
    for (const BoxLink& link : form.links) {
        // A field can have boxes of several kinds, so both must match.
        if (link.field == field && link.kind == kind)
            return std::string(DbBoxText(*link.flow));
    }
    return "no such box";
}

std::string TestForm::Status() const {
    return StripText(cmd::RecordField);
}

std::vector<std::string> TestForm::Column(int field) const {
    std::vector<std::string> texts;
    // Walks a copy, so the form's own cursor stays on its record. A table without records gives an
    // empty list.
    RecordCursor cursor = form.cursor;
    for (bool more = CurFirst(cursor); more; more = CurNext(cursor))
        texts.emplace_back(TextIn(CurLoadRecord(cursor).Text(field)));
    return texts;
}

std::span<const FormKind> FormKinds() {
    // Static, because the returned span refers to the array after the call.
    static const FormKind kinds[] = {
        {"a record", [](TestForm& test) { test.Command(cmd::NextRecord); }},
        {"an edited record",
         [](TestForm& test) {
             test.Command(cmd::NextRecord);
             test.Enter("Zed");
         }},
        {"a new record",
         [](TestForm& test) {
             test.Command(cmd::NewRecord);
             test.Enter("Bo\tBrown");
         }},
        {"a record on the clipboard",
         [](TestForm& test) {
             test.Command(cmd::CopyRecord);
             // Moves on after copying, so that the form can show another record than the one on
             // the clipboard.
             test.Command(cmd::LastRecord);
         }},
    };
    return kinds;
}
