// The record of an item list, shared by its behaviour and its painting.
#pragma once

#include "controls/hosted_gadget.h"
#include "controls/item_list.h"
#include "controls/list_box.h"

struct FontRecord;

struct TabItem {
    char* text = nullptr;
    SIZE textSize{};
    char mnemonic = 0;
    bool enabled = true;
    bool visible = true;
    bool systemColour = true;  ///< Whether `colour` is the index of a system colour.
    COLORREF colour = COLOR_BTNTEXT;
    RECT rect{};  ///< While it is not the current item. Empty while hidden.

    bool Selectable() const { return enabled && visible; }
};

enum class TabFocus { None, Keyboard, DuringClick };

struct ItemListGadget : HostedGadget {
    TabItem* items = nullptr;
    int count = 0;
    int current = kNoItem;
    int currentAtPress = kNoItem;
    RECT page{};
    FontRecord* font = nullptr;
    TabFocus focus = TabFocus::None;
    bool tracking = false;
    bool redraw = false;

    std::span<TabItem> Items() const { return {items, static_cast<size_t>(count)}; }
    TabItem* ItemAt(int index) const { return index >= 0 && index < count ? &items[index] : nullptr; }
    bool Vertical() const { return HasStyle(item_list_style::Vertical); }
};

/// By how much the new look makes the current item stand out, at its left and top.
int ItlRaise();

/// An item's box as it is drawn.
RECT ItlItemBox(const ItemListGadget& list, int index);

void ItlPaint(const ItemListGadget& list, DrawContext& context);

/// Drawing it a second time removes it.
void ItlDrawFocusFrame(const ItemListGadget& list, DrawContext& context);
