/*
 * Makes a design record, blank or from a template, and ties it to a document, its view and, when
 * there is a rulers frame, its board. The links are set before any design is generated, because
 * the later steps work through them. On request it then takes over the template's merge link,
 * generates first designs and sets the opening zoom. It finishes by loading the merge fields or
 * invalidating the text flow, and by clamping the view.
 */
#include "designer/attach_design.h"

#include <algorithm>

#include "designer/board.h"
#include "designer/board_view.h"
#include "designer/commands/commands.h"
#include "designs/variation.h"
#include "document/doc_view.h"
#include "document/document.h"
#include "document/preferences.h"
#include "document/upcalls.h"
#include "docwin/format_strip.h"
#include "foundation/path.h"
#include "runtime/modules.h"
#include "text/layout.h"

namespace {

// The wish counts only when both PlainLayoutHidden and DesignTypeChoice are set. With
// PlainLayoutHidden alone the answer is true even if the wish is false; with neither it is false
// even if the wish is true, unless the sheet is Blank.
bool IsPlain(FlagSet<SheetFlag> flags, bool wish) {
    if (flags.Has(SheetFlag::Blank))
        return true;
    return flags.Has(SheetFlag::PlainLayoutHidden) && (wish || !flags.Has(SheetFlag::DesignTypeChoice));
}

// A template may name a list that comes with the program.
bool TakeMergeLink(Document& document, const Document& source) {
    if (!*source.mergePath)
        return false;
    document.flags.Assign(DocFlag::MergeFirstRecord, source.flags.Has(DocFlag::MergeFirstRecord));
    document.mergeRecordSaved = std::max(source.mergeRecordSaved, 0);
    document.mergeKind = source.mergeKind;
    // The record and kind above are taken over even when this gives false; the caller then
    // invalidates the flow instead of loading fields.
    return PathInFolderOf(AppProgramFolder, document.mergePath, source.mergePath);
}

// From the last block to the first, which so ends up current. Blocks that ask for it wait for their first visit.
bool GenerateFirstDesigns(DesignRecord& design, DocView& view) {
    // With three blocks of which block 1 is marked NotGenerated, the order is 2, 0. If block 0 is
    // marked, the view stays on the lowest block that was generated.
    for (int index = design.sheet.blockCount - 1; index >= 0; --index) {
        if (!design.blocks[index].geometry.flags.Has(BlockFlag::NotGenerated)) {
            view.blockIndex = index;
            if (!VarGenerateFirstDesign(design, view))
                return false;
        }
    }
    return true;
}

void ShowFirstDesign(DesignRecord& design, DocView& view) {
    DsnSetCurrent(design, view, 0, 0, 0, CurrentOption::SelectObjects);
    DcmSetOpeningViewMode(*design.document, view);
    if (!design.Varies())
        WpvFillFormatStrip(*design.document, view);
}

}  // namespace

void DcmSetOpeningViewMode(Document& document, DocView& view) {
    const bool fullSheet = AppPrefs().designFlags.Has(DesignPref::ViewMode1);
    BrdSetViewMode(document, view, fullSheet ? DesignViewMode::FullSheet : DesignViewMode::SingleDesign);
}

// The preference for a default zoom wins over the template's step. A template that asks for actual
// size leaves the view's zoom as it is.
void DcmSetOpeningZoom(const DesignRecord& design, DocView& view) {
    const int percent = design.zoomSteps[kOpeningZoomStep];
    if (AppPrefs().designFlags.Has(DesignPref::DefaultZoom))
        BrdSetZoom(*design.document, view, kZoomToFit);
    else if (percent != kActualSizePercent)
        BrdSetZoom(*design.document, view, DcmInvertZoom(percent));
}

DesignRecord* DcmAttachDesign(HWND rulersFrame, Document& document, DocView& view, const DesignSource& source) {
    // A blank design dereferences the layout, so it must be given; a template may go without one.
    DesignRecord* design = source.blankZoom ? TplMakeBlankDesign(document, *source.blankZoom, *source.layout)
                                            : TplReadTemplate(document, source.templatePath, TemplateRead::Whole,
                                                              source.layout, source.layoutFlags);
    if (!design)
        return nullptr;
    design->sheet.flags.Assign(SheetFlag::NoVariation, IsPlain(design->sheet.flags, source.plain));
    for (DesignBlock& block : design->Blocks())
        block.cells[0].choices.layout = design->FirstOfferedLayout();

    design->board = rulersFrame ? BrdGetWindowData(rulersFrame) : nullptr;
    if (design->board)
        design->board->design = design;
    // No design is current until one has been generated or selected.
    view.designIndex = view.blockIndex = view.side = kNoDesign;
    view.designerState = selection_kind::Unknown;
    DsnSetStockColour(*design, source.stock);
    document.design = design;
    document.repaint = BrdPaintDesigns;
    document.snapFlags.Set(SnapFlag::Centres);
    DsnSetPageSize(document, design->sheet);

    // Without generation the template's merge link is not even looked at, so the document keeps
    // its own merge fields.
    const bool merges = source.generate && TakeMergeLink(document, *design->templateDocument);
    if (source.generate) {
        if (!GenerateFirstDesigns(*design, view)) {
            DsnFree(design);
            return nullptr;
        }
        if (rulersFrame)
            ShowFirstDesign(*design, view);
        DcmSetOpeningZoom(*design, view);
    }
    if (merges)
        MrgLoadFieldList(document, &view);
    else
        LayInvalidateFrom(document.mainFlow, nullptr);
    DsnClampView(*design, view, OriginJump::Repaint);
    return design;
}
