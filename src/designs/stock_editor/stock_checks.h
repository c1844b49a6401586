// What the stock editor asks of a geometry before it accepts it. No windows: problems go to a callback.
#pragma once

#include <functional>
#include <span>

#include "designs/sheet.h"

enum class StockProblem : uint8_t {
    OffPage,
    LabelsOverlap,
    BleedOverlaps,
    BlocksOverlap,
    BleedOverlapsBlock,
    SmallerThanBase,
    UnlikeBase,
    FewerSides,
};

/// Tells of a problem in one or two blocks, counted from 1, and gives true when the user accepts it.
/// Labels that leave the page or overlap are refused whatever the answer.
using StockProblemReport = std::function<bool(StockProblem problem, int block, int otherBlock)>;

/// What an edited geometry is compared with.
struct StockReference {
    std::span<const BlockGeometry> sizes;  ///< The labels that the contents were made for; empty without a base.
    int sides = 0;                         ///< The sides that hold contents.
};

enum class StockCheck : uint8_t { Interim, Final };

bool CstCheckGeometry(const SheetLayout& layout, const StockReference& reference, StockCheck check,
                      const StockProblemReport& report);

RECT CstLabelRect(const BlockGeometry& block, int row, int column, Bleed bleed);

struct LabelShape {
    RECT box;
    int radius;  ///< Negative for a rectangular label.
};

/// Whether two labels overlap when each is grown by a margin. Sharing an edge is not overlapping.
bool CstOverlap(const LabelShape& first, int firstMargin, const LabelShape& second, int secondMargin);
