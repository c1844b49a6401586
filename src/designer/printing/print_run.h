// The steps of printing a design document: the dialog, the overflow check and the drawing of the sheets.
#pragma once

#include <optional>

#include "designer/printing/calibration.h"
#include "designer/printing/print_options.h"

struct DocView;
struct DrawContext;
struct GadgetDrawItem;

/// Fills the options from the preferences and the user's answers. When they merge, the document's source is left open.
bool DprRunPrintDialog(HWND owner, DesignRecord& design, DocView& view, DesignPrintOptions& options);
void DprCloseMergeSource(Document& document);

/// The run after the dialog. True when every page has gone to the printer.
bool DprPrintWith(DesignRecord& design, DocView& view, const DesignPrintOptions& options);

/// The picture of the first page in the print dialog, with the labels that will be printed.
void DprDrawPreview(const GadgetDrawItem& item, const DesignRecord& design, const DesignPrintOptions& options);
/// Makes the label at a point of that picture the first to be printed.
void DprPreviewClick(const RECT& control, POINT point, const DesignRecord& design, DesignPrintOptions& options);

/// Lays one side of a design out again, so that its fields show what they stand for now.
bool DprRelayoutDesign(DesignRecord& design, DocView& view, int block, int index, int side);

/// Where text does not fit its frame.
struct Overflow {
    int block;
    int index;
    int side;
    int record;  ///< Counted from 1 at the first data record; 0 without a merge.
};

/// The first overflow; nothing also when the user cancels the search.
std::optional<Overflow> DprFindOverflow(DesignRecord& design, DocView& view, const RecordRange& records);

enum class OverflowAnswer : uint8_t { Show, Stop, PrintAnyway };
OverflowAnswer DprOverflowDialog(HWND owner, const DesignRecord& design, const Overflow& overflow);

/// Draws the pages of one job.
struct SheetPrinter {
    DrawContext& context;
    DesignRecord& design;
    DocView& view;
    const DesignPrintOptions& options;
    PageTurn turn;
    POINT feedShift;  ///< From the corner of the printer's paper to that of a smaller, hand-fed sheet.

    /// False when the merge source fails or the user cancels.
    bool PrintPage(int page, int side) const;
};
