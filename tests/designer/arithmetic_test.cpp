/*
 * Checks the numbers behind printing and zooming against tables of worked cases. The quantity
 * tests fill in print options and let DprComputeQuantities write the page count and passes into
 * them; the step list and the counters of a sheet are read from the same options afterwards, so
 * that call has to come first. The calibration tests take stored entries through parsing, through
 * the list of printers kept in the profile and through the shifts worked out for a page. The last
 * test covers the zoom that fits a window and the steps beside a given zoom.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "designer/board_view.h"
#include "designer/commands/commands.h"
#include "designer/printing/calibration.h"
#include "designer/printing/print_options.h"
#include "foundation/profile_names.h"
#include "foundation/util.h"
#include "support/program_start.h"

namespace {

// Blocks of 3 x 10 labels with so many designs each.
std::unique_ptr<DesignRecord> SheetWith(std::vector<int> designs, int parts = 1) {
    // Each block offers 3 x 10 = 30 places, the number that the expected page counts below rest
    // on. The designs are counted per block, and a block may have none.
    auto design = std::make_unique<DesignRecord>();
    design->sheet = {.blockCount = static_cast<int>(designs.size()), .sides = 2, .parts = parts};
    for (size_t block = 0; block < designs.size(); ++block) {
        design->blocks[block].geometry = {.columns = 3, .rows = 10};
        design->blocks[block].designCount = designs[block];
    }
    return design;
}

// The options must have been through DprComputeQuantities, as the steps are derived from what it
// stored there.
std::vector<PrintedPage> PagesOf(const DesignPrintOptions& options) {
    std::vector<PrintedPage> pages;
    for (int step = 0; step < DprStepCount(options); ++step)
        pages.push_back(DprPageAt(options, step));
    return pages;
}

}  // namespace

TEST(PrintQuantities, EveryCopyIsPrintedExactlyOnce) {
    using enum QuantityMode;
    // A start position of 5 leaves 25 places on the first sheet: 60 copies then go 25 + 30 + 5,
    // which makes a partly used first sheet, one full sheet and a partly used last one. Seven
    // designs do not divide 30, so the second sheet begins with another design than the first and
    // no passes are expected. Three pages of two designs from place 5 have 85 places but take 84
    // labels, so that both designs come out equally often.
    const struct {
        std::vector<int> designs;
        QuantityMode mode;
        int quantity, start, pages;
        PagePasses passes;
        int labels;
    } cases[] = {
        {{1}, CopiesOfDesigns, 1, 0, 1, {false, 0, true}, 1},
        {{1}, CopiesOfDesigns, 90, 0, 3, {false, 3, false}, 90},
        {{1}, CopiesOfDesigns, 60, 5, 3, {true, 1, true}, 60},
        {{1}, CopiesOfDesigns, 55, 5, 2, {true, 1, false}, 55},
        {{1}, CopiesOfDesigns, 3, 5, 1, {true, 0, false}, 3},
        {{7}, CopiesOfDesigns, 10, 0, 3, {}, 70},
        {{2}, Pages, 3, 5, 3, {true, 1, true}, 84},
        {{45}, Pages, 1, 20, 3, {}, 45},
        {{1, 2}, CopiesOfDesigns, 30, 0, 2, {}, 90},
        {{1, 0}, CopiesOfDesigns, 60, 0, 2, {false, 2, false}, 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        const auto design = SheetWith(c.designs);
        DesignPrintOptions options{.quantityMode = c.mode, .quantity = c.quantity, .startPosition = {c.start}};
        DprComputeQuantities(*design, options, LabelsDiffer::No);
        EXPECT_EQ(options.pages, c.pages);
        EXPECT_EQ(options.passes, c.passes);

        // A step stands for as many equal sheets as its copies say, so its labels count that many
        // times. The counters give what one sheet takes, not what is left of the whole run: 25, 30
        // and 5 for the 60 copies from place 5.
        int labels = 0;
        for (const PrintedPage& page : PagesOf(options)) {
            for (int block = 0; block < design->sheet.blockCount; ++block)
                labels += page.copies * DprPartCounters(*design, options, block, page.page).labelsLeft;
        }
        EXPECT_EQ(labels, c.labels);
    }
}

TEST(PrintQuantities, RecordsGoRoundAcrossTheParts) {
    // Six copies of three records in two designs are 36 labels. The run begins at place 5 of the
    // second part, which takes 25 of them, so 11 are left for the next sheet.
    const auto design = SheetWith({2}, 2);
    DesignPrintOptions options{.quantityMode = QuantityMode::CopiesOfRecords,
                               .quantity = 6,
                               .records = {.merges = true, .firstData = 2, .last = 9, .from = 3, .to = 5},
                               .startPart = 1,
                               .startPosition = {5}};
    DprComputeQuantities(*design, options, LabelsDiffer::No);
    EXPECT_EQ(options.pages, 2);
    EXPECT_FALSE(options.passes.Any());

    // 25 labels have gone by: four rounds of the three records, and the first design once more.
    const PrintCounters next = DprPartCounters(*design, options, 0, 1);
    // The 25th label was the first design with record 3. The second design comes next, still with
    // record 3, because both designs are printed before the record moves on.
    EXPECT_EQ(std::tuple(next.cyclePosition, next.gridPosition, next.labelsLeft, next.mergeRecord),
              std::tuple(1, 0, 11, 3));

    // A table without records: the last one lies before the first, and no label may come out of
    // it.
    options.records = {.merges = true, .firstData = 2, .last = 1, .from = 2, .to = 1};
    DprComputeQuantities(*design, options, LabelsDiffer::No);
    EXPECT_EQ(DprPartCounters(*design, options, 0, 0).labelsLeft, 0);
}

TEST(PrintQuantities, TakesInARecordSavedJustBeforeTheRun) {
    const auto design = SheetWith({1});
    // Before the recount the table ends at record 4. An end that the user did not choose follows
    // the table to 5. A chosen end stays at 3 when the table grows, and is drawn in from 4 to 3
    // when the table has become shorter.
    const struct {
        bool chosen;
        int to, count, toAfter, pages;
    } cases[] = {
        {false, 4, 5, 5, 2},  // ten copies of each of records 2 to 5 fill more than one sheet
        {true, 3, 5, 3, 1},
        {true, 4, 3, 3, 1},
    };
    for (const auto& c : cases) {
        DesignPrintOptions options{
            .quantityMode = QuantityMode::CopiesOfRecords,
            .quantity = 10,
            .records = {.merges = true, .firstData = 2, .last = 4, .from = 2, .to = c.to, .chosen = c.chosen}};
        DprComputeQuantities(*design, options, LabelsDiffer::No);
        DprRecountRecords(*design, options, c.count, LabelsDiffer::No);
        EXPECT_EQ(std::tuple(options.records.last, options.records.to, options.pages),
                  std::tuple(c.count, c.toAfter, c.pages))
            << c.chosen << " " << c.to;
    }
}

TEST(PrintQuantities, OrdersTheSides) {
    using enum SideOption;
    // Each expected page is a side, a sheet and its copies. 70 labels fill two sheets and a third
    // with 10, so with equal labels the two full ones become one step of two copies. Last finishes
    // one side before the other begins; in these cases Reverse turns the order of the second side
    // round only together with Last.
    const struct {
        FlagSet<SideOption> order;
        LabelsDiffer differ;
        std::vector<PrintedPage> pages;
    } cases[] = {
        {{Last, Reverse}, LabelsDiffer::No, {{0, 0, 2}, {0, 2, 1}, {1, 2, 1}, {1, 0, 2}}},
        {{Last, Reverse}, LabelsDiffer::Yes, {{0, 0, 1}, {0, 1, 1}, {0, 2, 1}, {1, 2, 1}, {1, 1, 1}, {1, 0, 1}}},
        {{Last}, LabelsDiffer::No, {{0, 0, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 1}}},
        {{Reverse}, LabelsDiffer::No, {{0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}, {0, 2, 1}, {1, 2, 1}}},
    };
    for (const auto& c : cases) {
        // The end side is one past the last: sides 0 and 1 are printed.
        DesignPrintOptions options{.quantity = 70, .endSide = 2, .sideOptions = c.order};
        DprComputeQuantities(*SheetWith({1}), options, c.differ);
        EXPECT_EQ(PagesOf(options), c.pages) << &c - cases;
    }
}

TEST(Calibration, ReadsWhatItCanOfAStoredEntry) {
    // A comma inside the quotes belongs to the name. A number is made of the digits found in its
    // field, and a minus anywhere in it counts, so " 1a2-" reads as -12 and "x" as 0. Fields that
    // are absent become 0, except the fifth number, which becomes -1. A name keeps 31 characters
    // at most.
    const std::pair<std::string, std::string> cases[] = {
        {R"("Laser, A4",1,-2,30,-40,3,6)", R"("Laser, A4",1,-2,30,-40,3,6)"},
        {R"("Ink",x, 1a2-)", R"("Ink",0,-12,0,0,-1,0)"},
        {"", R"("",0,0,0,0,-1,0)"},
        {'"' + std::string(200, 'n') + "\",5", '"' + std::string(31, 'n') + "\",5,0,0,0,-1,0"},
    };
    for (const auto& [stored, expected] : cases)
        EXPECT_EQ(CalFormat(CalParse(stored)), expected);
}

TEST(Calibration, KeepsTheSixPrintersUsedLast) {
    StartProgramForTests();
    const auto stored = [](int number) {
        char text[100];
        PnmGetStringN(ProfileName::Calibrate, ProfileName::CData, number, "", text);
        return std::string(text);
    };
    for (int number = 1; number <= 6; ++number)
        PnmSetStringN(ProfileName::Calibrate, ProfileName::CData, number,
                      ("\"P" + std::to_string(number) + "\",7").c_str());

    CalSaveCurrent();
    EXPECT_EQ(stored(1), R"("P1",7)") << "nothing has been loaded";
    ASSERT_TRUE(CalLoadCurrent());
    // The current printer had no entry, so it enters at the front with default numbers. The others
    // move down one place, P6 drops off the end, and P5 is written back with all its numbers.
    EXPECT_EQ(stored(1), R"("PDF",0,0,0,0,-1,0)");
    EXPECT_EQ(stored(6), R"("P5",7,0,0,0,-1,0)");

    PnmSetStringN(ProfileName::Calibrate, ProfileName::CData, 1, R"("Other")");
    // The name is found although its case differs. Its entry moves from third to first place, the
    // one before it moves down, and nothing drops off, so P5 is still sixth.
    PnmSetStringN(ProfileName::Calibrate, ProfileName::CData, 3, R"("pdf",4)");
    ASSERT_TRUE(CalLoadCurrent());
    EXPECT_EQ(CalCurrent().verticalOffset, 4);
    EXPECT_EQ(stored(2), R"("Other",0,0,0,0,-1,0)");
    EXPECT_EQ(stored(6), R"("P5",7,0,0,0,-1,0)");
}

TEST(Calibration, TurnsWithThePage) {
    // The scale counts thousandths: 10 lengthens 2000 by 20. On a turned page the paper's vertical
    // runs along x, so there 1000 becomes 1010 and y stays.
    const CalibrationEntry entry{.verticalOffset = 2, .verticalScale = 10};
    EXPECT_EQ(CalScale(entry, {1000, 2000}, PageTurn::Portrait), (POINT{1000, 2020}));
    EXPECT_EQ(CalScale(entry, {1000, 2000}, PageTurn::Landscape), (POINT{1010, 2000}));
    EXPECT_EQ(CalOffset(entry, {4000, 2000}, PageTurn::Landscape), (POINT{20 - 120, 0}));
}

// A sheet fed by hand into a paper five inches wider than it moves across the paper, which is down a turned page.
TEST(Calibration, AHandFedSheetMovesAcrossThePaperAsItsAlignmentSays) {
    // The same width in both units, as 5 x 25.4 mm is 127 mm.
    constexpr int kSpareMm = 127, kSpare = 5 * kUnitsPerInch;
    using enum FeedAlignment;
    // Either the run's manual feed or the entry's own setting makes a sheet count as fed by hand.
    // Without both, even a far edge alignment shifts nothing.
    const struct {
        FeedAlignment alignment;
        bool alwaysManual, manualFeed;
        PageTurn turn;
        POINT shift;
    } cases[] = {
        {None, true, true, PageTurn::Portrait, {0, 0}},
        {FarEdge, false, false, PageTurn::Portrait, {0, 0}},
        {FarEdge, false, true, PageTurn::Portrait, {kSpare, 0}},
        {Centred, false, true, PageTurn::Portrait, {kSpare / 2, 0}},
        {Centred, true, false, PageTurn::Landscape, {0, kSpare / 2}},
        {FarEdge, false, true, PageTurn::Landscape, {0, kSpare}},
    };
    for (const auto& c : cases) {
        const CalibrationEntry entry{.alignment = c.alignment, .alwaysManual = c.alwaysManual};
        EXPECT_EQ(CalFeedShift(entry, c.manualFeed, kSpareMm, c.turn), c.shift)
            << static_cast<int>(c.alignment) << " " << c.alwaysManual << c.manualFeed << " "
            << static_cast<int>(c.turn);
    }
}

TEST(BoardZoom, FitsInStepsAndFindsTheNeighbours) {
    // The zoom is in design units per inch of the screen, so a greater number shows less detail.
    // 1213 units across 96 pixels at 96 to the inch need 1213, rounded up to 1225 so that they
    // still fit. The other two cases end at the limits, 300 and 4000, the last one for a window
    // without any room.
    EXPECT_EQ(BrdZoomToHold({1213, 100}, {96, 96}, {96, 96}), 1225);
    EXPECT_EQ(BrdZoomToHold({100, 100}, {900, 900}, {96, 96}), 300);
    EXPECT_EQ(BrdZoomToHold({10200, 13200}, {0, -5}, {96, 96}), 4000);

    // Each case is the smaller step, the percentage asked about and the larger step. Beyond either
    // end of the steps both neighbours are the nearest step: 30 gives 50 twice and 400 gives 200
    // twice.
    const std::array<int, 3> cases[] = {{75, 83, 100}, {75, 100, 150}, {50, 30, 50}, {50, 50, 75}, {200, 400, 200}};
    for (const auto& [smaller, percent, larger] : cases) {
        const ZoomLimits limits = DcmZoomLimits(kDefaultZoomSteps, DcmInvertZoom(percent));
        EXPECT_EQ(std::pair(limits.smaller, limits.larger), std::pair(smaller, larger)) << percent;
    }
}
