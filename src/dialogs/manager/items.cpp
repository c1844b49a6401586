/*
 * Finds a control by window and id, and reads or changes it. Locate follows the id down through
 * nested panes and gives the record that directly holds the item, and the calls then work on that
 * record. An item is either a gadget, drawn in its holder's window and reached by DlgSendToItem,
 * or has a window of its own, for which the system must be told as well. The style bits in the
 * item are kept up to date for both kinds.
 */
#include "dialogs/manager/items.h"

#include "controls/button.h"
#include "controls/upcalls.h"
#include "dialogs/manager/keyboard.h"
#include "platform/base/text.h"
#include "runtime/resources.h"

namespace {

constexpr int kItemStringSize = 80;
constexpr int kBorderWidth = 2;

/// An item with the record that directly holds it.
struct FoundItem {
    // Keeps the record alive as long as the result is in use. The arrow operator needs a found
    // item, so the bool must be tested first.
    HeldRecord record;
    int index = kNoItem;

    explicit operator bool() const { return index != kNoItem; }
    DialogItem* operator->() const { return &record->items[index]; }
};

FoundItem Locate(HWND window, int id) {
    HeldRecord record(DlgGetRecord(window));
    const int index = record ? DlgFindItem(*record, id) : kNoItem;
    // A different id means that DlgFindItem has answered with the pane around the control, so the
    // search goes on in the pane's window.
    if (index != kNoItem && record->items[index].id != id)
        return Locate(record->items[index].window, id);
    return {std::move(record), index};
}

void AssignStyle(DWORD& style, DWORD bits, bool on) {
    style = on ? style | bits : style & ~bits;
}

}  // namespace

LRESULT DgiSend(HWND window, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    const FoundItem item = Locate(window, id);
    return item ? DlgSendToItem(*item.record, item.index, message, wParam, lParam) : 0;
}

LRESULT DgiSetCheck(HWND window, int id, int state) {
    return DgiSend(window, id, button_msg::SetCheck, state);
}

int DgiCheckRadio(HWND window, int firstId, int lastId, int checkedId) {
    // For ids 10 to 12 with 11 checked, the states sent are 0, 1, 0 and the result is 13. A
    // checkedId outside the range unchecks them all.
    for (int id = firstId; id <= lastId; ++id)
        DgiSetCheck(window, id, id == checkedId);
    return lastId + 1;
}

void DgiSetText(HWND window, int id, const char* text) {
    DgiSend(window, id, WM_SETTEXT, 0, AsParam(text));
}

int DgiGetText(HWND window, int id, std::span<char> out) {
    if (out.empty())
        return 0;
    // The controls disagree on what they answer, and some leave the buffer alone when they have no text.
    out[0] = '\0';
    DgiSend(window, id, WM_GETTEXT, out.size(), AsParam(out.data()));
    return static_cast<int>(TextIn(out).size());
}

bool DgiSetTextId(HWND window, int id, int stringId) {
    char text[kItemStringSize];
    if (AppLoadText(AppMainModule, stringId, text) == 0)
        return false;
    DgiSetText(window, id, text);
    return true;
}

void DgiInvalidate(HWND window, int id, const RECT* rect) {
    const FoundItem item = Locate(window, id);
    if (!item)
        return;
    const RECT whole = DgiGetRectByIndex(*item.record, item.index);
    if (item->gadget) {
        InvalidateRect(item.record->window, rect ? rect : &whole, TRUE);
    } else {
        // A child window counts from its own corner: for a control at (10, 20), the strip (10, 20,
        // 110, 22) becomes (0, 0, 100, 2).
        const RECT inChild = Moved(rect ? *rect : whole, -whole.left, -whole.top);
        InvalidateRect(item->window, &inChild, TRUE);
    }
}

void DgiInvalidateBorder(HWND window, int firstId, int count) {
    for (int id = firstId; id < firstId + count; ++id) {
        RECT r;
        if (!DgiGetRect(window, id, r))
            continue;
        for (const RECT& side : {RECT{r.left, r.top, r.right, r.top + kBorderWidth},
                                 RECT{r.left, r.bottom - kBorderWidth, r.right, r.bottom},
                                 RECT{r.left, r.top, r.left + kBorderWidth, r.bottom},
                                 RECT{r.right - kBorderWidth, r.top, r.right, r.bottom}})
            DgiInvalidate(window, id, &side);
    }
}

bool DgiEnable(HWND window, int id, bool enable) {
    const FoundItem item = Locate(window, id);
    if (!item)
        return false;
    const bool wasEnabled = item->IsEnabled();
    // The bit must change before the focus is passed on, since DlgSetFocusIndex refuses a disabled
    // item by it. wasEnabled is read first for the same reason.
    AssignStyle(item->style, WS_DISABLED, !enable);
    if (item->window) {
        EnableWindow(item->window, enable);
    } else if (enable || wasEnabled) {
        DlgSendToItem(*item.record, item.index, WM_ENABLE, enable);
        if (!enable && item.record->focusedItem == item.index)
            DlgTabNext(*DlgTopOf(*item.record));
    }
    return true;
}

bool DgiIsEnabled(HWND window, int id) {
    const FoundItem item = Locate(window, id);
    return item && (item->window ? IsWindowEnabled(item->window) : item->IsEnabled());
}

bool DgiShow(HWND window, int id, bool show) {
    const FoundItem item = Locate(window, id);
    if (!item)
        return false;
    // Compared before the bit is changed; the region is rebuilt just for a real change, once the
    // new state is in place.
    const bool changed = item->IsVisible() != show;
    AssignStyle(item->style, WS_VISIBLE, show);
    if (item->window)
        ShowWindow(item->window, show ? SW_SHOWNOACTIVATE : SW_HIDE);
    if (changed)
        DlgRebuildRegion(item.record->window, *item.record);
    return true;
}

bool DgiGetRect(HWND window, int id, RECT& rect) {
    const FoundItem item = Locate(window, id);
    if (item)
        rect = DgiGetRectByIndex(*item.record, item.index);
    return static_cast<bool>(item);
}

bool DgiMove(HWND window, int id, const RECT& rect) {
    const FoundItem item = Locate(window, id);
    if (!item)
        return false;
    RECT place = rect;
    // The caller's coordinates are those of `window`, but a nested item is placed in its pane. The
    // two points mapped are the corners of the rectangle.
    if (item.record->nested)
        MapWindowPoints(window, item.record->window, reinterpret_cast<POINT*>(&place), 2);
    if (item->window)
        item->rect = place;
    DgiMoveByIndex(*item.record, item.index, place);
    return true;
}

int DgiGetFocusId(HWND window) {
    const HeldRecord record(DlgGetRecord(window));
    const DialogItem* item = record ? record->Item(record->focusedItem) : nullptr;
    if (!item)
        return 0;
    return item->pane ? DgiGetFocusId(item->window) : item->id;
}

bool DgiSetFocus(HWND window, int id) {
    const HeldRecord record(DlgGetRecord(window));
    // False also when the control already has the focus, unless the pane around it took the focus
    // by this call.
    return record && DlgSetFocusId(*record, id);
}
