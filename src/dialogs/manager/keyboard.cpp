// What the keys do: Tab, mnemonics, Enter, Esc and the arrows.
#include "dialogs/manager/keyboard.h"

#include "controls/button.h"
#include "controls/combo_box.h"
#include "controls/item_list.h"
#include "dialogs/manager/layout.h"

namespace {

constexpr int kForward = 1;
constexpr int kBackward = -1;

bool IsLabel(const DialogItem& item) {
    return item.kind == GadgetKind::Static || item.kind == GadgetKind::GroupBox;
}

bool IsReachable(const DialogRecord& record, const DialogItem& item) {
    const RECT& client = record.client;
    const bool inside = item.rect.left >= client.left && item.rect.top >= client.top &&
                        item.rect.right <= client.right && item.rect.bottom <= client.bottom;
    return item.IsEnabled() && item.IsVisible() && (inside || Width(client) == 0);
}

void GoTo(DialogRecord& record, int index) {
    DlgSetCurrent(record, index);
    DlgFocusItem(record, index);
}

void Click(const DialogRecord& record, int id) {
    DlgCallCallback(record, record.window, WM_COMMAND, MAKEWPARAM(id, button_code::Clicked), 0);
}

/// Esc on an open drop-down list closes only the list, which has put back the entry that it opened on. The keys of a
/// page come to its dialog; the list of a simple combo box is always shown.
bool CloseOpenList(DialogRecord& record) {
    const int focused = record.focusedItem;
    const DialogItem* item = record.Item(focused);
    if (const HeldRecord pane = item ? DlgPaneOf(*item) : HeldRecord())
        return CloseOpenList(*pane);
    if (!item || item->kind != GadgetKind::ComboBox || (item->style & combo_style::Simple) ||
        !DlgSendToItem(record, focused, combo_msg::IsShown))
        return false;
    DlgSendToItem(record, focused, combo_msg::ShowDropDown, false);
    return true;
}

/// Goes to an item if it is a tab stop; a pane is entered at the end that the step comes from.
bool TryTabStop(DialogRecord& record, int index, int step) {
    if (!DlgIsTabStop(record, record.items[index]))
        return false;
    const HeldRecord pane = DlgPaneOf(record.items[index]);
    if (pane && !(step == kForward ? DlgTabFirst(*pane) : DlgTabLast(*pane)))
        return false;
    GoTo(record, index);
    return true;
}

bool TabFrom(DialogRecord& record, int start, int step, bool wrap) {
    const int count = record.itemCount;
    for (int n = 1; n <= count; ++n) {
        const int index = start + n * step;
        if (!wrap && !record.Item(index))
            return false;
        if (TryTabStop(record, (index + 2 * count) % count, step))
            return true;
    }
    return false;
}

bool Tab(DialogRecord& record, int step) {
    int start = record.currentItem;
    if (const DialogItem* current = record.Item(start)) {
        if (const HeldRecord pane = DlgPaneOf(*current); pane && DlgIsTabStop(record, *current) && Tab(*pane, step)) {
            GoTo(record, start);
            return true;
        }
        // Going back from inside a group must not stop at the group's own head.
        if (step == kBackward && record.groupLast > record.groupFirst) {
            while (start > 0 && !(record.items[start].style & WS_TABSTOP))
                --start;
        }
    }
    if (TabFrom(record, start, step, !record.nested))
        return true;
    if (record.nested || !record.Item(start))
        return false;
    GoTo(record, start);
    return true;
}

bool HasMnemonic(DialogRecord& record, int index, char letter) {
    char text[kLayoutTextSize] = {};
    DlgSendToItem(record, index, WM_GETTEXT, sizeof text, AsParam(text));
    CharUpperA(text);
    for (const char* at = text; *at; ++at) {
        if (*at == '&' && at[1] && *++at == letter)
            return true;
    }
    return false;
}

/// The item that the mnemonic of item `index` stands for: a label hands over to the control after it.
int MnemonicTarget(const DialogRecord& record, int index) {
    while (index < record.itemCount && IsLabel(record.items[index]))
        ++index;
    return index < record.itemCount ? index : kNoItem;
}

/// What a mnemonic did: nothing, press a button or choose a page, which leave the focus to the dialog, or focus a
/// control.
enum class MnemonicFound { Nothing, Pressed, Focused };

MnemonicFound Activate(DialogRecord& record, int index) {
    const DialogItem item = record.items[index];
    if (item.kind == GadgetKind::Button && item.IsEnabled()) {
        SendMessage(record.window, WM_COMMAND, MAKEWPARAM(item.id, button_code::Clicked), 0);
        if (item.pushButton || record.destroyPending)
            return MnemonicFound::Pressed;
    }
    DlgFocusItem(record, index);
    return MnemonicFound::Focused;
}

MnemonicFound FindMnemonic(DialogRecord& record, char letter);

MnemonicFound TryMnemonic(DialogRecord& record, int index, char letter) {
    const DialogItem item = record.items[index];
    if (item.kind == GadgetKind::ItemList) {
        const bool chosen = DlgSendToItem(record, index, item_list_msg::SelectMnemonic, letter) != 0;
        return chosen ? MnemonicFound::Pressed : MnemonicFound::Nothing;
    }
    if (const HeldRecord pane = DlgPaneOf(item)) {
        if (!item.IsEnabled() || !item.IsVisible())
            return MnemonicFound::Nothing;
        // A push button of a page does its work and leaves the focus where it was, as one of the dialog's own does.
        const MnemonicFound found = FindMnemonic(*pane, letter);
        if (found == MnemonicFound::Focused)
            DlgFocusItem(record, index);
        return found;
    }
    if ((item.kind != GadgetKind::Button && !IsLabel(item)) || !IsReachable(record, item) ||
        !HasMnemonic(record, index, letter))
        return MnemonicFound::Nothing;
    const int target = MnemonicTarget(record, index);
    return target != kNoItem ? Activate(record, target) : MnemonicFound::Nothing;
}

MnemonicFound FindMnemonic(DialogRecord& record, char letter) {
    for (int i = 0; i < record.itemCount; ++i) {
        if (const MnemonicFound found = TryMnemonic(record, i, letter); found != MnemonicFound::Nothing)
            return found;
    }
    return MnemonicFound::Nothing;
}

/// Presses the current item if it is a push button, looking into panes. False when it is something else.
bool PressCurrentButton(const DialogRecord& record) {
    const DialogItem* current = record.Item(record.currentItem);
    if (!current)
        return false;
    if (const HeldRecord pane = DlgPaneOf(*current))
        return pane->flags.Has(DialogFlag::HasFocus) && PressCurrentButton(*pane);
    const bool pushButton = current->pushButton;
    if (pushButton && current->IsEnabled())
        Click(record, current->id);
    return pushButton;
}

void PressEnter(const DialogRecord& record) {
    if (PressCurrentButton(record))
        return;
    if (const DialogItem* button = record.Item(record.defaultButton); button && button->IsEnabled())
        Click(record, button->id);
}

}  // namespace

bool DlgIsTabStop(const DialogRecord& record, const DialogItem& item) {
    return (item.style & WS_TABSTOP) && IsReachable(record, item);
}

bool DlgTabNext(DialogRecord& record) {
    return Tab(record, kForward);
}

bool DlgTabPrev(DialogRecord& record) {
    return Tab(record, kBackward);
}

bool DlgTabFirst(DialogRecord& pane) {
    return TabFrom(pane, kNoItem, kForward, false);
}

bool DlgTabLast(DialogRecord& pane) {
    return TabFrom(pane, pane.itemCount, kBackward, false);
}

bool DlgMnemonic(DialogRecord& record, char letter) {
    return FindMnemonic(record, letter) != MnemonicFound::Nothing;
}

void DlgRadioMove(DialogRecord& record, int step) {
    const DialogItem* current = record.Item(record.currentItem);
    if (!current)
        return;
    if (const HeldRecord pane = DlgPaneOf(*current))
        return DlgRadioMove(*pane, step);
    if (record.groupFirst == record.groupLast || !record.Item(record.groupLast))
        return;

    const int size = record.groupLast - record.groupFirst + 1;
    const auto canTake = [](const DialogItem& item) { return item.IsEnabled() && item.IsVisible() && !IsLabel(item); };
    int index = record.currentItem;
    for (int n = 0; n < size; ++n) {
        index = record.groupFirst + (index - record.groupFirst + step + size) % size;
        if (canTake(record.items[index]))
            break;
    }

    const DialogItem item = record.items[index];
    DlgSetCurrent(record, index);
    DlgSetFocusIndex(record, index);
    if (item.kind == GadgetKind::Button && (item.style & button_style::TypeMask) == button_style::Radio)
        Click(record, item.id);
}

namespace {

/// Ctrl+Tab turns the pages of a dialog that has them, as the tab strip's own keys do; false without pages.
bool TurnPage(DialogRecord& record, int step) {
    for (int i = 0; i < record.itemCount; ++i) {
        const DialogItem& item = record.items[i];
        if (item.kind == GadgetKind::ItemList && item.IsEnabled() && item.IsVisible()) {
            DlgSendToItem(record, i, msg::KeyStroke, 0, PackKey(step == kForward ? VK_NEXT : VK_PRIOR));
            return true;
        }
    }
    return false;
}

}  // namespace

void DlgKey(DialogRecord& record, KeyCode code) {
    const int pressed = VirtualKey(code);
    if (pressed >= 'A' && pressed <= 'Z' && !(code & key::Ctrl))
        DlgMnemonic(record, static_cast<char>(pressed));
    else if (pressed == VK_TAB && (code & key::Ctrl) && !(code & key::Alt) &&
             TurnPage(record, code & key::Shift ? kBackward : kForward))
        return;
    else if (pressed == VK_TAB && !(code & key::Alt))
        code& key::Shift ? DlgTabPrev(record) : DlgTabNext(record);
    else if (pressed == VK_RETURN)
        PressEnter(record);
    else if (pressed == VK_ESCAPE && !CloseOpenList(record))
        Click(record, IDCANCEL);
    else if (pressed == VK_LEFT || pressed == VK_UP)
        DlgRadioMove(record, kBackward);
    else if (pressed == VK_RIGHT || pressed == VK_DOWN)
        DlgRadioMove(record, kForward);
}
