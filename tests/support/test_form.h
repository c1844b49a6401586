// A database made from one of the shipped templates, in a real form window of the real frame.
//
//     TestForm test(kAddressList, "friends", {"Ann\tYoung", "Bob\tAdams"});
//     test.Command(cmd::LastRecord);
//     EXPECT_EQ(test.Box(1), "Young");
#pragma once

#include <functional>
#include <span>
#include <vector>

#include "database/database.h"
#include "support/view_user.h"

inline constexpr char kAddressList[] = "TEMPLATE\\ADDRESS.qvt";
inline constexpr char kItemList[] = "TEMPLATE\\ITEMS.qvt";

/// Starts the frame, the editor, the designer and the databases.
void StartDatabasesForTests();

/// Makes the three files in the current folder, and gives the path of the document. A record is the texts of its first
/// fields, separated by tabs.
std::string MakeDatabase(const char* templateFile, const char* name, const std::vector<std::string>& records = {});

/// Answers the next Save Database As dialog with `path` once it is up. The system's dialog is not the program's, and a
/// script does not reach it: a timer does.
void NameDatabaseCopy(const char* path);

class TestForm : public ViewUser {
public:
    explicit TestForm(const std::string& path);
    TestForm(const char* templateFile, const char* name, const std::vector<std::string>& records = {})
        : TestForm(MakeDatabase(templateFile, name, records)) {}
    /// Destroys the window, unless it has gone, without storing or asking.
    ~TestForm();

    /// Types, with '\t' for the Tab key.
    void Enter(std::string_view text);
    /// Edit > Undo, which is the frame's command.
    void Undo();
    /// Asks the window to close, as the user would.
    bool Close();

    /// What the data box or the title box of a field reads.
    std::string Box(int field, BoxKind kind = BoxKind::Data) const;
    std::string Status() const;
    /// A text field of all records, in the form's order.
    std::vector<std::string> Column(int field) const;

    FormView& form;
    DatabaseDocument& database;
    const HWND window;

private:
    explicit TestForm(FormView& opened);
};

/// A state of a form that the sweeps of its commands start from, with the name they print for it.
struct FormKind {
    const char* name;
    std::function<void(TestForm&)> make;
};

/// A record shown, one being edited, a new one being typed, and one copied to the clipboard, in that order.
std::span<const FormKind> FormKinds();
