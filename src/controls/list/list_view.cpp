// Which rows of a list box show, and which are selected. Only the rows whose look changes are invalidated.
#include "controls/list/list_gadget.h"
#include "controls/scroll_bar.h"

namespace {

/// The bar lies over the innermost line of a border.
RECT ScrollBarRect(const ListGadget& list) {
    // For a list from 0 to 100 with a border of 2 and a bar of 16, the bar runs from 83 to 99.
    const RECT outer = LeadingBorderWidth(list) == 2 ? Inflated(list.rect, -1, -1) : list.rect;
    return {outer.right - list.scrollBarWidth, outer.top, outer.right, outer.bottom};
}

void PlaceRows(ListGadget& list) {
    const int border = LeadingBorderWidth(list);
    list.itemRect = Inflated(list.rect, -border, -border);
    // The rows end where the bar begins, so the bar's width must be known before this is called.
    if (list.scrollBarShown)
        list.itemRect.right = ScrollBarRect(list).left;
}

void TellScrollBar(ListGadget& list, UINT message, WPARAM wParam, LPARAM lParam = 0) {
    // While the list is locked the bar is told nothing, so its range and position may lag behind
    // until the next LbxSyncScrollBar.
    if (list.scrollBar && !list.locked)
        CtlCallHandler(*list.host, *list.scrollBar, message, wParam, lParam);
}

void InvalidateItem(const ListGadget& list, int index) {
    // Index -1 stands for the first row, where the focus frame is drawn when there is no caret.
    RECT row = list.RowRect(std::max(index, 0));
    // A row out of view has no common area with the rows' rectangle and is dropped.
    if (list.Draws() && IntersectRect(&row, &row, &list.itemRect))
        list.Invalidate(row, Erase::No);
}

// `marker` is the list's own caret or selection. Both the row it leaves and the row it reaches are
// repainted.
void MoveMarker(ListGadget& list, int& marker, int index) {
    if (marker == index)
        return;
    InvalidateItem(list, std::exchange(marker, index));
    InvalidateItem(list, index);
}

void ScrollIntoView(ListGadget& list, int index) {
    // Index -1 also passes here, so removing the caret scrolls the list to its start.
    if (index < list.top)
        LbxScrollTo(list, index);
    else if (index >= list.top + list.Rows())
        LbxScrollTo(list, index - std::max(1, list.Rows()) + 1);
}

void OnScrollBar(ListGadget& list, int code, int position) {
    switch (code) {
    // None of these checks its target, because LbxScrollTo clamps it.
    case SB_LINEUP: LbxScrollTo(list, list.top - 1); break;
    case SB_LINEDOWN: LbxScrollTo(list, list.top + 1); break;
    case SB_PAGEUP: LbxScrollTo(list, list.top - list.Rows()); break;
    case SB_PAGEDOWN: LbxScrollTo(list, list.top + list.Rows()); break;
    case SB_THUMBPOSITION: LbxScrollTo(list, position); break;
    }
    LbxUpdate(list);
}

}  // namespace

void LbxInvalidateRows(const ListGadget& list) {
    if (list.Draws())
        list.Invalidate(list.itemRect, Erase::No);
}

void LbxUpdate(const ListGadget& list) {
    if (list.Draws())
        list.UpdateNow();
}

void LbxLayOut(ListGadget& list) {
    // The width comes first, since PlaceRows and ScrollBarRect both use it.
    list.scrollBarWidth = WidthBesideContent(ScbArrowWidth(), Width(list.rect));
    PlaceRows(list);
    if (list.scrollBar) {
        const RECT bar = ScrollBarRect(list);
        CtlCallHandler(*list.host, *list.scrollBar, WM_MOVE, 0, PackPoint(TopLeft(bar)));
        CtlCallHandler(*list.host, *list.scrollBar, WM_SIZE, 0, MAKELPARAM(Width(bar), Height(bar)));
    }
    // A new height changes the number of rows, and with it the bar's range and page.
    LbxSyncScrollBar(list);
}

void LbxSyncScrollBar(ListGadget& list) {
    // With 20 items and 8 rows the range ends at 12, the last top that still fills the list.
    TellScrollBar(list, scroll_msg::SetRange, 0, list.MaxTop());
    TellScrollBar(list, scroll_msg::SetPage, 0, MAKELPARAM(list.Rows(), list.count));
    if (list.top != 0)
        TellScrollBar(list, scroll_msg::SetPosition, list.top);
}

LRESULT LbxScrollBarNotify(GadgetHost&, Gadget& bar, UINT message, WPARAM wParam, LPARAM lParam) {
    // The cast is unchecked, so this handler may serve only bars whose owner is a ListGadget.
    auto& list = static_cast<ListGadget&>(*bar.owner);
    switch (message) {
    case WM_VSCROLL: OnScrollBar(list, LOWORD(wParam), HIWORD(wParam)); return 0;
    case msg::ScrollBarActive:
        // The bar reports whether it is in use, and the rows take or give up its width
        // accordingly.
        list.scrollBarShown = wParam != 0;
        PlaceRows(list);
        LbxInvalidateRows(list);
        return 0;
    default: return list.Notify(message, wParam, lParam);
    }
}

void LbxScrollTo(ListGadget& list, int top) {
    top = std::clamp(top, 0, list.MaxTop());
    if (top == list.top)
        return;
    // What is still invalid must be painted before its picture moves.
    LbxUpdate(list);
    // Old top less new top: from 2 to 5 this is -3, and rows of 16 move up by 48.
    const int rows = std::exchange(list.top, top) - top;
    TellScrollBar(list, scroll_msg::SetPosition, top);
    if (!list.Draws())
        return;
    ScrollWindowEx(list.host->window, 0, rows * list.itemHeight, &list.itemRect, &list.itemRect, nullptr, nullptr,
                   SW_INVALIDATE);
    // A row that only half showed had no focus frame, and one that only half shows now must lose it.
    if (list.focusFrame != FocusFrame::None)
        InvalidateItem(list, list.caret);
}

bool LbxSetCaret(ListGadget& list, int index, int selection) {
    // kNoItem is allowed and means no caret. `selection` is not checked at all.
    if (index < kNoItem || index >= list.count)
        return false;
    // An unchanged caret does not scroll, so a list that was scrolled away from it stays where it
    // is. Scrolling comes before the markers move, so that their rows are invalidated at their
    // final places.
    if (index != list.caret)
        ScrollIntoView(list, index);
    MoveMarker(list, list.caret, index);
    MoveMarker(list, list.selection, selection);
    LbxUpdate(list);
    return true;
}

bool LbxSetCurrent(ListGadget& list, int index) {
    return LbxSetCaret(list, index, index);
}

bool LbxSetStates(ListGadget& list, int first, int last, uint8_t state) {
    if (!list.SelectsSeveral() || !list.HasItem(first) || !list.HasItem(last))
        return false;
    for (int index = first; index <= last; ++index) {
        // Only rows whose state differs are invalidated. Nothing is painted at once, so
        // SelectExtended can clear and set a row in two passes and have it painted just once, by
        // its own LbxUpdate.
        if (std::exchange(list.items[index]->state, state) != state)
            InvalidateItem(list, index);
    }
    return true;
}
