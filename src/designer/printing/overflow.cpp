// The check, before printing, for text that does not fit its frame.
#include "controls/button.h"
#include "database/merge/merge_source.h"
#include "designer/printing/print_run.h"
#include "designs/model/design_objects.h"
#include "designs/texts.h"
#include "dialogs/fields/field.h"
#include "dialogs/fields/runtime.h"
#include "document/document.h"
#include "docwin/print_progress.h"
#include "res/designer.h"
#include "runtime/modules.h"
#include "text/layout.h"

namespace {

// A paragraph counts as overflowing when the last of its laid-out lines is marked so. Objects that
// are no text frame, or have no flow, start the loop with null and add nothing. Lines().back()
// needs at least one line, hence the test of lineCount before it.
bool Overflows(PageObject& root) {
    bool found = false;
    DsnVisitTree(root, [&](PageObject& object) {
        const auto* frame = As<TextFrame>(&object);
        for (const Paragraph* text = frame && frame->flow ? frame->flow->first : nullptr; text; text = text->next)
            found |= !text->IsEnd() && text->lineCount > 0 && text->Lines().back().overflows;
    });
    return found;
}

// Gives the first find, going by block, then design, then side. It reads the layout as it stands,
// and when WppAbortProc gives false the answer is empty, just as when nothing overflows.
std::optional<Overflow> Scan(const DesignRecord& design, int record) {
    for (int block = 0; block < design.sheet.blockCount; ++block) {
        for (int index = 0; index < design.blocks[block].designCount && WppAbortProc(); ++index) {
            for (int side = 0; side < design.sheet.sides; ++side) {
                const int page = DsnDesignPage(design.sheet, design.blocks[block].geometry, index, side);
                for (PageObject* object : DsnObjectsOf(*design.document, page, block, index)) {
                    if (Overflows(*object))
                        return Overflow{block, index, side, record};
                }
            }
        }
    }
    return std::nullopt;
}

LRESULT OverflowDialogProc(const DialogEvent& event) {
    // The button's own id becomes the result of Run, which DprOverflowDialog then tells apart from
    // IDOK.
    if (event.IsFor(overflow_dialog::PrintAnyway) && event.Code() == button_code::Clicked)
        DrtEnd(event.window, overflow_dialog::id::PrintAnyway);
    return DrtDefaultCallback(event);
}

}  // namespace

std::optional<Overflow> DprFindOverflow(DesignRecord& design, DocView& view, const RecordRange& records) {
    Document& document = *design.document;
    MergeSource* source = document.mergeSource;
    if (!source)
        return Scan(design, 0);
    if (!MrgSetRange(*source, records.from, records.to) || !MrgRewind(*source, MergePass::Range))
        return std::nullopt;

    // No label is being printed, so the counters stand still.
    const ScopedValue printing(document.printing, true);
    int record = records.from;
    do {
        // Scan reads finished lines, so the text has to be laid out again with this record's data
        // first. On a find the document is left at the record in question.
        document.mergeRecord = record;
        LayReformatDocument(document, view);
        // Data records are counted from 1 for the user: with firstData 2, source record 5 is
        // reported as 4.
        if (const std::optional<Overflow> overflow = Scan(design, record - records.firstData + 1))
            return overflow;
    } while (WppAbortProc() && ++record <= records.to && MrgNextRecord(*source));
    return std::nullopt;
}

OverflowAnswer DprOverflowDialog(HWND owner, const DesignRecord& design, const Overflow& overflow) {
    const FieldTable fields(AppMainModule, overflow_dialog::Dialog);
    if (!fields)
        return OverflowAnswer::Stop;
    std::string place = design.sheet.blockCount > 1 ? DsnFormat(str::OverflowBlock, overflow.block + 1) : "";
    place += DsnFormat(str::OverflowDesign, overflow.index + 1);
    if (design.sheet.sides > 1)
        place += DsnFormat(str::OverflowSide, overflow.side + 1);
    // Block, design and side count from 0 and gain one above, while the record already counts from
    // 1; 0 means that no records are merged.
    if (overflow.record > 0)
        place += DsnFormat(str::OverflowRecord, overflow.record);
    fields[overflow_dialog::Place].SetCaption(place.c_str());

    switch (fields.Run(owner, OverflowDialogProc)) {
    case IDOK: return OverflowAnswer::Show;
    case overflow_dialog::id::PrintAnyway: return OverflowAnswer::PrintAnyway;
    default: return OverflowAnswer::Stop;
    }
}
