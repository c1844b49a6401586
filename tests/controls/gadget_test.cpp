/*
 * Checks the rules gadgets keep inside a host, and those control windows keep around their gadget:
 * who holds the timer, when memory goes back, and what a lost mouse or a destroyed window does.
 * Add places a gadget straight in the TestHost, while AddWindow makes a window whose gadget and
 * own host are reached through CtlWindowRecord. Messages are sent rather than posted, so the next
 * line can already read the state they leave. The caption tests need no host and call the text
 * functions directly.
 */
#include <gtest/gtest.h>

#include "controls/button.h"
#include "controls/combo_box.h"
#include "controls/control_window.h"
#include "controls/edit.h"
#include "controls/item_list.h"
#include "controls/list_box.h"
#include "controls/painting.h"
#include "controls/scroll_bar.h"
#include "controls/static.h"
#include "runtime/control_classes.h"
#include "support/lost_mouse.h"
#include "support/test_host.h"

namespace {

constexpr RECT kPlace = RectAt(10, 10, 120, 90);

TEST(Gadget, FactoryKnowsItsKinds) {
    TestHost host;
    RECT rect = kPlace;
    for (int kind : {1, 9, 11})
        EXPECT_EQ(CtlCreate(host, nullptr, rect, 1, 0, GadgetKind{kind}, nullptr, nullptr), nullptr) << kind;
    // For buttons and group boxes the style outranks the requested kind: a GroupBox asked for with
    // a CheckBox style becomes a Button, and the next line shows the reverse.
    EXPECT_EQ(host.Add(GadgetKind::GroupBox, rect, button_style::CheckBox).kind, GadgetKind::Button);
    EXPECT_EQ(host.Add(GadgetKind::Button, rect, button_style::GroupBox).kind, GadgetKind::GroupBox);
    host.Add(GadgetKind::Edit, rect, 0, "text");
    host.Add(GadgetKind::ListBox, rect, 0);
    EXPECT_EQ(host.cachedContext, nullptr);
}

TEST(Gadget, HostHasOneTimer) {
    TestHost host;
    Gadget& first = host.Add(GadgetKind::Static, kPlace, 0);
    Gadget& second = host.Add(GadgetKind::Static, kPlace, 0);
    // The timer belongs to one gadget and one id at a time. While id 1 runs for first, second is
    // refused id 2, but asking for id 1 itself hands the timer over to second. Once that is
    // killed, a new id is accepted again.
    ASSERT_TRUE(CtlSetTimer(host, first, 1, 1000));
    EXPECT_FALSE(CtlSetTimer(host, second, 2, 1000));
    EXPECT_FALSE(CtlKillTimer(host, second, 2));
    EXPECT_TRUE(CtlSetTimer(host, second, 1, 1000));
    EXPECT_EQ(host.timerGadget, &second);
    EXPECT_TRUE(CtlKillTimer(host, second, 1));
    EXPECT_TRUE(CtlSetTimer(host, first, 2, 1000));
}

TEST(ControlWindow, EveryClassGivesBackAllItsMemory) {
    TestHost host;
    const auto use = [&](const char* className) {
        HWND control = host.AddWindow(className, kPlace, WS_VSCROLL, "&Text");
        ASSERT_NE(CtlWindowRecord(control), nullptr) << className;
        // Each class is sent the Add message of all three list-like controls, so a class must also
        // survive the messages of the others without keeping a block.
        for (UINT add : {list_msg::Add, combo_msg::Add, item_list_msg::Add})
            SendMessageA(control, add, 0, AsParam("item"));
        UpdateWindow(control);
        DestroyWindow(control);
    };
    for (const char* className :
         {kButtonClass, kStaticClass, kScrollBarClass, kItemListClass, kEditClass, kListBoxClass, kComboBoxClass}) {
        use(className);  // Stock objects are made on first use, and stay.
        const int blocks = MemBlockCount();
        use(className);
        EXPECT_EQ(MemBlockCount(), blocks) << className;
    }
}

TEST(ControlWindow, StaysPlainWithoutMemory) {
    TestHost host;
    MemSimulateFailures(2);
    HWND control = host.AddWindow(kEditClass, kPlace, 0, "plain");
    // Ended before the first assertion, because ASSERT_NE leaves the test at once and would
    // otherwise carry the simulated failures into later tests.
    MemSimulateFailures(0);
    ASSERT_NE(control, nullptr);
    // The window itself must still be created, only without a record. It goes on as a plain window
    // that keeps its text: 5 is the length of "plain".
    EXPECT_EQ(CtlWindowRecord(control), nullptr);
    EXPECT_EQ(GetWindowTextLengthA(control), 5);
}

// The checked build stops at any use of a freed heap.
TEST(ControlWindow, MayBeDestroyedByItsOwnNotification) {
    TestHost host;
    HWND victim = nullptr;
    int fatalCode = button_code::Clicked;
    int blocksAtDeath = 0;
    // Destroys the control from inside its own notification, while the control's code is still on
    // the call stack. The handler captures by reference, so each stage below only sets fatalCode
    // and victim anew.
    host.onNotify = [&](const TestHost::Notification& notification) {
        if (notification.message == WM_COMMAND && HIWORD(notification.wParam) == fatalCode) {
            DestroyWindow(victim);
            blocksAtDeath = MemBlockCount();
        }
        return 0;
    };
    const auto expectGone = [&] {
        EXPECT_FALSE(IsWindow(victim));
        // Fewer blocks than right after DestroyWindow means that the control still held memory
        // then and released it once its interrupted call had finished.
        EXPECT_LT(MemBlockCount(), blocksAtDeath);
    };

    victim = host.AddWindow(kButtonClass, kPlace, 0, "Close");
    SendMessageA(victim, WM_LBUTTONDOWN, MK_LBUTTON, PackPoint({5, 5}));
    SendMessageA(victim, WM_LBUTTONUP, 0, PackPoint({5, 5}));
    expectGone();

    fatalCode = edit_code::Changed;
    victim = host.AddWindow(kEditClass, kPlace);
    SendMessageA(victim, WM_CHAR, 'a', 0);
    expectGone();

    // Here the message arrives in the popup, not in the window that is destroyed.
    fatalCode = combo_code::SelectionChanged;
    victim = host.AddWindow(kComboBoxClass, kPlace, combo_style::DropList);
    SendMessageA(victim, combo_msg::Add, 0, AsParam("item"));
    SendMessageA(victim, combo_msg::ShowDropDown, true, 0);
    // Fetched before the click, since the record can't be asked for once the selection has
    // destroyed the combo box.
    HWND popup = CtlWindowRecord(victim)->host.dropDownPopup;
    SendMessageA(popup, WM_LBUTTONDOWN, MK_LBUTTON, PackPoint({5, 5}));
    SendMessageA(popup, WM_LBUTTONUP, 0, PackPoint({5, 5}));
    expectGone();
}

TEST(ControlWindow, ShrinksToItsGadget) {
    TestHost host;
    for (const char* className : {kListBoxClass, kComboBoxClass}) {
        HWND control = host.AddWindow(className, RectAt(10, 10, 120, 101), WS_BORDER);
        RECT client;
        GetClientRect(control, &client);
        EXPECT_EQ(client, CtlWindowRecord(control)->gadget->rect) << className;
        // A window 101 high with a one-pixel border above and below would have a client height of
        // 99. Less than that shows that the window gave up the rows its gadget doesn't use.
        EXPECT_LT(client.bottom, 99) << className;
    }
}

TEST(Captions, LoseTheirMarkers) {
    // A doubled marker yields one literal ampersand, and a single one at the end vanishes without
    // marking anything. The mnemonic index counts in the stripped text: P is at 6 in "Cut &
    // Paste".
    const PlainCaption plain = StripMnemonics("Cut && &Paste&");
    EXPECT_EQ(plain.text, "Cut & Paste");
    EXPECT_EQ(plain.mnemonics, std::vector<size_t>{6});
}

TEST(Captions, WrapAtBlanks) {
    CharWidths widths;
    // With every advance at 1, the width 5 passed below means five characters.
    widths.advances.fill(1);
    const struct {
        std::string_view text, lines;
    } cases[] = {
        {"ab cd ef", "ab cd|ef|"},
        {"abcdefg", "abcde|fg|"},
        {" abcdef", " abcd|ef|"},
        {"a\n\nb", "a||b|"},
    };
    // Bound by value, because TakeWrappedLine cuts the line it returns off the front of text. A
    // blank at the break is dropped ("ab cd|ef"), a leading blank is no place to break ("
    // abcd|ef"), and an empty line is kept.
    for (auto [text, expected] : cases) {
        std::string lines;
        while (!text.empty())
            (lines += TakeWrappedLine(text, widths, 5)) += '|';
        EXPECT_EQ(lines, expected);
    }
    std::string_view narrow = "ab";
    // Even with no width at all, one character is taken. Otherwise a loop like the one above would
    // never end.
    EXPECT_EQ(TakeWrappedLine(narrow, widths, 0), "a");
}

}  // namespace

// A press that repeats while it is held stops repeating when the mouse is taken away, in a host of gadgets and in a
// control window alike.
TEST(Gadget, APressThatLosesTheMouseStopsRepeating) {
    const struct {
        GadgetKind kind;
        uint32_t style;
        POINT press, move;
    } cases[] = {
        {GadgetKind::ScrollBar, scroll_style::Vertical, {8, 125}, {8, 125}},  // the arrow at the bottom
        {GadgetKind::ListBox, 0, {20, 5}, {20, 300}},                         // dragged below the rows
        {GadgetKind::ComboBox, combo_style::Spin, {125, 8}, {125, 8}},        // the right arrow
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        TestHost host;
        Gadget& gadget = host.Add(c.kind, RectAt(0, 0, 132, 132), c.style);
        // The range and the items are sent without regard to the kind, to give each gadget
        // something to move through while the press repeats.
        host.Send(gadget, scroll_msg::SetRange, 0, 50);
        for (const char* item : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"})
            host.SendText(gadget, c.kind == GadgetKind::ComboBox ? combo_msg::Add : list_msg::Add, 0, item);
        host.Mouse(WM_LBUTTONDOWN, c.press);
        host.Mouse(WM_MOUSEMOVE, c.move);
        // Without a running timer the checks after the mouse is lost would pass without proving
        // anything.
        ASSERT_EQ(host.timerGadget, &gadget) << "the press repeats";
        TakeTheMouseAway();
        EXPECT_EQ(host.timerGadget, nullptr);
        EXPECT_EQ(host.captureGadget, nullptr);
    }

    TestHost host;
    HWND button = host.AddWindow(kButtonClass, RectAt(0, 0, 80, 24), 0, "Go");
    const LPARAM inside = PackPoint({10, 10});
    SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, inside);
    TakeTheMouseAway();
    // This release belongs to a press that has already been cancelled, so it must not click,
    // although it is inside the button.
    SendMessageA(button, WM_LBUTTONUP, 0, inside);
    const auto clicks = [&] { return std::ranges::count(host.TakeCodes(), button_code::Clicked); };
    EXPECT_EQ(clicks(), 0) << "a press that lost the mouse clicked";
    SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, inside);
    EXPECT_EQ(GetCapture(), button);
    SendMessageA(button, WM_LBUTTONUP, 0, inside);
    EXPECT_EQ(clicks(), 1) << "the next click is lost";
}
