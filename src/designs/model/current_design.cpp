// Making a design current, and showing which one is.
#include <algorithm>

#include "designer/board_view.h"
#include "designer/variation_bar.h"
#include "designs/cells.h"
#include "designs/model/design_objects.h"
#include "designs/variation.h"
#include "document/doc_view.h"
#include "document/document.h"
#include "document/upcalls.h"
#include "docwin/scrolling.h"
#include "docwin/selection.h"
#include "docwin/tools.h"
#include "docwin/view.h"
#include "graphics/brush.h"
#include "graphics/context.h"
#include "graphics/pen.h"
#include "graphics/shapes.h"
#include "objects/editing/selection.h"
#include "objects/painting/handles.h"
#include "objects/painting/page_mapping.h"

namespace {

// Keeps a view's current block, design and side in step with the document's cell frame, the
// guides, rulers, selection and scroll limits. DsnSetCurrent is the centre: it takes the old
// outline away, clamps the new indexes, sets the frame, draws the outline again, and then puts
// selection and scrolling right. DsnMoveCurrent works out a neighbouring design, appending one if
// asked, and goes through DsnSetCurrent. Outlines are drawn by XOR, so a change of the view's
// indexes needs one toggle before it and one after. A view of a single design has no outline and
// is held to that design by its scroll limits.
constexpr int kOutlinePixels = 2;
// Horizontal limits keep to the 16-bit range and vertical ones to 32 bits, in the order left,
// right, top, bottom.
constexpr ScrollLimits kOpenLimits{-INT16_MAX, INT16_MAX, -INT32_MAX, INT32_MAX};

// Null while the view has no current design.
const BlockGeometry* CurrentGeometry(const DesignRecord& design, const DocView& view) {
    // A negative design or side index means that nothing is current yet.
    return design.HasBlock(view.blockIndex) && view.designIndex >= 0 && view.side >= 0
               ? &design.blocks[view.blockIndex].geometry
               : nullptr;
}

bool IsSingleView(const DesignRecord& design) {
    return design.viewMode == DesignViewMode::SingleDesign;
}

// Calls `draw(context, page)` with each visible side of a design's sheet mapped, and leaves the view's side mapped.
template <typename Draw>
void OnVisibleSides(const DesignRecord& design, DocView& view, int index, Draw draw) {
    if (!view.window || !design.HasBlock(view.blockIndex) || index < 0)
        return;
    const ViewDc context(view);
    if (!context)
        return;
    // The sides of a sheet lie on consecutive pages: with two sides and a first page of 6, the
    // loop visits pages 6 and 7.
    const int firstPage = DsnDesignPage(design.sheet, design.blocks[view.blockIndex].geometry, index, 0);
    for (int page = firstPage; page < firstPage + design.sheet.sides; ++page) {
        if (DsnPageVisible(view, page) && RndMapPage(view.document->mainFlow, view, page, *context))
            draw(*context, page);
    }
    // The loop leaves the last visible side mapped, so the view's own side is mapped again. A side
    // not yet set counts as the first.
    if (const int page = firstPage + std::max(view.side, 0); page < design.document->pageCount)
        RndMapPage(view.document->mainFlow, view, page, *context);
}

void InvalidatePageRect(const DocView& view, const DrawContext& context, const RECT& rect) {
    // The extra pixel on each side absorbs rounding, and gives an area to guides, which come as
    // rectangles of no width or no height.
    const RECT pixels = Inflated(GfxLogToDevRect(context, rect), 1, 1);
    InvalidateRect(view.window, &pixels, FALSE);
}

// Guides are drawn across the current design only.
void InvalidateGuides(Document& document, DocView& view) {
    if (!DsnPageVisible(view, document.cellPage))
        return;
    const PageEntry* master = ObjGetMasterList(document, document.cellPage);
    const ViewDc context(view);
    if (!master || !context || !RndMapPage(view.document->mainFlow, view, document.cellPage, *context))
        return;
    const POINT corner = document.cellBleed;
    // Positions count from the grid origin, inside the bleed, but the lines start at the outer
    // corner and run the full width or height. A missing list counts as empty.
    const auto invalidate = [&](const GuideList* guides, bool horizontal) {
        for (int at : guides ? guides->Positions() : std::span<const int16_t>())
            InvalidatePageRect(view, *context,
                               horizontal ? RectAt(corner.x, document.gridOrigin.y + at, document.cellLimit.x, 0)
                                          : RectAt(document.gridOrigin.x + at, corner.y, 0, document.cellLimit.y));
    };
    invalidate(master->horizontalGuides, true);
    invalidate(master->verticalGuides, false);
}

void SetDesignFrame(Document& document, DocView& view, const RECT& outer, int bleed, int page) {
    // InvalidateGuides reads the frame from the document, so this call covers the guides at the
    // old place and the one below those at the new place.
    InvalidateGuides(document, view);
    document.cellPage = page;
    document.cellBleed = TopLeft(outer);
    // The grid starts inside the bleed: an outer corner at 100, 200 with a bleed of 10 gives 110,
    // 210.
    document.gridOrigin = {outer.left + bleed, outer.top + bleed};
    document.cellLimit = {Width(outer), Height(outer)};
    InvalidateGuides(document, view);
    // The bounds include their last unit, unlike the rectangle: a right edge of 300 becomes 299.
    view.bounds = {outer.left, outer.top, outer.right - 1, outer.bottom - 1};
    view.boundsOffset = {bleed, bleed};
}

void DeselectOtherDesigns(DocView& view) {
    const auto isForeign = [&](const PageObject& object) {
        return !DsnBelongsTo(object, view.blockIndex, view.designIndex);
    };
    if (!view.currentObject)
        return;
    // With a foreign current object the whole selection goes. Otherwise the current object stays,
    // and the loop below takes out just the foreign ones beside it.
    if (isForeign(*view.currentObject))
        return ObjSelect(view, nullptr);
    for (PageObject& object : ObjSelectionScope(view)) {
        if (object.state.selected && isForeign(object)) {
            // Handles have to be taken off the screen while the object still counts as selected.
            if (ShowsHandles(view.tool))
                ObjDrawHandles(view, object, false);
            object.state.selected = false;
            // These objects do not go through ObjSelect, so the count is kept in step by hand.
            --view.selectedCount;
        }
    }
}

void MoveRulersOrigin(const DesignRecord& design, DocView& view) {
    const Document& document = *design.document;
    if (IsSingleView(design) && view.window)
        BrdRulersOrigin(view, document.gridOrigin, document.cellPage);
}

void JumpToLimits(const DesignRecord& design, DocView& view) {
    // The flag is set for this scope only and then falls back to its earlier state. The limits
    // must already be those of the current design, which is why DsnSetCurrent calls DsnClampView
    // first.
    const ScopedValue repainting(view.flags, view.flags | ViewFlag::RepaintOnScroll);
    WpvScrollTo(view, view.scrollLimits.minX, view.scrollLimits.minY, false);
    WpvRepaint(view);
    MoveRulersOrigin(design, view);
}

}  // namespace

FlagSet<PaintingMode>& DsnPaintingMode() {
    // One mode serves the whole program. Callers get a reference and change it in place.
    static FlagSet<PaintingMode> mode;
    return mode;
}

void DsnSetCurrent(DesignRecord& design, DocView& view, int blockIndex, int index, int side,
                   FlagSet<CurrentOption> options) {
    Document& document = *design.document;
    const bool tracksRulers = view.window && !options.Has(CurrentOption::QuietRulers);
    // This must run before the indexes change, since XOR removes the outline only where it was
    // drawn. Without a current design it draws nothing.
    DsnToggleOutlines(design, view);

    view.blockIndex = std::clamp(blockIndex, 0, design.sheet.blockCount - 1);
    DesignBlock& block = design.blocks[view.blockIndex];
    // An index past the end falls on the last design: 7 in a block of 4 becomes 3. An empty block
    // gives 0, the place of the design generated below.
    view.designIndex = std::clamp(index, 0, std::max(block.designCount - 1, 0));
    view.side = std::clamp(side, 0, design.sheet.sides - 1);
    block.geometry.flags.Clear(BlockFlag::NotGenerated);
    if (block.designCount == 0)
        VarGenerateFirstDesign(design, view);
    SetDesignFrame(document, view, DsnDesignRect(block.geometry, view.designIndex, Bleed::With), block.geometry.bleed,
                   DsnDesignPage(design.sheet, block.geometry, view.designIndex, view.side));

    // From here on the outline is there, whatever the selection's hooks do.
    DsnToggleOutlines(design, view);
    if (tracksRulers)
        BrdRulersTrack(view, false);
    MoveRulersOrigin(design, view);
    if (design.board)
        VbarRefresh(*design.board);
    DeselectOtherDesigns(view);
    DsnClampView(design, view, OriginJump::Repaint);
    // If no object takes the focus, the old selection and its tool must not linger.
    if (options.Has(CurrentOption::SelectObjects) &&
        !DsnSelectDesignObjects(design, view, {FocusOption::LowestNumber, FocusOption::TextNavigation}))
        DsnDeselect(view);
    if (IsSingleView(design) && view.window)
        JumpToLimits(design, view);
    if (tracksRulers)
        BrdRulersTrack(view, true);
}

bool DsnMoveCurrent(Document& document, DocView& view, int delta, int blockDelta, AtLastDesign atLast) {
    DesignRecord* design = DsnOf(&document);
    if (!design || !design->HasBlock(view.blockIndex))
        return false;
    const int block = view.blockIndex + blockDelta;
    // Blocks do not wrap round: a step past the first or last one beeps and changes nothing.
    if (!design->HasBlock(block)) {
        MessageBeep(0);
        return false;
    }

    // A move to another block lands on its first design, whatever delta says.
    int index = 0;
    if (blockDelta == 0) {
        const int count = design->blocks[block].designCount;
        const int highest = atLast == AtLastDesign::Append ? count : count - 1;
        // Appending allows one place past the end. With 10 designs, current 9 and delta 1, the
        // index becomes 10 and a design is added; otherwise it stays 9 and the move fails. The sum
        // is taken in 64 bits so that a huge delta cannot overflow.
        index = static_cast<int>(std::clamp<int64_t>(int64_t{view.designIndex} + delta, 0, std::max(highest, 0)));
        if (index == view.designIndex || (index == count && !DsnAppendDesign(*design, view, count, view.designIndex)))
            return false;
    }
    // After an append the design is already current, but DsnAppendDesign leaves its objects
    // unselected.
    DsnSetCurrent(*design, view, block, index, view.side, CurrentOption::SelectObjects);
    DsnScrollToDesign(*design, document, view);
    if (blockDelta != 0 && IsSingleView(*design) && view.window)
        BrdRelayoutView(view.window);
    WpvShowCaret(view);
    return true;
}

bool DsnSelectDesignObjects(DesignRecord& design, DocView& view, FlagSet<FocusOption> options) {
    const BlockGeometry* geometry = CurrentGeometry(design, view);
    // Having no current design counts as success, so DsnSetCurrent does not deselect because of
    // it.
    if (!geometry)
        return true;
    const int page = DsnDesignPage(design.sheet, *geometry, view.designIndex, view.side);
    PageObject* selected = view.currentObject;
    options.Set(FocusOption::ShowAgain);
    // The search starts from the selected object if it lies on the current side of this design,
    // and falls back to the first object of the page.
    if (selected && selected->page == page && DsnBelongsTo(*selected, view.blockIndex, view.designIndex) &&
        VarFocusFirstObject(view, selected, view.designIndex, options))
        return true;
    return VarFocusFirstObject(view, DsnFirstOnPage(*design.document, page), view.designIndex, options);
}

void DsnDeselect(DocView& view) {
    ObjSelect(view, nullptr);
    // A tool that shows handles is kept; any other gives way to Select, as it has no object left
    // to work on.
    if (ShowsHandles(view.tool))
        return;
    WpvSetTool(view, Tool::Select);
    DsnToolModeChanged(view, Tool::Select);
    for (HWND ruler : {view.hRuler, view.vRuler}) {
        if (ruler)
            InvalidateRect(ruler, nullptr, FALSE);
    }
}

void DsnScrollToDesign(DesignRecord& design, Document& document, DocView& view) {
    const BlockGeometry* geometry = CurrentGeometry(design, view);
    if (!geometry || IsSingleView(design) || !view.window)
        return;
    const RECT rect = DsnDesignRect(*geometry, view.designIndex, Bleed::With);
    WpvScrollRectIntoView(document.mainFlow, view, DsnDesignPage(design.sheet, *geometry, view.designIndex, view.side),
                          rect.left, rect.top, Width(rect), Height(rect), 0, ScrollAlign::Top, false);
}

void DsnClampView(DesignRecord& design, DocView& view, OriginJump jump) {
    // Opening the limits first lifts those of an earlier single design view.
    view.scrollLimits = kOpenLimits;
    if (const BlockGeometry* geometry = CurrentGeometry(design, view); geometry && IsSingleView(design)) {
        const Document& document = *design.document;
        const RECT rect = DsnDesignRect(*geometry, view.designIndex, Bleed::With);
        const int page = DsnDesignPage(design.sheet, *geometry, view.designIndex, view.side);
        const int top = document.pages[std::min(page, document.pageCount - 1)].top;
        // The rectangle counts from the top of its page but the limits from the top of the
        // document: a page at 5000 and a rectangle top of 300 give 5300.
        view.scrollLimits = {rect.left, rect.right, top + rect.top, top + rect.bottom};
    }
    if (view.flags.Has(ViewFlag::NoHandles))
        return;
    // Repainting is switched on just for WpvSetScrollRanges, and a flag that was already set stays
    // set.
    const bool repainted = view.flags.Has(ViewFlag::RepaintOnScroll);
    view.flags.Assign(ViewFlag::RepaintOnScroll, repainted || jump == OriginJump::Repaint);
    WpvSetScrollRanges(view);
    view.flags.Assign(ViewFlag::RepaintOnScroll, repainted);
}

void DsnInvalidateDesign(DesignRecord& design, DocView& view, int index) {
    // A negative index stands for the current design. The block is always the view's, so a caller
    // with another block must set view.blockIndex for the time of the call, as
    // BlockObjects::Invalidate does.
    if (index < 0)
        index = view.designIndex;
    OnVisibleSides(design, view, index, [&](DrawContext& context, int) {
        InvalidatePageRect(view, context, DsnDesignRect(design.blocks[view.blockIndex].geometry, index, Bleed::With));
    });
}

void DsnToggleOutlines(DesignRecord& design, DocView& view) {
    if (!IsSingleView(design)) {
        OnVisibleSides(design, view, view.designIndex, [&](DrawContext& context, int page) {
            DsnDrawDesignOutline(design, *design.document, view, page, context);
        });
    }
}

void DsnDrawDesignOutline(DesignRecord& design, Document&, DocView& view, int page, DrawContext& context) {
    const BlockGeometry* geometry = CurrentGeometry(design, view);
    // Both quotients are sheet numbers. With 2 sides and 10 designs to a sheet, design 23 lies on
    // sheet 2, so only pages 4 and 5 get the outline.
    if (!geometry || IsSingleView(design) || page / design.sheet.sides != view.designIndex / geometry->PerSheet())
        return;
    // Converting from device pixels keeps the outline equally thick at every zoom.
    const int dx = GfxDevToLogCx(context, kOutlinePixels);
    const int dy = GfxDevToLogCy(context, kOutlinePixels);
    const RECT rect = Inflated(DsnDesignRect(*geometry, view.designIndex, Bleed::With), dx, dy);
    // Drawing the same outline twice restores the pixels, so nothing that decides its place may
    // change between the two calls.
    const RasterCode previous = GfxSetRop(context, RasterCode::Xor);
    if (geometry->flags.Has(BlockFlag::Round)) {
        const ScopedPen pen(PenCreateSimple(PS_SOLID, dx, kWhitePaper));
        GfxEllipse(context, rect, pen.Get(), nullptr);
    } else {
        GfxFrameRect(context, rect, dx, dy, BrushGetStock(StockBrush::White));
    }
    GfxSetRop(context, previous);
}

bool DsnPageVisible(const DocView& view, int page) {
    const Document& document = *view.document;
    // The range is tested before the page number reaches RndIsPageVisible.
    return view.window && page >= 0 && page < document.pageCount &&
           RndIsPageVisible(document.mainFlow, view, page) == AreaVisibility::Visible;
}
