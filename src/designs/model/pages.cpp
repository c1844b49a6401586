// The pages of a design document: their number, their size, and moving the designs onto another geometry.
#include <algorithm>

#include "designs/cells.h"
#include "designs/model/design_objects.h"
#include "document/doc_view.h"
#include "document/document.h"
#include "docwin/alerts.h"
#include "docwin/scrolling.h"
#include "docwin/undo.h"
#include "docwin/view.h"
#include "objects/frames/flows.h"
#include "objects/painting/page_mapping.h"
#include "platform/base/reversed.h"
#include "res/foundation.h"
#include "text/layout.h"

namespace {

// Puts the pages from `first` on each below the one before it.
void StackPages(Document& document, int first) {
    // Needs `first` to be at least 1, and goes upwards because each top builds on the one before.
    // With a top of 100, a bottom of 1000 and a gap of 20, the next page starts at 1140.
    for (int page = first; page < document.pageCount; ++page) {
        const int above = page - 1;
        document.pages[page].top =
            document.pages[above].top + document.mainFlow.areas[above].rect.bottom + 2 * document.pageGap;
    }
}

bool RemoveLastPages(Document& document, DocView* view, int count) {
    // One page always remains: taking 5 from 3 keeps page 0.
    const int kept = std::max(document.pageCount - count, 1);
    // Asked before the areas are cut, while the first page to go still has a place in the flow.
    const bool shown = view && RndIsPageVisible(document.mainFlow, *view, kept) != AreaVisibility::Below;
    for (int page = kept; page < document.pageCount; ++page) {
        // Destroying an object unlinks it from the page, so the first one is fetched anew until
        // none is left.
        while (PageObject* stray = document.pages[page].first)
            DsnDestroyObject(document, *stray);
    }
    if (!TfrResizeAreas(document.mainFlow, kept))
        return false;
    if (view) {
        // The current page may be one of those removed.
        view->currentPage = std::min(view->currentPage, kept - 1);
        WpvSetScrollRanges(*view);
        if (shown)
            WpvRepaint(*view);
    }
    return true;
}

// From the centre of a design's old label to that of its new one.
POINT CentreShift(const BlockGeometry& from, const BlockGeometry& to, int index) {
    const RECT old = DsnDesignRect(from, index, Bleed::Without);
    const RECT now = DsnDesignRect(to, index, Bleed::Without);
    return {now.left - old.left + (to.labelWidth - from.labelWidth) / 2,
            now.top - old.top + (to.labelHeight - from.labelHeight) / 2};
}

struct SidedObject {
    PageObject* object;
    int side;
};

// Back to front, the order in which moving them to the front of another page keeps them stacked as they are.
std::vector<SidedObject> AllObjects(const DesignRecord& design) {
    std::vector<SidedObject> all;
    for (int page = 0; page < design.document->pageCount; ++page) {
        const auto objects = DsnObjectsOf(*design.document, page, kAllBlocks, kAllDesigns);
        for (PageObject* object : Reversed(objects))
            all.push_back({object, page % design.sheet.sides});
    }
    return all;
}

}  // namespace

// New pages take their rectangle, insets and layout from the last existing one, so there must be
// at least one page.
bool WpvAppendPages(Document& document, DocView* view, int count) {
    TextFlow& flow = document.mainFlow;
    const int oldCount = flow.areaCount;
    if (!TfrResizeAreas(flow, oldCount + count))
        return false;
    document.pageCount = flow.areaCount;
    // Bound only after the resize, so that it refers to the array as it now stands.
    const FlowArea& last = flow.areas[oldCount - 1];
    for (int page = oldCount; page < flow.areaCount; ++page) {
        flow.areas[page] = {.page = page, .layoutWidth = Width(last.rect), .rect = last.rect, .insets = last.insets};
        document.pages[page] = {.layout = document.pages[oldCount - 1].layout};
    }
    StackPages(document, oldCount);
    if (view)
        LayRedrawPageOfFlow(flow, *view, flow.areaCount - 1);
    return true;
}

// A negative delta removes pages, and 0 succeeds without doing anything. When pages cannot be
// added, the user gets the message here, so callers need only pass on the failure.
bool DsnResizePages(Document& document, DocView* view, int delta) {
    if (delta <= 0)
        return delta == 0 || RemoveLastPages(document, view, -delta);
    // StackPages never sets the top of page 0 but builds on it, so it has to be right before a
    // second page is added.
    if (document.pageCount < 2)
        document.pages[0].top = document.firstPageTop;
    if (WpvAppendPages(document, view, delta))
        return true;
    WpvError(GetFocus(), str::OutOfMemory);
    return false;
}

void DsnSetPageSize(Document& document, const SheetHeader& sheet) {
    for (PageLayout& layout : document.pageLayouts) {
        layout.page.right = sheet.width;
        layout.page.bottom = sheet.height;
        layout.options.Assign(PageOption::Landscape, sheet.flags.Has(SheetFlag::Landscape));
    }
    const PageLayout& first = document.pageLayouts[0];
    // The areas of all pages follow the first layout, margins included.
    for (FlowArea& area : std::span(document.mainFlow.areas, document.mainFlow.areaCount)) {
        area.rect = first.page;
        area.insets = first.margins;
        area.layoutWidth = Width(first.page);
    }
    // Every page below the first moves with the new height; page 0 keeps its top.
    StackPages(document, 1);
}

// Moves every object to its place in the new layout. The design record keeps its old geometry
// throughout, because the sides and the shifts are worked out from it.
bool DsnApplySheet(DesignRecord& design, const SheetLayout& layout) {
    Document& document = *design.document;
    int pages = 1;
    for (int block = 0; block < layout.sheet.blockCount; ++block)
        pages = std::max(pages, DsnPagesNeeded(layout.sheet, layout.blocks[block], design.blocks[block].designCount));
    // Pages are added before anything else changes, so a failure here leaves page size and objects
    // as they were.
    if (!DsnEnsurePages(document, pages))
        return false;
    // From here on objects change pages or are destroyed, so earlier undo steps no longer fit the
    // document.
    UndForgetDocument(document);
    DsnSetPageSize(document, layout.sheet);

    // Each object's side is noted before any moves, since a page's number means another side afterwards.
    for (const auto [object, side] : AllObjects(design)) {
        const int block = object->blockIndex;
        const int index = object->designIndex;
        // An object whose keys name no cell has no label to follow, so it is not moved.
        if (!DsnFindCell(design, block, index))
            continue;
        // Going from two sides to one destroys what was on side 1, and fewer blocks destroy the
        // objects of those dropped.
        if (side >= layout.sheet.sides || block >= layout.sheet.blockCount)
            DsnDestroyObject(document, *object);
        else
            DsnMoveObject(document, *object, CentreShift(design.blocks[block].geometry, layout.blocks[block], index),
                          DsnDesignPage(layout.sheet, layout.blocks[block], index, side));
    }
    // Only trims by now, as enough pages were ensured above. It must follow the moves, since
    // removing a page destroys whatever is still on it.
    DsnResizePages(document, document.views, pages - document.pageCount);
    return true;
}
