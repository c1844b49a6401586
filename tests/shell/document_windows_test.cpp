// The keys that go from one document window to the next and close them, the Window menu's list of them, and what the
// frame shows once they have gone. Keys are pressed as a user presses them: through the program's message loop, with
// the key table that the window in front has installed.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "database/preferences.h"
#include "document/document.h"
#include "res/docwin.h"
#include "res/shell.h"
#include "shell/frame.h"
#include "support/dialog_script.h"
#include "support/layout_walk.h"
#include "support/screenshot.h"
#include "support/test_board.h"
#include "support/test_form.h"

namespace {

void PressInFront(KeyCode code) {
    PressKey(code, theFrame.window, theFrame.currentAccel);
}

/// What the Window menu now in the frame lists for a window, or "missing".
std::string WindowMenuEntry(HWND child) {
    const auto id = static_cast<UINT>(GetWindowLongPtrA(child, GWLP_ID));
    char text[256] = "";
    if (!GetMenuStringA(GetMenu(theFrame.window), id, text, sizeof text, MF_BYCOMMAND))
        return "missing";
    return text;
}

std::string TitleOf(HWND window) {
    char text[256] = "";
    GetWindowTextA(window, text, sizeof text);
    return text;
}

/// The entry reads "&n " and the title, where n counts the windows from 1.
void ExpectListed(HWND child) {
    const std::string entry = WindowMenuEntry(child);
    EXPECT_FALSE(TitleOf(child).empty());
    EXPECT_EQ(entry.substr(entry.find(' ') + 1), TitleOf(child)) << entry;
}

/// Whose menu, keys and strips the frame shows now: its own, or a document's.
std::string Furniture() {
    const auto whose = [](const char* what, const void* now, const void* own) {
        return std::string(what) + (now == own ? " the frame's" : " a document's");
    };
    return whose("menu", GetMenu(theFrame.window), theFrame.menu) + "," +
           whose(" keys", theFrame.currentAccel, theFrame.accel) + "," +
           whose(" status strip", theFrame.statusStrip.current, theFrame.statusStrip.own) + "," +
           whose(" control strip", theFrame.controlStrip.current, theFrame.controlStrip.own) + "," +
           whose(" speed tools", theFrame.speedTools.current, theFrame.speedTools.own);
}

constexpr char kFramesOwn[] =
    "menu the frame's, keys the frame's, status strip the frame's, control strip the frame's, speed tools the frame's";
constexpr char kADocuments[] =
    "menu a document's, keys a document's, status strip a document's, control strip a "
    "document's, speed tools a document's";

}  // namespace

TEST(DocumentWindows, CtrlF6GoesRoundTheWindowsAndCtrlShiftF6GoesBack) {
    TestForm form(kAddressList, "friends");
    TestBoard first, second;
    const std::set<HWND> windows = {form.window, first.window, second.window};
    std::set<HWND> visited = {FrameActiveChild()};
    for (size_t step = 1; step < windows.size(); ++step) {
        const HWND before = FrameActiveChild();
        PressInFront(key::Ctrl | VK_F6);
        const HWND after = FrameActiveChild();
        EXPECT_NE(after, before) << "from " << TitleOf(before);
        PressInFront(key::Ctrl | key::Shift | VK_F6);
        EXPECT_EQ(FrameActiveChild(), before) << "back from " << TitleOf(after);
        PressInFront(key::Ctrl | VK_F6);
        visited.insert(FrameActiveChild());
    }
    EXPECT_EQ(visited, windows);
    // Going back from the first window reaches the one that going on reaches last.
    const HWND start = FrameActiveChild();
    PressInFront(key::Ctrl | VK_F6);
    PressInFront(key::Ctrl | VK_F6);
    const HWND last = FrameActiveChild();
    PressInFront(key::Ctrl | VK_F6);
    ASSERT_EQ(FrameActiveChild(), start);
    PressInFront(key::Ctrl | key::Shift | VK_F6);
    EXPECT_EQ(FrameActiveChild(), last);
}

TEST(DocumentWindows, CtrlF4ClosesTheWindowInFrontAskingAsCloseDoes) {
    TestForm form(kAddressList, "friends");
    TestBoard design;
    design.Type("Ada");
    ASSERT_EQ(FrameActiveChild(), design.window);
    {
        DialogScript script;
        script.ThenMessage("Do you wish to save changes", IDCANCEL);
        PressInFront(key::Ctrl | VK_F4);
    }
    EXPECT_TRUE(IsWindow(design.window));
    {
        DialogScript script;
        script.ThenMessage("Do you wish to save changes", IDNO);
        PressInFront(key::Ctrl | VK_F4);
    }
    EXPECT_FALSE(IsWindow(design.window));

    ASSERT_EQ(FrameActiveChild(), form.window);
    DbPrefs.confirmClose = true;
    {
        DialogScript script;
        script.ThenMessage("Are you sure you want to close", IDYES);
        PressInFront(key::Ctrl | VK_F4);
    }
    EXPECT_FALSE(IsWindow(form.window));
    EXPECT_EQ(FrameActiveChild(), nullptr);
    // With no document a key that closes one does nothing.
    DialogScript nothingAsked;
    PressInFront(key::Ctrl | VK_F4);
    PressInFront(key::Ctrl | VK_F6);
}

TEST(DocumentWindows, TheWindowMenuNamesEveryWindowFromTheStart) {
    TestBoard first;
    ExpectListed(first.window);
    TestForm form(kAddressList, "friends");
    ExpectListed(form.window);
    ExpectListed(first.window);
    TestBoard second;
    for (const HWND window : {first.window, form.window, second.window})
        ExpectListed(window);
    SaveScreenshot(theFrame.window, "window-menu-three-documents");

    // A new name is listed as soon as the window takes it.
    ASSERT_TRUE(second.SaveAs("renamed.lbn"));
    EXPECT_NE(TitleOf(second.window).find("renamed.lbn"), std::string::npos);
    ExpectListed(second.window);
}

TEST(DocumentWindows, TheLastWindowToCloseGivesTheFrameItsOwnMenuKeysAndStrips) {
    StartDatabasesForTests();
    DbPrefs.confirmClose = false;
    ASSERT_EQ(Furniture(), kFramesOwn);
    const struct {
        const char* kind;
        KeyCode close;
    } cases[] = {{"a design", key::Ctrl | VK_F4}, {"a database", key::Ctrl | VK_F4}, {"a database", key::Ctrl | 'W'}};
    for (const auto& [kind, close] : cases) {
        SCOPED_TRACE(std::string(kind) + ", closed by key " + std::to_string(close));
        const bool design = std::string_view(kind) == "a design";
        std::unique_ptr<TestBoard> board = design ? std::make_unique<TestBoard>() : nullptr;
        std::unique_ptr<TestForm> form = design ? nullptr : std::make_unique<TestForm>(kAddressList, "friends");
        const HWND window = design ? board->window : form->window;
        EXPECT_EQ(Furniture(), kADocuments);
        PressInFront(close);
        ASSERT_FALSE(IsWindow(window));
        EXPECT_EQ(Furniture(), kFramesOwn);
    }
    SaveScreenshot(theFrame.window, "frame-after-the-last-database-closed");
}

// A window that closes in front of another leaves the frame to the other's menu and strips.
TEST(DocumentWindows, AWindowThatClosesInFrontOfAnotherLeavesTheFrameToTheOther) {
    StartDatabasesForTests();
    DbPrefs.confirmClose = false;
    {
        TestBoard design;
        TestForm form(kAddressList, "friends");
        PressInFront(key::Ctrl | 'W');
        ASSERT_FALSE(IsWindow(form.window));
        EXPECT_EQ(FrameActiveChild(), design.window);
        EXPECT_EQ(Furniture(), kADocuments);
        EXPECT_EQ(GetMenu(theFrame.window), design.doc.menu);
    }
    TestForm form(kAddressList, "friends");
    TestBoard design;
    PressInFront(key::Ctrl | VK_F4);
    ASSERT_FALSE(IsWindow(design.window));
    EXPECT_EQ(FrameActiveChild(), form.window);
    EXPECT_EQ(Furniture(), kADocuments);
    EXPECT_EQ(GetMenu(theFrame.window), form.form.document->menu);
}
