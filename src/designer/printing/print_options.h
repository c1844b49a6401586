// What the user has chosen for one print run, and the arithmetic that follows from it. Nothing here needs a window.
//
// A printed page is one sheet of stock: the header's parts, stacked, each with the same blocks. A run numbers the parts
// from the first one that it prints.
#pragma once

#include "designs/design.h"

enum class QuantityMode : uint8_t { CopiesOfDesigns, Pages, CopiesOfRecords };

enum class SideOption : uint8_t {
    Reverse = 1,  ///< The insides come in reverse page order.
    Prompt = 2,   ///< The run waits while the user turns the paper.
    Last = 4,     ///< All outsides come before the first inside.
};

/// Some designs of one block. While it is off, every design of every block is printed.
struct DesignRange {
    bool on = false;
    int block = 0;
    int first = 0;
    int last = 0;
};

/// Records are numbered as the merge source numbers them.
struct RecordRange {
    bool merges = false;
    int firstData = 1;  ///< 2 when the first record holds the field names.
    int last = 0;
    int from = 1;
    int to = 0;
    bool chosen = false;  ///< The user typed from and to; otherwise every record is printed.

    int Available() const { return last >= firstData ? last - firstData + 1 : 0; }
    /// How often the designs are gone through for one copy.
    int Rounds() const { return merges ? (to >= from ? to - from + 1 : 0) : 1; }
};

/// The pages of a run that can leave the copying to the printer. All zero when it cannot.
struct PagePasses {
    bool firstAlone = false;
    int middle = 0;  ///< Pages that come out alike.
    bool lastAlone = false;

    bool Any() const { return firstAlone || middle > 0 || lastAlone; }
    bool operator==(const PagePasses&) const = default;
};

struct DesignPrintOptions {
    QuantityMode quantityMode = QuantityMode::CopiesOfDesigns;
    int quantity = 1;
    DesignRange range;
    RecordRange records;
    int startPart = 0;
    std::array<int, kMaxBlocks> startPosition{};
    int firstSide = 0;
    int endSide = 1;
    FlagSet<SideOption> sideOptions;
    bool cropMarks = false;
    bool printArtwork = false;
    bool clip = false;
    bool checkOverflow = false;
    bool printToFile = false;

    // Worked out by `DprComputeQuantities`.
    int pages = 1;
    std::array<int, kMaxBlocks> blockCopies{};
    PagePasses passes;

    int Sides() const { return endSide - firstSide; }
};

struct DesignSpan {
    int first;
    int count;
};
DesignSpan DprDesignsToPrint(const DesignRecord& design, const DesignPrintOptions& options, int block);

/// Counters make every label different.
enum class LabelsDiffer : uint8_t { No, Yes };

/// Turns the quantity into pages and copies. A number of pages that is too small for all the designs is raised.
void DprComputeQuantities(const DesignRecord& design, DesignPrintOptions& options, LabelsDiffer differ);

/// Takes the source's count of records again once the run is about to begin, since a record that was being edited may
/// have been saved meanwhile: a run over every record takes the new ones in, a range that the user typed stays.
void DprRecountRecords(const DesignRecord& design, DesignPrintOptions& options, int recordCount, LabelsDiffer differ);

struct PrintCounters {
    int cyclePosition;
    int gridPosition;
    int labelsLeft;
    int mergeRecord;
};

/// Where the run stands in a block when it begins a part.
PrintCounters DprPartCounters(const DesignRecord& design, const DesignPrintOptions& options, int block, int part);

struct PrintedPage {
    int side;
    int page;
    int copies;
    bool operator==(const PrintedPage&) const = default;
};

/// How many pages the run draws, and which one it draws at each step.
int DprStepCount(const DesignPrintOptions& options);
PrintedPage DprPageAt(const DesignPrintOptions& options, int step);
