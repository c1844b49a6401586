/*
 * Manages what the two bars of a board have in common: making and freeing them, passing them
 * messages, showing and hiding them, and giving tips for their items. Messages go only to shown
 * bars, and a bar is held by reference while it handles one, since the handler may destroy it.
 * Changing a bar's visibility lays the board out again, and the bar region is the part of the
 * client area left over by the desk and the shown items.
 */
#include "designer/bars/bars.h"

#include <algorithm>

#include "controls/list_box.h"
#include "designer/windows/board_windows.h"
#include "designs/navigation.h"
#include "dialogs/manager/record.h"
#include "dialogs/strips/control_strip.h"
#include "dialogs/strips/popup_help.h"
#include "docwin/view.h"
#include "res/designer.h"
#include "res/docwin.h"

namespace {

constexpr int kTipGap = 2;

// Searched by command. A command that is missing here still gets its status text, but no tip.
constexpr std::pair<int, int> kTips[] = {
    {cmd::BarNew, str::NewTip},
    {cmd::BarOpen, str::OpenTip},
    {cmd::Save, str::SaveTip},
    {cmd::Print, str::PrintTip},
    {cmd::ShowRulers, str::RulersTip},
    {cmd::ZoomToFit, str::ZoomFitTip},
    {cmd::ZoomIn, str::ZoomInTip},
    {cmd::ZoomOut, str::ZoomOutTip},
    {cmd::OtherSide, str::OtherSideTip},
    {cmd::DeleteDesign, str::DeleteDesignTip},
    {cmd::DuplicateDesign, str::DuplicateDesignTip},
    {cmd::ShowItem, str::ShowItemTip},
    {cmd::FirstDesign, str::FirstDesignTip},
    {cmd::PreviousDesign, str::PreviousDesignTip},
    {cmd::NextDesign, str::NextDesignTip},
    {cmd::LastDesign, str::LastDesignTip},
    {cmd::DesignCounter, str::DesignCounterTip},
    {cmd::ZoomTool, str::ZoomToolTip},
    {cmd::InsertMergeField, str::MergeFieldTip},
    {cmd::ShowButtonBar, str::HideShowBarTip},
    {cmd::StockList, str::StockTip},
    {cmd::LayoutList, str::LayoutTip},
    {cmd::AccentList, str::AccentTip},
    {cmd::FontChoiceList, str::FontChoiceTip},
    {cmd::SizeChoiceList, str::SizeChoiceTip},
    {cmd::ColourChoiceList, str::ColourChoiceTip},
};

// The order is fixed, design bar first. An entry is null when its bar is hidden or not made, so
// callers must test it.
std::array<DialogRecord*, 2> ShownBars(const BoardData& board) {
    return {board.flags.Has(BoardFlag::DesignBarShown) ? board.designBar : nullptr,
            board.flags.Has(BoardFlag::VariationBarShown) ? board.variationBar : nullptr};
}

// HeldRecord takes over a reference without adding one, so it is added here first. A null bar
// gives an empty holder.
HeldRecord Hold(DialogRecord* bar) {
    if (bar)
        DlgAddRef(*bar);
    return HeldRecord(bar);
}

// Holding the mouse gives 2, having the focus 1, anything else 0.
int Precedence(const DialogRecord* bar) {
    if (!bar)
        return 0;
    return bar->captureGadget ? 2 : bar->flags.Has(DialogFlag::HasFocus);
}

}  // namespace

LRESULT BrdBarsDispatch(BoardData& board, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result,
                        BarRouting routing) {
    auto [first, second] = ShownBars(board);
    // On a tie the design bar stays first. If it has the focus (1) while the variation bar holds
    // the mouse (2), they swap.
    if (Precedence(second) > Precedence(first))
        std::swap(first, second);
    // A click may close the board, so both are held before either hears of it.
    const HeldRecord bars[] = {Hold(first), Hold(second)};
    LRESULT taken = 0;
    for (const HeldRecord& bar : bars) {
        // The first bar's handler may have begun to destroy the second, which is still allocated
        // only because it is held.
        if (!bar || bar->destroyPending)
            continue;
        taken = DlgDispatch(*bar, message, wParam, lParam, result);
        if (taken && routing == BarRouting::UntilTaken)
            break;
    }
    // When all bars are addressed, this is the answer of the last one that got the message.
    return taken;
}

void BrdSendToBar(DialogRecord& bar, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT ignored = 0;
    // The temporary holder lives to the end of the statement, and so outlasts the dispatch.
    DlgDispatch(*Hold(&bar), message, wParam, lParam, ignored);
}

DialogRecord* BrdNewBar(const BoardData& board, int itemCount) {
    DialogRecord* bar = DlgCreateRecord(board.board, itemCount, nullptr);
    if (bar)
        bar->flags.Set({DialogFlag::Strip, DialogFlag::HostTakesFocus});
    return bar;
}

void BrdFreeBar(BoardData& board, DialogRecord*& bar) {
    if (board.focusBar == bar)
        board.focusBar = nullptr;
    // The caller's pointer is cleared before the items go, so code that runs during their
    // destruction finds no bar. The holder drops the board's reference at the end of the
    // statement.
    if (const HeldRecord last{std::exchange(bar, nullptr)})
        DlgDestroyItems(*last);
}

LRESULT BrdSendToBarItem(DialogRecord* bar, int command, UINT message, WPARAM wParam, LPARAM lParam) {
    const HeldRecord held = Hold(bar);
    const int index = bar ? DlgFindItem(*bar, command) : kNoItem;
    if (index == kNoItem)
        return 0;
    if (message == WM_ENABLE) {
        DialogItem& item = bar->items[index];
        if (item.IsEnabled() == (wParam != 0))
            return 0;
        // Flipping the bit is right only because the test above has ruled out an item that is
        // already in the wanted state.
        item.style ^= WS_DISABLED;
    }
    return DlgSendToItem(*bar, index, message, wParam, lParam);
}

void BrdEnsureBars(BoardData& board) {
    if (!board.design)
        return;
    // The design bar comes first because its width decides where the variation bar's lists begin.
    if (!board.designBar)
        BrdCreateDesignBar(board);
    if (!board.variationBar)
        VbarRebuild(board);
    VbarRelayout(board);
    BrdLayoutDesignBar(board);
    BrdUpdateDesignBar(*board.design);
}

void BrdMakeBarRegion(BoardData& board) {
    if (board.barRegion)
        DeleteObject(std::exchange(board.barRegion, nullptr));
    const RECT client = BrdGetClientRect(board.board);
    const RECT desk = BrdGetDeskArea(board);
    // When the desk fills the client area there is nothing to cover, and the region stays null.
    if (desk == client || !(board.barRegion = CreateRectRgnIndirect(&client)))
        return;

    const auto subtract = [&](const RECT& rect) {
        if (const ScopedGdi<HRGN> part{CreateRectRgnIndirect(&rect)})
            CombineRgn(board.barRegion, board.barRegion, part.Get(), RGN_DIFF);
    };
    subtract(desk);
    for (const DialogRecord* bar : ShownBars(board)) {
        for (const DialogItem& item : bar ? bar->Items() : std::span<DialogItem>())
            subtract(item.rect);
    }
}

void BrdShowBar(BoardData& board, BoardFlag bar, bool show) {
    if (board.flags.Has(bar) == show)
        return;
    // The layouts below read this flag, so it must change before them.
    board.flags.Assign(bar, show);
    VbarRelayout(board);
    BrdRelayout(board);
}

void BrdShowBarTip(const BoardData& board, int command) {
    StripSetStatusText(command);
    const auto* tip = std::ranges::find(kTips, command, &std::pair<int, int>::first);
    for (const DialogRecord* bar : ShownBars(board)) {
        const int index = bar ? DlgFindItem(*bar, command) : kNoItem;
        if (index == kNoItem || tip == std::end(kTips))
            continue;
        const RECT item = DgiGetRectByIndex(*bar, index);
        const int x = (item.left + item.right) / 2;
        // Tips of the design bar go below the item, those of the variation bar above it, as that
        // bar lies at the board's bottom. An item from x 3 to 31 with its bottom at 31 gets its
        // tip at 17, 33.
        if (bar == board.designBar)
            return PopHelpShow(board.board, tip->second, x, item.bottom + kTipGap, TipPlace::CentredAcross);
        return PopHelpShow(board.board, tip->second, x, item.top - kTipGap, {TipPlace::CentredAcross, TipPlace::Above});
    }
    PopHelpHide();
}
