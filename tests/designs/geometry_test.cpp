/*
 * Tests the arithmetic that places labels on sheets, the choice among a stock's renditions and the
 * checks on a sheet layout, all with values built by hand and without a document. The layout
 * checks run from a table of cases, once with a callback that accepts what it is told and once
 * with one that refuses. Comparing the two results separates problems that can be waved through
 * from those that fail regardless.
 */
#include <gtest/gtest.h>

#include <vector>

#include "designs/design.h"
#include "designs/stock_editor/stock_checks.h"

namespace {

constexpr BlockGeometry kGrid{.columns = 3,
                              .rows = 2,
                              .originX = 50,
                              .originY = 100,
                              .labelWidth = 200,
                              .labelHeight = 300,
                              .gapX = 10,
                              .gapY = 20};

// A letter sheet at 1200 units to the inch: 8.5 × 1200 = 10200 by 11 × 1200 = 13200. There may be
// no more blocks than layout.blocks has room for.
SheetLayout Letter(std::vector<BlockGeometry> blocks, int sides = 1) {
    SheetLayout layout{
        {.width = 10200, .height = 13200, .blockCount = static_cast<int>(blocks.size()), .sides = sides, .parts = 1}};
    std::ranges::copy(blocks, layout.blocks.begin());
    return layout;
}

BlockGeometry Squares(int columns, int rows, int originX, int size, int gap, int bleed = 0,
                      FlagSet<BlockFlag> flags = {}) {
    return {flags, columns, rows, originX, 600, size, size, gap, gap, bleed};
}

}  // namespace

TEST(SheetGeometry, PlacesDesignsOnSheetsAndSides) {
    const SheetHeader sheet{.width = 850, .sides = 2};
    // Six designs fill a sheet, so design 7 is the second label of the second sheet, and its left
    // edge is 50 + 200 + 10 = 260.
    EXPECT_EQ(DsnDesignRect(kGrid, 7, Bleed::Without), RectAt(260, 100, 200, 300));
    EXPECT_EQ(DsnDesignRect(kGrid, 5, Bleed::Without), RectAt(470, 420, 200, 300));
    EXPECT_EQ(DsnDesignPage(sheet, kGrid, 7, 1), 3);
    EXPECT_EQ(DsnPagesNeeded(sheet, kGrid, 6), 2);
    EXPECT_EQ(DsnPagesNeeded(sheet, kGrid, 7), 4);
    // On the back the first label is measured from the other edge: 850 - 50 - 200 = 600.
    EXPECT_EQ(DsnSideOrigin(sheet, kGrid, 0, 0, 1), (POINT{600, 100}));

    BlockGeometry staggered = kGrid;
    staggered.flags = BlockFlag::Staggered;
    staggered.bleed = 5;
    // In a staggered block the gaps are the steps themselves: columns lie two gapX apart, odd rows
    // shift by one gapX, and rows lie one gapY apart. Design 4 is column 1 of row 1.
    EXPECT_EQ(DsnDesignRect(staggered, 4, Bleed::With), RectAt(50 + 10 + 20 - 5, 120 - 5, 210, 310));
}

TEST(SheetGeometry, PicksTheRenditionThatSuitsBest) {
    const auto flags = [](int side, int kind) { return static_cast<uint16_t>(side | kind << 1); };
    StockRendition renditions[] = {{flags(0, 1)}, {flags(0, 3)}, {flags(0, 0)}, {flags(0, 0)}};
    const BlockStock stock{"", renditions};
    EXPECT_EQ(DsnPickRendition(&stock, 0, 3), &renditions[1]);
    EXPECT_EQ(DsnPickRendition(&stock, 0, 2), &renditions[0]) << "a smaller class beats a larger one";
    EXPECT_EQ(DsnPickRendition(&stock, 0, 0), &renditions[3]) << "a tie goes to the later one";
    EXPECT_EQ(DsnPickRendition(&stock, 1, 1), &renditions[3]) << "even the wrong side is better than nothing";
}

TEST(StockChecks, FindsEachProblemAndAsksOnlyOnceAboutBleed) {
    using enum StockProblem;
    // With a gap of 710 the nearest circles of two rows have centres 710 across and 710 down,
    // about 1004 apart, which clears the diameter of 1000. With 700 the distance is about 990, so
    // they overlap.
    const FlagSet<BlockFlag> round{BlockFlag::Round, BlockFlag::Staggered};
    const BlockGeometry base[] = {Squares(1, 1, 0, 3000, 0)};
    const struct {
        const char* what;
        SheetLayout layout;
        StockReference reference;
        std::vector<StockProblem> problems;
        bool accepted;
    } cases[] = {
        {"labels that share edges", Letter({Squares(3, 4, 600, 3000, 0)}), {}, {}, true},
        {"a fourth column", Letter({Squares(4, 1, 600, 3000, 0)}), {}, {OffPage}, false},
        {"bleed over the edge", Letter({Squares(1, 1, 100, 3000, 0, 101)}), {}, {OffPage}, false},
        {"a negative gap", Letter({Squares(3, 3, 600, 1000, -1)}), {}, {LabelsOverlap}, false},
        {"circles whose boxes overlap", Letter({Squares(3, 5, 600, 1000, 710, 0, round)}), {}, {}, true},
        {"circles that overlap", Letter({Squares(3, 5, 600, 1000, 700, 0, round)}), {}, {LabelsOverlap}, false},
        {"bleed in two blocks",
         Letter({Squares(2, 1, 600, 1000, 50, 100), Squares(2, 1, 2700, 1000, 50, 100)}),
         {},
         {BleedOverlaps},
         true},
        {"bleed into a block",
         Letter({Squares(1, 1, 600, 1000, 0), Squares(1, 1, 1650, 1000, 0, 100)}),
         {},
         {BleedOverlapsBlock},
         true},
        {"a square and a circle",
         Letter({Squares(1, 1, 600, 1000, 0), Squares(1, 1, 1500, 1000, 0, 0, round)}),
         {},
         {BlocksOverlap},
         false},
        {"a little smaller", Letter({Squares(1, 1, 600, 2900, 0)}), {base}, {SmallerThanBase}, true},
        {"much larger", Letter({Squares(1, 1, 600, 3400, 0)}), {base}, {UnlikeBase}, true},
        {"a side less", Letter({Squares(1, 1, 600, 3000, 0)}), {base, 2}, {FewerSides}, true},
    };
    for (const auto& c : cases) {
        std::vector<StockProblem> told;
        // Accepts even the problems that cannot be waved through, so a false result comes from the
        // check itself, as with OffPage.
        const auto accept = [&](StockProblem problem, int, int) { return told.push_back(problem), true; };
        EXPECT_EQ(CstCheckGeometry(c.layout, c.reference, StockCheck::Final, accept), c.accepted) << c.what;
        EXPECT_EQ(told, c.problems) << c.what;
        const auto refuse = [](StockProblem, int, int) { return false; };
        EXPECT_EQ(CstCheckGeometry(c.layout, c.reference, StockCheck::Final, refuse), c.problems.empty()) << c.what;
    }
}
