// A pane is a child window with a set of items of its own, loaded from a layout at run time. Its commands go to the
// callback of the dialog around it, and so do the keys that its gadgets do not use.
#include "dialogs/manager/layout.h"
#include "dialogs/manager/painting.h"
#include "dialogs/manager/record.h"
#include "foundation/memory_heap.h"
#include "runtime/window_creation.h"

namespace {

// The window keeps its pane pointer here, apart from the record pointer at kDialogRecordWord.
constexpr int kPaneWord = sizeof(LONG_PTR);

/// Lives in the heap of its record.
struct DialogPane {
    // Not counted as a use: the pane lives in the record's own heap and goes with it.
    DialogRecord* record = nullptr;
    bool loaded = false;
    // Set before teardown starts, so that a late WM_SETFOCUS no longer reaches the dialog
    // procedure.
    bool destroying = false;
};

HINSTANCE itemModule = nullptr;

// Passes the parent's window along, so the callback sees a command as if the dialog itself had
// sent it. When the parent is a pane too, its callback is this one again, and the message climbs a
// further level.
LRESULT DlgPaneCallback(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const HeldRecord parent(DlgGetRecord(GetParent(window)));
    return parent ? DlgCallCallback(*parent, GetParent(window), message, wParam, lParam) : 0;
}

void Withdraw(HWND window) {
    EnableWindow(window, FALSE);
    ShowWindow(window, SW_HIDE);
}

void DlgPaneCreate(HWND window) {
    const HeldRecord record(DlgCreateRecord(window, 0, DlgPaneCallback));
    if (!record)
        return;
    auto* pane = MemHeapNew<DialogPane>(*record->heap);
    // The items are marked for destruction here, so giving back the only use on return frees the
    // record. On success the same release leaves it alive, since no destruction is pending.
    if (!pane)
        return DlgDestroyItems(*record);
    pane->record = record.Get();
    record->nested = true;
    DlgAttachRecord(window, record.Get());
    SetWindowLongPtr(window, kPaneWord, AsParam(pane));
    Withdraw(window);
}

void DlgPaneClear(DialogPane& pane) {
    DlgSetItemCount(*pane.record, 0);
    pane.loaded = false;
}

void DlgPaneLoad(DialogPane& pane, const DialogTemplate& layout) {
    DialogRecord& record = *pane.record;
    Withdraw(record.window);
    constexpr DWORD kRemoved = WS_POPUP | WS_VISIBLE | WS_CAPTION | kStyleModalFrame;
    // The layout's own frame and visibility are dropped; the pane stays a hidden, disabled child
    // even after a successful load.
    SetWindowLong(record.window, GWL_STYLE, (layout.style & ~kRemoved) | WS_CHILD | WS_DISABLED | WS_CLIPSIBLINGS);

    if (!DlgSetItemCount(record, static_cast<int>(layout.items.size())) ||
        !DlgCreateLayoutItems(record, layout, itemModule)) {
        // This runs WM_DESTROY before it returns, so neither the pane nor its record is touched
        // afterwards.
        DestroyWindow(record.window);
        return;
    }
    record.flags.Clear(DialogFlag::HasFocus);
    DlgFillBackground(record.window);
    pane.loaded = true;
}

/// Without a layout the pane is left empty.
void Reload(DialogPane& pane, const DialogTemplate* layout) {
    // Emptying comes first because DlgSetItemCount does nothing for an equal count: going from 4
    // items to another 4 would otherwise start with the old ones still in the table.
    DlgPaneClear(pane);
    if (layout)
        DlgPaneLoad(pane, *layout);
}

void Destroy(HWND window, DialogPane& pane) {
    pane.destroying = true;
    // The focus is taken away while the items still exist to be told of it.
    if (pane.record->flags.Has(DialogFlag::HasFocus))
        DlgWindowProc(window, WM_KILLFOCUS, 0, 0);
    DlgWindowProc(window, WM_DESTROY, 0, 0);
    // Messages that still follow, such as WM_NCDESTROY, find no pane and go to DefWindowProc.
    SetWindowLongPtr(window, kPaneWord, 0);
}

LRESULT CALLBACK DlgPaneWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE)
        DlgPaneCreate(window);
    auto* pane = PointerFrom<DialogPane>(GetWindowLongPtr(window, kPaneWord));
    // Held until the message is done, so that a handler which destroys the pane does not free the
    // record under this call.
    const HeldRecord record(DlgGetRecord(window));
    if (!pane || !record)
        return DefWindowProc(window, message, wParam, lParam);

    bool asDialog = pane->loaded;
    switch (message) {
    case msg::PaneLoad: Reload(*pane, PointerFrom<const DialogTemplate>(lParam)); return 0;
    case msg::PaneRecord: return AsParam(record.Get());
    case msg::UnusedKey:
    case msg::UnusedChar:
        if (pane->loaded)
            return AppSendToParent(window, message, wParam, lParam);
        break;
    case WM_DESTROY: Destroy(window, *pane); return 0;
    case msg::MeasureItem: asDialog = true; break;  // Lists ask while they are being made.
    case WM_SETFOCUS: asDialog = pane->loaded && !pane->destroying; break;
    // These stay with the system's default handling even when a layout is loaded.
    case WM_SETTEXT:
    case WM_NCPAINT:
    case WM_NCACTIVATE:
    case WM_SYSCOMMAND: asDialog = false; break;
    }
    return asDialog ? DlgWindowProc(window, message, wParam, lParam) : DefWindowProc(window, message, wParam, lParam);
}

}  // namespace

bool DlgRegisterPaneClass(HINSTANCE instance) {
    itemModule = instance;
    return DlgRegisterHostClass(kPaneClass, CS_DBLCLKS, DlgPaneWindowProc, instance);
}
