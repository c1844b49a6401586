/*
 * Drives tool strips by window messages and checks the outcome in the strip's own record, in the
 * commands that a FakeDocument noted and in the stored settings. The helpers take the handle of a
 * bar, find the window that shows it now, and turn a command into a place on it, so that a test
 * can press or drag a tool by its command. Tests of customising pass a step to Customise, which
 * plays it while the dialog is up. Settings outlive a bar, so destroying one and making another
 * under the same section stands for a restart.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "controls/button.h"
#include "controls/combo_box.h"
#include "dialogs/manager/dialog.h"
#include "dialogs/manager/items.h"
#include "dialogs/strips/popup_help.h"
#include "dialogs/strips/strip_record.h"
#include "foundation/memory.h"
#include "foundation/profile.h"
#include "res/designer.h"
#include "res/dialogs.h"
#include "res/docwin.h"
#include "res/shared_resources.h"
#include "res/shell.h"
#include "shell/test_windows.h"
#include "support/dialog_script.h"
#include "support/lost_mouse.h"
#include "support/screenshot.h"
#include "support/test_board.h"
#include "support/test_editor.h"
#include "support/test_form.h"

namespace {

using Commands = std::vector<int>;
namespace control = customise_dialog::id;

// A bar made under this section starts from what an earlier one stored there, which lets a test
// restart a strip or plant damaged values for it.
constexpr char kSection[] = "TestBar";
// The order matters: a reset strip must show exactly this sequence, and adding all tools to an
// empty strip gives it reversed.
const Commands kAllTools{cmd::PrinterSetup, cmd::Preferences, cmd::HelpContents};

/// A customisable strip that is its own full set, as the frame's speed tools.
HWND MakeBar() {
    const HWND bar = StripCreate(AppMainModule, StartFrameForTests(), strip::FrameControl, 1, kSection,
                                 strip::FrameControl, "Test Tools", StripClass::SpeedTools);
    StripSetCustomisable(bar, FrameEnableModal, strip::FrameControl);
    // The customise command works on the frame's speed tools, so the bar has to be handed over
    // before Customise can reach it.
    FrameSetSpeedTools(bar);
    return bar;
}

// The frame lets go of the bar before the window dies, so it is not left with a dead handle. The
// place and the tools are in the settings by the time this returns, as callers read them straight
// afterwards.
void Discard(HWND bar) {
    FrameSetSpeedTools(nullptr);
    DestroyWindow(bar);
}

Commands ToolsOf(HWND bar) {
    Commands commands;
    // The holder is named in the loop's initialiser so that it lives until the loop ends; a
    // temporary inside the range expression could be gone before the first pass.
    for (const HeldStrip strip(bar); const StripGroup& group : strip->groups)
        commands.push_back(group.firstCommand);
    return commands;
}

// Floating and docking can change the window that shows the tools, so callers ask again after such
// a command instead of keeping the handle.
HWND ShownWindow(HWND bar) {
    return HeldStrip(bar)->Window();
}

RECT ToolRect(HWND bar, int command) {
    const HeldStrip strip(bar);
    // The result is used as an index without a check, so the command must belong to a tool that is
    // on the bar. Its distance from the group's first command picks the tool: first command + 2
    // gives index 2.
    const int group = StripFindGroup(*strip, command);
    RECT rect{};
    DgiGetRect(strip->Window(), ToolRef{group, command - strip->groups[group].firstCommand}.ControlId(), rect);
    return rect;
}

// Four pixels in from the top left corner lies in the left half of a tool, so something dropped
// here lands before that tool.
POINT Inside(HWND bar, int command) {
    return TopLeft(Moved(ToolRect(bar, command), 4, 4));
}

// Both messages go straight to the strip's window, so a release outside its bounds still arrives,
// as it would while the mouse is captured. The points are in that window's client coordinates.
void Drag(HWND bar, POINT from, POINT to) {
    SendMessage(ShownWindow(bar), WM_LBUTTONDOWN, MK_LBUTTON, PackPoint(from));
    SendMessage(ShownWindow(bar), WM_LBUTTONUP, 0, PackPoint(to));
}

void Click(HWND bar, int command) {
    Drag(bar, Inside(bar, command), Inside(bar, command));
}

/// Plays the user in the customise dialog, which is not modal.
void Customise(DialogScript::Step step) {
    // A timer callback is a plain function and cannot capture the step, so the step waits in a
    // static. One call has to finish before the next begins.
    static DialogScript::Step pending;
    pending = step;
    // The timer is set before the command opens the dialog. Callers read what the step did as soon
    // as the command returns, and steps capture their locals by reference.
    SetTimer(nullptr, 0, 0, [](HWND, UINT, UINT_PTR timer, DWORD) CALLBACK {
        // Timers repeat, so this one is stopped first; otherwise it could fire again while the
        // step handles messages, and play the step twice.
        KillTimer(nullptr, timer);
        const DialogUser dialog(FindWindowA(kDialogClass, "Customize Speed Tools"));
        pending(dialog);
        // Cancelling closes the dialog but takes nothing back: the step has changed the live
        // strip, and callers find those changes afterwards.
        dialog.Cancel();
    });
    FrameOnCommand(cmd::CustomiseSpeedTools, nullptr, 0);
}

}  // namespace

TEST(Strips, ToolsKeepTheirStateAndTellTheDocument) {
    FakeDocument document;
    const HWND bar =
        StripCreate(AppMainModule, theFrame.window, strip::Format, 1, nullptr, 0, "Format", StripClass::Control);
    FrameSetControlStrip(bar);
    // The status text is set without naming a strip, so the frame must have its status strip
    // before that call.
    FrameSetStatusStrip(
        StripCreate(AppMainModule, theFrame.window, strip::EditorStatus, 2, nullptr, 0, nullptr, StripClass::Status));
    StripSetStatusText("Ready");

    Click(bar, cmd::StripAlignLeft + 2);
    // The check is counted from 1 within the group: the tool at first command + 2 reads back as 3,
    // and the document gets the same 3 with the command.
    EXPECT_EQ(StripItemMessage(bar, cmd::StripAlignLeft, button_msg::GetCheck), 3);
    // Here the tool is counted from 0, so 1 means the tool at first command + 1. The click on it
    // must then add nothing to the document's list.
    StripItemMessage(bar, cmd::StripAlignLeft, WM_ENABLE, false, 1);
    Click(bar, cmd::StripAlignLeft + 1);
    EXPECT_EQ(document.commands,
              (std::vector<FakeDocument::Command>{{cmd::StripAlignLeft + 2, strip_notify::Clicked, 3}}));
    // An index of -1 gives the mixed state, neither on nor off.
    StripItemMessage(bar, cmd::StripBold, button_msg::SetCheck, IndexParam(-1));
    EXPECT_EQ(DgiSend(bar, ToolRef{StripFindGroup(*HeldStrip(bar), cmd::StripBold)}.ControlId(), button_msg::GetCheck),
              BST_INDETERMINATE);

    // Each run starts from an empty command list and the text "12", types one digit and ends with
    // the given key. It returns the text left, how often the entry was confirmed, and whether the
    // strip kept the focus. The digit replaces the whole text, so '9' gives "9" and not "129".
    const auto typeSize = [&](char digit, KeyCode end) {
        document.commands.clear();
        StripItemMessage(bar, cmd::SizeBox, WM_SETTEXT, 0, AsParam("12"));
        StripFocusTool(bar, cmd::SizeBox);
        SendMessage(bar, WM_CHAR, digit, 0);
        SendMessage(bar, msg::KeyStroke, end, PackKey(end));
        char text[16] = "";
        StripItemMessage(bar, cmd::SizeBox, WM_GETTEXT, sizeof text, AsParam(text));
        const auto confirmed =
            std::ranges::count(document.commands, FakeDocument::Command{cmd::SizeBox, combo_code::Enter, 0});
        return std::tuple(std::string(text), confirmed, GetFocus() == bar);
    };
    // Escape brings back the old text and confirms nothing. Return and Tab both confirm once, but
    // after Tab the focus stays on the strip.
    EXPECT_EQ(typeSize('8', VK_ESCAPE), std::tuple("12", 0, false));
    EXPECT_EQ(typeSize('9', VK_RETURN), std::tuple("9", 1, false));
    EXPECT_EQ(typeSize('7', VK_TAB), std::tuple("7", 1, true));

    SendMessage(theFrame.speedTools.current, WM_COMMAND, cmd::StripDockLeft, 0);
    // Waiting messages are handled first, so that the picture shows the strip in its new place.
    Settle();
    SaveScreenshot(theFrame.window, "strips-docked");
    SendMessage(bar, WM_COMMAND, cmd::StripFloat, 0);
    MoveWindow(ShownWindow(bar), 400, 200, 330, 100, TRUE);
    Settle();
    SaveScreenshot(ShownWindow(bar), "strips-floating");
    // The check set by the first click must survive the move to a floating window.
    EXPECT_EQ(StripItemMessage(bar, cmd::StripAlignLeft, button_msg::GetCheck), 3);
}

TEST(Strips, CyclesWrapAndCommandListsGiveTheirEntries) {
    FakeDocument document;
    const HWND bar = MakeBar();
    // Entries of a list take consecutive commands, here 610 to 612, so the cycle's number has to
    // lie outside that range.
    constexpr int kCycle = 600, kList = 610;
    for (const auto& [command, kind] :
         {std::pair(kCycle, StripGroupKind::Cycle), {kList, StripGroupKind::CommandList}}) {
        const StripGroup group{command, 0, kind, 3, 0, 0, 4, image::NewTool, 24, 20};
        ASSERT_TRUE(StripInsertGroup(*HeldStrip(bar), group, kNoGroup));
    }
    // The inserted groups need a layout before their tools have places that can be clicked.
    ASSERT_TRUE(StripLayout(*HeldStrip(bar)));
    for (int i = 0; i < 3; ++i)
        Click(bar, kCycle);
    // A cycle sends the same command each time and tells its new state in the last value. It
    // starts at 0, so three clicks on three states give 1, 2 and back to 0.
    EXPECT_EQ(document.commands, (std::vector<FakeDocument::Command>{{kCycle, 2, 1}, {kCycle, 2, 2}, {kCycle, 2, 0}}));

    // Choosing the first entry gives the arrow keys below a known start: one step down from it is
    // the second entry, kList + 1, whose check reads 2.
    StripItemMessage(bar, kList, button_msg::SetCheck, 1);
    // The drop-down has to follow the tools from window to window.
    for (const int move : {cmd::StripDockBottom, cmd::StripFloat, cmd::StripDockTop}) {
        SendMessage(ShownWindow(bar), WM_COMMAND, move, 0);
        Click(bar, kList);
        Settle();
        const HWND list = HeldStrip(bar)->record->dropDownPopup;
        ASSERT_TRUE(IsWindowVisible(list)) << move;
        // Three entries, each 20 high, make 60; anything from 54 to 66 passes, which leaves room
        // for a border.
        EXPECT_NEAR(Height(RectOf(list)), 3 * 20, 6);
        SaveScreenshot(list, "strips-command-list");
        CboCloseDropDown();
    }
    StripFocusTool(bar, kList);
    SendMessage(bar, msg::KeyStroke, VK_DOWN, PackKey(VK_DOWN));  // opens the list
    SendMessage(bar, msg::KeyStroke, VK_DOWN, PackKey(VK_DOWN));
    EXPECT_EQ(document.commands.back().id, kList + 1);
    EXPECT_EQ(StripItemMessage(bar, kList, button_msg::GetCheck), 2);
}

// A picture list that memory ran short for while it was filled is left empty, so that no entry names another
// command, and is filled again once it is used.
TEST(Strips, APictureListThatCameUpShortIsFilledWhenUsed) {
    FakeDocument document;
    constexpr int kList = 610, kEntries = 3;
    std::vector<std::string> messages;
    DialogScript script;
    // Answers any message box at once, so that a refusal cannot leave the test waiting, and keeps
    // its text for the checks below.
    script.ThenEvery([&](const DialogUser& dialog) {
        messages.push_back(dialog.Message());
        dialog.Answer(IDOK);
    });
    const StripGroup group{kList, 0, StripGroupKind::CommandList, kEntries, 0, 0, 4, image::NewTool, 24, 20};
    const auto entries = [&](HWND bar) {
        const HeldStrip strip(bar);
        return StripSendToTool(*strip, {StripFindGroup(*strip, kList)}, combo_msg::GetCount);
    };
    HWND bar = nullptr;
    // Searches for the one allocation whose refusal leaves the list short: `granted` requests
    // succeed, the next fails, and the number rises by one each round. A round with a failed
    // layout, or with a full list, was not the one looked for.
    for (int granted = 0;; ++granted) {
        ASSERT_LT(granted, 1000) << "no refusal left the list short";
        // Each round needs a new bar, because the refusal in the round before may have left its
        // mark on the old one.
        bar = MakeBar();
        ASSERT_TRUE(StripInsertGroup(*HeldStrip(bar), group, kNoGroup));
        messages.clear();
        MemSimulateFailures(1, granted);
        const bool laidOut = StripLayout(*HeldStrip(bar));
        // Failures are switched off before the entries are counted, so the count itself cannot be
        // refused.
        MemSimulateFailures(0);
        if (laidOut && entries(bar) < kEntries)
            break;
        Discard(bar);
    }
    // The search accepts any count below three, but the list must be empty: one or two entries
    // would mean that a partly filled list was kept.
    EXPECT_EQ(entries(bar), 0);
    EXPECT_EQ(messages, std::vector<std::string>{"Out of memory"});

    // Still short, it stays empty, and says nothing more: a message would give it the focus, and another try, again.
    messages.clear();
    constexpr int kAllRefused = 1000;
    MemSimulateFailures(kAllRefused);
    StripFocusTool(bar, kList);
    MemSimulateFailures(0);
    EXPECT_EQ(entries(bar), 0);
    EXPECT_EQ(messages, std::vector<std::string>{});

    // The focus has to leave the strip first, so that focusing the tool again counts as a new use
    // and fills the list.
    SetFocus(theFrame.window);
    StripFocusTool(bar, kList);
    EXPECT_EQ(entries(bar), kEntries);
    SendMessage(bar, msg::KeyStroke, VK_DOWN, PackKey(VK_DOWN));  // opens the list
    SendMessage(bar, msg::KeyStroke, VK_DOWN, PackKey(VK_DOWN));
    ASSERT_FALSE(document.commands.empty());
    // Nothing was chosen before, so the first step down lands on the first entry, whose command is
    // kList itself.
    EXPECT_EQ(document.commands.back().id, kList);
    SaveScreenshot(ShownWindow(bar), "strips-picture-list-refilled");
    Discard(bar);
}

TEST(Strips, AFloatingStripComesBackWhereItWas) {
    HWND bar = MakeBar();
    const int dockedHeight = Height(RectOf(FrameMdiClient()));
    SendMessage(bar, WM_COMMAND, cmd::StripFloat, 0);
    ASSERT_TRUE(GetWindowLong(ShownWindow(bar), GWL_STYLE) & WS_POPUP);
    // A floating strip gives its docked space back to the documents.
    EXPECT_GT(Height(RectOf(FrameMdiClient())), dockedHeight);
    SetWindowPos(ShownWindow(bar), nullptr, 320, -40, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    const RECT place = RectOf(ShownWindow(bar));
    // A top of -40 was asked for, and the strip stops at 0, so its upper edge stays on the screen.
    EXPECT_EQ(TopLeft(place), (POINT{320, 0}));

    Discard(bar);
    // A floating place is stored as 4; the default of -1 would show that nothing was written.
    EXPECT_EQ(PrfGetInt(kSection, "Type", -1), 4);
    bar = MakeBar();
    EXPECT_TRUE(IsWindowVisible(ShownWindow(bar)));
    EXPECT_EQ(RectOf(ShownWindow(bar)), place);

    // A press of the close box whose mouse another program takes is no press; the next one closes.
    const POINT closeBox{HeldStrip(bar)->record->client.right - 6, 6};
    SendMessage(ShownWindow(bar), WM_LBUTTONDOWN, MK_LBUTTON, PackPoint(closeBox));
    // The mouse is lost between press and release, so the release that follows must not close the
    // strip.
    TakeTheMouseAway();
    SendMessage(ShownWindow(bar), WM_LBUTTONUP, 0, PackPoint(closeBox));
    EXPECT_TRUE(IsWindowVisible(ShownWindow(bar)));
    Drag(bar, closeBox, closeBox);
    EXPECT_FALSE(IsWindowVisible(ShownWindow(bar)));
    EXPECT_FALSE(FrameShowsStrip(FrameStrip::SpeedTools));
}

TEST(Strips, AFloatingStripKeepsItsRowsAtEveryWidthAfterARestart) {
    // Many tools, so that every width of the window gives some arrangement in rows.
    const auto make = [] {
        const HWND bar = StripCreate(AppMainModule, StartFrameForTests(), strip::ButtonBar, 1, kSection,
                                     strip::ButtonBarTools, "Test Tools", StripClass::SpeedTools);
        FrameSetSpeedTools(bar);
        return bar;
    };
    HWND bar = make();
    SendMessage(bar, WM_COMMAND, cmd::StripFloat, 0);
    constexpr int kNarrowest = 60;
    constexpr int kWidest = 200;
    for (int width = kNarrowest; width <= kWidest; ++width) {
        SCOPED_TRACE(width);
        MoveWindow(ShownWindow(bar), 300, 200, width, 100, TRUE);
        // The strip may settle on another size than the one asked for, so the place to be restored
        // is read back after the move.
        const RECT place = RectOf(ShownWindow(bar));
        Discard(bar);
        bar = make();
        ASSERT_EQ(RectOf(ShownWindow(bar)), place);
    }
    Discard(bar);
}

TEST(Strips, DamagedSettingsAreIgnored) {
    StartFrameForTests();
    PrfSetInt(kSection, "Type", 6);
    PrfSetInt(kSection, "nButtons", 200);
    for (int i = 0; i < 200; ++i) {
        // The first entry has a negative command, the second an unknown one, and the rest a valid
        // command with a gap of -3.
        const std::string tool = i == 0 ? "-5,0" : i == 1 ? "9999,0" : std::to_string(cmd::Preferences) + ",-3";
        PrfSetString(kSection, ("Button" + std::to_string(i)).c_str(), tool.c_str());
    }
    const HeldStrip strip(MakeBar());
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->position, StripPosition::Top);
    // The 200 stored entries are cut to the limit, and the two with bad commands are dropped from
    // within it. The place 6 falls back to the top, and the negative gap becomes 0.
    EXPECT_EQ(strip->groups.count, kMaxStripGroups - 2);
    EXPECT_EQ(strip->groups[0].gap, 0);
}

TEST(Strips, TheCustomiseButtonsChangeTheLiveStrip) {
    HWND bar = MakeBar();
    Customise([&](const DialogUser& dialog) {
        EXPECT_FALSE(IsWindowEnabled(FrameMdiClient()));
        // The bar starts with its full set, so there is nothing left to add.
        EXPECT_FALSE(dialog.IsEnabled(control::AddAll));
        dialog.Choose(control::Tools, "Preferences");
        dialog.Click(control::Remove);
        EXPECT_EQ(ToolsOf(bar), (Commands{cmd::PrinterSetup, cmd::HelpContents}));
        dialog.Screenshot("strips-customise");
        dialog.Click(control::Add);
        // An added tool goes to the front, not to its old place.
        EXPECT_EQ(ToolsOf(bar), (Commands{cmd::Preferences, cmd::PrinterSetup, cmd::HelpContents}));
        dialog.Click(control::RemoveAll);
        dialog.Click(control::AddAll);
        // The full set comes out backwards, as when each tool is put in front of the one added
        // before it.
        EXPECT_EQ(ToolsOf(bar), Commands(kAllTools.rbegin(), kAllTools.rend()));
        dialog.Click(control::RemoveAll);
        dialog.Click(control::Place + 1);
    });
    EXPECT_TRUE(IsWindowEnabled(FrameMdiClient()));
    EXPECT_GT(RectOf(bar).top, RectOf(FrameMdiClient()).top);

    Discard(bar);
    // An emptied strip is stored as 0 tools, which differs from having no settings: the next bar
    // must stay empty instead of showing the full set.
    EXPECT_EQ(PrfGetInt(kSection, "nButtons", -1), 0);
    bar = MakeBar();
    EXPECT_EQ(ToolsOf(bar), Commands());
    Customise([&](const DialogUser& dialog) { dialog.Click(control::Reset); });
    EXPECT_EQ(ToolsOf(bar), kAllTools);
}

TEST(Strips, ToolsAreDraggedAlongOffAndOnto) {
    const HWND bar = MakeBar();
    // One tool is disabled so that the test can see the state travel with it: it starts as group 2
    // and must still be disabled as group 1 after the drag.
    StripItemMessage(bar, cmd::HelpContents, WM_ENABLE, false, kWholeGroup);
    Customise([&](const DialogUser& dialog) {
        // Let go beyond the last tool, the dragged one goes to the end, and free space in front of
        // it is kept as its gap.
        Drag(bar, Inside(bar, cmd::PrinterSetup), {ToolRect(bar, cmd::HelpContents).right + 11, 10});
        EXPECT_EQ(ToolsOf(bar), (Commands{cmd::Preferences, cmd::HelpContents, cmd::PrinterSetup}));
        EXPECT_EQ(HeldStrip(bar)->groups[2].gap, 15);
        EXPECT_FALSE(DgiIsEnabled(bar, ToolRef{1}.ControlId()));

        // A tool dropped well below the docked strip is removed from it.
        Drag(bar, Inside(bar, cmd::Preferences), {10, 200});
        EXPECT_EQ(ToolsOf(bar), (Commands{cmd::HelpContents, cmd::PrinterSetup}));

        dialog.Choose(control::Tools, "Preferences");
        SendMessage(GetDlgItem(dialog.Window(), control::DragBox), WM_LBUTTONDOWN, MK_LBUTTON, 0);
        // The press on the drag box hands the mouse to some window, so the release is sent to
        // whichever has captured it, with a point on the strip. It lies in a tool's left half, so
        // the new tool lands before that one.
        SendMessage(GetCapture(), WM_LBUTTONUP, 0, PackPoint(Inside(bar, cmd::PrinterSetup)));
        EXPECT_EQ(ToolsOf(bar), (Commands{cmd::HelpContents, cmd::Preferences, cmd::PrinterSetup}));
        dialog.Click(control::Place + static_cast<int>(StripPosition::Floating));
    });
    Customise([&](const DialogUser&) { Drag(bar, Inside(bar, cmd::Preferences), {500, 500}); });
    EXPECT_EQ(ToolsOf(bar), (Commands{cmd::HelpContents, cmd::PrinterSetup}));
    SendMessage(ShownWindow(bar), WM_COMMAND, cmd::StripDockTop, 0);
    EXPECT_TRUE(IsWindowVisible(bar));
}

// A tool is moved from the first, a middle and the last place to each of the others, rightwards and leftwards: let go
// on the left half of a tool it lands before that tool, on the right half after it.
TEST(Strips, AMovedToolLandsBesideTheToolItIsDroppedOn) {
    // A section of its own keeps this test's tool order out of the settings that other bars read.
    const HWND bar = StripCreate(AppMainModule, StartFrameForTests(), strip::ButtonBar, 1, "MovedTools",
                                 strip::ButtonBarTools, "Test Tools", StripClass::SpeedTools);
    StripSetCustomisable(bar, FrameEnableModal, strip::ButtonBarTools);
    FrameSetSpeedTools(bar);
    Commands expected = ToolsOf(bar);
    const int last = static_cast<int>(expected.size()) - 1;
    const int middle = last / 2;
    // With five tools or more, the middle and both its neighbours differ from the first and the
    // last. For last = 4 the middle is 2 and its neighbours are 1 and 3.
    ASSERT_GE(last, 4);
    const struct {
        int from, onto;
        bool after;
    } moves[] = {
        {0, middle, false},
        {middle, 0, false},
        {last, middle, false},
        {middle, last, true},
        {0, last, true},
        {last, 0, false},
        {1, middle, true},
        {middle + 1, middle - 1, true},
        {middle - 1, middle + 1, false},
    };
    Customise([&](const DialogUser&) {
        for (const auto& move : moves) {
            // The indices refer to the order left by the moves before, not to the order at the
            // start.
            const int tool = expected[move.from];
            const int target = expected[move.onto];
            const RECT onto = ToolRect(bar, target);
            Drag(bar, Inside(bar, tool), {move.after ? onto.right - 2 : onto.left + 1, onto.top + 4});
            expected.erase(expected.begin() + move.from);
            // The target is looked up after the tool is taken out, since that can shift it. Moving
            // A before C in A B C D E leaves B C D E, finds C at 1 and gives B A C D E.
            const auto place = std::ranges::find(expected, target) + (move.after ? 1 : 0);
            expected.insert(place, tool);
            EXPECT_EQ(ToolsOf(bar), expected)
                << "tool " << move.from << (move.after ? " after " : " before ") << move.onto;
        }
    });
    Discard(bar);
}

TEST(Strips, AnOrdinaryStripOnlyChoosesItsPlace) {
    StartFrameForTests();
    DialogScript script;
    // The script must be waiting before the command runs, because the command brings up the dialog
    // that it answers.
    script.Then([](const DialogUser& dialog) {
        dialog.Click(placement_dialog::id::Place + static_cast<int>(StripPosition::Right));
        dialog.Screenshot("strips-placement");
        dialog.Ok();
    });
    FrameOnCommand(cmd::CustomiseSpeedTools, nullptr, 0);
    EXPECT_GE(RectOf(theFrame.speedTools.current).left, RectOf(FrameMdiClient()).right);
}

TEST(PopupHelp, WaitsForTheFirstTipOnlyAndKeepsClearOfClicks) {
    const HWND frame = StartFrameForTests();
    SetCursorPos(1200, 800);
    Settle();
    const auto ask = [&](int text, int x = 100) { PopHelpShow(frame, text, x, 100, TipPlace::CentredAcross); };
    ask(cmd::New);
    const HWND tip = FindWindowA("QVPOPHELP", nullptr);
    // Sends the timer message by hand, so the wait for a tip passes without real time.
    const auto rest = [&] { SendMessage(tip, WM_TIMER, 0, 0); };
    EXPECT_FALSE(IsWindowVisible(tip));
    rest();
    EXPECT_TRUE(IsWindowVisible(tip));

    PopHelpHide();
    ask(cmd::Open, 5000);
    // One tip has been shown already, so the next appears without a wait. Its x of 5000 is pulled
    // back until it ends at the screen's right edge.
    EXPECT_TRUE(IsWindowVisible(tip));
    EXPECT_EQ(RectOf(tip).right, GetSystemMetrics(SM_CXSCREEN));

    PopHelpSuppress();
    ask(cmd::Open);
    rest();
    EXPECT_FALSE(IsWindowVisible(tip));

    PopHelpLock(true);
    ask(cmd::Open);
    rest();
    EXPECT_FALSE(IsWindowVisible(tip));
    // Once the lock is off, a tip can be asked for again, and the wait applies to it.
    EXPECT_FALSE(PopHelpLock(false));
    ask(cmd::Open);
    rest();
    EXPECT_TRUE(IsWindowVisible(tip));
}

// Each kind of window offers its own speed tools to choose from, in the list's order; a window without tools of its
// own shows the frame's, which only choose their place.
TEST(Strips, EachKindOfWindowOffersItsOwnToolsToChooseFrom) {
    using Names = std::vector<std::string>;
    // The names are filled in by the step, which has run by the time Customise returns.
    const auto offered = [] {
        Names names;
        Customise([&](const DialogUser& dialog) { names = dialog.Entries(control::Tools); });
        return names;
    };
    StartDatabasesForTests();
    EXPECT_EQ(offered(), Names()) << "the frame alone";
    {
        // The window lives as long as its block, so that the next kind is tested without it.
        TestEditor editor;
        EXPECT_EQ(offered(), Names()) << "a document";
    }
    {
        TestBoard board;
        EXPECT_EQ(offered(), (Names{"Copy",
                                    "Cut",
                                    "Delete Design",
                                    "Duplicate Design",
                                    "Full Page",
                                    "Help",
                                    "Insert Merge Field",
                                    "New",
                                    "Next Design",
                                    "Open",
                                    "Paste",
                                    "Preferences",
                                    "Previous Design",
                                    "Print",
                                    "Printer Setup",
                                    "Save",
                                    "Single Design",
                                    "Toggle Rulers",
                                    "Undo",
                                    "Zoom Fit",
                                    "Zoom In",
                                    "Zoom Out"}))
            << "a design";
    }
    {
        TestForm form(kAddressList, "friends", {"Ann\tYoung"});
        EXPECT_EQ(offered(), (Names{"Copy", "Cut", "Delete Record", "Find Record", "Help", "New", "New Record", "Open",
                                    "Paste", "Print", "Set Sort Field", "Undo"}))
            << "a database";
    }
}
