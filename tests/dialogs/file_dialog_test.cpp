/*
 * Drives the file dialog as a user would and checks the path it returns, and checks the name rules
 * apart from any window. RunFileDialog blocks in the dialog while a timer plays the test's step,
 * which types into the name box and presses buttons through the hook window. Messages that the
 * dialog raises on the way are answered by the fixture's script, in the order queued before the
 * dialog opens. Each FileDialog test runs once per dialog style, on small files that SetUp writes
 * below the working folder.
 */
#include "dialogs/file_dialog/file_dialog.h"

#include <dlgs.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "dialogs/fields/number_text.h"
#include "dialogs/file_dialog/file_names.h"
#include "platform/base/text.h"
#include "support/dialog_script.h"
#include "support/program_start.h"
#include "support/screenshot.h"

namespace {

// The tests count on this order, from 0: filterIndex 1 is the lists, and first(2) leaves out the
// last type, whose pattern would match any name.
constexpr const char* kTypes[] = {"Designs (*.lbn)", "Lists (*.txt;*.csv)", "All Files (*.*)"};

using Step = std::function<void(HWND hook)>;

/// What the caller's own check of a name says, as a message that refuses the name; none accepts it.
const char* callerRefusal = nullptr;

/// Runs the system's dialog, and plays a step in it as soon as it is up.
bool RunFileDialog(FileDialogRequest& request, Step step, std::span<const char* const> types = kTypes) {
    // Static because the timer's procedure is a plain function pointer and can capture nothing.
    // One dialog at a time can use them.
    static Step pending;
    static HWND hook;
    pending = step;
    request.filters = types;
    request.callback = [](HWND window, UINT message, WPARAM, LPARAM, void*) -> LRESULT {
        if (message == msg::FileNameAccepted && callerRefusal) {
            DrtMessage(window, callerRefusal, "Files", MB_ICONHAND);
            return file_dialog_reply::Refuse;
        }
        if (message == WM_INITDIALOG) {
            hook = window;
            // The step waits for a timer, so it runs from the dialog's own message loop, once
            // WM_INITDIALOG has returned.
            SetTimer(nullptr, 0, USER_TIMER_MINIMUM, [](HWND, UINT, UINT_PTR timer, DWORD) {
                // Stopped before the step, which may open message boxes: their loops would fire
                // the timer again and start the step inside itself.
                KillTimer(nullptr, timer);
                pending(hook);
            });
        }
        return 0;
    };
    return FdlRun(request);
}

void Press(HWND hook, int button) {
    // The command goes to the button's actual parent, which need not be the hook window.
    // SendMessage returns only when the press is dealt with, messages included, so steps can enter
    // one name after another.
    SendMessage(GetParent(FdlGetItem(hook, button)), WM_COMMAND, button, 0);
}

void Enter(HWND hook, const std::string& name) {
    SetWindowText(FdlGetItem(hook, edt1), name.c_str());
    Press(hook, IDOK);
}

std::string Shown(HWND hook) {
    char text[kPathSize];
    GetWindowText(FdlGetItem(hook, edt1), text, sizeof text);
    return text;
}

class FileDialog : public testing::TestWithParam<FlagSet<FileDialogFlag>> {
protected:
    void SetUp() override {
        StartProgramForTests();
        std::filesystem::create_directories(base + "sub");
        std::ofstream(base + "old.lbn").put('x');
        std::ofstream(base + "sub\\list.csv").put('x');
    }

    FileDialogRequest Request(FlagSet<FileDialogFlag> flags, const char* name) const {
        FileDialogRequest request;
        // Adds the style under test to whatever flags the test asks for.
        request.flags = flags | GetParam();
        request.title = "Files";
        // An empty name leaves just the folder with its closing backslash, so the dialog is given
        // a place but no file.
        CopyText(request.name, base + name);
        return request;
    }

    const std::string base = std::filesystem::current_path().string() + "\\files\\";
    DialogScript script;
};

}  // namespace

TEST_P(FileDialog, AddsTheExtensionUnlessTheNameIsQuoted) {
    const struct {
        const char *given, *shown, *typed, *chosen;
    } cases[] = {
        {"new.lbn", "new", nullptr, "new.lbn"},
        {"new.old", "\"new.old\"", nullptr, "new.old"},
        {"a.lbn", "a", "\"plain\"", "plain"},
        {"a.lbn", "a", "sub\\b", "sub\\b.lbn"},
    };
    for (const auto& c : cases) {
        auto request = Request(FileDialogFlag::Save, c.given);
        EXPECT_TRUE(RunFileDialog(request, [&](HWND hook) {
            EXPECT_EQ(Shown(hook), c.shown);
            // Without a typed name the shown text goes back unchanged: "new" must return as
            // new.lbn, while the quotes around "new.old" keep .lbn from being added.
            Enter(hook, c.typed ? c.typed : c.shown);
        }));
        EXPECT_EQ(request.name, base + c.chosen);
    }
}

TEST_P(FileDialog, ChecksTheNameBeforeItCloses) {
    auto request = Request({FileDialogFlag::Save, FileDialogFlag::AskOverwrite}, "");
    script.ThenMessage("too long").ThenMessage("Overwrite", IDNO).ThenMessage("Overwrite", IDYES);
    EXPECT_TRUE(RunFileDialog(request, [&](HWND hook) {
        HWND dialog = GetParent(FdlGetItem(hook, IDOK));
        // Paints what is still pending, so that the picture shows the whole dialog.
        RedrawWindow(dialog, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        SaveScreenshot(dialog, GetParam().Empty() ? "file_dialog" : "old_file_dialog");
        // Folder and name make 258 characters, which MAX_PATH (260 with the terminator) still
        // holds; the four of ".lbn" bring them to 262, too long.
        Enter(hook, std::string(MAX_PATH - 2 - base.size(), 'n'));
        // SetUp wrote old.lbn, so both entries ask about overwriting: No keeps the dialog open for
        // the second, and Yes closes it.
        Enter(hook, "old");
        Enter(hook, "old");
    }));
    EXPECT_EQ(request.name, base + "old.lbn");
}

// After a refusal the keyboard is where the user types the name again, and what was typed is selected, so that typing
// replaces it.
TEST_P(FileDialog, ARefusedNameKeepsTheFocusInTheNameBox) {
    const struct {
        FileDialogFlag flag;
        const char *typed, *message;
        int answer;
        const char* refusal;
    } cases[] = {
        {FileDialogFlag::AskOverwrite, "old", "Overwrite", IDNO},
        {FileDialogFlag::MustExist, "missing", "File not found.", IDOK},
        {FileDialogFlag::MustExist, "a<b", "Invalid file name", IDOK},
        {FileDialogFlag::Save, "new", "in use", IDOK, "The file is in use."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        auto request = Request({FileDialogFlag::Save, c.flag}, "");
        script.ThenMessage(c.message, c.answer);
        callerRefusal = c.refusal;
        // The refusal is global: left set, it would turn down the names of later cases and tests
        // too.
        const ScopeExit accept([] { callerRefusal = nullptr; });
        EXPECT_FALSE(RunFileDialog(request, [&](HWND hook) {
            HWND name = FdlGetItem(hook, edt1);
            Enter(hook, c.typed);
            if (c.answer == IDNO)
                SaveScreenshot(GetParent(name), GetParam().Empty() ? "file_dialog_kept" : "old_file_dialog_kept");
            EXPECT_EQ(GetFocus(), name) << "the focus is in control " << GetDlgCtrlID(GetFocus());
            // Starting values that can't pass for the expected selection, which begins at 0,
            // should the message fill in nothing.
            DWORD start = 1, end = 0;
            SendMessage(name, EM_GETSEL, AsParam(&start), AsParam(&end));
            EXPECT_EQ(std::pair(start, end), std::pair(DWORD{0}, static_cast<DWORD>(Shown(hook).size())));
            Press(hook, IDCANCEL);
        }));
    }
}

TEST_P(FileDialog, FindsAnExistingFileByTypeAndFolder) {
    auto request = Request({FileDialogFlag::Open, FileDialogFlag::MustExist}, "");
    request.filterIndex = 1;
    script.ThenMessage("File not found.");
    EXPECT_TRUE(RunFileDialog(request, [&](HWND hook) {
        // The base folder has no such list, hence the one message. "sub" then opens the folder
        // instead of closing the dialog, and the same name finds list.csv by the type's second
        // pattern.
        Enter(hook, "list");
        Enter(hook, "sub");
        Enter(hook, "list");
    }));
    EXPECT_EQ(request.name, base + "sub\\list.csv");
    EXPECT_EQ(request.filterIndex, 1);
    EXPECT_FALSE(RunFileDialog(request, [](HWND hook) { Press(hook, IDCANCEL); }));
}

TEST_P(FileDialog, MovesToAnotherFolderAndKeepsTheTypedName) {
    auto request = Request({FileDialogFlag::Open, FileDialogFlag::MustExist}, "");
    request.filterIndex = 1;
    EXPECT_TRUE(RunFileDialog(request, [&](HWND hook) {
        SetWindowText(FdlGetItem(hook, edt1), "list");
        // The path names a file, yet the box must go on showing "list", not "list.csv".
        FdlSetFolder(hook, (base + "sub\\list.csv").c_str(), true);
        EXPECT_EQ(Shown(hook), "list");
        Press(hook, IDOK);
    }));
    EXPECT_EQ(request.name, base + "sub\\list.csv");
}

// A list of types longer than a drop-down shows, opened with its last type chosen.
TEST_P(FileDialog, ShowsEightTypesWithTheChosenOneInView) {
    constexpr const char* kManyTypes[] = {"A (*.a)", "B (*.b)", "C (*.c)", "D (*.d)", "E (*.e)",
                                          "F (*.f)", "G (*.g)", "H (*.h)", "I (*.i)", "J (*.j)"};
    for (const int chosen : {0, static_cast<int>(std::size(kManyTypes)) - 1}) {
        SCOPED_TRACE(chosen);
        auto request = Request(FileDialogFlag::Open, "");
        request.filterIndex = chosen;
        EXPECT_FALSE(RunFileDialog(
            request,
            [&](HWND hook) {
                HWND types = FdlGetItem(hook, cmb1);
                SendMessage(types, CB_SHOWDROPDOWN, TRUE, 0);
                // The open list is a window apart from the combo box, so its handle has to be
                // asked for; the call needs the size filled in.
                COMBOBOXINFO info{sizeof info};
                ASSERT_TRUE(GetComboBoxInfo(types, &info));
                RECT list{};
                GetClientRect(info.hwndList, &list);
                const int rows = Height(list) / static_cast<int>(SendMessage(info.hwndList, LB_GETITEMHEIGHT, 0, 0));
                const int top = static_cast<int>(SendMessage(info.hwndList, LB_GETTOPINDEX, 0, 0));
                EXPECT_EQ(rows, 8);
                EXPECT_LE(top, chosen);
                // With the last of ten types chosen, index 9, the eight rows must start at 2 or
                // later.
                EXPECT_LT(chosen, top + rows);
                SendMessage(types, CB_SHOWDROPDOWN, FALSE, 0);
                Press(hook, IDCANCEL);
            },
            kManyTypes));
    }
}

INSTANTIATE_TEST_SUITE_P(Styles, FileDialog, testing::Values(FlagSet<FileDialogFlag>(), FileDialogFlag::OldStyle),
                         [](const auto& style) { return style.param.Empty() ? "Explorer" : "Old"; });

TEST(FileNames, TheTypeFollowsTheNameAndTheNameTheType) {
    NameRules rules;
    rules.types = std::span(kTypes).first(2);
    // Matching ignores case, so .CSV selects type 1.
    EXPECT_EQ(rules.Start("a.CSV", kMatchingFilterOrFirst), "a.CSV");
    EXPECT_EQ(rules.type, 1);
    // No type has .bmp: the first one is taken, and quotes keep the name as it is.
    EXPECT_EQ(rules.Start("a.bmp", kMatchingFilterOrFirst), "\"a.bmp\"");
    EXPECT_EQ(rules.type, 0);
    // An extension of the type being left gives way to the new type's first, .txt; the foreign
    // .bmp below stays.
    EXPECT_EQ(rules.ChangeType("a.lbn", 1), "a.txt");
    EXPECT_EQ(rules.ChangeType("a.bmp", 0), "a.bmp");
    rules.Start("a.bmp", kMatchingFilterOrLast);
    EXPECT_EQ(rules.type, 1);
}
