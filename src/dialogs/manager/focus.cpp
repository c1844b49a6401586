// Which item has the focus and which is current, across the borders of panes.
#include "controls/button.h"
#include "dialogs/manager/keyboard.h"

namespace {

/// The index of a pane among the items of the record around it.
int IndexOfPane(const DialogRecord& parent, const DialogRecord& pane) {
    for (int i = 0; i < parent.itemCount; ++i) {
        if (parent.items[i].window == pane.window)
            return i;
    }
    return kNoItem;
}

/// Calls `visit(parent, index)` for each record around a pane, inside out, with the item that leads to the pane.
template <typename Visit>
void ForEachParent(const DialogRecord& record, Visit visit) {
    const HeldRecord parent = DlgParentOf(record);
    // The top record has no parent, which gives kNoItem and ends the recursion. The held parent
    // outlives both the visit and the walk further out.
    const int index = parent ? IndexOfPane(*parent, record) : kNoItem;
    if (index == kNoItem)
        return;
    visit(*parent, index);
    ForEachParent(*parent, visit);
}

bool IsOnCurrentPath(const DialogRecord& record) {
    // A record without parents is on the path. With the pane at index 3, a parent whose
    // currentItem is 5 makes it false.
    bool onPath = true;
    ForEachParent(record, [&](DialogRecord& parent, int index) { onPath = onPath && parent.currentItem == index; });
    return onPath;
}

void ClearDefaultLook(DialogRecord& record) {
    if (const DialogItem* current = record.Item(record.currentItem); current && current->pushButton)
        DlgSendToItem(record, record.currentItem, button_msg::SetDefault, FALSE);
    for (const DialogItem& item : record.Items()) {
        if (const HeldRecord pane = DlgPaneOf(item))
            ClearDefaultLook(*pane);
    }
}

void MoveCurrent(DialogRecord& record, int index) {
    // Needs a valid index. The group grows from the item itself: with WS_GROUP on items 2 and 5,
    // index 3 gives groupFirst 2 and groupLast 4. A pane stays a group of one.
    record.currentItem = record.groupFirst = record.groupLast = index;
    if (record.items[index].pane)
        return;
    const auto startsGroup = [&](int i) { return (record.items[i].style & WS_GROUP) != 0; };
    while (record.groupFirst > 0 && !startsGroup(record.groupFirst))
        --record.groupFirst;
    while (record.groupLast + 1 < record.itemCount && !startsGroup(record.groupLast + 1))
        ++record.groupLast;
}

/// The member that stands for the current group: the checked one, else its head.
int GroupEntry(DialogRecord& record) {
    for (int i = record.groupFirst; i <= record.groupLast; ++i) {
        const DialogItem* item = record.Item(i);
        // A checked button that is hidden or disabled is passed over, because DlgSetFocusIndex
        // would refuse it.
        if (item && item->kind == GadgetKind::Button && item->IsEnabled() && item->IsVisible() &&
            DlgSendToItem(record, i, button_msg::GetCheck) == BST_CHECKED)
            return i;
    }
    return record.groupFirst;
}

void AskForWindowFocus(DialogRecord& record) {
    if (record.flags.Has(DialogFlag::HostTakesFocus))
        SendMessage(record.window, msg::TakeFocus, 0, AsParam(&record));
    else
        SetFocus(record.window);
}

bool GrantFocus(DialogRecord& record, const Gadget& gadget, bool directly) {
    const auto focus = [directly](DialogRecord& holder, int index) {
        return directly ? DlgSetFocusIndex(holder, index) : DlgFocusItem(holder, index) != kNoItem;
    };
    // The request may come from a part of a gadget, such as the edit of a combo box.
    const Gadget* whole = &gadget;
    while (whole->owner)
        whole = whole->owner;
    for (int i = 0; i < record.itemCount; ++i) {
        if (record.items[i].gadget == whole || (record.items[i].gadget && record.items[i].id == whole->id)) {
            ForEachParent(record, focus);
            return focus(record, i);
        }
    }
    return false;
}

}  // namespace

void DlgFocusArrived(DialogRecord& record) {
    // Must be set before DlgFocusItem, or DlgSetFocusIndex would ask for the window focus again
    // instead of sending WM_SETFOCUS to the item.
    record.flags.Set(DialogFlag::HasFocus);
    if (record.Item(record.currentItem)) {
        DlgSetCurrent(record, record.currentItem);
        DlgFocusItem(record, record.currentItem);
    }
    ForEachParent(record, [](DialogRecord& parent, int index) {
        // A parent marks the pane as its focused item without sending it a message. Skipping one
        // that is already live does not stop the walk outwards.
        if (parent.flags.Has(DialogFlag::ItemFocusLive))
            return;
        MoveCurrent(parent, index);
        parent.focusedItem = index;
        parent.flags.Set(DialogFlag::ItemFocusLive);
    });
}

void DlgFocusLeft(DialogRecord& record) {
    const auto leave = [](DialogRecord& holder, int = kNoItem) {
        holder.flags.Clear(DialogFlag::HasFocus);
        DlgKillItemFocus(holder);
    };
    leave(record);
    ForEachParent(record, leave);
}

void DlgKillItemFocus(DialogRecord& record) {
    const DialogItem* item = record.Item(record.focusedItem);
    if (!item || !record.flags.Has(DialogFlag::ItemFocusLive))
        return;
    // Cleared before the message, so that a handler that comes back here returns early and one
    // that moves the focus sets the flag anew. In that case focusedItem names the new item and
    // must not be wiped below.
    record.flags.Clear(DialogFlag::ItemFocusLive);
    if (item->gadget)
        DlgSendToItem(record, record.focusedItem, WM_KILLFOCUS);
    if (!record.flags.Has(DialogFlag::ItemFocusLive))
        record.focusedItem = kNoItem;
}

void DlgSetCurrent(DialogRecord& record, int index) {
    if (!record.Item(index))
        return;
    // The default look follows the current push button. From a default OK to Cancel, OK loses it
    // and Cancel gains it; on to an edit, Cancel is cleared and OK has it back. The search starts
    // at the top, as the old button may be in another pane.
    if (index != record.currentItem || !IsOnCurrentPath(record)) {
        const HeldRecord top = DlgTopOf(record);
        const bool pushButton = record.items[index].pushButton;
        ClearDefaultLook(*top);
        const DialogItem* defaultButton = top->Item(top->defaultButton);
        if (defaultButton && defaultButton->pushButton && defaultButton != &record.items[index])
            DlgSendToItem(*top, top->defaultButton, button_msg::SetDefault, !pushButton);
        if (pushButton)
            DlgSendToItem(record, index, button_msg::SetDefault, TRUE);
    }
    // Comes after ClearDefaultLook, which finds the old button through currentItem. It runs for an
    // unchanged item too, and so brings the group bounds up to date.
    MoveCurrent(record, index);
}

void DlgSetCurrentId(DialogRecord& record, int id) {
    DlgSetCurrent(record, DlgFindItem(record, id));
}

int DlgFocusItem(DialogRecord& record, int index) {
    // Applies to the head of the current group: with group 2 to 4 and item 3 checked, asking for 2
    // gives 3.
    if (index == record.groupFirst && record.groupLast > record.groupFirst) {
        index = GroupEntry(record);
        DlgSetCurrent(record, index);
    }
    return DlgSetFocusIndex(record, index) ? index : kNoItem;
}

bool DlgSetFocusIndex(DialogRecord& record, int index) {
    const DialogItem* found = record.Item(index);
    if (!found || index == record.focusedItem || !found->IsVisible() || !found->IsEnabled())
        return false;
    // A copy, because the handlers that run below may change the items before gadget, pane and
    // window are tested.
    const DialogItem item = *found;

    // A hidden window is not activated, and gets no caret.
    if (const HeldRecord top = DlgTopOf(record); top->flags.Has(DialogFlag::Starting)) {
        top->flags.Set(DialogFlag::FocusPlaced);
        // While the dialog starts, the path to the item is made current and no more;
        // DlgFocusArrived later gives the focus to the current item.
        DlgSetCurrent(record, index);
        ForEachParent(record, MoveCurrent);
        return true;
    }

    DlgKillItemFocus(record);
    // A live flag here means that the WM_KILLFOCUS handler has placed the focus itself, and that
    // choice stands.
    if (record.flags.Has(DialogFlag::ItemFocusLive))
        return true;

    if (item.gadget || item.pane) {
        if (!record.flags.Has(DialogFlag::HasFocus)) {
            DlgSetCurrent(record, index);
            AskForWindowFocus(record);  // The item then gets the focus through WM_SETFOCUS.
        } else {
            // Set before WM_SETFOCUS, so that its handler sees the new state. For a pane the live
            // flag is left to the pane's own DlgFocusArrived, which sets it in the parents.
            record.focusedItem = index;
            if (item.gadget) {
                record.flags.Set(DialogFlag::ItemFocusLive);
                DlgSendToItem(record, index, WM_SETFOCUS);
            }
        }
    }
    if (item.window)
        SetFocus(item.window);
    return true;
}

bool DlgSetFocusId(DialogRecord& record, int id) {
    const int index = DlgFindItem(record, id);
    if (index == kNoItem)
        return false;
    // For an id inside a pane, DlgFindItem answers with the pane, whose own id differs. The pane
    // is focused first, then the search goes one level down; a move at either level counts as
    // success.
    const bool inPane = record.items[index].id != id;
    const bool moved = DlgFocusItem(record, index) != kNoItem;
    const HeldRecord pane = inPane ? DlgPaneOf(record.items[index]) : HeldRecord();
    return pane ? DlgSetFocusId(*pane, id) || moved : moved;
}

void DlgTabFromPane(DialogRecord& pane) {
    const HeldRecord parent = DlgParentOf(pane);
    if (DlgTabFirst(pane) || !parent)
        return;
    DlgSetCurrent(*parent, IndexOfPane(*parent, pane));
    DlgTabNext(*parent);
}

LRESULT DlgGadgetNotify(GadgetHost& host, Gadget& gadget, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != msg::WantFocus)
        return SendMessage(host.window, message, wParam, lParam);
    // focusOwner must point to a DialogRecord; null refuses the request. A non-zero wParam asks
    // for exactly this gadget, not for the checked member of its group.
    return host.focusOwner && GrantFocus(*static_cast<DialogRecord*>(host.focusOwner), gadget, wParam != 0);
}
