// The areas over which a flow is laid out. Only the main flow gets further ones, which are new pages.
#include "docwin/module.h"
#include "docwin/scrolling.h"
#include "docwin/status_bar.h"
#include "docwin/view.h"
#include "foundation/util.h"
#include "objects/frames/flows.h"
#include "text/layout/state.h"

namespace {

// Takes the layout from one area to the next and adds pages to the main flow as its text needs
// them. LayNextArea sets the boxes of the pages it reaches, goes back to the cursor saved before
// the last piece, and lets LayStartArea load the shared layout state with the new limits. One page
// index serves both the flow's areas and the document's pages.
constexpr int kMaxPages = 1419;

/// Gives a page the box of a layout, and its place below the page before.
void LayAreaBox(TextFlow& flow, int page, int pageLayout) {
    Document& doc = *flow.document;
    const PageLayout& setup = doc.pageLayouts[pageLayout];
    FlowArea& area = flow.areas[page];
    area = {.start = layout.saved.pos,
            .page = page,
            .section = layout.saved.pos.paragraph->section,
            .layoutWidth = Width(setup.page),
            .rect = setup.page,
            .insets = setup.margins};
    // Page indexes count from 0, so page 2 gets the gutter on its left and page 3 on its right.
    if (setup.flags.Has(PageLayoutFlag::FacingPages))
        (page % 2 == 0 ? area.insets.left : area.insets.right) += setup.gutter;

    // Reads the page above, so `page` must be at least 1 and that page already placed. A page at
    // 100 with a bottom of 1000 and a gap of 20 gives 1140 before rounding.
    const int top = doc.pages[page - 1].top + flow.areas[page - 1].rect.bottom + 2 * doc.pageGap;
    doc.pages[page].top = WpvRoundToDevice(top, WpvModule().screen.pixelsPerInch.cy, kUnitsPerInch);
    doc.pages[page].layout = pageLayout;
}

// Page numbers run on from the previous layout: if that began on page 2 with number 5, a layout
// starting on page 6 gets 9.
void StartPageLayout(Document& doc, int pageLayout, int page) {
    PageLayout& started = doc.pageLayouts[pageLayout];
    const PageLayout previous = doc.pageLayouts[std::max(started.previousLayout, 0)];
    started.firstPage = page;
    if (!started.flags.Has(PageLayoutFlag::KeepPageNumber))
        started.firstPageNumber = previous.firstPageNumber + page - previous.firstPage;
}

}  // namespace

void LayStartArea(TextFlow& flow, int area) {
    const FlowArea& box = flow.areas[area];
    const int narrowest = box.insets.left + 1;
    layout.area = area;
    layout.box = {box.insets.left, box.insets.top, std::max(Width(box.rect) - box.insets.right, narrowest),
                  Height(box.rect) - box.insets.bottom, std::max(box.layoutWidth - box.insets.right, narrowest)};
    layout.cursor.pageLayout = 0;

    const DocView* view = flow.document->views;
    layout.visibility = view ? RndIsPageVisible(flow, *view, area) : AreaVisibility::NoPage;
    LayCollectWrapObjects(flow);
}

bool LayNextArea(TextFlow& flow, DocView& view, FlagSet<BreakFlag> breaks) {
    if (!flow.IsMain())
        return false;
    Document& doc = *flow.document;
    const bool startsLayout = breaks.Has(BreakFlag::PageLayout);
    const int pageLayout = startsLayout ? layout.saved.pageLayout : doc.pages[layout.area].layout;
    // When the start side matches the current page, one page is left blank: from area 3 with side
    // 1, the text goes on at 5.
    const bool skipsPage = startsLayout && doc.pageLayouts[pageLayout].StartSide() == layout.area % 2;
    const int page = layout.area + (skipsPage ? 2 : 1);
    const bool isNew = page >= flow.areaCount;
    if (page >= kMaxPages || (isNew && !TfrResizeAreas(flow, page + 1)))
        return false;

    for (int reached = layout.area + 1; reached <= page; ++reached)
        LayAreaBox(flow, reached, pageLayout);
    if (startsLayout)
        StartPageLayout(doc, pageLayout, page);
    doc.pageCount = flow.areaCount;

    // Replaces the whole cursor, so it must come before LayStartArea clears the page layout in it
    // and before y is set.
    LayRestoreCursor(flow);
    LayStartArea(flow, page);
    layout.cursor.y = layout.box.top;
    layout.cursor.borderPending = true;
    if (isNew)
        LayRedrawPageOfFlow(flow, view, page);
    return true;
}

void LayRedrawPageOfFlow(TextFlow& flow, DocView& view, int page) {
    if (!view.window)
        return;
    WpvUpdateStatusBar(view, false);
    WpvSetScrollRanges(view);
    if (RndIsPageVisible(flow, view, page) == AreaVisibility::Visible)
        WpvRepaint(view);
}
