// The variation bar: one list for each thing about the current design that can vary.
#include <algorithm>
#include <tuple>
#include <vector>

#include "controls/button.h"
#include "controls/combo_box.h"
#include "controls/list_box.h"
#include "designer/bars/bars.h"
#include "designer/windows/board_windows.h"
#include "designs/texts.h"
#include "dialogs/manager/record.h"
#include "foundation/upcalls.h"
#include "graphics/brush.h"
#include "graphics/feedback.h"
#include "graphics/shapes.h"
#include "res/designer.h"
#include "res/foundation.h"
#include "runtime/system_flags.h"

namespace {

// In pixels.
constexpr int kMargin = 6;
// Replaces kMargin when the design bar is shown, and is then added to that bar's width.
constexpr int kMarginBesideDesignBar = 5;
constexpr int kRightMargin = 4;
constexpr int kTopMargin = 3;
// One row of lists makes the bar 28 pixels high, two rows 51, three rows 74.
constexpr int kFirstRowHeight = 28;
constexpr int kRowPitch = 23;
constexpr SIZE kToggleSize{14, 20};
// Room kept at the left of the first row for the toggle button; the lists start after it in all
// rows.
constexpr int kToggleRoom = 22;
constexpr int kArrowWidth = 8;
constexpr SIZE kFocusMark{11, 17};
constexpr int kLeastGap = 6;
constexpr int kNarrowestList = 104;
constexpr int kWidestList = 250;
// Given as the height of a list item; the rows themselves are only kRowPitch apart.
constexpr int kOpenListHeight = 120;
constexpr int kLeastDropWidth = 110;
constexpr int kLeastDropWidthOldShell = 135;

// The toggle is item 0, so lists are numbered from 1 and the item count is one more than the
// number of lists.
constexpr int kToggleItem = 0;

// Counts of choices include the one that means "no variant".
DesignChoices ChoicesOf(const DesignLayout& layout) {
    // A layout with two accent sets offers three accent choices. The count of layouts is not known
    // here and stays 0 for the caller to fill in.
    return {0, CountOf(layout.accentSets) + 1, CountOf(layout.fontSets) + 1, CountOf(layout.sizeSets) + 1,
            CountOf(layout.colourSets) + 1};
}

void VbarComputeMaxima(DesignRecord& design) {
    DesignChoices& most = design.categoryMaxima;
    // The maxima are worked out once per design, and a layout count other than 0 marks them as
    // done.
    if (most.layout != 0)
        return;
    for (const DesignBlock& block : design.Blocks()) {
        // The first offered layout may lie beyond a block's last one; the limit keeps subspan
        // within range and gives an empty span.
        const auto offered = block.layouts.subspan(std::min(design.FirstOfferedLayout(), CountOf(block.layouts)));
        most.layout = std::max(most.layout, CountOf(offered));
        for (const DesignLayout& layout : offered) {
            const DesignChoices choices = ChoicesOf(layout);
            for (auto count :
                 {&DesignChoices::accent, &DesignChoices::font, &DesignChoices::size, &DesignChoices::colour})
                most.*count = std::max(most.*count, choices.*count);
        }
    }
}

std::vector<VariationCategory> ShownCategories(DesignRecord& design, const DocView& view) {
    std::vector<VariationCategory> shown;
    for (const VariationCategory& category : VbarCategories(design, view)) {
        // Tests the maximum over all layouts, not the choices of the current one. The set of lists
        // thus stays the same as the user moves between layouts, and the bar need not be rebuilt.
        if (design.Varies() && design.varyMask.Has(category.bit) && category.maximum > 1)
            shown.push_back(category);
    }
    return shown;
}

// The lists are spread over the board's width, in as many rows as they need.
class BarLayout {
public:
    // A client width of 800 without the design bar puts the first list at 28 and leaves 768. Seven
    // lists would fit, so four share one row, each 774 / 4 - 6 = 187 wide, with 20 pixels to
    // spare. At a width of 400 only three fit: they are 118 wide, and the fourth starts a second
    // row, which makes the bar 51 high.
    BarLayout(const BoardData& board, int lists) {
        const RECT client = BrdGetClientRect(board.board);
        const bool besideBar = board.flags.Has(BoardFlag::DesignBarShown);
        left_ = (besideBar ? board.designBarWidth + kMarginBesideDesignBar : kMargin) + kToggleRoom;
        const int available = client.right - left_ - kRightMargin;
        // The gap is added to the available width because a row has one gap fewer than it has
        // lists. The lower limit of 1 keeps perRow_ usable as a divisor on a very narrow board.
        perRow_ = std::clamp((available + kLeastGap) / (kNarrowestList + kLeastGap), 1, std::max(lists, 1));
        // On a board too narrow for one list the width stays at the minimum and spare_ turns
        // negative, which does no harm as a single column takes no gap.
        width_ = std::clamp((available + kLeastGap) / perRow_ - kLeastGap, kNarrowestList, kWidestList);
        spare_ = available - width_ * perRow_;
        height_ = kFirstRowHeight + std::max(lists - 1, 0) / perRow_ * kRowPitch;
        top_ = client.bottom - height_ + kTopMargin;
    }

    int BarHeight() const { return height_; }

    RECT PlaceOf(int item) const {
        if (item == kToggleItem)
            return RectAt(left_ - kToggleRoom, top_, kToggleSize.cx, kToggleSize.cy);
        const int column = (item - 1) % perRow_;
        // A column above 0 exists only with at least two per row, so the divisor is not 0.
        // Multiplying first spreads the rounding: 20 spare pixels over four columns give offsets
        // of 0, 6, 13 and 20, and the last list ends exactly at the right margin.
        const int gaps = column > 0 ? column * spare_ / (perRow_ - 1) : 0;
        return RectAt(left_ + column * width_ + gaps, top_ + (item - 1) / perRow_ * kRowPitch, width_, kOpenListHeight);
    }

private:
    int left_, top_, height_;
    int perRow_, width_, spare_;
};

void WidenDropDown(DialogRecord& bar, int item) {
    RECT list{};
    DlgSendToItem(bar, item, combo_msg::GetListRect, 0, AsParam(&list));
    const int least = AppHasNewShell() ? kLeastDropWidth : kLeastDropWidthOldShell;
    const RECT size{0, 0, std::max(Width(list), least), Height(list)};
    // Only widens: a list that is already wide enough keeps its size, and the height is passed
    // back unchanged.
    if (Width(list) < least)
        DlgSendToItem(bar, item, combo_msg::SetListSize, 0, AsParam(&size));
}

bool CreateItems(BoardData& board, std::span<const VariationCategory> categories) {
    constexpr DWORD kToggleStyle =
        WS_VISIBLE | button_style::OwnerDrawn | button_style::NoFocus | button_style::OwnerBackground;
    constexpr DWORD kListStyle = WS_VISIBLE | combo_style::DropList | combo_style::ScrollBar | combo_style::Spin |
                                 combo_style::OpenAbove | combo_style::FitItems;
    const BarLayout layout(board, CountOf(categories));
    // Stored in the board before any item exists, so that after a failure the caller can free the
    // half-made bar through VbarDestroy.
    DialogRecord* bar = board.variationBar = BrdNewBar(board, CountOf(categories) + 1);
    if (!bar || !DgiCreate(*bar, GadgetKind::Button, nullptr, kToggleStyle, layout.PlaceOf(kToggleItem),
                           cmd::ShowButtonBar, kToggleItem))
        return false;
    DlgSendToItem(*bar, kToggleItem, button_msg::SetCheck, board.flags.Has(BoardFlag::DesignBarShown));
    // The counter runs in step with the categories and moves on only after the drop-down has been
    // widened, as the list's index is still needed there.
    for (int item = 1; const VariationCategory& category : categories) {
        if (!DgiCreate(*bar, GadgetKind::ComboBox, nullptr, kListStyle, layout.PlaceOf(item), category.listCommand,
                       item))
            return false;
        WidenDropDown(*bar, item++);
    }
    board.variationBarHeight = layout.BarHeight();
    return true;
}

/// False, with the list left empty, when an entry could not be added.
bool FillList(DesignRecord& design, const VariationCategory& category) {
    const auto send = [&](UINT message, WPARAM wParam = 0, const char* text = nullptr) {
        return VbarSend(design, category.listCommand, message, wParam, AsParam(text));
    };
    const std::span<const BlockStock> stocks = design.blocks[0].stocks;
    const bool isStock = category.bit == VaryCategory::Stock;
    send(combo_msg::SetRedraw, false);
    send(combo_msg::Reset);
    // An entry stands for its choice by its place, so a list that lost one would offer the wrong choices.
    for (int choice = 0; choice < category.choices; ++choice) {
        // A stock without a name, or beyond the first block's stocks, gets a numbered label like
        // the other categories, counted from 1.
        const bool named = isStock && choice < CountOf(stocks) && *stocks[choice].name;
        // A negative answer means the entry was not added. Redrawing is switched on again on this
        // way out too, or the list would stay frozen.
        if (send(combo_msg::Add, 0, named ? stocks[choice].name : DsnFormat(category.label, choice + 1).c_str()) < 0) {
            send(combo_msg::Reset);
            send(combo_msg::SetRedraw, true);
            return false;
        }
    }
    send(combo_msg::SetFormat, 0, ("%s" + DsnText(isStock ? str::StockOfCount : str::ChoiceOfCount)).c_str());
    // The entry can be selected only now that the list has been filled.
    send(combo_msg::SetCurrent, IndexParam(category.current));
    send(combo_msg::SetRedraw, true);
    return true;
}

}  // namespace

VariationCategories VbarCategories(DesignRecord& design, const DocView& view) {
    VbarComputeMaxima(design);
    DesignChoices current{}, choices{};
    // Without a current cell both sets stay zero, so all categories but the stock have no choices.
    if (const DesignCell* cell = DsnFindCell(design, view.blockIndex, view.designIndex)) {
        const std::span<const DesignLayout> layouts = design.blocks[view.blockIndex].layouts;
        current = cell->choices;
        if (!layouts.empty())
            choices = ChoicesOf(layouts[std::clamp(current.layout, 0, CountOf(layouts) - 1)]);
        // The lists leave out the layouts before the first offered one. With five layouts and a
        // first offered of 1 there are four choices, and layout 3 is shown as entry 2.
        choices.layout = CountOf(layouts) - design.FirstOfferedLayout();
        current.layout -= design.FirstOfferedLayout();
    }

    const DesignChoices& most = design.categoryMaxima;
    const int stocks = CountOf(design.stocks);
    using enum VaryCategory;
    VariationCategories categories{{
        {cmd::StockList, cmd::VaryStock, Stock, str::StockNumber, design.stock, stocks, stocks},
        {cmd::LayoutList, cmd::VaryLayout, Layout, str::LayoutNumber, current.layout, choices.layout, most.layout},
        {cmd::AccentList, cmd::VaryAccent, Accent, str::AccentNumber, current.accent, choices.accent, most.accent},
        {cmd::FontChoiceList, cmd::VaryFont, Font, str::FontNumber, current.font, choices.font, most.font},
        {cmd::SizeChoiceList, cmd::VarySize, Size, str::SizeNumber, current.size, choices.size, most.size},
        {cmd::ColourChoiceList, cmd::VaryColour, Colour, str::ColourNumber, current.colour, choices.colour,
         most.colour},
    }};
    // The upper limit is applied first and 0 last, so a category without choices (limit -1) ends
    // at 0. std::clamp would not do here, as its bounds must not cross.
    for (VariationCategory& category : categories)
        category.current = std::max(std::min(category.current, category.choices - 1), 0);
    return categories;
}

int VbarShownCount(DesignRecord& design, const DocView& view) {
    return static_cast<int>(ShownCategories(design, view).size());
}

void VbarRebuild(BoardData& board) {
    if (!board.design || !board.design->Varies())
        return;
    // A list that is about to go must not keep the keyboard.
    if (GetFocus() == board.board)
        SetFocus(board.surface);
    VbarDestroy(board);
    // A bar with only some of its lists is not kept. The refresh below copes with a missing bar
    // and still updates the design bar.
    if (!CreateItems(board, ShownCategories(*board.design, *board.view)))
        VbarDestroy(board);
    VbarRefresh(board);
    BrdRelayout(board);
}

void VbarRelayout(BoardData& board) {
    DialogRecord* bar = board.variationBar;
    if (!bar)
        return;
    // Needs the design bar's width and shown flag to be current, and takes the number of lists
    // from the items, not from the design.
    const BarLayout layout(board, bar->itemCount - 1);
    board.variationBarHeight = layout.BarHeight();
    for (int item = 0; item < bar->itemCount; ++item) {
        DgiMoveByIndex(*bar, item, layout.PlaceOf(item));
        if (item != kToggleItem)
            WidenDropDown(*bar, item);
    }
}

void VbarDestroy(BoardData& board) {
    BrdFreeBar(board, board.variationBar);
    // The board must not go on reserving height for a bar that is gone.
    board.variationBarHeight = 0;
}

void VbarRefresh(BoardData& board) {
    if (!board.design)
        return;
    if (board.variationBar) {
        bool filled = true;
        for (const VariationCategory& category : ShownCategories(*board.design, *board.view))
            filled = FillList(*board.design, category) && filled;
        // Once for all the lists that came up short; each is filled again when it next gets the focus.
        if (!filled)
            WpvError(nullptr, str::OutOfMemory);
    }
    // Also runs without a variation bar, because position and available commands may have changed
    // as well.
    BrdUpdateDesignBar(*board.design);
}

void VbarFillShortList(DesignRecord& design, const VariationCategory& category) {
    // Still short, it stays empty and says nothing more: that was told when it came up short, and closing a message
    // would give it the focus, and so another try, again.
    if (VbarSend(design, category.listCommand, combo_msg::GetCount, 0, 0) != category.choices)
        std::ignore = FillList(design, category);
}

LRESULT VbarSend(DesignRecord& design, int command, UINT message, WPARAM wParam, LPARAM lParam) {
    return design.board ? BrdSendToBarItem(design.board->variationBar, command, message, wParam, lParam) : 0;
}

void VbarShow(BoardData& board, bool show) {
    BrdShowBar(board, BoardFlag::VariationBarShown, show);
}

void VbarRedraw(DesignRecord& design) {
    DialogRecord* bar = design.board ? design.board->variationBar : nullptr;
    // Starts after the toggle, so only the lists get the message. A missing bar ends the loop
    // before its item count is read.
    for (int item = kToggleItem + 1; bar && item < bar->itemCount; ++item)
        DlgSendToItem(*bar, item, combo_msg::EndPress);
}

// The arrow is built from eight one-pixel columns, 2 to 16 pixels high. While the design bar is
// shown the shortest column is at the left, so the arrow points left, towards that bar; otherwise
// the order is reversed. The top pixels are light and the bottom ones dark, but a pressed button
// gets dark top pixels and no bottom edge.
void VbarDrawToggle(const BoardData& board, const GadgetDrawItem& item) {
    DrawContext& context = *item.context;
    const int left = item.rect.left + (Width(item.rect) - kArrowWidth) / 2;
    const int middle = (item.rect.top + item.rect.bottom) / 2;
    const bool whole = item.action.HasAny({DrawAction::Entire, DrawAction::Selection});
    if (whole) {
        const bool pressed = item.state.Has(DrawItemState::Selected);
        const bool pointsLeft = board.flags.Has(BoardFlag::DesignBarShown);
        GfxFillRect(context, item.rect, BrdDeskBrush());
        for (int half = 1; half <= kArrowWidth; ++half) {
            const RECT column = RectAt(left + (pointsLeft ? half - 1 : kArrowWidth - half), middle - half, 1, 2 * half);
            GfxFillRect(context, column, BrushGetStock(StockBrush::ButtonFace));
            GfxFillRect(context, RectAt(column.left, column.top, 1, 1),
                        BrushGetStock(pressed ? StockBrush::ButtonShadow : StockBrush::ButtonHighlight));
            if (!pressed)
                GfxFillRect(context, RectAt(column.left, column.bottom - 1, 1, 1),
                            BrushGetStock(StockBrush::ButtonShadow));
        }
    }
    // A full redraw has painted over the frame, so it is drawn again only if the button has the
    // focus. For any other action the arrow is left alone and just the frame is drawn.
    if (!whole || item.state.Has(DrawItemState::Focused))
        GfxDrawTrackingFrame(context, RectAt(left - 1, middle - kFocusMark.cy / 2, kFocusMark.cx, kFocusMark.cy));
}
