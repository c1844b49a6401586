/*
 * Drives the real frame window with commands and messages, and judges it by what reaches the
 * documents, which windows survive and what is on the screen. FakeDocument stands for an open
 * document: it records the commands passed to it and can refuse to close. The fakes are children
 * of the one shared frame, so the order in which a test creates them decides which is in front.
 * Where a command opens a dialog or a message box, a DialogScript must be set up beforehand to
 * answer it.
 */
#include <gtest/gtest.h>

#include "dialogs/fields/runtime.h"
#include "foundation/profile.h"
#include "res/docwin.h"
#include "res/shell.h"
#include "runtime/idle_jobs.h"
#include "runtime/startup_block.h"
#include "runtime/system_flags.h"
#include "shell/about.h"
#include "shell/test_windows.h"
#include "support/dialog_script.h"
#include "support/screenshot.h"

using Commands = std::vector<FakeDocument::Command>;

TEST(Frame, RoutesCommands) {
    FakeDocument behind, front;
    // New and StripBold go to the front document alone, Tile to neither, and UserInfoChanged to
    // both.
    for (const int command : {cmd::New, cmd::Tile, cmd::StripBold, cmd::UserInfoChanged})
        FrameOnCommand(command, nullptr, 0);
    EXPECT_EQ(front.commands, (Commands{{cmd::New}, {cmd::StripBold}, {cmd::UserInfoChanged}}));
    EXPECT_EQ(behind.commands, (Commands{{cmd::UserInfoChanged}}));

    // The frame stands in for a minimised document.
    DestroyWindow(behind.window);
    FrameOnCommand(cmd::MinimiseWindow, nullptr, 0);
    // Forgets the commands of the first half, so that the last check sees just what arrives while
    // the document is minimised.
    front.commands.clear();
    DialogScript script;
    script.Then([](const DialogUser& dialog) { dialog.Cancel(); });
    // The frame opens this dialog itself, so PrinterSetup is missing from the document's list,
    // while StripBold still gets there.
    FrameOnCommand(cmd::PrinterSetup, nullptr, 0);
    FrameOnCommand(cmd::StripBold, nullptr, 0);
    EXPECT_EQ(front.commands, (Commands{{cmd::StripBold}}));
}

TEST(Frame, ADocumentThatRefusesStopsTheClosing) {
    // The window made last is in front and is asked first. So the names run backwards: closing
    // starts at first, stops at refusing and never gets to last.
    FakeDocument last, refusing, first;
    refusing.refuses = true;
    AppStartup.stock = 77;
    EXPECT_FALSE(SendMessage(theFrame.window, WM_QUERYENDSESSION, 0, 0));
    EXPECT_EQ(first.commands, (Commands{{cmd::RecordStartup}}));
    // The startup settings are written even though the session's end is then refused.
    EXPECT_EQ(PrfGetInt("StartupFile", "Stock", 0), 77);

    FrameOnCommand(cmd::CloseAll, nullptr, 0);
    EXPECT_FALSE(IsWindow(first.window));
    EXPECT_TRUE(IsWindow(refusing.window) && IsWindow(last.window));

    refusing.refuses = false;
    // Agreeing to the end of the session closes nothing by itself; the documents go with the
    // CloseAll that follows.
    EXPECT_TRUE(SendMessage(theFrame.window, WM_QUERYENDSESSION, 0, 0));
    FrameOnCommand(cmd::CloseAll, nullptr, 0);
    EXPECT_EQ(FrameActiveChild(), nullptr);
}

TEST(Frame, NewWindowsCascadeUntilThereIsNoRoom) {
    StartFrameForTests();
    const RECT first = FrameNextChildRect();
    EXPECT_EQ(TopLeft(first), (POINT{4, 4}));
    RECT rect = first;
    int steps = 0;
    // Each call moves the rectangle on in place, one caption height down, until it is back at the
    // first position. With a height of 300 and a caption of 19, (300 - 75) / 19 gives 11 steps,
    // and the twelfth call returns to the start.
    for (FrameDefaultChildRect(rect, false); rect != first; FrameDefaultChildRect(rect, false))
        ASSERT_EQ(rect.top, first.top + ++steps * GetSystemMetrics(SM_CYCAPTION));
    EXPECT_EQ(steps, (Height(first) - 75) / GetSystemMetrics(SM_CYCAPTION));
}

TEST(Frame, TheGripNeedsTheStatusStripAndASizableFrame) {
    const HWND frame = StartFrameForTests();
    // The rows build on each other: the strip is switched off only after the frame is restored, so
    // its absence alone must remove the grip.
    const struct {
        int command;
        bool grip;
    } steps[] = {{cmd::NoAction, true},
                 {cmd::MaximiseProgram, false},
                 {cmd::RestoreProgram, true},
                 {cmd::ShowStatusStrip, false}};
    for (const auto& step : steps) {
        FrameOnCommand(step.command, nullptr, 0);
        EXPECT_EQ(FindWindowExA(frame, nullptr, "SCROLLBAR", nullptr) != nullptr, step.grip) << step.command;
    }
}

TEST(Frame, TheDocumentsSitInASunkenBorder) {
    const HWND frame = StartFrameForTests();
    ASSERT_TRUE(AppHasNewLook());
    const auto [left, top, right, bottom] = theFrame.mdiArea;
    RECT client = RectOf(FrameMdiClient());
    // A RECT is passed as two points, turned from screen coordinates into those of the frame, in
    // which mdiArea is given.
    MapWindowPoints(nullptr, frame, reinterpret_cast<POINT*>(&client), 2);
    EXPECT_EQ(client, (RECT{left + 2, top + 2, right - 1, bottom - 1}));

    RedrawWindow(frame, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    const HDC dc = GetDC(frame);
    // Right and bottom lie just outside the area. For an area from (0, 30) to (400, 300) the
    // shadow runs down x = 1 as far as y = 297, y = 298 already has the workspace colour, and the
    // highlight takes the corner at y = 299.
    const struct {
        POINT point;
        int colour;
    } pixels[] = {
        {{left, top}, COLOR_WINDOWFRAME},
        {{left + 1, top + 1}, COLOR_BTNSHADOW},
        {{left + 1, bottom - 3}, COLOR_BTNSHADOW},
        {{right - 3, top + 1}, COLOR_BTNSHADOW},
        {{left + 1, bottom - 2}, COLOR_APPWORKSPACE},
        {{right - 2, top + 1}, COLOR_APPWORKSPACE},
        {{left, bottom - 1}, COLOR_BTNHIGHLIGHT},
        {{right - 1, top}, COLOR_BTNHIGHLIGHT},
    };
    // A display with few colours shows the nearest one it has, so the expected colour is rounded
    // likewise.
    for (const auto& [point, colour] : pixels)
        EXPECT_EQ(GetPixel(dc, point.x, point.y), GetNearestColor(dc, GetSysColor(colour)))
            << point.x << "," << point.y;
    ReleaseDC(frame, dc);
}

TEST(Frame, APendingErrorIsShownOnce) {
    StartFrameForTests();
    DialogScript script;
    script.ThenMessage("Cannot open file");
    FrameSetPendingError(str::CannotOpenFile);
    AppAddIdleJob(FramePendingError, 0);
    while (AppRunIdleJob()) {
    }
    // The idle job has already shown the error, so this second request must find nothing left; the
    // script has an answer for one box only.
    SendMessage(theFrame.window, msg::PendingError, 0, 0);
}

TEST(About, TheBoxGoesAtAKeyPressedInItButTheSplashStays) {
    StartFrameForTests();
    AboutShowSplash();
    const HWND splash = FindWindowA("QVDABOUT", nullptr);
    SendMessage(splash, WM_LBUTTONUP, 0, 0);
    EXPECT_TRUE(IsWindowVisible(splash));
    AboutCloseSplash();
    EXPECT_FALSE(IsWindow(splash));

    FrameOnCommand(cmd::About, nullptr, 0);
    // Splash and box share a window class, so this search finds the right one only because the
    // splash is gone.
    const HWND box = FindWindowA("QVDABOUT", nullptr);
    Settle();
    SaveScreenshot(box, "about");
    // A key released without having been pressed in the box, such as the Enter that chose the
    // command, must not close it.
    SendMessage(box, WM_KEYUP, VK_RETURN, 0);
    EXPECT_TRUE(IsWindowVisible(box));
    SendMessage(box, WM_KEYDOWN, VK_SPACE, 0);
    SendMessage(box, WM_KEYUP, VK_SPACE, 0);
    EXPECT_FALSE(IsWindow(box));
}

// The splash, the About box and the dialogs stand in the middle of the frame while it is on the screen, and in the
// middle of the screen while it is hidden or minimised, or when they ask for it.
TEST(About, CentresOverTheFrameOnlyWhileItIsOnTheScreen) {
    constexpr SIZE kBox = {100, 60};
    constexpr RECT kFrame = {50, 40, 450, 340};
    const HWND frame = StartFrameForTests();
    ShowWindow(frame, SW_SHOWNORMAL);
    MoveWindow(frame, kFrame.left, kFrame.top, Width(kFrame), Height(kFrame), FALSE);
    // Works out as 50 + (400 - 100) / 2 = 200 across and 40 + (300 - 60) / 2 = 160 down.
    const POINT overFrame = {kFrame.left + (Width(kFrame) - kBox.cx) / 2, kFrame.top + (Height(kFrame) - kBox.cy) / 2};
    const POINT onScreen = {(GetSystemMetrics(SM_CXSCREEN) - kBox.cx) / 2,
                            (GetSystemMetrics(SM_CYSCREEN) - kBox.cy) / 2};
    EXPECT_TRUE(DrtCentredPlace(kBox, true) == overFrame);
    EXPECT_TRUE(DrtCentredPlace(kBox, false) == onScreen);
    // Windows still counts a minimised window as visible, so the placing has to look at both
    // states.
    ShowWindow(frame, SW_MINIMIZE);
    EXPECT_TRUE(DrtCentredPlace(kBox, true) == onScreen);
    ShowWindow(frame, SW_HIDE);
    EXPECT_TRUE(DrtCentredPlace(kBox, true) == onScreen);
}
