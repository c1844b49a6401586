/*
 * Turns the quantity that the user asked for into pages, copies per block and, where pages come
 * out alike, passes that the printer can repeat. DprComputeQuantities writes these results into
 * the options and has to run again after a change to the ranges, sides or starting place.
 * DprPartCounters, DprStepCount and DprPageAt read them, so they come after it: the first tells
 * where a block stands when a part begins, the other two which page is drawn when. Label totals
 * are held in 64 bits until they are divided or clamped.
 */
#include "designer/printing/print_options.h"

#include <algorithm>
#include <climits>

namespace {

// Leaves room for a page count to be multiplied by parts and sides without exceeding int.
constexpr int kMostPages = INT_MAX / (kMaxParts * kMaxSides);

// One block's share of a run, in labels.
struct BlockLoad {
    int designs;
    int perPart;
    int perPage;
    int skipped;

    // Rounds up: with 10 labels a page, 3 skipped and 20 to print, (3 + 20 + 9) / 10 gives 3
    // pages.
    int PagesFor(int64_t labels) const {
        return static_cast<int>(std::min<int64_t>((skipped + labels + perPage - 1) / perPage, kMostPages));
    }
};

BlockLoad LoadOf(const DesignRecord& design, const DesignPrintOptions& options, int block) {
    const int perPart = design.blocks[block].geometry.PerSheet();
    return {DprDesignsToPrint(design, options, block).count, perPart, perPart * design.sheet.parts,
            options.startPart * perPart + options.startPosition[block]};
}

int64_t LabelsOf(const DesignPrintOptions& options, int block, int designs) {
    return int64_t{options.blockCopies[block]} * designs * options.records.Rounds();
}

void FillPages(const DesignRecord& design, DesignPrintOptions& options) {
    // The largest need among the blocks must be known before copies are shared out, hence two
    // loops. With 10 places a page, 2 skipped, 4 designs and 2 pages, the 18 places give 4 copies,
    // and 2 places stay empty.
    for (int block = 0; block < design.sheet.blockCount; ++block) {
        const BlockLoad load = LoadOf(design, options, block);
        options.quantity = std::max(options.quantity, load.PagesFor(load.designs));
    }
    for (int block = 0; block < design.sheet.blockCount; ++block) {
        const BlockLoad load = LoadOf(design, options, block);
        const int64_t room = int64_t{options.quantity} * load.perPage - load.skipped;
        options.blockCopies[block] = load.designs > 0 ? static_cast<int>(room / load.designs) : 0;
    }
}

PagePasses PassesOf(const DesignRecord& design, const DesignPrintOptions& options) {
    PagePasses passes;
    for (int block = 0; block < design.sheet.blockCount; ++block) {
        const BlockLoad load = LoadOf(design, options, block);
        if (load.designs == 0)
            continue;
        const int64_t labels = LabelsOf(options, block, load.designs);
        // A page stands for the next only when it holds whole rounds of the designs, and all blocks last equally long.
        if (load.perPage % load.designs != 0 || load.PagesFor(labels) != options.pages)
            return {};
        passes.firstAlone |= load.skipped > 0;
        passes.lastAlone |= (load.skipped + labels) % load.perPage != 0;
    }
    // On a single page first and last are the same page, so it is counted once.
    if (options.pages == 1 && passes.firstAlone)
        passes.lastAlone = false;
    // With 10 places a page, 3 skipped and 40 labels there are 5 pages: a first, a last and 3
    // alike between them.
    passes.middle = options.pages - passes.firstAlone - passes.lastAlone;
    return passes;
}

int PagesDrawnPerSide(const DesignPrintOptions& options) {
    const PagePasses& passes = options.passes;
    return passes.Any() ? passes.firstAlone + (passes.middle > 0) + passes.lastAlone : options.pages;
}

}  // namespace

DesignSpan DprDesignsToPrint(const DesignRecord& design, const DesignPrintOptions& options, int block) {
    const DesignRange& range = options.range;
    if (!range.on)
        return {0, design.blocks[block].designCount};
    return block == range.block ? DesignSpan{range.first, range.last - range.first + 1} : DesignSpan{0, 0};
}

void DprComputeQuantities(const DesignRecord& design, DesignPrintOptions& options, LabelsDiffer differ) {
    if (options.quantityMode == QuantityMode::Pages)
        FillPages(design, options);
    else
        options.blockCopies.fill(options.quantity);

    options.pages = 1;
    for (int block = 0; block < design.sheet.blockCount; ++block) {
        const BlockLoad load = LoadOf(design, options, block);
        options.pages = std::max(options.pages, load.PagesFor(LabelsOf(options, block, load.designs)));
    }

    // Alternating sides put another page between two equal ones, so the printer cannot repeat
    // either.
    const bool sidesAlternate = options.Sides() > 1 && !options.sideOptions.Has(SideOption::Last);
    const bool pagesRepeat = !options.records.merges && differ == LabelsDiffer::No && !sidesAlternate;
    options.passes = pagesRepeat ? PassesOf(design, options) : PagePasses{};
}

void DprRecountRecords(const DesignRecord& design, DesignPrintOptions& options, int recordCount, LabelsDiffer differ) {
    RecordRange& records = options.records;
    if (!records.merges)
        return;
    records.last = recordCount;
    // A range that was typed is cut at the new end: with 7 records, 4 to 9 becomes 4 to 7.
    records.to = records.chosen ? std::min(records.to, recordCount) : recordCount;
    DprComputeQuantities(design, options, differ);
}

PrintCounters DprPartCounters(const DesignRecord& design, const DesignPrintOptions& options, int block, int part) {
    const BlockLoad load = LoadOf(design, options, block);
    const int64_t labels = LabelsOf(options, block, load.designs);
    // Leaving here also keeps zero designs and zero rounds from becoming divisors below.
    if (labels == 0)
        return {};
    const int start = part == 0 ? options.startPosition[block] : 0;
    // With 8 labels a part and 3 skipped, part 2 begins after 2 * 8 - 3 = 13 labels; with 3
    // designs that is cycle position 1.
    const int64_t before = part == 0 ? 0 : int64_t{part} * load.perPart - options.startPosition[block];
    const RecordRange& records = options.records;
    return {
        .cyclePosition = static_cast<int>(before % load.designs),
        .gridPosition = start,
        .labelsLeft = static_cast<int>(std::clamp<int64_t>(labels - before, 0, load.perPart - start)),
        .mergeRecord = records.merges ? records.from + static_cast<int>(before / load.designs % records.Rounds()) : 0,
    };
}

int DprStepCount(const DesignPrintOptions& options) {
    return PagesDrawnPerSide(options) * options.Sides();
}

PrintedPage DprPageAt(const DesignPrintOptions& options, int step) {
    const int perSide = PagesDrawnPerSide(options);
    const bool sideBySide = options.sideOptions.Has(SideOption::Last);
    const int side = options.firstSide + (sideBySide ? step / perSide : step % options.Sides());
    int drawn = sideBySide ? step % perSide : step / options.Sides();
    // When the sides alternate, each inside belongs on the sheet that has just been printed.
    if (side > 0 && options.sideOptions.Has(SideOption::Reverse) && (sideBySide || options.Sides() == 1))
        drawn = perSide - drawn - 1;

    const PagePasses& passes = options.passes;
    // The middle is drawn once, so drawn falls behind the real page number: 5 pages with 3 alike
    // in the middle are drawn as page 0, page 1 in three copies, and page 4.
    if (passes.lastAlone && drawn == perSide - 1)
        return {side, options.pages - 1, 1};
    const bool isMiddle = passes.middle > 0 && drawn == int{passes.firstAlone};
    return {side, drawn, isMiddle ? passes.middle : 1};
}
