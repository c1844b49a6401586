// The two bars of a board: the design bar at its left edge and the variation bar along its bottom. They are no windows,
// but dialog records whose items live in the board and report to it. A hidden bar keeps its items and gets no messages.
#pragma once

#include <array>

#include "designer/board.h"
#include "designer/variation_bar.h"

struct GadgetDrawItem;

enum class BarRouting : uint8_t { All, UntilTaken };

/// Gives a message of the board to the shown bars, first to one that holds the mouse or the focus. Answers as
/// `DlgDispatch` does.
LRESULT BrdBarsDispatch(BoardData& board, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result,
                        BarRouting routing);
void BrdSendToBar(DialogRecord& bar, UINT message, WPARAM wParam, LPARAM lParam);

/// A bar with empty items; null without memory.
DialogRecord* BrdNewBar(const BoardData& board, int itemCount);
void BrdFreeBar(BoardData& board, DialogRecord*& bar);
/// Gives 0 when there is no bar or no such item.
LRESULT BrdSendToBarItem(DialogRecord* bar, int command, UINT message, WPARAM wParam, LPARAM lParam);

/// Makes the bars that the board's design still lacks, and lays both out.
void BrdEnsureBars(BoardData& board);
void BrdMakeBarRegion(BoardData& board);
/// Sets the flag of one of the bars and lays the board out for it.
void BrdShowBar(BoardData& board, BoardFlag bar, bool show);

/// Shows an item's help in the status strip, and its tip.
void BrdShowBarTip(const BoardData& board, int command);

void BrdLayoutDesignBar(BoardData& board);
void BrdToggleDesignBar(BoardData& board, bool show);

/// One thing about a design that can vary.
struct VariationCategory {
    int listCommand;
    int toggleCommand;
    VaryCategory bit;
    int label;  ///< The string that names a choice by its number.
    int current;
    int choices;
    int maximum;  ///< The most choices that any layout of the design offers.
};
using VariationCategories = std::array<VariationCategory, 6>;

/// The categories as they stand for the view's current design.
VariationCategories VbarCategories(DesignRecord& design, const DocView& view);
/// How many of them get a list in the variation bar.
int VbarShownCount(DesignRecord& design, const DocView& view);

/// Fills a list again that memory ran short for when the bar was refreshed, so that it can be used.
void VbarFillShortList(DesignRecord& design, const VariationCategory& category);
/// Makes the bar anew, for another set of lists.
void VbarRebuild(BoardData& board);
void VbarRelayout(BoardData& board);
void VbarDestroy(BoardData& board);
void VbarShow(BoardData& board, bool show);
/// Draws the button that shows and hides the design bar.
void VbarDrawToggle(const BoardData& board, const GadgetDrawItem& item);
