/*
 * Tests buttons and static labels by sending mouse, keyboard and window messages through a
 * TestHost, then checking the notifications it collected, the replies and the pixels on the
 * screen. A test, or a case that needs a clean window, builds its own host, so no state passes
 * between them. The image test compares pixels: ImageOver draws a strip image alone, and Shows
 * searches for it in what a button painted. The painting tests rely on UpdateWindow to paint at
 * once, before pixels or update regions are read.
 */
#include "controls/button.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "controls/button/button_gadget.h"
#include "controls/static.h"
#include "graphics/strip_drawing.h"
#include "platform/base/scoped.h"
#include "res/controls.h"
#include "runtime/strip_images.h"
#include "support/pixels.h"
#include "support/test_host.h"

namespace {

// The rectangle runs from 10 to 90 across and from 10 to 34 down, so (20, 20) lies in it and (200,
// 20) well to its right.
constexpr RECT kPlace = RectAt(10, 10, 80, 24);
constexpr POINT kInside{20, 20};
constexpr POINT kOutside{200, 20};

TEST(Button, ClicksOnlyWhenReleasedInsideAndNeverToggles) {
    TestHost host;
    Gadget& box = host.Add(GadgetKind::Button, kPlace, button_style::CheckBox, "&Bold");
    host.Mouse(WM_LBUTTONDOWN, kInside);
    host.Mouse(WM_MOUSEMOVE, kOutside);
    host.Mouse(WM_LBUTTONUP, kOutside);
    // The press brought the focus, but the release outside gave no click.
    EXPECT_EQ(host.TakeCodes(), Codes{button_code::GotFocus});

    host.Mouse(WM_LBUTTONDOWN, kInside);
    host.Mouse(WM_MOUSEMOVE, kOutside);
    host.Mouse(WM_MOUSEMOVE, kInside);
    host.Mouse(WM_LBUTTONUP, kInside);
    host.Type("\t\r ");
    // One click comes from the mouse, which left the button and returned before the release, and
    // one from the three typed characters. GotFocus is not repeated, since the button already had
    // the focus.
    EXPECT_EQ(host.TakeCodes(), (Codes{button_code::Clicked, button_code::Clicked}));
    // Two clicks leave the check box unchecked: the button only reports them, and its owner sets
    // the state with SetCheck.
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
    // The value 7 is out of range. A three-state button takes it as its highest state,
    // indeterminate, whereas a radio button ends up unchecked. A plain push button does not even
    // keep a 1, though the default one does.
    for (const auto& c : cases) {
        Gadget& button = host.Add(GadgetKind::Button, kPlace, c.type);
        host.Send(button, button_msg::SetCheck, c.set);
        EXPECT_EQ(host.Send(button, button_msg::GetCheck), c.expected) << c.type;
    }
}

/// A strip image drawn on its own over one background.
Pixels ImageOver(int number, COLORREF background) {
    RECT rect{};
    GfxGetStripImageRect(number, rect);
    const ScopedDc memory(CreateCompatibleDC(nullptr));
    // Made compatible with the screen, not with the memory context: a new memory context holds a
    // monochrome bitmap, and one compatible with it would have no colours.
    const ScopedGdi<HBITMAP> bitmap(CreateCompatibleBitmap(ScopedWindowDc(nullptr).Get(), rect.right, rect.bottom));
    // Declared after the bitmap and the context, so that it is destroyed before them and the
    // bitmap is no longer selected when it is deleted.
    const ScopedSelection selection(memory.Get(), bitmap.Get());
    const ScopedGdi<HBRUSH> brush(CreateSolidBrush(background));
    const RECT all{0, 0, rect.right, rect.bottom};
    FillRect(memory.Get(), &all, brush.Get());
    GfxDrawStripImageDev(memory.Get(), 0, 0, number);
    return GrabPixels(memory.Get(), rect);
}

/// Whether the picture of a strip image, its see-through pixels aside, appears somewhere in what was drawn.
bool Shows(const Pixels& drawn, int number) {
    const Pixels white = ImageOver(number, RGB(255, 255, 255));
    const Pixels black = ImageOver(number, RGB(0, 0, 0));
    const auto fits = [&](int left, int top) {
        for (int y = 0; y < white.height; ++y) {
            for (int x = 0; x < white.width; ++x) {
                // A pixel that looks the same over white and over black belongs to the picture and
                // must match exactly. A see-through one takes the background, so it differs
                // between the two and is ignored.
                if (white.At(x, y) == black.At(x, y) && drawn.At(left + x, top + y) != white.At(x, y))
                    return false;
            }
        }
        return true;
    };
    // Tries each position where the image lies wholly inside the drawing. An image 16 high in a
    // drawing 24 high gets the tops 0 to 8; one larger than the drawing gets none, and the answer
    // is false.
    for (int top = 0; top + white.height <= drawn.height; ++top) {
        for (int left = 0; left + white.width <= drawn.width; ++left) {
            if (fits(left, top))
                return true;
        }
    }
    return false;
}

TEST(Button, CaptionNumberNamesItsImages) {
    const auto drawn = [](const std::string& caption) {
        TestHost host;
        BtnRegisterClass(nullptr);  // The shared library's images will do.
        // The shift binds tighter than the bar, so this is the look combined with the value 2 in
        // the image field.
        Gadget& button = host.Add(GadgetKind::Button, kPlace, button_style::PushLook | 2 << button_style::ImageShift,
                                  caption.c_str());
        UpdateWindow(host.window);
        // The leading number only selects the image and is no part of the button's text.
        EXPECT_EQ(host.TextOf(button), "Open");
        return GrabPixels(ScopedWindowDc(host.window).Get(), kPlace);
    };
    const Pixels open = drawn(std::to_string(image::OpenFolder) + " Open");
    const Pixels closed = drawn(std::to_string(image::ClosedFolder) + " Open");
    const Pixels plain = drawn("Open");
    const int openFolder = AppCommonImages.openFolder, closedFolder = AppCommonImages.closedFolder;
    // Both images are looked for each time, because finding the right one proves little if the
    // search would also find the other. The caption without a number must show neither.
    EXPECT_EQ(std::tuple(Shows(open, openFolder), Shows(open, closedFolder)), std::tuple(true, false));
    EXPECT_EQ(std::tuple(Shows(closed, openFolder), Shows(closed, closedFolder)), std::tuple(false, true));
    EXPECT_EQ(std::tuple(Shows(plain, openFolder), Shows(plain, closedFolder)), std::tuple(false, false));
}

TEST(Button, CountsTheTerminatorWhereAStaticDoesNot) {
    TestHost host;
    char text[4] = "old";
    // A static without text returns 0 and does not even write a terminator, so the buffer keeps
    // its old content.
    EXPECT_EQ(host.Send(host.Add(GadgetKind::Static, kPlace, 0), WM_GETTEXT, sizeof text, AsParam(text)), 0);
    EXPECT_STREQ(text, "old");
    EXPECT_EQ(host.Send(host.Add(GadgetKind::Static, kPlace, 0, "Labels"), WM_GETTEXT, sizeof text, AsParam(text)), 3);
    // With room for four characters both copy three and a terminator. The static above reports 3
    // for "Lab", the button 4 for "Can".
    EXPECT_EQ(host.Send(host.Add(GadgetKind::Button, kPlace, 0, "Cancel"), WM_GETTEXT, sizeof text, AsParam(text)), 4);
    EXPECT_STREQ(text, "Can");
}

TEST(Static, SameTextAgainRepaintsNothing) {
    TestHost host;
    Gadget& label = host.Add(GadgetKind::Static, kPlace, 0, "Ready");
    UpdateWindow(host.window);
    host.SendText(label, WM_SETTEXT, 0, "Ready");
    // The window was fully painted above, so any update region now would come from the new text.
    // The second text differs only in case, which must count as a change.
    EXPECT_FALSE(GetUpdateRect(host.window, nullptr, FALSE));
    host.SendText(label, WM_SETTEXT, 0, "ready");
    EXPECT_TRUE(GetUpdateRect(host.window, nullptr, FALSE));
}

// Controls changed while their window is hidden ask for no painting then, so showing the window must paint them, by
// each of the ways the program brings a window on the screen.
TEST(Static, ChangedWhileHiddenIsPaintedWhenShown) {
    const std::pair<const char*, std::function<void(HWND)>> shows[] = {
        {"shown", [](HWND window) { ShowWindow(window, SW_SHOW); }},
        {"shown without activation", [](HWND window) { ShowWindow(window, SW_SHOWNA); }},
        {"shown and moved in one step",
         [](HWND window) {
             SetWindowPos(window, nullptr, 60, 70, 0, 0, SWP_SHOWWINDOW | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
         }},
    };
    for (const auto& [how, show] : shows) {
        // Draws the label in a fresh window, optionally changing its text and hiding the window
        // first. The pixels are read relative to the window, so the way of showing that also moves
        // it can be compared with the rest.
        const auto drawn = [&show](bool change, bool hidden) {
            TestHost host;
            Gadget& label = host.Add(GadgetKind::Static, kPlace, 0, "Ready");
            UpdateWindow(host.window);
            if (hidden)
                ShowWindow(host.window, SW_HIDE);
            if (change)
                host.SendText(label, WM_SETTEXT, 0, "Printing");
            show(host.window);
            UpdateWindow(host.window);
            return GrabPixels(ScopedWindowDc(host.window).Get(), kPlace).rows;
        };
        const auto changedOnScreen = drawn(true, false);
        // Makes sure that the change is visible in the pixels at all; without this the next
        // comparison could pass on two equally stale pictures.
        EXPECT_NE(changedOnScreen, drawn(false, false)) << how;
        EXPECT_EQ(drawn(true, true), changedOnScreen) << how;
    }
}

}  // namespace
