// The record of a list box, and the operations that its source files and the combo box share.
#pragma once

#include <algorithm>

#include "controls/hosted_gadget.h"
#include "controls/list_box.h"

struct FontRecord;

/// The text of an item follows it in its block.
struct ListItem {
    intptr_t value = 0;  ///< The caller's value in a picture list, otherwise the address of the text.
    uint8_t state = 0;   ///< Selected or checked, in the styles that select several items.
};

enum class FocusFrame { None, Focus, Tracking };

struct ListGadget : HostedGadget {
    ListItem** items = nullptr;  ///< From the general allocator: a full list outgrows a heap block.
    int count = 0;
    int capacity = 0;

    int top = 0;
    int selection = kNoItem;  ///< These three may lie beyond the items after a deletion.
    int caret = 0;
    int anchor = 0;

    FontRecord* font = nullptr;
    int itemHeight = 1;
    RECT itemRect{};  ///< Inside the border and the scroll bar.
    bool redraw = true;
    bool locked = false;
    FocusFrame focusFrame = FocusFrame::None;

    Gadget* scrollBar = nullptr;
    bool scrollBarShown = false;
    int scrollBarWidth = 0;

    bool tracking = false;
    bool handedOver = false;  ///< A combo box began the press, and the pointer has not reached the rows yet.
    bool pointerInside = false;
    bool pointerEntered = false;
    POINT lastPointer{};
    int autoScrollStep = 0;

    bool HasItem(int index) const { return index >= 0 && index < count; }
    std::span<ListItem*> Items() const { return {items, static_cast<size_t>(count)}; }
    const char* TextOf(const ListItem& item) const { return HasPictures() ? "" : PointerFrom<char>(item.value); }

    bool HasPictures() const { return HasStyle(list_style::BevelledPictures | list_style::FlatPictures); }
    bool Toggles() const { return HasStyle(list_style::Multiple | list_style::CheckMarks); }
    bool SelectsSeveral() const { return Toggles() || HasStyle(list_style::Extended); }

    int Rows() const { return std::max(0, Height(itemRect) / itemHeight); }
    int MaxTop() const { return std::max(0, count - Rows()); }
    RECT RowRect(int index) const {
        return RectAt(itemRect.left, itemRect.top + (index - top) * itemHeight, Width(itemRect), itemHeight);
    }
    bool Draws() const { return redraw && !locked; }
};

// list_items.cpp

int LbxInsert(ListGadget& list, int index, LPARAM textOrValue);
int LbxDelete(ListGadget& list, int index);
void LbxReset(ListGadget& list);
void LbxFreeItems(ListGadget& list);
void LbxSort(ListGadget& list);

/// These look at the items after `after` and before `limit`, and prefer a match in case to an earlier one without.
int LbxFindPrefix(const ListGadget& list, int after, int limit, LPARAM textOrValue);
int LbxFindExact(const ListGadget& list, int after, LPARAM textOrValue);

// list_view.cpp

void LbxInvalidateRows(const ListGadget& list);
void LbxUpdate(const ListGadget& list);

/// Places the rows and the scroll bar in the list's rectangle.
void LbxLayOut(ListGadget& list);
void LbxSyncScrollBar(ListGadget& list);
LRESULT LbxScrollBarNotify(GadgetHost& host, Gadget& bar, UINT message, WPARAM wParam, LPARAM lParam);
void LbxScrollTo(ListGadget& list, int top);

/// Moves the caret, and shows its row. The selection becomes `selection`. False when there is no such item.
bool LbxSetCaret(ListGadget& list, int index, int selection);
bool LbxSetCurrent(ListGadget& list, int index);
bool LbxSetStates(ListGadget& list, int first, int last, uint8_t state);

// list_input.cpp

inline constexpr UINT kListAutoScrollTimer = 28672;

void LbxKey(ListGadget& list, KeyCode code);
void LbxTypeAhead(ListGadget& list, char character);
void LbxButtonDown(ListGadget& list, UINT message, WPARAM wParam, LPARAM lParam);
void LbxMouseMove(ListGadget& list, POINT point);

/// True when the button was released over the rows.
bool LbxButtonUp(ListGadget& list, POINT point, WPARAM keyState);

/// Lets go of the mouse without choosing anything.
void LbxCancelTracking(ListGadget& list);

/// The mouse was taken away: the item pressed stays chosen, and is told of, but nothing is clicked.
void LbxCancelPress(ListGadget& list);
void LbxAutoScroll(ListGadget& list);

// list_paint.cpp

void LbxPaint(ListGadget& list, DrawContext& context);
void LbxShowFocusFrame(ListGadget& list, FocusFrame frame);
bool LbxLoadCheckMark();
void LbxFreeCheckMark();
