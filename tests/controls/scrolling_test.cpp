/*
 * Drives scroll bars and spin buttons with simulated mouse input and checks the messages that
 * reach their host. Take removes what it returns, so each check sees only what came since the last
 * one. Bars are tested both as gadgets, clicked through the host, and as a window of their own.
 */
#include <gtest/gtest.h>

#include "controls/scroll_bar.h"
#include "controls/spin.h"
#include "runtime/system_flags.h"
#include "support/test_host.h"

namespace {

// Two arrows of 16 and a track of 100.
constexpr RECT kBar = RectAt(0, 0, 16, 132);

/// What a click at that distance down the bar asks for; -1 on the thumb.
int CodeAt(TestHost& host, int y) {
    host.Click({8, y});
    const auto heard = host.Take(WM_VSCROLL);
    return heard.empty() ? -1 : LOWORD(heard[0].wParam);
}

TEST(ScrollBar, IsInactiveWithoutARange) {
    TestHost host;
    Gadget& bar = host.Add(GadgetKind::ScrollBar, kBar, scroll_style::Vertical);
    EXPECT_EQ(CodeAt(host, 5), -1);
    // Three ranges give two messages: 0 to 10 makes the bar active, 0 to 20 leaves it so, and 0 to
    // 0 makes it inactive again.
    for (int maximum : {10, 20, 0})
        host.Send(bar, scroll_msg::SetRange, 0, maximum);
    const auto changes = host.Take(msg::ScrollBarActive);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].wParam, 1u);
    EXPECT_EQ(changes[1].wParam, 0u);
}

TEST(ScrollBar, ThumbShowsThePage) {
    TestHost host;
    // The track is 100 long and the page is out of 100, so a page of 10 gives a thumb of 10. A
    // page of 1 is raised to 8 and one of 200 held at 99. Without the new look the thumb is 16
    // whatever the page.
    const struct {
        bool newLook;
        int page, thumb;
    } cases[] = {{true, 10, 10}, {true, 1, 8}, {true, 200, 99}, {false, 50, 16}};
    Gadget& bar = host.Add(GadgetKind::ScrollBar, kBar, scroll_style::Vertical);
    host.Send(bar, scroll_msg::SetRange, 0, 90);
    for (const auto& c : cases) {
        host.Send(bar, scroll_msg::SetPage, 0, 0);
        AppSystemFlags.Assign(SystemFlag::NewLook, c.newLook);
        host.Send(bar, scroll_msg::SetPage, 0, MAKELPARAM(c.page, 100));
        // The flag is shared by the whole program, so it is set again at once. The clicks below
        // still find the thumb of 16: its size was settled when the page was set.
        AppSystemFlags.Set(SystemFlag::NewLook);
        EXPECT_EQ(CodeAt(host, 16 + c.thumb - 1), -1) << c.page;
        EXPECT_EQ(CodeAt(host, 16 + c.thumb), SB_PAGEDOWN) << c.page;
    }
}

TEST(ScrollBar, ReportsItsPartsAndADrag) {
    TestHost host;
    Gadget& bar = host.Add(GadgetKind::ScrollBar, kBar, scroll_style::Vertical);
    host.Send(bar, scroll_msg::SetRange, 10, 50);
    host.Send(bar, scroll_msg::SetPosition, 30);
    EXPECT_EQ((Codes{CodeAt(host, 5), CodeAt(host, 30), CodeAt(host, 100), CodeAt(host, 125)}),
              (Codes{SB_LINEUP, SB_PAGEUP, SB_PAGEDOWN, SB_LINEDOWN}));

    host.Mouse(WM_LBUTTONDOWN, {8, 66});
    // Far outside the bar the drag still counts, held to the range: -40 gives 10 and the release
    // at 500 gives 50. The press itself reports nothing.
    host.Mouse(WM_MOUSEMOVE, {300, -40});
    host.Mouse(WM_LBUTTONUP, {8, 500});
    const auto drag = host.Take(WM_VSCROLL);
    ASSERT_EQ(drag.size(), 2u);
    EXPECT_EQ(drag[0].wParam, MAKEWPARAM(SB_THUMBPOSITION, 10));
    EXPECT_EQ(drag[1].wParam, MAKEWPARAM(SB_THUMBPOSITION, 50));

    host.Send(bar, scroll_msg::SetRange, 10, 50);
    EXPECT_EQ(CodeAt(host, 50), SB_PAGEDOWN) << "a new range resets the position";
}

TEST(ScrollBar, WindowRepeatsWhileHeldAndNamesItself) {
    TestHost host;
    HWND bar = host.AddWindow(kScrollBarClass, RectAt(0, 0, 132, 16));
    SendMessageA(bar, WM_LBUTTONDOWN, MK_LBUTTON, PackPoint({125, 8}));
    const auto first = host.Take(WM_HSCROLL);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].wParam, WPARAM{SB_LINEDOWN});
    EXPECT_EQ(first[0].lParam, AsParam(bar));
    EXPECT_TRUE(host.PumpUntil([&] { return host.heard.size() >= 3; }));

    host.heard.clear();
    SendMessageA(bar, WM_LBUTTONUP, 0, PackPoint({125, 8}));
    EXPECT_TRUE(host.heard.empty());
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST(Spin, StepsWhileThePointerIsOnTheHeldHalf) {
    TestHost host;
    HWND spin = host.AddWindow(kSpinClass, RectAt(0, 0, 15, 20));
    const auto tick = [&] { SendMessageA(spin, WM_TIMER, 28675, 0); };
    SendMessageA(spin, WM_LBUTTONDOWN, MK_LBUTTON, PackPoint({5, 10}));
    EXPECT_EQ(host.TakeCodes(), Codes{spin_code::Down});
    EXPECT_TRUE(host.PumpUntil([&] { return !host.heard.empty(); }));
    host.heard.clear();

    // The halves meet at y = 10, which belongs to the lower one. At 9 the pointer is on the other
    // half, so the timer steps nothing until it returns.
    host.Mouse(WM_MOUSEMOVE, {5, 9});
    tick();
    EXPECT_EQ(host.TakeCodes(), Codes{});
    host.Mouse(WM_MOUSEMOVE, {5, 15});
    tick();
    EXPECT_EQ(host.TakeCodes(), Codes{spin_code::Down});

    ReleaseCapture();  // As a message box would.
    tick();
    EXPECT_EQ(host.TakeCodes(), Codes{});
}

TEST(Spin, FollowsTheWheelButNoPressWhileDisabled) {
    TestHost host;
    HWND spin = host.AddWindow(kSpinClass, RectAt(0, 0, 15, 20));
    SendMessageA(spin, WM_MOUSEWHEEL, WheelTurn(-2), 0);
    EnableWindow(spin, FALSE);
    // A message sent directly reaches a disabled window too, so the control itself has to ignore
    // the press. Both codes come from the wheel's two notches.
    SendMessageA(spin, WM_LBUTTONDOWN, MK_LBUTTON, PackPoint({5, 15}));
    EXPECT_EQ(host.TakeCodes(), (Codes{spin_code::Up, spin_code::Up}));
}

}  // namespace
