/*
 * Draws menu items whose text is written as markup. MnuMakeOwnerDraw parses the text into a table
 * entry and stores the entry's index as the item's data. The system hands that index back in
 * WM_MEASUREITEM and WM_DRAWITEM, and MnuOwnerDrawMessage leads from there to the measuring and
 * drawing code. WM_MENUCHAR is answered from the same table by menu and mnemonic. Measuring and
 * drawing use the same margins and column widths, so a change to one must be made in the other
 * too.
 */
#include "dialogs/menus/owner_draw_menu.h"

#include <algorithm>
#include <string>
#include <vector>

#include "controls/control_drawing.h"
#include "graphics/fonts/font.h"
#include "graphics/shapes.h"
#include "graphics/strip_drawing.h"
#include "platform/base/flag_set.h"
#include "platform/base/text.h"
#include "runtime/upcalls.h"

namespace {

constexpr std::string_view kMarkupPrefix = "~~~";
constexpr int kItemTextSize = 128;

constexpr int kLeftMargin = 9;
constexpr int kRightMargin = 19;
constexpr int kPadding = 4;
constexpr int kAcceleratorGap = 10;
constexpr int kCheckMarkSize = 7;

enum class MenuItemFlag : uint16_t { NoCheckColumn = 1, Glyph = 2, ColourImage = 4 };

/// Free while its menu is null. The item's data is its index in the table.
struct OwnerDrawMenuItem {
    HMENU menu = nullptr;
    UINT command = 0;
    FlagSet<MenuItemFlag> flags;
    int leastImageWidth = 0;
    int glyph = 0;  ///< An image drawn in the colour of the text.
    int colourImage = 0;
    char mnemonic = 0;
    std::string label;
    std::string accelerator;
};

// Menus hold indices into this table, so entries are never erased or moved to another index. A
// freed entry stays in place until EntryFor takes it again.
std::vector<OwnerDrawMenuItem> table;

/// Takes the digits before the next comma off the text; 0 when no comma is left.
int TakeNumber(std::string_view& text) {
    const size_t comma = text.find(',');
    // The text is left as it was, so a label without numbers before it is not lost.
    if (comma == text.npos)
        return 0;
    uint16_t number = 0;
    for (char digit : text.substr(0, comma)) {
        // Other characters are skipped, so " 12x," gives 12. The value wraps at 16 bits: 65537
        // becomes 1.
        if (digit >= '0' && digit <= '9')
            number = static_cast<uint16_t>(10 * number + digit - '0');
    }
    text.remove_prefix(comma + 1);
    return number;
}

int TakeImage(std::string_view& text) {
    const int id = TakeNumber(text);
    return id ? AppStripImageIndex(AppMainModule, id) : 0;
}

// The image numbers are read only when their flags are set, so the flags decide how many commas
// belong to the numbers. "3,16,120,&Open\bCtrl+O" gives no check column, a glyph from image 120
// with a least width of 16, the label "&Open", the accelerator "Ctrl+O" and the mnemonic O.
void ParseMarkup(std::string_view text, OwnerDrawMenuItem& item) {
    item.flags = FlagSet<MenuItemFlag>::FromBits(static_cast<uint16_t>(TakeNumber(text)));
    item.leastImageWidth = TakeNumber(text);
    if (item.flags.Has(MenuItemFlag::Glyph))
        item.glyph = TakeImage(text);
    if (item.flags.Has(MenuItemFlag::ColourImage))
        item.colourImage = TakeImage(text);

    // Without a separator this is the text's size: the whole text is the label, and the limit on
    // the next start keeps substr in range and the accelerator empty.
    const size_t separator = std::min(text.find('\b'), text.size());
    item.label = text.substr(0, separator);
    item.accelerator = text.substr(std::min(separator + 1, text.size()));
    for (size_t at = 0; at + 1 < text.size() && !item.mnemonic; ++at) {
        // The inner step also passes over the second character of "&&", so "A&&B&C" gives C. The
        // loop's bound leaves room for that step.
        if (text[at] == '&' && text[++at] != '&')
            item.mnemonic = UpperCase(text[at]);
    }
}

// Clearing the entry makes its menu null, which is what marks it as free. EntryFor also calls this
// for entries that hold no images.
void MnuFreeItem(OwnerDrawMenuItem& item) {
    AppFreeStripImage(item.glyph);
    AppFreeStripImage(item.colourImage);
    item = {};
}

// Searches from the end, so the last of several equal commands wins. Any negative result means not
// found; a menu that can't be counted gives -2.
int PositionOf(HMENU menu, UINT command) {
    int position = GetMenuItemCount(menu) - 1;
    while (position >= 0 && GetMenuItemID(menu, position) != command)
        --position;
    return position;
}

/// The menu or submenu that directly holds a command, which is the one that WM_MENUCHAR will name.
HMENU HolderOf(HMENU menu, UINT command) {
    // The menu's own items are tried before its submenus, which are then searched in depth, in
    // order.
    HMENU holder = PositionOf(menu, command) >= 0 ? menu : nullptr;
    for (int position = 0; !holder && position < GetMenuItemCount(menu); ++position) {
        if (HMENU submenu = GetSubMenu(menu, position))
            holder = HolderOf(submenu, command);
    }
    return holder;
}

size_t EntryFor(HMENU menu, UINT command) {
    // An item that is made again keeps its index. Otherwise a free entry is reused, and the table
    // grows only when there is none. Growing it invalidates pointers to entries, but not the
    // stored indices.
    auto entry =
        std::ranges::find_if(table, [&](const auto& item) { return item.menu == menu && item.command == command; });
    if (entry == table.end())
        entry = std::ranges::find(table, nullptr, &OwnerDrawMenuItem::menu);
    if (entry == table.end())
        entry = table.emplace(entry);
    MnuFreeItem(*entry);
    entry->menu = menu;
    entry->command = command;
    return entry - table.begin();
}

const OwnerDrawMenuItem* UsedEntry(UINT controlType, ULONG_PTR index) {
    // The data may come from a control or from an item that was not set up here, so the type, the
    // range and the use of the entry are all checked before it is trusted as an index.
    return controlType == ODT_MENU && index < table.size() && table[index].menu ? &table[index] : nullptr;
}

SIZE ImageSize(int image) {
    RECT rect;
    return image && GfxGetStripImageRect(image, rect) ? SIZE{rect.right, rect.bottom} : SIZE{};
}

int CheckColumnWidth(const OwnerDrawMenuItem& item) {
    return item.flags.Has(MenuItemFlag::NoCheckColumn) ? 0 : GetSystemMetrics(SM_CXMENUCHECK);
}

SIZE ImageColumnSize(const OwnerDrawMenuItem& item) {
    const SIZE glyph = ImageSize(item.glyph);
    const SIZE colour = ImageSize(item.colourImage);
    // The least width counts only for an item with an image. A 16 by 16 glyph with a least width
    // of 20 gives a column of 24 by 20; with no image the label moves up to the check column.
    if (!item.glyph && !item.colourImage)
        return {};
    return {std::max<LONG>({glyph.cx, colour.cx, item.leastImageWidth}) + kPadding,
            std::max(glyph.cy, colour.cy) + kPadding};
}

bool MnuMeasureItem(HWND window, MEASUREITEMSTRUCT& request) {
    const OwnerDrawMenuItem* item = UsedEntry(request.CtlType, request.itemData);
    const ScopedContext context(item ? GfxGetWindowContext(window) : nullptr);
    if (!context)
        return false;
    // The extents below depend on the font, so it must be the one that DrawTexts selects.
    FontSetCurrent(*context, FontGetStock(StockFont::Menu));
    const SIZE image = ImageColumnSize(*item);
    const SIZE label = CtlTextExtent(*context, item->label);
    const int accelerator =
        item->accelerator.empty() ? 0 : CtlTextExtent(*context, item->accelerator).cx + kAcceleratorGap;

    // With a check column of 15, an image column of 24, a label of 50 and an accelerator of 40 +
    // 10, this is 9 + 15 + 24 + 50 + 50 + 19 = 167, and 152 is reported. Without the check column
    // both are 15 less.
    const int width = kLeftMargin + CheckColumnWidth(*item) + image.cx + label.cx + accelerator + kRightMargin;
    request.itemWidth = width - GetSystemMetrics(SM_CXMENUCHECK);  // The system adds that to every item.
    request.itemHeight = std::max<LONG>({GetSystemMetrics(SM_CYMENU), image.cy, label.cy + kPadding});
    return true;
}

struct ItemLook {
    RECT rect;
    bool selected;
    bool greyed;
    COLORREF ink;

    // Centres something in the row: in a row of 22 that starts at 100, a height of 16 starts at
    // 103.
    int TopFor(int height) const { return rect.top + (Height(rect) - height) / 2; }
};

void DrawImage(DrawContext& context, const OwnerDrawMenuItem& item, const ItemLook& look, int left) {
    // With both images present, the colour one is used until the item is selected; then the glyph
    // takes over, as it can be drawn in the highlight text colour.
    const bool asGlyph = item.glyph && (look.selected || !item.colourImage);
    const int image = asGlyph ? item.glyph : item.colourImage;
    if (!image)
        return;
    const SIZE size = ImageSize(image);
    // Centres a narrow image in the least width: 16 in 20 moves it by 2. A wider image starts at
    // the left edge.
    const int x = left + std::max<int>(0, item.leastImageWidth - size.cx) / 2;
    if (look.greyed)
        GfxDrawStripImageState(context, x, look.TopFor(size.cy), image, image);
    else if (asGlyph)
        GfxDrawStripImageTinted(context, x, look.TopFor(size.cy), image, look.ink);
    else
        GfxDrawStripImage(context, x, look.TopFor(size.cy), image);
}

void DrawCheckMark(DrawContext& context, const ItemLook& look, int columnWidth) {
    constexpr int kLowestColumn = 2;
    constexpr int kStroke = 3;
    const ScopedBrush brush(BrushCreateSolid(look.ink));
    const int left = look.rect.left + kLeftMargin + (columnWidth - kCheckMarkSize) / 2;
    for (int column = 0; column < kCheckMarkSize; ++column) {
        // Each column is a stroke of 3 pixels. Column 2 reaches the bottom, rows 4 to 6; column 0
        // is 2 rows higher and column 6 is 4 rows higher, at rows 0 to 2, which makes the short
        // and the long arm.
        const int bottom = look.TopFor(kCheckMarkSize) + kCheckMarkSize - std::abs(kLowestColumn - column);
        GfxFillRect(context, RectAt(left + column, bottom - kStroke, 1, kStroke), brush.Get());
    }
}

void DrawTexts(DrawContext& context, const OwnerDrawMenuItem& item, const ItemLook& look, int left) {
    FontSetCurrent(context, FontGetStock(StockFont::Menu));
    GfxSetBackColour(context, kTransparent);
    GfxSetTextColour(context, look.greyed ? kNoColour : look.ink);
    const ScopedPen underline(PenCreateSimple(PS_SOLID, 0, look.greyed ? GetSysColor(COLOR_GRAYTEXT) : look.ink));
    const SIZE accelerator = CtlTextExtent(context, item.accelerator);
    // The label and the accelerator share one top, taken from the taller of them. The accelerator
    // ends at the right margin.
    const int top = look.TopFor(std::max(CtlTextExtent(context, item.label).cy, accelerator.cy));
    CtlDrawMnemonicText(context, left, top, nullptr, item.label, underline.Get());
    CtlDrawMnemonicText(context, look.rect.right - kRightMargin - accelerator.cx, top, nullptr, item.accelerator,
                        underline.Get());
}

bool MnuDrawItem(HWND window, const DRAWITEMSTRUCT& request) {
    const OwnerDrawMenuItem* item = UsedEntry(request.CtlType, request.itemData);
    const ScopedAdoptedContext context(item ? GfxAdoptHdc(window, request.hDC) : nullptr);
    if (!context)
        return false;
    const bool selected = request.itemState & ODS_SELECTED;
    const ItemLook look{request.rcItem, selected, (request.itemState & (ODS_GRAYED | ODS_DISABLED)) != 0,
                        GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT)};
    // The background covers the whole row and so must come before the mark, the image and the
    // texts.
    GfxFillRect(*context, look.rect, BrushGetStock(selected ? StockBrush::Highlight : StockBrush::Menu));

    const int checkColumn = CheckColumnWidth(*item);
    if (checkColumn && (request.itemState & ODS_CHECKED))
        DrawCheckMark(*context, look, checkColumn);
    const int left = look.rect.left + kLeftMargin + checkColumn;
    DrawImage(*context, *item, look, left);
    DrawTexts(*context, *item, look, left + ImageColumnSize(*item).cx);
    return true;
}

LRESULT MnuMenuChar(HMENU menu, char character) {
    for (const OwnerDrawMenuItem& item : table) {
        const bool matches = item.menu && item.menu == menu && item.mnemonic == UpperCase(character);
        // The entry may outlive its item, so the position is looked up afresh, and an entry whose
        // command has left the menu is passed over. The result has the position in its low word
        // and the action in its high word.
        if (const int position = matches ? PositionOf(menu, item.command) : -1; position >= 0)
            return MAKELRESULT(position, MNC_EXECUTE);
    }
    return 0;
}

}  // namespace

void MnuMakeOwnerDraw(HMENU menu, int command, int position) {
    // A negative position asks for a search by command, submenus included. The menu then becomes
    // the one that holds the item, since the table and WM_MENUCHAR go by that.
    if (position < 0) {
        menu = HolderOf(menu, command);
        position = PositionOf(menu, command);
    }
    char text[kItemTextSize] = "";
    if (position < 0 || !GetMenuString(menu, position, text, sizeof text, MF_BYPOSITION) ||
        !std::string_view(text).starts_with(kMarkupPrefix))
        return;

    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_DATA;
    // The present type is read first, so that adding the owner-draw bit keeps its other bits.
    GetMenuItemInfo(menu, position, TRUE, &info);
    info.fType |= MFT_OWNERDRAW;
    info.dwItemData = EntryFor(menu, GetMenuItemID(menu, position));
    // The entry is filled before the item becomes owner-drawn, so it is complete when the system
    // first asks for its size.
    ParseMarkup(text + kMarkupPrefix.size(), table[info.dwItemData]);
    SetMenuItemInfo(menu, position, TRUE, &info);
}

void MnuFreeItems(HMENU menu) {
    for (OwnerDrawMenuItem& item : table) {
        // Null frees the entries of every menu. Otherwise only items held directly by this menu
        // are freed, not those of its submenus.
        if (!menu || item.menu == menu)
            MnuFreeItem(item);
    }
}

LRESULT MnuOwnerDrawMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_MEASUREITEM: return MnuMeasureItem(window, *PointerFrom<MEASUREITEMSTRUCT>(lParam));
    case WM_DRAWITEM: return MnuDrawItem(window, *PointerFrom<DRAWITEMSTRUCT>(lParam));
    case WM_MENUCHAR: return MnuMenuChar(reinterpret_cast<HMENU>(lParam), static_cast<char>(wParam));
    default: return 0;
    }
}
