/*
 * Tests the combo box in its drop-down, spin and picture button styles, mainly by the exact order
 * of notifications that keys and mouse presses produce. The fixture's Open adds a combo with three
 * items, makes the first one current, gives it the focus and clears what was heard, so a test sees
 * only its own effects. The helpers turn the combo's layout into mouse points and bring the
 * popup's rectangle into the host window's coordinates. TakeCodes is called between steps, so that
 * each check covers the steps since the one before.
 */
#include "controls/combo_box.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "controls/combo/combo_gadget.h"
#include "runtime/window_creation.h"
#include "support/test_host.h"

namespace {

using namespace combo_code;

class ComboBox : public testing::Test {
protected:
    // May be called repeatedly in a test. Each new combo goes 5 pixels below the one before, which
    // stays in the host, and the helpers then refer to the new one. The items are Apple 0, Pear 1
    // and Plum 2.
    void Open(uint32_t style) {
        const int top = combo ? combo->rect.bottom + 5 : 10;
        combo = static_cast<ComboGadget*>(&host.Add(GadgetKind::ComboBox, RectAt(10, top, 150, 120), style));
        for (const char* item : {"Apple", "Pear", "Plum"})
            host.SendText(*combo, combo_msg::Add, 0, item);
        Send(combo_msg::SetCurrent, 0);
        host.Focus(combo);
        host.heard.clear();
    }

    LRESULT Send(UINT message, int index = 0) { return host.Send(*combo, message, index); }
    POINT Button() { return {combo->rect.right - 6, combo->rect.top + 8}; }
    // A point 5 pixels into the row. Row 2, for example, lies at the list's top plus two item
    // heights plus 5.
    POINT Row(int row) { return {combo->listArea.left + 10, combo->listArea.top + row * combo->list->itemHeight + 5}; }
    bool PopupShows() { return IsWindowVisible(host.dropDownPopup); }

    RECT PopupRect() {
        RECT rect;
        GetWindowRect(host.dropDownPopup, &rect);
        // A RECT is passed as two points, its corners, and moved from screen to host coordinates,
        // where it can be compared with the combo's own rectangle.
        MapWindowPoints(nullptr, host.window, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }

    TestHost host;
    ComboGadget* combo = nullptr;
};

TEST_F(ComboBox, KeysOpenChooseAndClose) {
    Open(combo_style::DropList);
    host.Key(VK_DOWN);
    EXPECT_TRUE(PopupShows());
    // The popup is a child of the desktop, not of the host window, so the host's edges do not clip
    // it.
    EXPECT_EQ(FindWindowExA(GetDesktopWindow(), nullptr, kComboPopupClass, nullptr), host.dropDownPopup);
    EXPECT_EQ(PopupRect().top, combo->rect.bottom - 1);
    host.Key(VK_DOWN);
    host.Key(VK_RETURN);
    EXPECT_FALSE(PopupShows());
    // The first Down only opens the list, the second moves from Apple to Pear, and Return closes
    // the list and confirms the choice. The closing is reported before the choice.
    EXPECT_EQ(host.TakeCodes(), (Codes{DroppedDown, SelectionChanged, ClosedUp, Chosen, Enter}));
    EXPECT_EQ(host.TextOf(*combo), "Pear");

    host.Key(VK_RETURN);
    // With the list closed the combo has no use for Return and hands it to the host.
    EXPECT_EQ(host.Take(msg::UnusedKey).size(), 1u);
    // Clearing the current item returns kNoItem, yet the box goes on showing the last text.
    EXPECT_EQ(Send(combo_msg::SetCurrent, kNoItem), kNoItem);
    EXPECT_EQ(host.TextOf(*combo), "Pear");
}

// The host decides what else Esc does: a dialog only closes the list, a strip goes back to the document.
TEST_F(ComboBox, EscPutsBackTheEntryThatTheListOpenedOnAndLeavesTheKeyToTheHost) {
    const struct {
        uint32_t style;
        const char* typed;
        int current;
    } cases[] = {
        {combo_style::DropList, nullptr, 0},
        {combo_style::DropDown, nullptr, 0},
        {combo_style::DropDown, "pl", kNoItem},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.style << " " << (c.typed ? c.typed : ""));
        Open(c.style);
        if (c.typed)
            host.Type(c.typed);
        const std::string opened = host.TextOf(*combo);
        host.Key(VK_DOWN);
        ASSERT_TRUE(PopupShows());
        host.Key(VK_DOWN);
        // Proves that the second Down did change the text; otherwise the check after Esc would
        // pass without anything having been put back.
        ASSERT_NE(host.TextOf(*combo), opened);
        host.heard.clear();
        host.Key(VK_ESCAPE);
        EXPECT_EQ(host.TextOf(*combo), opened);
        EXPECT_EQ(Send(combo_msg::GetCurrent), c.current);
        EXPECT_EQ(std::ranges::count(host.heard, msg::UnusedKey, &TestHost::Notification::message), 1);
        // ClosedUp is missing here on purpose: Esc puts the entry back but leaves the list open.
        // The message that follows closes it, and no Chosen may come with that.
        EXPECT_EQ(host.TakeCodes(), Codes{SelectionChanged}) << "the owner hears of the change back";
        Send(combo_msg::ShowDropDown, false);
        EXPECT_EQ(host.TakeCodes(), Codes{ClosedUp}) << "nothing was chosen";
    }
}

TEST_F(ComboBox, OpensAboveNearTheBottomOfTheScreen) {
    Open(combo_style::DropList | combo_style::FitItems);
    // The window's top is put 45 pixels above the bottom of the screen, which leaves no room for
    // three items below the box.
    SetWindowPos(host.window, nullptr, 40, GetSystemMetrics(SM_CYSCREEN) - 45, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    host.Key(VK_DOWN);
    EXPECT_EQ(PopupRect().bottom, combo->rect.top - 1);
    // Three items and a border of one pixel at the top and the bottom: with items 16 high the
    // popup would be 50 high.
    EXPECT_EQ(Height(PopupRect()), 3 * combo->list->itemHeight + 2);
}

TEST_F(ComboBox, OpeningPressGoesOnInTheList) {
    Open(combo_style::DropDown | combo_style::NoMatching);
    host.Click(Button());
    EXPECT_TRUE(PopupShows());
    // A full click opens the list and leaves it open, and a second one closes it without a choice.
    host.Click(Button());
    EXPECT_EQ(host.TakeCodes(), (Codes{DroppedDown, ClosedUp}));

    host.Mouse(WM_LBUTTONDOWN, Button());
    // Released on neither the button nor the list, the press closes the list again and the
    // selection stays as it was.
    host.Mouse(WM_LBUTTONUP, {300, 200});
    EXPECT_EQ(host.TakeCodes(), (Codes{DroppedDown, ClosedUp}));

    host.Mouse(WM_LBUTTONDOWN, Button());
    // Pressing on the button, dragging to a row and releasing there chooses that row in one
    // movement.
    host.Mouse(WM_LBUTTONUP, Row(2));
    EXPECT_EQ(host.TakeCodes(), (Codes{DroppedDown, SelectionChanged, ClosedUp, Chosen, ItemClicked}));
    EXPECT_EQ(host.TextOf(*combo), "Plum");

    host.Mouse(WM_LBUTTONDOWN, Button());
    host.Key(VK_RETURN);
    EXPECT_EQ(GetCapture(), nullptr) << "closed under the held button";
}

TEST_F(ComboBox, TypedTextIsMatched) {
    Open(combo_style::DropDown);
    host.Type("pl");
    // The first letter drops the selected Apple, which gives the one SelectionChanged, and each
    // letter gives an EditChanged. "pl" is only the beginning of Plum, so no item becomes current.
    EXPECT_EQ(host.TakeCodes(), (Codes{SelectionChanged, EditChanged, EditChanged}));
    EXPECT_EQ(Send(combo_msg::GetCurrent), kNoItem);
    host.Key(VK_DOWN);
    host.Key(VK_DOWN);
    EXPECT_EQ(host.TextOf(*combo), "Plum");
    host.SendText(*combo, WM_SETTEXT, 0, "pear");
    // A whole text that equals an item does select it, whatever its case: "pear" finds Pear at 1.
    EXPECT_EQ(Send(combo_msg::GetCurrent), 1);
}

TEST_F(ComboBox, ClosesForTheRestOfTheProgram) {
    Open(combo_style::DropList);
    host.Key(VK_DOWN);
    Open(combo_style::DropList);
    EXPECT_FALSE(PopupShows());

    HWND elsewhere = host.AddWindow(kComboPopupClass, {});
    // The second round runs with the list already closed. The focus must go back to the top window
    // then as well, not only when there was a list to close.
    for (bool open : {true, false}) {
        Send(combo_msg::ShowDropDown, open);
        SetFocus(elsewhere);
        CboCloseDropDown();
        EXPECT_FALSE(PopupShows());
        EXPECT_EQ(GetFocus(), AppTopWindow());
    }
}

TEST_F(ComboBox, WheelAndSpinArrowsStepToTheEnds) {
    Open(combo_style::Spin);
    host.Click({combo->rect.left + 4, combo->rect.top + 8});
    // The left arrow has nowhere to go from the first item, and so reports nothing.
    EXPECT_EQ(host.TakeCodes(), Codes{});
    host.Mouse(WM_LBUTTONDOWN, Button());
    EXPECT_EQ(Send(combo_msg::GetCurrent), 1);
    // The press itself moved to item 1. While the button stays down a timer repeats the step, so
    // item 2 arrives without further input.
    EXPECT_TRUE(host.PumpUntil([&] { return Send(combo_msg::GetCurrent) == 2; }));
    Send(combo_msg::EndPress);
    EXPECT_EQ(host.TakeCodes(), (Codes{SelectionChanged, SelectionChanged}));
    EXPECT_EQ(host.timerGadget, nullptr);

    for (int notches : {1, -5})
        host.Send(*combo, WM_MOUSEWHEEL, WheelTurn(notches));
    // One notch forward finds the last item already current and does nothing. Five back lead from
    // item 2 to 0 and stop there, reported as a single change and a single choice.
    EXPECT_EQ(host.TakeCodes(), (Codes{SelectionChanged, Chosen}));
    EXPECT_STREQ(PointerFrom<char>(Send(combo_msg::GetBoxValue)), "Apple");
}

TEST_F(ComboBox, OnlyTheMiddleOfASpinOpensItsList) {
    Open(combo_style::Spin);
    const RECT middle = combo->SpinMiddle();
    // Each press from the middle item: where it lands, the item it leaves current, and whether the list opens.
    const struct {
        int x;
        int current;
        bool opens;
    } cases[] = {
        {middle.left, 0, false},
        {middle.left + 1, 1, true},
        {middle.right - 1, 1, true},
        {middle.right, 2, false},
    };
    for (const auto& c : cases) {
        // Starts from the middle item, so that a step in either direction has somewhere to go.
        Send(combo_msg::SetCurrent, 1);
        host.Mouse(WM_LBUTTONDOWN, {c.x, combo->rect.top + 4});
        // Ends the press at once, before a held arrow can repeat and move a second time.
        Send(combo_msg::EndPress);
        EXPECT_EQ(Send(combo_msg::GetCurrent), c.current) << c.x - middle.left;
        EXPECT_EQ(PopupShows(), c.opens) << c.x - middle.left;
        Send(combo_msg::ShowDropDown, false);
    }
}

TEST_F(ComboBox, PictureBoxIsAPushButton) {
    Gadget& box = host.Add(GadgetKind::ComboBox, RectAt(10, 10, 50, 24), combo_style::PictureButton);
    host.Focus(&box);
    host.heard.clear();
    host.Click({15, 15});
    host.Mouse(WM_LBUTTONDOWN, {15, 15});
    // The box starts at 10 across, so 2 is outside and this release does not push. Dragging below
    // the box, whose bottom is 34, drops it down instead.
    host.Mouse(WM_LBUTTONUP, {2, 15});
    host.Mouse(WM_LBUTTONDOWN, {15, 15});
    host.Mouse(WM_MOUSEMOVE, {15, 40});
    EXPECT_EQ(host.TakeCodes(), (Codes{Pushed, DroppedDown}));
}

TEST_F(ComboBox, KeepsItsListWhenMoved) {
    Open(combo_style::DropDown | combo_style::FitItems | gadget_style::Look3d);
    const RECT list = combo->listArea;
    RECT moved = Moved(combo->rect, 7, 9);
    host.Send(*combo, msg::MoveGadget, 0, AsParam(&moved));
    Send(msg::Relayout);
    EXPECT_EQ(combo->rect, moved);
    // The list's area must shift by the same 7 and 9 as the box, with its size kept, although a
    // Relayout came after the move.
    EXPECT_EQ(combo->listArea, Moved(list, 7, 9));
}

TEST_F(ComboBox, OnlyADropDownListGivesTheTextOfItsBox) {
    const struct {
        uint32_t style;
        LRESULT result;
        const char* text;
    } cases[] = {
        {combo_style::DropList, 5, "App"},
        {combo_style::Spin, -1, "old"},
        {combo_style::PictureButton, 0, "old"},
    };
    for (const auto& c : cases) {
        Open(c.style);
        char text[4] = "old";
        // The drop-down list returns 5, the full length of "Apple", although only "App" fits in
        // the buffer. The other styles, and a list with no item chosen, leave the buffer as it
        // was.
        EXPECT_EQ(host.Send(*combo, WM_GETTEXT, sizeof text, AsParam(text)), c.result) << c.style;
        EXPECT_STREQ(text, c.text) << c.style;
    }
    char text[4] = "old";
    Gadget& unchosen = host.Add(GadgetKind::ComboBox, RectAt(200, 10, 100, 100), combo_style::DropList);
    EXPECT_EQ(host.Send(unchosen, WM_GETTEXT, sizeof text, AsParam(text)), -1);
    EXPECT_STREQ(text, "old");
}

TEST(SpinFormat, FillsInOnlyWhatItKnows) {
    // With two number fields the position comes first and then the count; a single one gets the
    // count, as the next line shows.
    EXPECT_EQ(CboFormatSpinText("%s (%d of %d)", "Oak", 3, 5), "Oak (3 of 5)");
    EXPECT_EQ(CboFormatSpinText("%s [%d]", "Oak", 3, 5), "Oak [5]");
    // An unknown field and a percent sign at the end stay as they are, and a doubled one becomes
    // single. The inserted name is not searched for fields, so its own "%d" survives.
    EXPECT_EQ(CboFormatSpinText("%n%s 9%% %", "%d", 3, 5), "%n%d 9% %");
}

}  // namespace

namespace {

// Weighted by how bright each part looks. The weights add up to 100, so white gives 255, and pure
// green 255 * 59 / 100 = 150.
int Lightness(COLORREF colour) {
    return (GetRValue(colour) * 30 + GetGValue(colour) * 59 + GetBValue(colour) * 11) / 100;
}

}  // namespace

TEST_F(ComboBox, SpinShowsItsTextLightOnDark) {
    Open(combo_style::Spin | combo_style::DropList);
    host.Focus(nullptr);
    UpdateWindow(host.window);
    const ScopedWindowDc dc(host.window);
    const RECT middle = combo->SpinMiddle();
    // A corner of the text's cell, beside the text, and the lightest pixel of the text.
    const COLORREF dark = GetPixel(dc.Get(), middle.left + 3, middle.top + 3);
    int lightest = 0;
    for (int x = middle.left; x < middle.right; ++x) {
        for (int y = middle.top + 3; y < middle.bottom - 3; ++y)
            lightest = std::max(lightest, Lightness(GetPixel(dc.Get(), x, y)));
    }
    // The comparison is strict, so a middle that is black throughout, with no text drawn, fails it
    // as well.
    EXPECT_LT(Lightness(dark) * 2, lightest);
}
