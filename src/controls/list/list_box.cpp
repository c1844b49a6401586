// The list box's messages, its creation and its window class.
#include <cstring>

#include "controls/control_window.h"
#include "controls/list/list_gadget.h"
#include "controls/painting.h"
#include "controls/scroll_bar.h"
#include "controls/upcalls.h"
#include "runtime/wheel.h"

namespace {

// The width offered in a measure request. Only the height is read back.
constexpr int kMeasureWidth = 12;

// Used where nothing better can be measured. LbxRegisterClass replaces it with the height of the
// dialog base units.
int defaultItemHeight = kUnmeasuredTextHeight;

/// The result of the messages that can only succeed or fail.
LRESULT Outcome(bool succeeded) {
    return succeeded ? 0 : kNoItem;
}

// Finds the one height that all rows share. For pictures or owner drawing the notify callback may
// change the default; otherwise the font's metrics count, and without a context the default stays.
void MeasureItems(ListGadget& list) {
    int height = defaultItemHeight;
    if (list.HasPictures() || list.HasStyle(list_style::OwnerDrawn)) {
        GadgetMeasureItem request{OwnerDrawType::ListBox, static_cast<int>(list.id), 0, kMeasureWidth, height};
        list.Notify(msg::MeasureItem, list.id, AsParam(&request));
        height = request.height;
    } else if (DrawContext* context = CtlHostDC(*list.host)) {
        height = MetricsOf(*context, list.font).height;
    }
    // A receiver may answer 0 or less, but the row arithmetic needs a positive height.
    list.itemHeight = std::max(1, height);
}

void FitWholeRows(ListGadget& list) {
    // If the item area is 100 high and holds 7 rows of 13, the excess is 100 - 91 = 9, and the
    // bottom edge moves up by 9.
    const int excess = Height(list.itemRect) - list.Rows() * list.itemHeight;
    if (excess == 0)
        return;
    list.rect.bottom -= excess;
    LbxLayOut(list);
    // Sent after the rect has shrunk, because CtlDefaultNotify sizes the window from the rect.
    list.Notify(msg::ResizeHost, Width(list.rect), Height(list.rect));
}

void SetFocused(ListGadget& list, bool focused) {
    // Gaining the focus leaves a frame that is already shown as it is, while losing it takes any
    // frame away. The notification goes out in both cases.
    if (!focused || list.focusFrame == FocusFrame::None)
        LbxShowFocusFrame(list, focused ? FocusFrame::Focus : FocusFrame::None);
    list.NotifyCode(focused ? list_code::GotFocus : list_code::LostFocus);
}

bool Enable(ListGadget& list, bool enable) {
    // The scroll bar is a gadget of its own, and CtlEnable changes only the gadget that it is
    // given.
    if (list.scrollBar)
        CtlEnable(*list.host, *list.scrollBar, enable);
    return CtlEnable(*list.host, list, enable);
}

bool MoveTo(ListGadget& list, const RECT& rect) {
    CtlMove(*list.host, list, rect);
    // CtlMove changes only the outer rect, so the parts inside must be laid out again from the new
    // one.
    LbxLayOut(list);
    return true;
}

void OnWheel(ListGadget& list, WPARAM wParam, LPARAM lParam) {
    WheelEvent event;
    // Movement too small for a whole notch scrolls nothing. With row 10 on top, 3 notches ask for
    // row 13.
    if (AppWheelDelta(list.host, nullptr, WM_MOUSEWHEEL, wParam, lParam, &event) && event.notches != 0) {
        LbxScrollTo(list, list.top + event.notches);
        LbxUpdate(list);
    }
}

void SetRedraw(ListGadget& list, bool redraw) {
    // The block runs only when redrawing goes from off to on. Sorting comes before the
    // invalidation, so that the next paint shows the final order.
    if (!std::exchange(list.redraw, redraw) && redraw) {
        LbxSort(list);
        LbxSyncScrollBar(list);
        // The border is included: a paint that came in the meantime has drawn nothing.
        if (list.Draws())
            list.Invalidate(list.rect, Erase::No);
    }
    LbxUpdate(list);
}

int CopyItemText(const ListGadget& list, int index, char* buffer) {
    if (!list.HasItem(index))
        return kNoItem;
    const char* text = list.TextOf(*list.items[index]);
    // A null buffer asks for the length alone, which is how GetTextLength shares this function
    // with GetText.
    if (buffer)
        std::strcpy(buffer, text);
    return static_cast<int>(std::strlen(text));
}

/// Counts at most `room` selected items, and writes their indexes when there is somewhere to.
int ListSelected(const ListGadget& list, int room, int* indexes) {
    if (!list.SelectsSeveral())
        return kNoItem;
    int found = 0;
    // If items 1, 4 and 6 are selected and `room` is 2, this writes 1 and 4 and answers 2.
    // GetSelectedCount passes the item count as `room`, so nothing is cut off.
    for (int index = 0; index < list.count && found < room; ++index) {
        if (!list.items[index]->state)
            continue;
        if (indexes)
            indexes[found] = index;
        ++found;
    }
    return found;
}

bool SetState(ListGadget& list, int index, uint8_t state) {
    // Here kNoItem stands for the whole list: with 5 items the range is 0 to 4.
    return index == kNoItem ? LbxSetStates(list, 0, list.count - 1, state) : LbxSetStates(list, index, index, state);
}

/// While the list is locked, as in a closed drop-down, it neither draws nor keeps its scroll bar up to date.
void SetUnlocked(ListGadget& list, bool unlocked) {
    list.locked = !unlocked;
    LbxSyncScrollBar(list);
}

void SetTop(ListGadget& list, int top) {
    // Setting the same top again costs no repaint.
    if (std::exchange(list.top, top) != top)
        LbxInvalidateRows(list);
}

void CopyRect(const ListGadget& list, LPARAM out) {
    if (out)
        *PointerFrom<RECT>(out) = list.rect;
}

int FindAndAct(ListGadget& list, UINT message, int after, LPARAM prefix) {
    const int found = LbxFindPrefix(list, after, list.count, prefix);
    // A failed ShowPrefix answers 0, which is also what it answers for a match at item 0. The
    // other two messages answer kNoItem.
    if (found == kNoItem)
        return message == list_msg::ShowPrefix ? 0 : kNoItem;
    if (message == list_msg::SelectPrefix)
        LbxSetCurrent(list, found);
    else if (message == list_msg::ShowPrefix)
        LbxScrollTo(list, found);
    return found;
}

LRESULT HandleOwnMessage(ListGadget& list, UINT message, WPARAM wParam, LPARAM lParam) {
    // The same wParam is read in two ways: as an index or count, and as a state of which only the
    // low 8 bits are kept.
    const int index = static_cast<int>(wParam);
    const auto state = static_cast<uint8_t>(wParam);
    switch (message) {
    case list_msg::Add: return LbxInsert(list, kNoItem, lParam);
    case list_msg::Insert: return LbxInsert(list, index, lParam);
    case list_msg::Delete: return LbxDelete(list, index);
    case list_msg::Reset: LbxReset(list); break;
    case list_msg::GetCount: return list.count;
    case list_msg::GetTextLength: return CopyItemText(list, index, nullptr);
    case list_msg::GetText: return CopyItemText(list, index, PointerFrom<char>(lParam));
    case list_msg::GetValue: return list.HasItem(index) ? list.items[index]->value : 0;
    case list_msg::SelectPrefix:
    case list_msg::FindPrefix:
    case list_msg::ShowPrefix: return FindAndAct(list, message, index, lParam);
    case list_msg::FindExact: return LbxFindExact(list, index, lParam);
    case list_msg::SetCurrent: return Outcome(LbxSetCurrent(list, index));
    case list_msg::GetCurrent: return list.selection;
    case list_msg::GetState: return list.HasItem(index) ? list.items[index]->state : kNoItem;
    case list_msg::GetSelectedCount: return ListSelected(list, list.count, nullptr);
    // Here wParam is no index but the number of entries that the caller's array can hold.
    case list_msg::GetSelectedItems: return ListSelected(list, index, PointerFrom<int>(lParam));
    // First and last index are signed 16-bit halves of lParam, so this message reaches no further
    // than item 32767.
    case list_msg::SetStateRange: return Outcome(LbxSetStates(list, SignedLow(lParam), SignedHigh(lParam), state));
    case list_msg::SetState: return Outcome(SetState(list, static_cast<int>(lParam), state));
    case list_msg::SetRedraw: SetRedraw(list, wParam != 0); break;
    case list_msg::SetUnlocked: SetUnlocked(list, wParam != 0); break;
    case list_msg::GetTop: return list.top;
    case list_msg::SetTop: SetTop(list, index); break;
    case list_msg::GetMaxTop: return list.MaxTop();
    case list_msg::GetRect: CopyRect(list, lParam); break;
    }
    return 0;
}

void Destroy(ListGadget& list, bool freeRecords) {
    // Tracking ends while the list and its items still exist. The items are freed in both cases,
    // but the records only when this gadget goes alone; otherwise they are left to the host's
    // heap.
    LbxCancelTracking(list);
    LbxFreeItems(list);
    if (freeRecords) {
        MemHeapFree(list.scrollBar);
        MemHeapFree(&list);
    }
}

LRESULT LbxHandler(GadgetHost&, Gadget& gadget, UINT message, WPARAM wParam, LPARAM lParam) {
    // The cast holds because LbxCreate installs this handler only in ListGadget records.
    auto& list = static_cast<ListGadget&>(gadget);
    switch (message) {
    case WM_DESTROY: Destroy(list, wParam != kDestroyWithHost); break;
    case WM_SIZE:
        list.rect = Resized(list.rect, lParam);
        LbxLayOut(list);
        break;
    case WM_ACTIVATE:
        // Activation only asks for the focus. The list shows its frame when WM_SETFOCUS arrives.
        if (LOWORD(wParam) != WA_INACTIVE)
            list.Notify(msg::WantFocus);
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: SetFocused(list, message == WM_SETFOCUS); break;
    case WM_ENABLE: return Enable(list, wParam != 0);
    case WM_PAINT:
        if (DrawContext* context = PaintContext(list, wParam))
            LbxPaint(list, *context);
        break;
    case WM_CHAR: LbxTypeAhead(list, static_cast<char>(wParam)); break;
    case WM_TIMER:
        if (wParam == kListAutoScrollTimer)
            LbxAutoScroll(list);
        break;
    case WM_MOUSEMOVE: LbxMouseMove(list, PointFrom(lParam)); break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case list_msg::TakeOverPress: LbxButtonDown(list, message, wParam, lParam); break;
    case WM_LBUTTONUP: return LbxButtonUp(list, PointFrom(lParam), wParam);
    case WM_CANCELMODE: LbxCancelPress(list); break;
    case WM_MOUSEWHEEL: OnWheel(list, wParam, lParam); return 1;
    case msg::KeyStroke: LbxKey(list, KeyFromParam(lParam)); break;
    case msg::Relayout: LbxLayOut(list); break;
    case msg::SetFont: list.font = PointerFrom<FontRecord>(wParam); break;
    case msg::GiveRegion: return GiveRegion(wParam, list.itemRect);
    // lParam must point to a RECT, as it is read without a test.
    case msg::MoveGadget: return MoveTo(list, *PointerFrom<RECT>(lParam));
    default: return HandleOwnMessage(list, message, wParam, lParam);
    }
    return 0;
}

// What the control window passes on to the gadget. A pair spans the messages from its first to its
// last, so the numbering of the list messages matters here. WM_PAINT and WM_DESTROY have no entry
// of their own, as a gadget expects its own wParam with them.
constexpr MessageRange kForwarded[] = {
    kFocusMessages,
    kLeftMouseMessages,
    WM_SIZE,
    WM_ACTIVATE,
    WM_CHAR,
    WM_TIMER,
    WM_MOUSEWHEEL,
    msg::KeyStroke,
    msg::SetFont,
    {list_msg::Add, list_msg::GetCurrent},
    {list_msg::GetCount, list_msg::SetState},
    list_msg::SetRedraw,
    list_msg::GetTop,
    list_msg::SetTop,
};
constexpr ControlWindowClass kWindowClass{.name = kListBoxClass,
                                          .kind = GadgetKind::ListBox,
                                          .forwarded = kForwarded,
                                          .heap = heap_params::List,
                                          .stylesDropped = gadget_style::Border,
                                          .classStyle = CS_SAVEBITS | CS_DBLCLKS,
                                          .windowBackground = true};

LRESULT CALLBACK LbxWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // A window procedure has no parameter for the class description, so this one binds it.
    return CtlWindowProc(kWindowClass, window, message, wParam, lParam);
}

}  // namespace

Gadget* LbxCreate(GadgetHost& host, TextOrId, const RECT& rect, intptr_t id, uint32_t style, Gadget* owner,
                  GadgetProc notify) {
    // Measuring may fetch the host's context and notify, so creation counts as a handler call.
    // Being declared before `list`, the scope ends after it, and an early return can still free
    // the record in a living heap.
    HandlerScope scope(host);
    ScopedHeapBlock<ListGadget> list(
        NewGadget<ListGadget>(host, {GadgetKind::ListBox, id, rect, style, owner, LbxHandler, notify}));
    if (!list)
        return nullptr;
    if (list->HasStyle(list_style::ScrollBar)) {
        // Of the list's own style the bar takes over only the disabled state. Its rect starts
        // empty, and LbxLayOut follows below.
        const uint32_t barStyle = scroll_style::Vertical | (style & gadget_style::Disabled);
        list->scrollBar = ScbCreate(host, nullptr, {}, id, barStyle, list.Get(), LbxScrollBarNotify);
        if (!list->scrollBar)
            return nullptr;
    }
    // The order matters: the layout comes after the row height is known, and FitWholeRows reads
    // the item area that the layout has set. The finished list may therefore be of another height
    // than `rect` asked for.
    MeasureItems(*list);
    LbxLayOut(*list);
    if (!list->HasStyle(list_style::NoIntegralHeight))
        FitWholeRows(*list);
    return list.Release();
}

bool LbxRegisterClass(HINSTANCE module) {
    if (!CtlRegisterWindowClass(kWindowClass, LbxWindowProc, module))
        return false;
    defaultItemHeight = DlgGetBaseUnits().cy;
    // A failure here is reported although the window class is already registered.
    return LbxLoadCheckMark();
}

void LbxCleanup() {
    LbxFreeCheckMark();
}
