// The record behind every window that hosts dialog items: dialogs, nested panes, control strips and the designer's
// bars. Window word 0 points to it.
//
// Any handler may destroy the window, so the record is counted: it is freed when the window is gone and the last user
// has let go.
#pragma once

#include <span>

#include "controls/gadget.h"
#include "controls/list_box.h"
#include "dialogs/manager/dialog.h"
#include "platform/base/flag_set.h"
#include "platform/base/scoped.h"

inline constexpr int kDialogRecordWord = 0;

/// A windowless gadget or a real child window; neither while the entry is empty.
struct DialogItem {
    HWND window;
    GadgetKind kind;
    int id;
    bool pushButton;
    bool pane;
    RECT rect;
    DWORD style;  ///< WS_VISIBLE and WS_DISABLED follow the item's state.
    Gadget* gadget;

    bool IsVisible() const { return (style & WS_VISIBLE) != 0; }
    bool IsEnabled() const { return (style & WS_DISABLED) == 0; }
};

enum class DialogFlag : uint32_t {
    Strip = 0x01,  ///< No frame is painted.
    HasFocus = 0x02,
    ItemFocusLive = 0x04,
    CaptionActive = 0x08,
    HostTakesFocus = 0x10,  ///< The window gets msg::TakeFocus in place of SetFocus.
    ToolActive = 0x20,
    Starting = 0x40,     ///< Not shown yet: an item that is given the focus only becomes the current one.
    FocusPlaced = 0x80,  ///< That has happened.
};

struct DialogRecord : GadgetHost {
    bool nested = false;
    FlagSet<DialogFlag> flags;
    int focusedItem = kNoItem;
    int itemCount = 0;
    int currentItem = 0;  ///< Where keyboard moves start; it outlasts the focus.
    int groupFirst = 0;   ///< The group of the current item.
    int groupLast = 0;
    int defaultButton = 0;
    int uses = 0;
    int helpContext = 0;
    int savedHelpContext = 0;
    bool destroyPending = false;
    RECT client{};
    HRGN background = nullptr;  ///< The client area less the gadgets, so that erasing it never makes them flicker.
    void* ownerData = nullptr;
    DialogItem* items = nullptr;
    DialogProc callback = nullptr;

    std::span<DialogItem> Items() const { return {items, static_cast<size_t>(itemCount)}; }

    /// Null for an index outside the table.
    DialogItem* Item(int index) const { return index >= 0 && index < itemCount ? &items[index] : nullptr; }
};

/// A record with empty items and one use, in a heap of its own or in the caller's; null when memory runs out.
DialogRecord* DlgCreateRecord(HWND window, int itemCount, DialogProc callback);
DialogRecord* DlgCreateRecordInHeap(HWND window, int itemCount, MemHeap* heap, DialogProc callback);

/// Stores the record, or null, in the window's word.
void DlgAttachRecord(HWND window, DialogRecord* record);

/// The window's record with one more use, or null.
DialogRecord* DlgGetRecord(HWND window);
void DlgAddRef(DialogRecord& record);

/// Drops a use. True when that freed the record, and its heap with it.
bool DlgRelease(DialogRecord* record);

/// One use of a record for a scope: `HeldRecord record(DlgGetRecord(window));`
using HeldRecord = ScopedHandle<DialogRecord*, DlgRelease>;

/// The record of a pane item, and that of the window around a pane; empty for anything else.
HeldRecord DlgPaneOf(const DialogItem& item);
HeldRecord DlgParentOf(const DialogRecord& record);

/// The dialog that a pane is in, however deep; for any other record, itself.
HeldRecord DlgTopOf(DialogRecord& record);

/// For WM_DESTROY: lets the gadgets release what they hold and marks the record to be freed.
void DlgDestroyItems(DialogRecord& record);

/// Destroys the items of a record made in the caller's heap and frees it at once.
void DlgFreeRecord(DialogRecord& record);

/// Destroys the items from `count` on, or adds empty ones.
bool DlgSetItemCount(DialogRecord& record, int count);

/// The index of the item with this id, or of the pane that holds it, or kNoItem. Panes in view are searched first.
int DlgFindItem(const DialogRecord& record, int id);
LRESULT DlgSendToItem(DialogRecord& record, int index, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

/// Makes item `index` in place of what was there; the rectangle is in client pixels.
bool DgiCreate(DialogRecord& record, const char* className, TextOrId text, DWORD style, const RECT& rect, int id,
               HMODULE module, int index);
bool DgiCreate(DialogRecord& record, GadgetKind kind, TextOrId text, DWORD style, const RECT& rect, int id, int index);
void DgiDestroy(DialogRecord& record, int index);
RECT DgiGetRectByIndex(const DialogRecord& record, int index);
void DgiMoveByIndex(DialogRecord& record, int index, const RECT& rect);
void DlgOffsetItems(DialogRecord& record, int dx, int dy);

/// Invalidates the window and, when the record has a background region, makes that anew.
void DlgRebuildRegion(HWND window, DialogRecord& record);

/// Hands a window message to the items and the callback. For WM_PAINT, wParam is the DrawContext. Gives 0 when the
/// message should be passed on; for a mouse message, the id of the item under the pointer or kMouseCaptured.
LRESULT DlgDispatch(DialogRecord& record, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
inline constexpr LRESULT kMouseCaptured = -1;

/// Makes the help context of a dialog that is already active the current one, as activating it would have.
void DlgAdoptHelpContext(DialogRecord& record);

LRESULT DlgCallCallback(const DialogRecord& record, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK DlgWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

/// Registers a class whose windows have room for a record and one more pointer.
bool DlgRegisterHostClass(const char* name, UINT style, WNDPROC procedure, HINSTANCE instance);
