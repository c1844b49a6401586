/*
 * Implements a list of tabs beside or above a page area, with selection by mouse, keys and
 * mnemonics. Items live in an array on the host's heap; Layout gives each visible one a box and
 * derives the page from the largest text. Select changes the current item silently, SelectForUser
 * also tells the owner, and a mouse press tells it on release. Inserting and deleting do not lay
 * out by themselves, so changes are best made with redraw off, since turning it on again runs
 * Layout.
 */
#include <algorithm>

#include "controls/control_window.h"
#include "controls/painting.h"
#include "controls/tabs/item_list_gadget.h"
#include "controls/upcalls.h"
#include "platform/base/text.h"
#include "runtime/system_flags.h"

namespace {

constexpr int kPageMargin = 5;    // Between the page's frame and its contents.
constexpr int kFirstItemGap = 5;  // Before the first item, except in a row on the new look.
/// What an item adds to the size of its text.
constexpr int kNewLookWidthPadding = 10;
constexpr int kOldLookWidthPadding = 16;
constexpr int kHeightPadding = 6;

int WidthPadding() {
    return AppHasNewLook() ? kNewLookWidthPadding : kOldLookWidthPadding;
}

void Invalidate(const ItemListGadget& list, const RECT& area) {
    if (list.redraw)
        list.Invalidate(area, Erase::No);
}

void InvalidateItem(const ItemListGadget& list, int index) {
    // The area is widened by the raise on each side, so that an item drawn larger than its box is
    // covered too.
    if (const RECT box = ItlItemBox(list, index); !IsRectEmpty(&box))
        Invalidate(list, Inflated(box, ItlRaise(), ItlRaise()));
}

void Update(const ItemListGadget& list) {
    if (list.redraw)
        list.UpdateNow();
}

// Layout

/// Every item gets the room of the largest text.
SIZE ItemPitch(const ItemListGadget& list) {
    // Hidden items count as well. Texts 30 and 50 wide and 13 high on the new look give a pitch of
    // 60 by 19.
    SIZE largest{};
    for (const TabItem& item : list.Items())
        largest = {std::max(largest.cx, item.textSize.cx), std::max(largest.cy, item.textSize.cy)};
    return {largest.cx + WidthPadding(), largest.cy + kHeightPadding};
}

void Layout(ItemListGadget& list) {
    const SIZE pitch = ItemPitch(list);
    // Items reach over the page's outline, and on the old 3-D look over the highlight inside it too.
    const int overlap = DlgGet3dLook() && list.HasStyle(item_list_style::TabLook) && !AppHasNewLook() ? 2 : 1;

    RECT page = list.rect;
    RECT box;
    // A vertical list puts its items in a column to the left of the page, otherwise they form a
    // row above it. Boxes are one pixel longer than the pitch, so with a pitch of 60 they are 61
    // wide, start 60 apart, and neighbours share a line.
    if (list.Vertical()) {
        page.left += pitch.cx;
        const int top = list.rect.top + kFirstItemGap;
        box = {list.rect.left + ItlRaise(), top, page.left + overlap, top + pitch.cy + 1};
    } else {
        page.top += pitch.cy + ItlRaise();
        const int left = list.rect.left + (AppHasNewLook() ? ItlRaise() : kFirstItemGap);
        box = {left, list.rect.top + ItlRaise(), left + pitch.cx + 1, page.top + overlap};
    }
    for (TabItem& item : list.Items()) {
        // A hidden item gets an empty box and takes up no place; those after it close up.
        item.rect = item.visible ? box : RECT{};
        if (item.visible)
            box = list.Vertical() ? Moved(box, 0, pitch.cy) : Moved(box, pitch.cx, 0);
    }

    Invalidate(list, list.rect);
    // Sent last, when page and boxes are both in place, and just when the page's corner has moved;
    // a change of size alone is not reported.
    if (TopLeft(std::exchange(list.page, page)) != TopLeft(page))
        list.NotifyCode(item_list_code::PageMoved);
}

/// Takes the page and the items along to a new rectangle, without a new layout.
void FollowRect(ItemListGadget& list, const RECT& rect) {
    // Measured against the old list.rect, so this has to run before CtlMove. The page's corner and
    // the items shift along, while its right and bottom edges are taken from the new rectangle, as
    // the page always reaches them.
    const int dx = rect.left - list.rect.left;
    const int dy = rect.top - list.rect.top;
    list.page = {list.page.left + dx, list.page.top + dy, rect.right, rect.bottom};
    for (TabItem& item : list.Items())
        item.rect = Moved(item.rect, dx, dy);
}

bool MoveTo(ItemListGadget& list, const RECT& rect) {
    FollowRect(list, rect);
    return CtlMove(*list.host, list, rect);
}

void SetRedraw(ItemListGadget& list, bool redraw) {
    // Just the step from off to on lays out. Asking for redraw when it is already on merely
    // updates the window.
    if (!std::exchange(list.redraw, redraw) && redraw)
        Layout(list);
    Update(list);
}

// Items

int InsertItem(ItemListGadget& list, int index, std::string_view text) {
    TabItem item;
    // Memory is secured before anything in the list changes. If the text cannot be stored, the
    // array has a spare slot but the count and the items are as before.
    if (!MemHeapResizeArray(*list.host->heap, list.items, list.count + 1) ||
        !ReplaceHeapText(*list.host, item.text, text))
        return kListNoSpace;

    const PlainCaption plain = StripMnemonics(text);
    // With several mnemonics in the text the last one counts.
    if (!plain.mnemonics.empty())
        item.mnemonic = plain.text[plain.mnemonics.back()];
    if (DrawContext* context = CtlHostDC(*list.host)) {
        TextStyleScope style(*context, list.font);
        // Measured with the font of this moment, so the font should be set before the items are
        // added; msg::SetFont stores a new one without measuring again.
        item.textSize = CtlTextExtent(*context, text);
    }

    // An index outside the list, such as -1, appends.
    if (index < 0 || index > list.count)
        index = list.count;
    // The count grows first so that the shifted range includes the new last slot. The copy below
    // hands the text over to the list.
    ++list.count;
    std::shift_right(list.items + index, list.items + list.count, 1);
    list.items[index] = item;
    Invalidate(list, list.rect);
    return index;
}

int DeleteItem(ItemListGadget& list, int index) {
    if (!list.ItemAt(index))
        return kListNoSpace;
    // The text is freed before the shift overwrites its pointer.
    MemHeapFree(list.items[index].text);
    std::shift_left(list.items + index, list.items + list.count, 1);
    --list.count;
    // Keeps the same item current when one before it goes: with current 2, deleting 0 makes it 1.
    // If the current item itself goes, its successor takes over, or its predecessor when it was
    // the last. Deleting the sole item leaves -1. The owner gets no Selected code for this.
    if (list.current > index || list.current >= list.count)
        --list.current;
    Invalidate(list, list.rect);
    return index;
}

void FreeItems(ItemListGadget& list) {
    for (const TabItem& item : list.Items())
        MemHeapFree(item.text);
    // The pointer and the count are reset together, so the list can be filled again afterwards.
    MemHeapFree(std::exchange(list.items, nullptr));
    list.count = 0;
}

void Clear(ItemListGadget& list) {
    FreeItems(list);
    // Index 0 stands although the list is empty, so the first item added is current at once.
    list.current = 0;
    list.currentAtPress = kNoItem;
    Invalidate(list, list.rect);
    Update(list);
}

int EnableItem(ItemListGadget& list, int index, bool enabled) {
    TabItem* item = list.ItemAt(index);
    // Since the old state is returned as 0 or 1, a bad index needs an answer of its own.
    if (!item)
        return kNoItem;
    const bool before = std::exchange(item->enabled, enabled);
    if (before != enabled)
        InvalidateItem(list, index);
    return before;
}

int ShowItem(ItemListGadget& list, int index, bool visible) {
    TabItem* item = list.ItemAt(index);
    if (!item)
        return kNoItem;
    const bool before = std::exchange(item->visible, visible);
    // Showing or hiding shifts the items that follow and may change which boxes exist, so one
    // repainted item is not enough.
    if (before != visible)
        Layout(list);
    return before;
}

COLORREF SetItemColour(ItemListGadget& list, int index, COLORREF colour) {
    TabItem* item = list.ItemAt(index);
    if (!item)
        return 0;
    // From here on the item keeps its own colour, even if the one set equals the old.
    item->systemColour = false;
    if (item->colour != colour)
        InvalidateItem(list, index);
    return std::exchange(item->colour, colour);
}

// Selection

int Select(ItemListGadget& list, int index) {
    // kNoItem is allowed and leaves no item current. Disabled items are accepted too, as this is
    // the program's way to select; SelectForUser is the one that checks.
    if (index < kNoItem || index >= list.count)
        return kNoItem;
    if (index != list.current) {
        // Both the item that loses the selection and the one that gains it are invalidated, each
        // while it is current.
        InvalidateItem(list, list.current);
        list.current = index;
        InvalidateItem(list, list.current);
    }
    Update(list);
    return 0;
}

bool SelectForUser(ItemListGadget& list, int index) {
    if (const TabItem* item = list.ItemAt(index); !item || !item->Selectable())
        return false;
    Select(list, index);
    // Sent even when the item was current already.
    list.NotifyCode(item_list_code::Selected);
    return true;
}

/// The nearest selectable item in the direction of `step`, going round the ends.
int Neighbour(const ItemListGadget& list, int step) {
    if (!list.ItemAt(list.current))
        return 0;
    int index = list.current;
    do {
        // Adding the count keeps the sum from going negative: from 0 of 4 with step -1 it gives 3.
        // After a full round without a selectable item the loop ends on the current one, and
        // SelectForUser checks it again.
        index = (index + step + list.count) % list.count;
    } while (index != list.current && !list.items[index].Selectable());
    return index;
}

bool SelectMnemonic(ItemListGadget& list, char character) {
    for (int index = 0; index < list.count; ++index) {
        const char mnemonic = list.items[index].mnemonic;
        // Case does not matter. An item that cannot be selected does not end the search, so a
        // later one with the same mnemonic still gets its chance.
        if (mnemonic && UpperCase(mnemonic) == UpperCase(character) && SelectForUser(list, index))
            return true;
    }
    return false;
}

void OnKey(ItemListGadget& list, KeyCode code) {
    switch (VirtualKey(code)) {
    case VK_PRIOR:
    case VK_LEFT:
    case VK_UP: SelectForUser(list, Neighbour(list, -1)); break;
    case VK_NEXT:
    case VK_RIGHT:
    case VK_DOWN: SelectForUser(list, Neighbour(list, 1)); break;
    // Home and End try just the outermost item and do nothing if it cannot be selected.
    case VK_HOME: SelectForUser(list, 0); break;
    case VK_END: SelectForUser(list, list.count - 1); break;
    default: PassOnUnlessCharacter(list, code); break;
    }
}

// Focus and mouse

void ShowFocus(ItemListGadget& list, TabFocus focus) {
    // Going from a click's focus to the keyboard's leaves the frame as it is. The same drawing
    // call serves to show and to remove it, so it is made just on a change between none and some.
    const bool changed = (list.focus == TabFocus::None) != (focus == TabFocus::None);
    list.focus = focus;
    if (DrawContext* context = changed && list.redraw ? CtlHostDC(*list.host) : nullptr)
        ItlDrawFocusFrame(list, *context);
}

void SetFocused(ItemListGadget& list, bool focused) {
    ShowFocus(list, focused ? TabFocus::Keyboard : TabFocus::None);
    list.NotifyCode(focused ? item_list_code::GotFocus : item_list_code::LostFocus);
}

void TrackTo(ItemListGadget& list, POINT point) {
    for (int index = 0; list.tracking && index < list.count; ++index) {
        // The first match wins where boxes share an edge. Over a gap or a disabled item the
        // selection stays where it was.
        if (list.items[index].Selectable() && ContainsWithEdges(ItlItemBox(list, index), point)) {
            Select(list, index);
            return;
        }
    }
}

void OnButtonDown(ItemListGadget& list, POINT point) {
    // Comes before the focus check below, as the owner may answer by giving the focus, and then no
    // frame for the click alone is needed.
    if (list.HasStyle(item_list_style::TakesFocus))
        list.Notify(msg::WantFocus, kFocusByClick);
    CtlSetCapture(*list.host, list);
    if (list.focus == TabFocus::None)
        ShowFocus(list, TabFocus::DuringClick);
    // Saved before TrackTo, which may select another item at once. Release compares with it and a
    // cancelled press returns to it.
    list.currentAtPress = list.current;
    list.tracking = true;
    TrackTo(list, point);
}

void OnButtonUp(ItemListGadget& list, POINT point) {
    // Must run while tracking is still set, or the release point would be ignored.
    TrackTo(list, point);
    if (!std::exchange(list.tracking, false))
        return;
    if (list.focus == TabFocus::DuringClick)
        ShowFocus(list, TabFocus::None);
    CtlReleaseCapture(*list.host);
    // The owner hears of the outcome once. Dragging over other tabs and back to the first reports
    // nothing.
    if (list.current != list.currentAtPress)
        list.NotifyCode(item_list_code::Selected);
}

/// The mouse was taken away: the tab that was current before the press is current again, as nobody was told otherwise.
void CancelPress(ItemListGadget& list) {
    if (!std::exchange(list.tracking, false))
        return;
    if (list.focus == TabFocus::DuringClick)
        ShowFocus(list, TabFocus::None);
    CtlReleaseCapture(*list.host);
    Select(list, list.currentAtPress);
}

// Messages

LRESULT PackInsets(int leading, int trailing) {
    // The trailing inset goes in the low word and the leading one in the high word: a page 22
    // below the top of the list and level with its bottom gives 5 and 27.
    return MAKELRESULT(trailing + kPageMargin, leading + kPageMargin);
}

LRESULT HandleOwnMessage(ItemListGadget& list, UINT message, WPARAM wParam, LPARAM lParam) {
    using namespace item_list_style;
    // The cast brings back negative numbers, so -1 works as an index for Insert and SetCurrent.
    const int index = static_cast<int>(wParam);
    const RECT& rect = list.rect;
    switch (message) {
    case item_list_msg::Clear: Clear(list); break;
    case item_list_msg::Add: return InsertItem(list, list.count, TextFromParam(lParam));
    case item_list_msg::Delete: return DeleteItem(list, index);
    case item_list_msg::Insert: return InsertItem(list, index, TextFromParam(lParam));
    case item_list_msg::GetCurrent: return list.current;
    case item_list_msg::SetCurrent: return Select(list, index);
    case item_list_msg::SetRedraw: SetRedraw(list, wParam != 0); break;
    case item_list_msg::EnableItem: return EnableItem(list, index, LOWORD(lParam) != 0);
    case item_list_msg::SetItemColour: return SetItemColour(list, index, static_cast<COLORREF>(lParam));
    case item_list_msg::HorizontalInsets: return PackInsets(list.page.left - rect.left, rect.right - list.page.right);
    case item_list_msg::VerticalInsets: return PackInsets(list.page.top - rect.top, rect.bottom - list.page.bottom);
    case item_list_msg::SetVertical: AssignStyle(list, Vertical, wParam != 0); break;
    case item_list_msg::SetTabLook: AssignStyle(list, TabLook, wParam != 0); break;
    case item_list_msg::SelectMnemonic: return SelectMnemonic(list, static_cast<char>(wParam));
    case item_list_msg::ShowItem: return ShowItem(list, index, LOWORD(lParam) != 0);
    }
    return 0;
}

void Destroy(ItemListGadget& list, bool freeRecords) {
    // Texts, array and record are all left to the host when it is destroyed as a whole.
    if (!freeRecords)
        return;
    FreeItems(list);
    MemHeapFree(&list);
}

LRESULT ItlHandler(GadgetHost& host, Gadget& gadget, UINT message, WPARAM wParam, LPARAM lParam) {
    auto& list = static_cast<ItemListGadget&>(gadget);
    switch (message) {
    case WM_DESTROY: Destroy(list, wParam != kDestroyWithHost); break;
    // The corner stays put on a resize, so FollowRect shifts nothing and just the page's far edges
    // change.
    case WM_SIZE: MoveTo(list, Resized(list.rect, lParam)); break;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE && list.HasStyle(item_list_style::TakesFocus))
            list.Notify(msg::WantFocus);
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: SetFocused(list, message == WM_SETFOCUS); break;
    case WM_ENABLE: return CtlEnable(host, list, wParam != 0);
    case WM_PAINT:
        // With redraw off no paint context is fetched and nothing is drawn.
        if (DrawContext* context = list.redraw ? PaintContext(list, wParam) : nullptr)
            ItlPaint(list, *context);
        break;
    case WM_CHAR:
        if (IsCharAlphaNumericA(static_cast<char>(wParam)))
            SelectMnemonic(list, static_cast<char>(wParam));
        break;
    case WM_MOUSEMOVE:
        SetArrowCursor();
        TrackTo(list, PointFrom(lParam));
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: OnButtonDown(list, PointFrom(lParam)); break;
    case WM_LBUTTONUP: OnButtonUp(list, PointFrom(lParam)); break;
    case WM_CANCELMODE: CancelPress(list); break;
    case msg::KeyStroke: OnKey(list, KeyFromParam(lParam)); break;
    case msg::SetFont: list.font = PointerFrom<FontRecord>(wParam); break;
    case msg::GiveRegion: return GiveRegion(wParam, list.rect);
    case msg::MoveGadget: return MoveTo(list, *PointerFrom<RECT>(lParam));
    default: return HandleOwnMessage(list, message, wParam, lParam);
    }
    return 0;
}

constexpr MessageRange kForwarded[] = {
    kFocusMessages, kLeftMouseMessages, WM_SIZE,      WM_ACTIVATE,
    WM_CHAR,        msg::KeyStroke,     msg::SetFont, {item_list_msg::Clear, item_list_msg::ShowItem},
};
constexpr ControlWindowClass kWindowClass{.name = kItemListClass,
                                          .kind = GadgetKind::ItemList,
                                          .forwarded = kForwarded,
                                          .heap = heap_params::List,
                                          .stylesDropped = gadget_style::Border,
                                          .stylesAdded = gadget_style::Look3d,
                                          .classStyle = CS_DBLCLKS};

LRESULT CALLBACK ItlWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return CtlWindowProc(kWindowClass, window, message, wParam, lParam);
}

}  // namespace

Gadget* ItlCreate(GadgetHost& host, TextOrId, const RECT& rect, intptr_t id, uint32_t style, Gadget* owner,
                  GadgetProc notify) {
    auto* list = NewGadget<ItemListGadget>(host, {GadgetKind::ItemList, id, rect, style, owner, ItlHandler, notify});
    // Until the first layout the page fills the whole list, so both inset messages report just the
    // margins, and the first layout that makes room for items sends PageMoved.
    if (list)
        list->page = rect;
    return list;
}

bool ItlRegisterClass(HINSTANCE module) {
    return CtlRegisterWindowClass(kWindowClass, ItlWindowProc, module);
}

void ItlCleanup() {
    // Item lists keep nothing outside their hosts' heaps.
}
