/*
 * Paints whole pages from back to front: background, master objects, the page's own objects, the
 * main flow's text, then selection and guides. For a window, RndPaintVisiblePages maps each page
 * in turn, has RndPaintPage paint it and take it out of the clip region, and finally fills what
 * remains as workspace. A result other than Done skips the layers still to come and travels up to
 * the caller. Passes with the Interruptible flag look for a waiting key between steps, while
 * others run to the end.
 */
#include "objects/painting/page_painter.h"

#include "document/document.h"
#include "docwin/module.h"
#include "docwin/scrolling.h"
#include "graphics/brush.h"
#include "graphics/shapes.h"
#include "objects/page_lists.h"
#include "objects/painting/band.h"
#include "objects/painting/handles.h"
#include "objects/painting/object_painter.h"
#include "objects/painting/page_mapping.h"
#include "objects/painting/text_painter.h"
#include "runtime/message_loop.h"
#include "text/font_cache.h"
#include "text/layout.h"

namespace {

// An object's outline and selection marks lie this far outside it.
constexpr int kOverhangPixels = 2;

void PaintSelection(Document& doc, DocView& view, int page, DrawContext& dc) {
    const bool textTool = IsTextTool(view.tool);
    // Under a tool that shows handles, selectionShown decides. Under a text tool, handles appear
    // only while whole objects are selected. Otherwise a text range may be drawn, but one in the
    // main flow is left out here.
    if (ShowsHandles(view.tool) ? view.selectionShown : textTool && view.selectionMode == SelectionMode::Objects) {
        if (page == view.currentPage)
            ObjDrawSelectedHandles(view, dc, true);
    } else if (textTool && view.textTool && view.HasRange() && view.selectionShown && view.activeFlow &&
               view.activeFlow != &doc.mainFlow) {
        RndDrawSelectionOnPage(dc, *view.activeFlow, page, view.anchor, view.caret);
    }
}

void RndRelayoutPageFlow(DocView& view, TextFlow& flow) {
    if (!flow.flags.Has(FlowFlag::PageFields))
        return;
    Document& doc = *flow.document;
    // Running the layout queues the document and changes this state, so it is remembered. It is
    // put back afterwards, except that Idle becomes Background, which keeps the queued work
    // without starting a new pass.
    const DocLayoutState state = doc.layoutState;
    // The flag is set only around this layout run, which ties the page fields to the page being
    // painted. It has to be cleared before other layout touches the flow.
    flow.flags.Set(FlowFlag::PaintedPage);
    LayInvalidateFrom(flow, nullptr);
    LayRunFlow(flow, view);
    flow.flags.Clear(FlowFlag::PaintedPage);
    // The document has been queued, but this layout must not start another pass of painting.
    doc.layoutState = state == DocLayoutState::Idle ? DocLayoutState::Background : state;
}

// Lays out again those master frames whose text depends on the page that shows them.
void RndLayoutMasterFrames(DocView& view, PageObject* first) {
    for (PageObject& object : ObjectChain(first)) {
        if (auto* frame = As<TextFrame>(&object); frame && frame->flow)
            RndRelayoutPageFlow(view, *frame->flow);
    }
}

PaintResult RndPaintMasterObjects(Document& doc, DocView& view, int page, DrawContext& dc, PaintFlags flags) {
    const PageEntry* master = ObjShownMasterList(doc, page);
    if (!master)
        return PaintResult::Done;
    // Giving way here, before masterFramesPage is changed, means that a later pass still sees that
    // the frames need laying out.
    if (RndMustGiveWay(flags))
        return PaintResult::KeyWaitingOnPage;

    // Pages with the same layout share their master frames, so the layout remembers which page the
    // frames were last set for. If pages 4 and 6 share one, painting 6 after 4 lays them out
    // again, but painting 6 twice in a row does not.
    if (std::exchange(doc.pageLayouts[doc.pages[page].layout].masterFramesPage, page) != page) {
        RndLayoutMasterFrames(view, master->first);
        // The layout run was given the view, so the page is mapped into the view's own context
        // again before drawing goes on.
        if (view.window && view.dc)
            RndMapPage(doc.mainFlow, view, page, *view.dc);
    }
    return RndDrawPageObjects(view, *master, page, dc, flags);
}

PaintResult PaintLayers(Document& doc, DocView& view, int page, DrawContext& dc, PaintFlags flags) {
    RndDrawPageBackground(dc, doc, page);
    if (doc.repaint)
        doc.repaint(RepaintPhase::AfterBackground, doc, view, dc, page, true);
    if (RndMustGiveWay(flags))
        return PaintResult::KeyWaitingOnPage;

    PaintResult result = RndPaintMasterObjects(doc, view, page, dc, flags);
    if (result == PaintResult::Done)
        result = RndDrawPageObjects(view, doc.pages[page], page, dc, flags);
    if (result == PaintResult::Done)
        result = RndPaintFlowText(doc.mainFlow, view, page, page, dc, true, nullptr, flags);
    // A page that was stopped gets no selection marks, no AfterContent call and no guides, since
    // these belong on top of finished content.
    if (result != PaintResult::Done)
        return result;

    PaintSelection(doc, view, page, dc);
    if (doc.repaint)
        doc.repaint(RepaintPhase::AfterContent, doc, view, dc, page, true);
    RndDrawPageGuides(dc, doc, view, page);
    return PaintResult::Done;
}

RECT ClipBoxInPixels(DrawContext& dc) {
    // The box is read while the scope lasts, so it comes back in pixels whatever mapping the
    // caller has set.
    const ScopedPixels pixels(dc);
    RECT box = {};
    GfxGetClipBox(dc, box);
    return box;
}

// Fills what the clip region has left. A pattern keeps its place in the document while the view scrolls.
void FillWorkspace(const DocView& view, DrawContext& dc, const RECT& rect) {
    const ScopedPixels pixels(dc);
    const POINT phase = {PatternPhase(WpvPixelsX(view, view.originX)), PatternPhase(WpvPixelsY(view, view.originY))};
    // Both origins get the same phase and cancel out, so rect still means pixels: with a phase of
    // 5, pixel 100 maps to 100 - 5 + 5. Only the pattern's starting point moves.
    GfxSetDeviceOrigin(dc, phase.x, phase.y);
    GfxSetLogicalOrigin(dc, phase.x, phase.y);
    GfxFillRect(dc, rect, BrushGetStock(StockBrush::Workspace));
}

// A page without a guide list gives an empty span, so the drawing loops need no null test.
std::span<const int16_t> PositionsOf(const GuideList* guides) {
    return guides ? guides->Positions() : std::span<const int16_t>();
}

void RndDrawGuideLists(const Document& doc, DrawContext& dc, const PageEntry& entry) {
    // The lines are filled in device coordinates, which keeps each guide exactly one pixel thick
    // at any zoom.
    const RECT label = GfxLogToDevRect(dc, RectAt(doc.cellBleed.x, doc.cellBleed.y, doc.cellLimit.x, doc.cellLimit.y));
    Brush* brush = WpvModule().brushes.guide;
    for (const int position : PositionsOf(entry.horizontalGuides)) {
        // Guide positions count from the grid origin, while the bleed is measured from the page.
        // With a grid origin of 100 and a bleed of 40, positions from -60 up to cellLimit.y are
        // drawn.
        if (position >= doc.cellBleed.y - doc.gridOrigin.y && position <= doc.cellLimit.y)
            GfxFillDevRect(dc, RectAt(label.left, GfxLogToDevY(dc, doc.gridOrigin.y + position), Width(label), 1),
                           brush);
    }
    for (const int position : PositionsOf(entry.verticalGuides)) {
        if (position >= doc.cellBleed.x - doc.gridOrigin.x && position <= doc.cellLimit.x)
            GfxFillDevRect(dc, RectAt(GfxLogToDevX(dc, doc.gridOrigin.x + position), label.top, 1, Height(label)),
                           brush);
    }
}

PaintResult RndPaintVisiblePages(Document& doc, DocView& view, DrawContext& dc, bool interruptible) {
    // Taken before any page is cut out of the clip region, because the workspace fill at the end
    // needs the full box.
    const RECT clip = ClipBoxInPixels(dc);
    if (doc.flags2.Has(DocFlag2::Loading)) {
        FillWorkspace(view, dc, clip);
        return PaintResult::Done;
    }

    WpvSetupDC(dc, view);
    const int visibleTop = view.originY + WpvUnitsY(view, clip.top);
    const int visibleBottom = view.originY + WpvUnitsY(view, clip.bottom);
    const PaintFlags flags = interruptible ? PaintFlags(PaintFlag::Interruptible) : PaintFlags();
    PaintResult result = PaintResult::Done;
    // The loop ends at the first page below the clip box, which relies on the pages being stored
    // in order of their tops.
    for (int page = 0; page < doc.mainFlow.areaCount && result == PaintResult::Done; ++page) {
        const int top = doc.pages[page].top;
        if (top > visibleBottom)
            break;
        // A page that cannot be mapped is passed over like one above the clip box. It stays in the
        // clip region, so its place is filled as workspace.
        if (top + doc.mainFlow.areas[page].rect.bottom >= visibleTop && RndMapPage(doc.mainFlow, view, page, dc))
            result = RndPaintPage(doc, view, page, dc, flags, true);
    }

    // This must follow the pages: each finished one has been excluded, so the fill covers only the
    // space around them and does not flicker over them.
    FillWorkspace(view, dc, clip);
    FmtReleaseFontSelection(dc);
    return result;
}

}  // namespace

void RndPaintWindow(Document& doc, DocView& view) {
    // The paint scope lives as long as the if statement, so the context stays open for the whole
    // call. This pass is not interruptible, so a waiting key does not cut it short.
    if (const ScopedPaint paint{view.window})
        RndPaintVisiblePages(doc, view, *paint, false);
}

PaintResult RndPaintPage(Document& doc, DocView& view, int page, DrawContext& dc, PaintFlags flags, bool exclude) {
    const RECT rect = RndGetPageRect(doc.mainFlow, page);
    PaintResult result;
    {
        // The inner block restores the clip region before the page is excluded below. Excluding
        // inside it would be undone along with the rest of the saved state.
        const ScopedDrawState saved(dc);
        GfxIntersectClipRect(dc, rect);
        result = PaintLayers(doc, view, page, dc, flags | PaintFlag::PagePainting);
    }
    if (exclude && result == PaintResult::Done)
        GfxExcludeClipRect(dc, rect);
    return result;
}

void RndDrawPageBackground(DrawContext& dc, const Document& doc, int page) {
    const RECT rect = RndGetPageRect(doc.mainFlow, page);
    GfxSetFillBrush(dc, doc.pageBrush);
    GfxFillRect(dc, rect, doc.pageBrush);
    if (doc.pageOutline)
        GfxFrameRect(dc, rect, 1, 1, doc.pageOutline);
}

PaintResult RndDrawPageObjects(DocView& view, const PageEntry& entry, int page, DrawContext& dc, PaintFlags flags) {
    return RndDrawObjectList(view, entry.first, page, dc, flags);
}

PaintResult RndDrawObjectList(DocView& view, PageObject* first, int page, DrawContext& dc, PaintFlags flags) {
    // The list is walked from its last object to its first, so the first ends up in front. The
    // walk stops on reaching `first` and does not rely on its prev being null.
    for (PageObject* object = ObjListLast(first); object; object = object == first ? nullptr : object->prev) {
        // The test allows for the overhang, so an object is still drawn when only its outline or
        // marks reach into the clip region.
        if (!GfxRectVisible(dc, RndInflatedByPixels(dc, object->Outer(), kOverhangPixels)))
            continue;
        // Asked only for objects that will be drawn, and before each of them, so an object is not
        // abandoned here halfway through.
        if (RndMustGiveWay(flags))
            return PaintResult::KeyWaiting;
        const PaintResult result = RndDrawObject(*view.document, view, *object, page, dc, flags);
        if (result != PaintResult::Done)
            return result;
    }
    return PaintResult::Done;
}

void RndDrawPageGuides(DrawContext& dc, Document& doc, const DocView& view, int page) {
    // Guides are shown on a single page, the one that holds the cell being edited, and the
    // master's guides are added to the page's own.
    if (view.flags.Has(ViewFlag::GuidesHidden) || page != doc.cellPage)
        return;
    RndDrawGuideLists(doc, dc, doc.pages[page]);
    if (const PageEntry* master = ObjGetMasterList(doc, page))
        RndDrawGuideLists(doc, dc, *master);
}

bool RndMustGiveWay(PaintFlags flags) {
    return flags.Has(PaintFlag::Interruptible) && AppKeyWaiting();
}
