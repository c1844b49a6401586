/*
 * Exercises list boxes through messages, keys and the mouse: sorting, searching, selecting and
 * scrolling. Open makes a list exactly three rows high, focuses it and clears the recorded
 * notifications, so a test hears only what it causes itself. The helpers then act on the list
 * opened last, which is why a test may call Open again for another style.
 */
#include "controls/list_box.h"

#include <gtest/gtest.h>

#include "controls/list/list_gadget.h"
#include "support/test_host.h"

namespace {

class ListBox : public testing::Test {
protected:
    /// A focused list of three rows, beside those opened before.
    void Open(uint32_t style, std::initializer_list<const char*> items) {
        const int left = list ? list->rect.right : 0;
        list = static_cast<ListGadget*>(&host.Add(GadgetKind::ListBox, RectAt(left, 50, 80, 100), style));
        // Sized in a second step, because the item height is known only once the list exists.
        Send(WM_SIZE, 0, MAKELPARAM(80, 3 * list->itemHeight));
        for (const char* item : items)
            SendText(list_msg::Add, 0, item);
        host.Focus(list);
        host.heard.clear();
    }

    LRESULT Send(UINT message, int index = 0, LPARAM lParam = 0) { return host.Send(*list, message, index, lParam); }
    LRESULT SendText(UINT message, int index, const char* text) { return host.SendText(*list, message, index, text); }
    // Counts rows from the top of the view, not items. Rows from 3 on lie below the list, which
    // the drag test uses.
    POINT Row(int row) { return {list->rect.left + 5, list->rect.top + row * list->itemHeight + 2}; }

    std::string Items() {
        std::string all;
        for (int index = 0; index < Send(list_msg::GetCount); ++index)
            all += PointerFrom<char>(Send(list_msg::GetValue, index));
        return all;
    }

    std::vector<int> Selected() {
        // The count is asked for first, so the buffer has exactly the size passed along with it.
        std::vector<int> indexes(Send(list_msg::GetSelectedCount));
        Send(list_msg::GetSelectedItems, static_cast<int>(indexes.size()), AsParam(indexes.data()));
        return indexes;
    }

    TestHost host;
    ListGadget* list = nullptr;
};

TEST_F(ListBox, SortsAtOnceOrWhenRedrawingResumes) {
    Open(list_style::Sorted, {"d", "B"});
    EXPECT_EQ(SendText(list_msg::Add, 0, "c"), 1);
    Send(list_msg::SetCurrent, 2);
    Send(list_msg::SetRedraw, false);
    // While redrawing is off, a new item goes to the end, here index 3. Turning it on sorts the
    // list, and the current item "d" moves from 2 to 3 with its text.
    EXPECT_EQ(SendText(list_msg::Add, 0, "a"), 3);
    Send(list_msg::SetRedraw, true);
    EXPECT_EQ(Items(), "aBcd");
    EXPECT_EQ(Send(list_msg::GetCurrent), 3);

    EXPECT_EQ(Send(list_msg::Delete, 0), 0);
    EXPECT_EQ(Send(list_msg::Delete, 3), kListNoSpace);
    EXPECT_EQ(Send(list_msg::GetCurrent), 3) << "deleting adjusts nothing";
    // The current index 3 now lies behind the last of three items, and painting has to cope with
    // that.
    UpdateWindow(host.window);

    const char* texts[] = {"pear", "fig", "Plum"};
    int index = 1;
    // The index follows its string: "fig" moves from 1 to 0. Case is ignored, or "Plum" would come
    // first.
    LbxSortStrings(texts, index);
    EXPECT_EQ(index, 0);
    EXPECT_STREQ(texts[2], "Plum");
}

TEST_F(ListBox, HoldsItsFullNumberOfItems) {
    Open(0, {});
    // Redrawing stays off while the list is filled to its limit; the item after that is refused.
    Send(list_msg::SetRedraw, false);
    for (int index = 0; index < kListMaxItems; ++index)
        ASSERT_EQ(SendText(list_msg::Add, 0, "item"), index);
    EXPECT_EQ(SendText(list_msg::Add, 0, "item"), kListNoSpace);
}

TEST_F(ListBox, SearchesPreferTheSameCase) {
    Open(0, {"apple", "Avocado", "ant", "", "Ant"});
    const struct {
        UINT message;
        int after;
        const char* text;
        int found;
    } cases[] = {
        {list_msg::FindPrefix, -1, "A", 1},  {list_msg::FindPrefix, -1, "AN", 2}, {list_msg::FindPrefix, 2, "an", 4},
        {list_msg::FindPrefix, -1, "", -1},  {list_msg::FindPrefix, -2, "a", -1}, {list_msg::FindExact, -1, "Ant", 4},
        {list_msg::FindExact, -1, "an", -1}, {list_msg::FindExact, -1, "", 3},    {list_msg::ShowPrefix, -1, "z", 0},
    };
    // A match in the same case wins over an earlier one: "A" finds "Avocado" at 1, not "apple" at
    // 0. Without one, the first match in any case counts, so "AN" finds "ant" at 2. An empty
    // prefix finds nothing, but an empty text can be found exactly.
    for (const auto& c : cases)
        EXPECT_EQ(SendText(c.message, c.after, c.text), c.found) << c.message << c.text;

    // Typing searches on from the current item and wraps round: "a" goes from 0 to 2, and after
    // "Ant" at 4 back to 0. A character without a match leaves the selection alone.
    for (const auto& [typed, current] : {std::pair{"a", 0}, {"a", 2}, {"A", 4}, {".", 4}, {"a", 0}}) {
        host.Type(typed);
        EXPECT_EQ(list->selection, current);
    }
}

TEST_F(ListBox, KeysMoveTheSelectionAndTheView) {
    Open(0, {"0", "1", "2", "3", "4", "5"});
    const struct {
        KeyCode code;
        int current, top;
    } steps[] = {{VK_END, 0, 0}, {VK_UP, 0, 0}, {VK_NEXT, 2, 0}, {VK_DOWN, 3, 1}, {VK_END, 5, 3}, {VK_HOME, 0, 0}};
    // With nothing selected, the first key only selects item 0, even if it is VK_END. VK_UP then
    // changes nothing, so six keys give five notifications.
    for (const auto& step : steps) {
        host.Key(step.code);
        EXPECT_EQ(std::pair(list->selection, list->top), std::pair(step.current, step.top)) << step.code;
    }
    EXPECT_EQ(host.TakeCodes(), Codes(5, list_code::SelectionChanged));

    for (KeyCode code : {VK_RETURN, VK_SPACE, VK_LEFT, KeyCode{'1'}})
        host.Key(code);
    EXPECT_EQ(host.Take(msg::UnusedKey).size(), 2u);
}

TEST_F(ListBox, SelectsSeveral) {
    Open(list_style::Extended, {"0", "1", "2", "3"});
    host.Click(Row(2));
    host.Click(Row(0), MK_SHIFT);
    EXPECT_EQ(Selected(), (std::vector{0, 1, 2}));
    host.Click(Row(1), MK_CONTROL);
    EXPECT_EQ(Selected(), (std::vector{0, 2}));
    // Extends from row 1, the last one clicked, although that click deselected it. The earlier
    // selection of row 0 is dropped.
    host.Key(key::Shift | VK_END);
    EXPECT_EQ(Selected(), (std::vector{1, 2, 3}));

    Open(list_style::CheckMarks, {});
    Send(list_msg::Reset);
    for (const char* item : {"0", "1", "2"})
        SendText(list_msg::Add, 0, item);
    host.Click(Row(1));
    EXPECT_EQ(host.TakeCodes(), (Codes{list_code::SelectionChanged, list_code::Clicked}));
    // With check marks, moving and selecting are separate: VK_DOWN goes to row 2, and VK_SPACE
    // checks it while row 1 stays checked.
    host.Key(VK_DOWN);
    host.Key(VK_SPACE);
    EXPECT_EQ(Selected(), (std::vector{1, 2}));

    Open(0, {"0"});
    EXPECT_EQ(Send(list_msg::SetState, true, 0), kNoItem);
}

TEST_F(ListBox, DragScrollsAndChoosesOnlyOverTheRows) {
    Open(0, {"0", "1", "2", "3", "4", "5"});
    host.Click(Row(1));
    host.heard.clear();
    host.Mouse(WM_LBUTTONDOWN, Row(2));
    host.Mouse(WM_MOUSEMOVE, Row(5));
    // The list scrolls by timer while the mouse is held below it, so messages are pumped until the
    // last view, 6 - 3 = 3, is reached.
    EXPECT_TRUE(host.PumpUntil([&] { return list->top == 3; }));
    host.Mouse(WM_LBUTTONUP, Row(5));
    // Released outside the rows, the drag chooses nothing and the earlier selection returns.
    EXPECT_EQ(list->selection, 1);
    EXPECT_EQ(host.TakeCodes(), Codes{});
    EXPECT_EQ(host.timerGadget, nullptr);
}

TEST_F(ListBox, ScrollBarAndWheelLeaveTheSelection) {
    Open(list_style::ScrollBar, {"0", "1", "2"});
    // Three items fit, so the bar takes no room yet. It appears with the further items and goes
    // again after Reset.
    EXPECT_EQ(list->itemRect, list->rect);
    for (const char* item : {"3", "4", "5"})
        SendText(list_msg::Add, 0, item);
    host.Click({list->rect.right - 4, list->rect.bottom - 4});
    EXPECT_EQ(list->top, 1);
    host.Send(*list, WM_MOUSEWHEEL, WheelTurn(9));
    // Nine notches would lead far past the end; the top stops at 3, where the last three of six
    // items are shown.
    EXPECT_EQ(list->top, 3);
    EXPECT_EQ(list->selection, kNoItem);
    Send(list_msg::Reset);
    EXPECT_EQ(list->itemRect, list->rect);
}

}  // namespace
