// Draws the labels of a printed page: each design at the place where its sticker will be.
#include "database/merge/merge_source.h"
#include "designer/printing/print_run.h"
#include "designer/sheet_painting.h"
#include "designs/model/design_objects.h"
#include "document/doc_view.h"
#include "document/document.h"
#include "docwin/print_progress.h"
#include "graphics/brush.h"
#include "graphics/context.h"
#include "graphics/pen.h"
#include "graphics/printing/print_job.h"
#include "graphics/shapes.h"
#include "objects/painting/object_painter.h"
#include "objects/painting/page_mapping.h"
#include "platform/base/reversed.h"
#include "text/fields/fields.h"
#include "text/font_cache.h"
#include "text/layout.h"

namespace {

// The distance, in sheet units, between the labels' outer edges and the ends of the crop marks.
constexpr int kCropMarkGap = 150;

// Keeps the drawing within a label's shape and bleed.
class LabelClip : NonCopyable {
public:
    // Prefers a clip path, for which the outline drawn between the begin and end calls is the
    // shape. Where the context does not take one, it falls back on a region, and saved_ records
    // that this way was chosen.
    LabelClip(DrawContext& context, const BlockGeometry& block, POINT corner) : context_(context) {
        const RECT label = DsnLabelRect(block, corner, Bleed::With);
        const bool round = block.flags.Has(BlockFlag::Round);
        if (PrnBeginClipPath(context)) {
            Pen* pen = PenGetStock(StockPen::Black);
            if (round)
                GfxEllipse(context, label, pen, nullptr);
            else
                GfxFillRotatedRect(context, label, nullptr, pen);
            PrnEndClipPath(context);
            return;
        }
        // The state has to be saved before the region goes in, since putting it back is what
        // removes the region.
        saved_.emplace(context);
        // GDI measures clip regions in device pixels, so the label's logical rectangle is
        // converted first.
        const RECT pixels = GfxLogToDevRect(context, label);
        const ScopedGdi<HRGN> region(round ? CreateEllipticRgnIndirect(&pixels) : CreateRectRgnIndirect(&pixels));
        GfxSelectClipRegion(context, region.Get());
    }

    // The font selection is released while the clip still stands. A path clip is then undone here;
    // in the other case the saved state goes back when saved_ is destroyed, after this body.
    ~LabelClip() {
        FmtReleaseFontSelection(context_);
        if (!saved_)
            PrnRestoreClip(context_);
    }

private:
    DrawContext& context_;
    std::optional<ScopedDrawState> saved_;
};

// Calls `mark` for each cut across one axis of the grid. Labels that touch share one.
template <typename Mark>
void ForEachCut(int origin, int count, int length, int gap, Mark mark) {
    // From origin 100, three labels of length 500 without a gap give cuts at 100, 600, 1100 and
    // 1600. A gap of 50 gives both edges of each label: 100, 600, 650, 1150, 1200 and 1700.
    for (int label = 0; label < count; ++label) {
        const int start = origin + label * (length + gap);
        if (label == 0 || gap != 0)
            mark(start);
        mark(start + length);
    }
}

// Marks follow the grid of the first block alone. Coordinates start at the corner of the current
// part, because DprPrintPart has already moved the axes there.
void DprDrawCropMarks(const SheetPrinter& printer) {
    const SheetHeader& sheet = printer.design.sheet;
    const BlockGeometry& block = printer.design.blocks[0].geometry;
    const RECT last = DsnDesignRect(block, block.PerSheet() - 1, Bleed::Without);
    const RECT grid = Inflated({block.originX, block.originY, last.right, last.bottom}, kCropMarkGap, kCropMarkGap);
    const auto line = [&](POINT from, POINT to) {
        // Drops a mark that has no room. A grid starting at 100 has its widened top at 100 - 150 =
        // -50, and a line from 0 to there would run backwards into the labels' side.
        if (from.x > to.x || from.y > to.y)
            return;
        from = CalScale(CalCurrent(), from, printer.turn);
        to = CalScale(CalCurrent(), to, printer.turn);
        RndDrawSegment(printer.context, {from.x, from.y, to.x, to.y}, PenGetStock(StockPen::Black));
    };
    ForEachCut(block.originX, block.columns, block.labelWidth, block.gapX, [&](int x) {
        line({x, 0}, {x, grid.top});
        line({x, grid.bottom}, {x, sheet.height});
    });
    ForEachCut(block.originY, block.rows, block.labelHeight, block.gapY, [&](int y) {
        line({0, y}, {grid.left, y});
        line({grid.right, y}, {sheet.width, y});
    });
}

// The labels of one block in one part of the sheet.
class BlockPrinter {
public:
    BlockPrinter(const SheetPrinter& printer, int blockIndex, int part, int side)
        : printer_(printer),
          document_(*printer.design.document),
          block_(printer.design.blocks[blockIndex]),
          blockIndex_(blockIndex),
          side_(side),
          designs_(DprDesignsToPrint(printer.design, printer.options, blockIndex)),
          counters_(DprPartCounters(printer.design, printer.options, blockIndex, part)) {}

    bool Print() {
        // A block with no labels left in this part does not touch the merge source, so a failure
        // there cannot stop it.
        if (counters_.labelsLeft > 0 && !RewindRecords())
            return false;
        for (; counters_.labelsLeft > 0; --counters_.labelsLeft) {
            // The abort procedure is asked after each label, which lets a cancel take effect in
            // the middle of a page.
            if (!PrintNextLabel() || !WppAbortProc())
                return false;
        }
        return true;
    }

private:
    bool RewindRecords() const {
        // Narrows the source to the records from this part's first one to the end of the range.
        // Without a merge there is nothing to do and it succeeds.
        MergeSource* source = document_.mergeSource;
        return !source || (MrgSetRange(*source, counters_.mergeRecord, printer_.options.records.to) &&
                           MrgRewind(*source, MergePass::Range));
    }

    bool NextRecord() {
        const RecordRange& records = printer_.options.records;
        if (!document_.mergeSource)
            return true;
        if (++counters_.mergeRecord <= records.to)
            return MrgNextRecord(*document_.mergeSource);
        // Past the last record the run starts over. With records 2 to 4, going on from 4 gives 5,
        // which wraps to 2; the range must be set again because it may have begun later than 2 for
        // this part.
        counters_.mergeRecord = records.from;
        return RewindRecords();
    }

    bool PrintNextLabel() {
        // Designs take turns: with first 2 and count 3 the labels show designs 2, 3, 4, 2 and so
        // on. The count must not be zero, as the cycle is taken modulo it.
        const int index = designs_.first + counters_.cyclePosition;
        // Laying out again is costly and is skipped where no field can change from one label to
        // the next.
        const bool changes = document_.mergeSource || document_.flags.Has(DocFlag::AutoDateFields) ||
                             document_.flags2.Has(DocFlag2::CounterFields);
        {
            const PrintedLabelScope label(document_);
            const ScopedValue printing(document_.printing, true);
            // Has to be set before the layout, whose fields show this record. It is not put back
            // here; the print run clears it at its end.
            document_.mergeRecord = counters_.mergeRecord;
            if (changes && !DprRelayoutDesign(printer_.design, printer_.view, blockIndex_, index, side_))
                return false;
            DprPrintLabel(index, PlaceOf(counters_.gridPosition++));
        }
        counters_.cyclePosition = (counters_.cyclePosition + 1) % designs_.count;
        // The record moves on after a full round of designs, so all designs of one round show the
        // same record.
        return counters_.cyclePosition != 0 || NextRecord();
    }

    // On the back the columns run the other way, so that each label lies behind its front.
    POINT PlaceOf(int position) const {
        const BlockGeometry& geometry = block_.geometry;
        const int column = position % geometry.columns;
        // With four columns, position 5 is column 1 of row 1; on the back it goes to column 4 - 1
        // - 1 = 2. Rows stay as they are.
        const POINT corner =
            DsnDesignOrigin(geometry, side_ > 0 ? geometry.columns - column - 1 : column, position / geometry.columns);
        return CalScale(CalCurrent(), corner, printer_.turn);
    }

    void DprPrintLabel(int index, POINT place) const {
        DprPrintStockArtwork(place, ArtworkLayer::Behind);
        {
            // The clip ends with this block, before the artwork in front sets up its own, so the
            // two do not nest.
            std::optional<LabelClip> clip;
            if (printer_.options.clip)
                clip.emplace(printer_.context, block_.geometry, place);
            PrintObjects(index, place);
        }
        DprPrintStockArtwork(place, ArtworkLayer::InFront);
    }

    // Artwork is always kept to its label: drawn for a larger one, it would reach onto the neighbours.
    void DprPrintStockArtwork(POINT place, ArtworkLayer layer) const {
        const StockRendition* artwork =
            printer_.options.printArtwork ? DsnArtworkOf(printer_.design, block_, side_, kFullColourArtwork) : nullptr;
        if (!artwork)
            return;
        const LabelClip clip(printer_.context, block_.geometry, place);
        BrdPrintCellArtwork(printer_.context, printer_.view, block_, place, *artwork, layer);
    }

    // The objects stay in their own cell; it is the paper that is moved under them.
    void PrintObjects(int index, POINT place) const {
        const RECT cell = DsnDesignRect(block_.geometry, index, Bleed::Without);
        const int page = DsnDesignPage(printer_.design.sheet, block_.geometry, index, side_);
        // Shifts the axes by the distance from cell to sticker: a cell at 400 whose label belongs
        // at 1000 is drawn 600 further right.
        const ScopedAxes axes(printer_.context, {place.x - cell.left, place.y - cell.top});
        const std::vector<PageObject*> objects = DsnObjectsOf(document_, page, blockIndex_, index);
        // What is drawn later covers what came before, so going backwards leaves the first object
        // of the list on top.
        for (PageObject* object : Reversed(objects)) {
            if (RndDrawObject(document_, printer_.view, *object, page, printer_.context,
                              {PaintFlag::Printing, PaintFlag::PagePainting}) != PaintResult::Done)
                return;
        }
    }

    const SheetPrinter& printer_;
    Document& document_;
    const DesignBlock& block_;
    int blockIndex_;
    int side_;
    DesignSpan designs_;
    PrintCounters counters_;
};

// `slot` is the part's place on the sheet, from the top.
bool DprPrintPart(const SheetPrinter& printer, int part, int slot, int side) {
    const SheetHeader& sheet = printer.design.sheet;
    const POINT correction = CalOffset(CalCurrent(), {sheet.width, sheet.height * sheet.parts}, printer.turn);
    const POINT corner = CalScale(CalCurrent(), {0, slot * sheet.height}, printer.turn);
    // Calibration offset and feed shift are put into the axes once, so marks, artwork and objects
    // all move together and need no correction of their own.
    const ScopedAxes axes(printer.context, {corner.x - correction.x + printer.feedShift.x,
                                            corner.y - correction.y + printer.feedShift.y});
    if (printer.options.cropMarks)
        DprDrawCropMarks(printer);
    for (int block = 0; block < sheet.blockCount; ++block) {
        if (!BlockPrinter(printer, block, part, side).Print())
            return false;
    }
    return true;
}

}  // namespace

bool SheetPrinter::PrintPage(int page, int side) const {
    // A new page has no font selected, whatever the text engine remembers.
    FmtReleaseFontSelection(context);
    // The first page skips the parts above the start, and the numbering closes that gap. With
    // three parts and start part 1, page 0 prints parts 0 and 1 in slots 1 and 2, and page 1
    // prints parts 2 to 4.
    for (int slot = page == 0 ? options.startPart : 0; slot < design.sheet.parts; ++slot) {
        if (!DprPrintPart(*this, page * design.sheet.parts + slot - options.startPart, slot, side))
            return false;
    }
    return true;
}

// Fields are filled from the document as it stands, so a caller sets the merge record first. False
// means that an object or the remaining flows could not be laid out, and the label must not be
// drawn.
bool DprRelayoutDesign(DesignRecord& design, DocView& view, int block, int index, int side) {
    const int page = DsnDesignPage(design.sheet, design.blocks[block].geometry, index, side);
    for (PageObject* object : DsnObjectsOf(*design.document, page, block, index)) {
        if (!LayReformatObject(view, *object, Reformat::All))
            return false;
    }
    // Text still queued after the objects are reformatted has to be finished before drawing, or
    // the label would show an incomplete layout.
    return LayFinishQueuedFlows(*design.document, view);
}
