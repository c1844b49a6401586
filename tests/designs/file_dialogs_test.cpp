#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "designs/chooser.h"
#include "foundation/profile_names.h"
#include "platform/base/text.h"
#include "res/designs.h"
#include "support/dialog_script.h"
#include "support/screenshot.h"
#include "support/test_design.h"

// After the main Windows header, which they depend on.
#include <commdlg.h>
#include <dlgs.h>

namespace {

// Plays a step in the system's file dialog as soon as that is up.
void WhenOpen(std::function<void(HWND dialog)> step) {
    static std::function<void(HWND)> pending;
    pending = step;
    SetTimer(nullptr, 0, USER_TIMER_MINIMUM, [](HWND, UINT, UINT_PTR timer, DWORD) {
        const HWND dialog = GetActiveWindow();
        if (IsWindowVisible(dialog) && GetDlgItem(dialog, cmb1)) {
            KillTimer(nullptr, timer);
            pending(dialog);
        }
    });
}

void ChooseType(HWND dialog, DesignFileType type) {
    SendDlgItemMessageA(dialog, cmb1, CB_SETCURSEL, static_cast<WPARAM>(type), 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(cmb1, CBN_SELENDOK), AsParam(GetDlgItem(dialog, cmb1)));
}

void Enter(HWND dialog, const char* name) {
    SendMessageA(dialog, CDM_SETCONTROLTEXT, edt1, AsParam(name));
    SendMessageA(dialog, WM_COMMAND, IDOK, 0);
}

}  // namespace

TEST(DesignFileDialogs, EachTypeHasItsOwnFolder) {
    UseFixtureTemplates();
    const std::string lists = std::filesystem::current_path().string() + "\\lists\\";
    std::filesystem::create_directory(lists);
    std::ofstream(lists + "club.qvd").put('x');
    PnmSetString(ProfileName::UserDirectories, ProfileName::DatabaseDir, lists.c_str());

    char path[kPathSize] = "";
    bool newWindow = false;
    DesignFileType type = DesignFileType::Design;
    WhenOpen([](HWND dialog) {
        ChooseType(dialog, DesignFileType::Database);
        const HWND own = FindWindowExA(dialog, nullptr, MAKEINTATOM(32770), nullptr);
        SendDlgItemMessageA(own, design_file_template::NewWindowBox, BM_CLICK, 0, 0);
        SaveScreenshot(dialog, "open_design");
        Enter(dialog, "club");
    });
    ASSERT_TRUE(DfdOpenDialog(path, newWindow, type));
    EXPECT_TRUE(EqualNoCase(path, lists + "club.qvd")) << path;
    EXPECT_TRUE(newWindow && type == DesignFileType::Database);

    type = DesignFileType::Design;
    CopyText(path, "");
    WhenOpen([](HWND dialog) {
        ChooseType(dialog, DesignFileType::UserDesign);
        SaveScreenshot(dialog, "save_design");
        Enter(dialog, "mine");
    });
    ASSERT_TRUE(DfdSaveDialog(nullptr, path, type));
    EXPECT_TRUE(EqualNoCase(path, TemplatePath("mine.lbu"))) << path;
    EXPECT_EQ(type, DesignFileType::UserDesign);
}

TEST(DesignFileDialogs, OnlyItsOwnWindowMaySaveOverAnOpenDesign) {
    const TestDesign test(kAddressTemplate);
    CopyText(test.doc.path, "C:\\open.lbn");
    const HWND board = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 9, 9, nullptr, nullptr, nullptr, nullptr);
    const ScopedValue surface(test.view.window,
                              CreateWindowA("STATIC", "", WS_CHILD, 0, 0, 9, 9, board, nullptr, nullptr, nullptr));
    DialogScript script;
    EXPECT_FALSE(AppCheckFileOpen(nullptr, test.doc.path, board));
    EXPECT_FALSE(AppCheckFileOpen(nullptr, test.doc.path, test.view.window));
    script.ThenMessage("File is open!");
    EXPECT_TRUE(AppCheckFileOpen(nullptr, test.doc.path, nullptr));
}
