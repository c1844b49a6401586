#include "controls/button.h"

#include <gtest/gtest.h>

#include "controls/button/button_gadget.h"
#include "controls/static.h"
#include "res/controls.h"
#include "runtime/strip_images.h"
#include "support/test_host.h"

namespace {

constexpr RECT kPlace = RectAt(10, 10, 80, 24);
constexpr POINT kInside{20, 20};
constexpr POINT kOutside{200, 20};

TEST(Button, ClicksOnlyWhenReleasedInsideAndNeverToggles) {
    TestHost host;
    Gadget& box = host.Add(GadgetKind::Button, kPlace, button_style::CheckBox, "&Bold");
    host.Mouse(WM_LBUTTONDOWN, kInside);
    host.Mouse(WM_MOUSEMOVE, kOutside);
    host.Mouse(WM_LBUTTONUP, kOutside);
    EXPECT_EQ(host.TakeCodes(), Codes{button_code::GotFocus});

    host.Mouse(WM_LBUTTONDOWN, kInside);
    host.Mouse(WM_MOUSEMOVE, kOutside);
    host.Mouse(WM_MOUSEMOVE, kInside);
    host.Mouse(WM_LBUTTONUP, kInside);
    host.Type("\t\r ");
    EXPECT_EQ(host.TakeCodes(), (Codes{button_code::Clicked, button_code::Clicked}));
    EXPECT_EQ(host.Send(box, button_msg::GetCheck), BST_UNCHECKED);
    EXPECT_EQ(GetCapture(), nullptr);

    host.Type("x");
    EXPECT_EQ(host.Take(msg::UnusedChar).size(), 1u);
}

TEST(Button, CheckStateSuitsTheType) {
    TestHost host;
    const struct {
        uint32_t type;
        int set, expected;
    } cases[] = {
        {button_style::ThreeState, 7, BST_INDETERMINATE},
        {button_style::Radio, 7, BST_UNCHECKED},
        {button_style::DefaultPush, 1, BST_CHECKED},
        {button_style::Push, 1, BST_UNCHECKED},
    };
    for (const auto& c : cases) {
        Gadget& button = host.Add(GadgetKind::Button, kPlace, c.type);
        host.Send(button, button_msg::SetCheck, c.set);
        EXPECT_EQ(host.Send(button, button_msg::GetCheck), c.expected) << c.type;
    }
}

TEST(Button, CaptionNumberNamesItsImages) {
    TestHost host;
    BtnRegisterClass(nullptr);  // The shared library's images will do.
    const std::string caption = std::to_string(image::OpenFolder) + " Open";
    auto& button = static_cast<ButtonGadget&>(
        host.Add(GadgetKind::Button, kPlace, button_style::PushLook | 2 << button_style::ImageShift, caption.c_str()));
    UpdateWindow(host.window);
    EXPECT_EQ(host.TextOf(button), "Open");
    EXPECT_EQ(button.slots[button_slot::Normal], AppCommonImages.openFolder);
    EXPECT_EQ(button.slots[button_slot::PushDisabled], AppCommonImages.closedFolder);
    EXPECT_EQ(button.slots[button_slot::Pressed], 0);
}

TEST(Button, CountsTheTerminatorWhereAStaticDoesNot) {
    TestHost host;
    char text[4] = "old";
    EXPECT_EQ(host.Send(host.Add(GadgetKind::Static, kPlace, 0), WM_GETTEXT, sizeof text, AsParam(text)), 0);
    EXPECT_STREQ(text, "old");
    EXPECT_EQ(host.Send(host.Add(GadgetKind::Static, kPlace, 0, "Labels"), WM_GETTEXT, sizeof text, AsParam(text)), 3);
    EXPECT_EQ(host.Send(host.Add(GadgetKind::Button, kPlace, 0, "Cancel"), WM_GETTEXT, sizeof text, AsParam(text)), 4);
    EXPECT_STREQ(text, "Can");
}

TEST(Static, SameTextAgainRepaintsNothing) {
    TestHost host;
    Gadget& label = host.Add(GadgetKind::Static, kPlace, 0, "Ready");
    UpdateWindow(host.window);
    host.SendText(label, WM_SETTEXT, 0, "Ready");
    EXPECT_FALSE(GetUpdateRect(host.window, nullptr, FALSE));
    host.SendText(label, WM_SETTEXT, 0, "ready");
    EXPECT_TRUE(GetUpdateRect(host.window, nullptr, FALSE));
}

}  // namespace
