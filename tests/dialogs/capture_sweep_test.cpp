// Every control of every dialog layout that holds the mouse while it is pressed, with the mouse taken away in the
// middle of the press, as a popup, a switch to another program or WM_CANCELMODE takes it.
#include <gtest/gtest.h>

#include <algorithm>

#include "controls/button.h"
#include "controls/combo_box.h"
#include "controls/list_box.h"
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

/// A check box of the dialog other than the item, or kNoItem.
int OtherCheckBox(const DialogRecord& record, int index) {
    for (int other = 0; other < record.itemCount; ++other) {
        const DialogItem& item = record.items[other];
        if (other != index && item.gadget && item.kind == GadgetKind::Button && item.IsEnabled() && item.IsVisible() &&
            (item.style & button_style::TypeMask) == button_style::CheckBox)
            return other;
    }
    return kNoItem;
}

/// After a press that lost the mouse, a click on another control of the dialog is its own: a check box hears it.
void ExpectCheckBoxClicked(OpenLayout& open, int index, const std::string& where) {
    const int box = OtherCheckBox(*open.record, index);
    if (box == kNoItem)
        return;
    const DialogItem& item = open.record->items[box];
    const LPARAM at = PackPoint(Middle(item.rect));
    open.commands.clear();
    SendMessageA(open.window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(open.window, WM_LBUTTONUP, 0, at);
    EXPECT_EQ(ClicksOf(open, item.id), 1) << where << ": the check box " << item.id << " missed the next click";
    open.commands.clear();
}

constexpr int kEntriesBeyondView = 60;
constexpr int kArrowInset = 4;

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

            ExpectCheckBoxClicked(open, index, where);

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

// The arrow of a list's scroll bar, held while the dialog is told to cancel the press (as the system does when a
// window comes in front) and the mouse is taken: the arrow stops repeating, and the rest of the dialog takes clicks.
TEST(CaptureSweep, AHeldScrollArrowLetsGoOfTheDialog) {
    int arrows = 0;
    WalkLayouts([&](OpenLayout& open) {
        DialogRecord& record = *open.record;
        for (int index = 0; index < record.itemCount; ++index) {
            const DialogItem item = record.items[index];
            if (!item.gadget || item.kind != GadgetKind::ListBox || !item.IsEnabled() || !item.IsVisible())
                continue;
            for (int entry = 0; entry < kEntriesBeyondView; ++entry)
                DlgSendToItem(record, index, list_msg::Add, 0, AsParam("entry"));
            const LPARAM arrow = PackPoint({item.rect.right - kArrowInset, item.rect.bottom - kArrowInset});
            SendMessageA(open.window, WM_LBUTTONDOWN, MK_LBUTTON, arrow);
            if (!GetCapture())
                continue;
            ++arrows;
            const std::string where = open.name + ", list " + std::to_string(item.id);
            SendMessageA(open.window, WM_CANCELMODE, 0, 0);
            TakeTheMouseAway();
            EXPECT_EQ(record.captureGadget, nullptr) << where << " still takes the mouse";
            EXPECT_EQ(record.timerGadget, nullptr) << where << " still repeats its arrow";
            ExpectCheckBoxClicked(open, index, where);
        }
    });
    std::printf("capture sweep: %d scroll arrows held\n", arrows);
    EXPECT_GT(arrows, 0);
}
