/*
 * Keeps the table of items behind a dialog or pane and controls how long that table lives. An item
 * is either a gadget, reached through its handler, or a real child window, reached by messages;
 * DlgSendToItem hides the difference. Records are counted: DlgGetRecord adds a use, DlgRelease
 * takes one away, and the heap goes only when the count is down to zero and DlgDestroyItems has
 * marked the record. Changes to a gadget's place also lead to the background region being built
 * anew, since it has the gadgets' areas cut out.
 */
#include "dialogs/manager/record.h"

#include <cstring>

#include "controls/button.h"
#include "controls/combo_box.h"
#include "controls/edit.h"
#include "controls/item_list.h"
#include "controls/scroll_bar.h"
#include "controls/static.h"
#include "dialogs/manager/keyboard.h"
#include "foundation/memory_heap.h"
#include "runtime/window_creation.h"

namespace {

GadgetKind KindOfClass(const char* className, DWORD style) {
    static constexpr struct {
        const char* name;
        GadgetKind kind;
    } kClasses[] = {
        {kButtonClass, GadgetKind::Button},     {kComboBoxClass, GadgetKind::ComboBox},
        {kListBoxClass, GadgetKind::ListBox},   {kEditClass, GadgetKind::Edit},
        {kStaticClass, GadgetKind::Static},     {kScrollBarClass, GadgetKind::ScrollBar},
        {kItemListClass, GadgetKind::ItemList},
    };
    // A group box shares the class name of buttons, so only the type bits of the style tell them
    // apart. For other classes these bits mean something else and are ignored.
    const bool groupBox = (style & button_style::TypeMask) == button_style::GroupBox;
    for (const auto& known : kClasses) {
        if (std::strcmp(className, known.name) == 0)
            return known.kind == GadgetKind::Button && groupBox ? GadgetKind::GroupBox : known.kind;
    }
    // A name that is not in the table, which is compared with case, stands for a real window
    // class.
    return GadgetKind::Window;
}

void DeleteBackground(DialogRecord& record) {
    // The field is emptied before the region is deleted, so a second call finds nothing to do.
    if (HRGN region = std::exchange(record.background, nullptr))
        DeleteObject(region);
}

/// Takes the area that a gadget paints itself out of the background. False when the regions cannot be combined.
bool DgiExcludeRegion(DialogRecord& record, const DialogItem& item) {
    if (!item.gadget || !item.IsVisible())
        return true;
    const ScopedGdi<HRGN> area(CreateRectRgn(0, 0, 0, 0));
    // A gadget that gives no region is no failure: the background is simply painted beneath it.
    if (!area || !CtlCallHandler(record, *item.gadget, msg::GiveRegion, AsParam(area.Get())))
        return true;
    return CombineRgn(record.background, record.background, area.Get(), RGN_XOR) != ERROR;
}

// DlgFindItem calls this for its items in turn, so the search goes down through panes within
// panes.
bool PaneHolds(const DialogItem& item, int id) {
    const HeldRecord pane = DlgPaneOf(item);
    return pane && DlgFindItem(*pane, id) != kNoItem;
}

}  // namespace

DialogRecord* DlgCreateRecord(HWND window, int itemCount, DialogProc callback) {
    ScopedHeap heap(MemHeapCreate(heap_params::Dialog));
    DialogRecord* record = heap ? DlgCreateRecordInHeap(window, itemCount, heap.Get(), callback) : nullptr;
    // From here the record owns the heap that it lives in. On failure the scoped heap is still set
    // and takes everything with it.
    if (record)
        heap.Release();
    return record;
}

DialogRecord* DlgCreateRecordInHeap(HWND window, int itemCount, MemHeap* heap, DialogProc callback) {
    ScopedHeapBlock<DialogRecord> record(MemHeapNew<DialogRecord>(*heap));
    if (!record)
        return nullptr;
    record->window = window;
    record->heap = heap;
    record->focusOwner = record.Get();
    record->callback = callback;
    record->uses = 1;
    // If the table cannot be made, only the record's block is freed; the heap stays with the
    // caller.
    return DlgSetItemCount(*record, itemCount) ? record.Release() : nullptr;
}

void DlgAttachRecord(HWND window, DialogRecord* record) {
    SetWindowLongPtr(window, kDialogRecordWord, AsParam(record));
}

// The record comes back with one more use, which the caller must give up, usually by putting it in
// a HeldRecord. Null for a window that is gone or has no record.
DialogRecord* DlgGetRecord(HWND window) {
    if (!window || !IsWindow(window))
        return nullptr;
    auto* record = PointerFrom<DialogRecord>(GetWindowLongPtr(window, kDialogRecordWord));
    if (record)
        DlgAddRef(*record);
    return record;
}

HeldRecord DlgPaneOf(const DialogItem& item) {
    return HeldRecord(item.pane ? DlgGetRecord(item.window) : nullptr);
}

HeldRecord DlgParentOf(const DialogRecord& record) {
    return HeldRecord(record.nested ? DlgGetRecord(GetParent(record.window)) : nullptr);
}

HeldRecord DlgTopOf(DialogRecord& record) {
    if (const HeldRecord parent = DlgParentOf(record))
        return DlgTopOf(*parent);
    // HeldRecord takes over a use without adding one, so the topmost record needs its own here.
    DlgAddRef(record);
    return HeldRecord(&record);
}

void DlgAddRef(DialogRecord& record) {
    ++record.uses;
}

// True means that the record is gone. A count that falls from 1 to 0 with no destruction pending
// frees nothing, so an idle record lives on between messages; one marked during a message lasts
// until its last holder lets go.
bool DlgRelease(DialogRecord* record) {
    if (!record || --record->uses > 0 || !record->destroyPending)
        return false;
    CtlDestroyHostHeap(*record);
    return true;
}

void DlgDestroyItems(DialogRecord& record) {
    // Marks the record before the gadgets hear of it: a nested call returns at once, and
    // DlgSendToItem answers 0 from now on. The memory stays until the last release.
    if (std::exchange(record.destroyPending, true))
        return;
    // Child windows are left out, because the system destroys them together with their parent.
    for (const DialogItem& item : record.Items()) {
        if (item.gadget)
            CtlCallHandler(record, *item.gadget, WM_DESTROY, kDestroyWithHost);
    }
    CtlDestroyHostPopup(record);
    DeleteBackground(record);
}

// Takes the record apart piece by piece and leaves its heap standing, unlike DlgRelease, which
// drops the whole heap. The items go first, while the record can still serve their handlers.
void DlgFreeRecord(DialogRecord& record) {
    DlgSetItemCount(record, 0);
    CtlDestroyHostPopup(record);
    DeleteBackground(record);
    MemHeapFree(&record);
}

bool DlgSetItemCount(DialogRecord& record, int count) {
    const int oldCount = record.itemCount;
    if (count == oldCount)
        return true;
    // Runs only when the table shrinks: going from 5 to 3 destroys items 3 and 4 while their
    // indices are still valid.
    for (int i = count; i < oldCount; ++i)
        DgiDestroy(record, i);

    if (count == 0)
        MemHeapFree(std::exchange(record.items, nullptr));
    else if (!MemHeapResizeArray(*record.heap, record.items, count))
        return false;
    for (int i = oldCount; i < count; ++i)
        record.items[i] = {};
    record.itemCount = count;
    return true;
}

// Gives an index in this record: for an id inside a pane, that of the pane and not of the inner
// item. Panes in view are searched in the first pass and the others in the second, so when two
// pages use the same id, the visible one wins.
int DlgFindItem(const DialogRecord& record, int id) {
    const auto inView = [](const DialogItem& item) { return item.IsVisible() && item.IsEnabled(); };
    for (int i = 0; i < record.itemCount; ++i) {
        const DialogItem& item = record.items[i];
        // An emptied entry has neither gadget nor window, and must not match by its leftover id
        // value.
        if ((item.id == id && (item.gadget || item.window)) || (inView(item) && PaneHolds(item, id)))
            return i;
    }
    for (int i = 0; i < record.itemCount; ++i) {
        if (!inView(record.items[i]) && PaneHolds(record.items[i], id))
            return i;
    }
    return kNoItem;
}

LRESULT DlgSendToItem(DialogRecord& record, int index, UINT message, WPARAM wParam, LPARAM lParam) {
    const DialogItem* item = record.Item(index);
    if (!item || record.destroyPending)
        return 0;
    if (item->gadget)
        return CtlCallHandler(record, *item->gadget, message, wParam, lParam);
    return item->window ? SendMessage(item->window, message, wParam, lParam) : 0;
}

bool DgiCreate(DialogRecord& record, const char* className, TextOrId text, DWORD style, const RECT& rect, int id,
               HMODULE module, int index) {
    const GadgetKind kind = KindOfClass(className, style);
    // Known classes become gadgets without a window, and the module is then not used.
    if (kind != GadgetKind::Window)
        return DgiCreate(record, kind, text, style, rect, id, index);
    if (!record.Item(index))
        return false;

    DgiDestroy(record, index);
    HWND window = AppCreateWindow(className, text.Text(), style | WS_CHILD, rect.left, rect.top, Width(rect),
                                  Height(rect), record.window, ChildId(id), module, nullptr);
    if (!window)
        return false;
    ShowWindow(window, SW_SHOW);
    const bool pane = std::strcmp(className, kPaneClass) == 0;
    // Written only once the window exists, so messages sent during its creation still find the
    // entry empty.
    record.items[index] = {window, kind, id, false, pane, rect, style, nullptr};
    return true;
}

bool DgiCreate(DialogRecord& record, GadgetKind kind, TextOrId text, DWORD style, const RECT& rect, int id, int index) {
    if (!record.Item(index))
        return false;
    DgiDestroy(record, index);
    if (DlgGet3dLook())
        style |= gadget_style::Look3d;

    // A copy goes to CtlCreate and is stored afterwards, so the table holds whatever rectangle the
    // call leaves.
    RECT place = rect;
    Gadget* gadget = CtlCreate(record, text, place, id, style, kind, nullptr, DlgGadgetNotify);
    if (!gadget)
        return false;

    const DWORD type = style & button_style::TypeMask;
    const bool push = kind == GadgetKind::Button && (type == button_style::Push || type == button_style::DefaultPush);
    record.items[index] = {nullptr, kind, id, push, false, place, style, gadget};
    // The first default button of a layout wins; a later one is made but does not replace it.
    if (push && type == button_style::DefaultPush && record.defaultButton == kNoItem)
        record.defaultButton = index;
    return true;
}

void DgiDestroy(DialogRecord& record, int index) {
    if (!record.Item(index))
        return;
    // The entry is emptied before anything is destroyed, so calls that come back during the
    // destruction no longer reach the item. The copy keeps what the steps below need.
    const DialogItem item = std::exchange(record.items[index], {});
    if (record.focusedItem == index) {
        record.focusedItem = kNoItem;
        record.flags.Clear(DialogFlag::ItemFocusLive);
    }
    if (item.gadget)
        CtlCallHandler(record, *item.gadget, WM_DESTROY, kDestroyOne);
    else if (item.window)
        DestroyWindow(item.window);
}

RECT DgiGetRectByIndex(const DialogRecord& record, int index) {
    const DialogItem* item = record.Item(index);
    if (!item)
        return {};
    RECT rect = item->rect;
    if (item->window) {
        // A child window is asked for its present place, as the table may lag behind. The two
        // points are the corners, turned from screen into client coordinates.
        GetWindowRect(item->window, &rect);
        MapWindowPoints(nullptr, record.window, reinterpret_cast<POINT*>(&rect), 2);
    }
    return rect;
}

void DgiMoveByIndex(DialogRecord& record, int index, const RECT& rect) {
    DialogItem* item = record.Item(index);
    if (item && item->window) {
        MoveWindow(item->window, rect.left, rect.top, Width(rect), Height(rect), TRUE);
    } else if (item && item->gadget) {
        RECT place = rect;
        CtlCallHandler(record, *item->gadget, msg::MoveGadget, 0, AsParam(&place));
        // Goes through the index again, not through the pointer taken before the handler ran.
        record.items[index].rect = place;
        if (record.background)
            DlgRebuildRegion(record.window, record);
    }
}

void DlgOffsetItems(DialogRecord& record, int dx, int dy) {
    for (int i = 0; i < record.itemCount; ++i)
        DgiMoveByIndex(record, i, Moved(DgiGetRectByIndex(record, i), dx, dy));
}

void DlgRebuildRegion(HWND window, DialogRecord& record) {
    InvalidateRect(window, nullptr, TRUE);
    if (!record.background)
        return;
    // Starts again from the full client area, so that places which gadgets have left become
    // background.
    SetRectRgn(record.background, record.client.left, record.client.top, record.client.right, record.client.bottom);
    for (const DialogItem& item : record.Items()) {
        if (!DgiExcludeRegion(record, item))
            return DeleteBackground(record);
    }
}

LRESULT DlgCallCallback(const DialogRecord& record, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // A record without a callback answers 0, as if the message had not been handled.
    return record.callback ? record.callback(window, message, wParam, lParam) : 0;
}
