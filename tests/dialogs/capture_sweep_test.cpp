// Every control of every dialog layout that holds the mouse while it is pressed, with the mouse taken away in the
// middle of the press, as a popup, a switch to another program or WM_CANCELMODE takes it.
#include <gtest/gtest.h>

#include <algorithm>

#include "controls/button.h"
#include "controls/combo_box.h"
#include "dialogs/manager/record.h"
#include "support/layout_walk.h"
#include "support/lost_mouse.h"

namespace {

POINT Middle(const RECT& rect) {
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

bool IsLabel(const DialogItem& item) {
    return item.kind == GadgetKind::Static || item.kind == GadgetKind::GroupBox;
}

int ClicksOf(const OpenLayout& open, int id) {
    return static_cast<int>(std::ranges::count(open.commands, LayoutCommand{id, button_code::Clicked}));
}

}  // namespace

// The press ends: nothing is clicked, no timer goes on repeating, a list that was dropped for it closes, and the next
// press of the control works as the first did.
TEST(CaptureSweep, APressEndsWhenTheMouseIsTakenAway) {
    int presses = 0;
    const int dialogs = WalkLayouts([&](OpenLayout& open) {
        DialogRecord& record = *open.record;
        for (int index = 0; index < record.itemCount; ++index) {
            const DialogItem item = record.items[index];
            if (!item.gadget || IsLabel(item) || !item.IsEnabled() || !item.IsVisible())
                continue;
            const LPARAM at = PackPoint(Middle(item.rect));
            open.commands.clear();
            SendMessageA(open.window, WM_LBUTTONDOWN, MK_LBUTTON, at);
            if (!GetCapture()) {
                SendMessageA(open.window, WM_LBUTTONUP, 0, at);
                continue;
            }
            ++presses;
            const std::string where = open.name + ", control " + std::to_string(item.id);
            TakeTheMouseAway();
            EXPECT_EQ(record.captureGadget, nullptr) << where << " still takes the mouse";
            EXPECT_EQ(record.timerGadget, nullptr) << where << " still runs its timer";
            EXPECT_EQ(ClicksOf(open, item.id), 0) << where << " was clicked";
            // The list of a simple combo box is always shown.
            if (item.kind == GadgetKind::ComboBox && !(item.style & combo_style::Simple)) {
                EXPECT_FALSE(DlgSendToItem(record, index, combo_msg::IsShown)) << where << " keeps its list open";
            }

            // A push button, pressed and released in place, clicks once more.
            SendMessageA(open.window, WM_LBUTTONDOWN, MK_LBUTTON, at);
            EXPECT_NE(GetCapture(), nullptr) << where << " does not take the mouse again";
            SendMessageA(open.window, WM_LBUTTONUP, 0, at);
            if (item.pushButton) {
                EXPECT_EQ(ClicksOf(open, item.id), 1) << where;
            }
            if (item.kind == GadgetKind::ComboBox)
                DlgSendToItem(record, index, combo_msg::ShowDropDown, false);
            if (GetCapture())
                TakeTheMouseAway();
        }
    });
    std::printf("capture sweep: %d dialogs, %d presses\n", dialogs, presses);
    EXPECT_GT(presses, dialogs);
}
