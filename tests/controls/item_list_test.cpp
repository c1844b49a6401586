/*
 * Drives a row of four tabs through messages, keys and the mouse, and checks its layout, its
 * current item and the codes it reports. The fixture adds the items, chooses the first, turns
 * redrawing on and gives the focus, so each test starts with item 0 current and two codes already
 * heard.
 */
#include "controls/item_list.h"

#include <gtest/gtest.h>

#include "controls/tabs/item_list_gadget.h"
#include "support/test_host.h"

namespace {

class ItemList : public testing::Test {
protected:
    ItemList() {
        for (const char* name : {"&General", "R&&D &Notes", "&Paper", "&View"})
            host.SendText(tabs, item_list_msg::Add, 0, name);
        host.Send(tabs, item_list_msg::SetCurrent, 0);
        host.Send(tabs, item_list_msg::SetRedraw, true);
        host.Focus(&tabs);
    }

    POINT Middle(int index) {
        const RECT box = ItlItemBox(tabs, index);
        return {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    }

    TestHost host;
    // Must stay below host, which its initialiser uses.
    ItemListGadget& tabs = static_cast<ItemListGadget&>(
        host.Add(GadgetKind::ItemList, RectAt(5, 5, 390, 200), item_list_style::TabLook | item_list_style::TakesFocus));
};

TEST_F(ItemList, LaysEqualTabsAboveThePage) {
    EXPECT_EQ(host.TakeCodes(), (Codes{item_list_code::PageMoved, item_list_code::GotFocus}));
    const SIZE widest = tabs.items[1].textSize;
    // All tabs are as wide as the widest text needs, here that of item 1, and neighbours share one
    // pixel column.
    EXPECT_EQ(Width(ItlItemBox(tabs, 2)), widest.cx + 11);
    EXPECT_EQ(ItlItemBox(tabs, 2).right - 1, ItlItemBox(tabs, 3).left);
    EXPECT_EQ(host.Send(tabs, item_list_msg::HorizontalInsets), MAKELRESULT(5, 5));
    EXPECT_EQ(host.Send(tabs, item_list_msg::VerticalInsets), MAKELRESULT(5, widest.cy + 13));

    const RECT third = ItlItemBox(tabs, 2);
    EXPECT_EQ(host.Send(tabs, item_list_msg::ShowItem, 2, false), 1);
    EXPECT_EQ(ItlItemBox(tabs, 3), third);
}

TEST_F(ItemList, KeysGoRoundTheSelectableItems) {
    host.Send(tabs, item_list_msg::EnableItem, 1, false);
    host.Send(tabs, item_list_msg::ShowItem, 3, false);
    // With 1 disabled and 3 hidden, only 0 and 2 can be chosen. VK_END therefore arrives at 0, not
    // 2.
    const std::pair<KeyCode, int> steps[] = {{VK_RIGHT, 2}, {VK_RIGHT, 0}, {VK_END, 0}, {VK_LEFT, 2}, {VK_HOME, 0}};
    for (const auto& [code, current] : steps) {
        host.Key(code);
        EXPECT_EQ(tabs.current, current) << code;
    }
    EXPECT_EQ(host.Send(tabs, item_list_msg::SelectMnemonic, 'N'), 0);
    host.Send(tabs, item_list_msg::EnableItem, 1, true);
    // The doubled marker in "R&&D" is no mnemonic, so 'd' chooses nothing and 'n' selects item 1.
    host.Type("dn");
    EXPECT_EQ(tabs.current, 1);

    for (KeyCode code : {KeyCode{'N'}, key::Alt | 'N', VK_TAB})
        host.Key(code);
    EXPECT_EQ(host.Take(msg::UnusedKey).size(), 2u);
}

TEST_F(ItemList, ClickReportsOnlyAChange) {
    host.heard.clear();
    host.Mouse(WM_LBUTTONDOWN, Middle(2));
    host.Mouse(WM_LBUTTONUP, Middle(0));
    EXPECT_EQ(host.TakeCodes(), Codes{});
    host.Click(Middle(3));
    EXPECT_EQ(host.TakeCodes(), Codes{item_list_code::Selected});

    EXPECT_EQ(host.Send(tabs, item_list_msg::Delete, 4), -2);
    // Returns the number of items left. The current item was the deleted one, so the one before
    // takes over.
    EXPECT_EQ(host.Send(tabs, item_list_msg::Delete, 3), 3);
    EXPECT_EQ(host.Send(tabs, item_list_msg::GetCurrent), 2);
}

}  // namespace
