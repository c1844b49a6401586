/*
 * Creates, copies, resizes and frees text flows together with their areas. A usable flow has at
 * least one area and a text closed by a final paragraph. Its document and owner must be set before
 * its areas are touched, because they decide where the area array is allocated and, later, how it
 * is freed. For the main flow, the page array is resized along with the areas. Functions that
 * build a flow undo their partial work on failure and return null or false.
 */
#include "objects/frames/flows.h"

#include <utility>

#include "document/doc_view.h"
#include "document/document.h"
#include "document/inline_codes.h"
#include "foundation/memory_heap.h"
#include "objects/allocation.h"
#include "text/layout.h"
#include "text/paragraphs.h"
#include "text/text_copy.h"

namespace {

// The areas of the longest document are too large for a heap, so the main flow's are a block of their own.
bool ResizeAreaArray(TextFlow& flow, int count) {
    return flow.IsMain() ? MemResizeGlobalArray(flow.areas, count)
                         : MemHeapResizeArray(*flow.document->tableHeap, flow.areas, count);
}

void SetOwner(TextFlow& flow, Document& doc, PageObject* owner) {
    flow.document = &doc;
    flow.owner = owner;
    // Flags that tell the kind of flow must not survive from a copied source; the others are kept.
    flow.flags.Clear(FlagSet<FlowFlag>::FromBits(TextFlow::kKindMask));
    flow.flags.Assign(FlowFlag::Frame, owner != nullptr);
}

// An empty paragraph, and the one that closes every flow.
Paragraph* NewEmptyText(Document& doc, int paraFormat) {
    Paragraph* first = ParNew(doc, 0, 1);
    if (!first)
        return nullptr;
    first->next = ParNew(doc, 0, 1);
    if (!first->next) {
        // The first paragraph is not linked to any flow yet, so it has to be freed here.
        ParFreeOne(doc, first);
        return nullptr;
    }
    first->format = paraFormat;
    first->next->prev = first;
    first->next->number = 1;
    return first;
}

// Copied anchor codes lead to objects whose back pointers must name this flow and the paragraph
// that now holds the code. Codes without an object are passed over.
void AnchorObjectsIn(TextFlow& flow) {
    for (Paragraph* paragraph = flow.first; paragraph; paragraph = paragraph->next) {
        ParForEachCode(*paragraph, kAnchorCode, [&](const char* code) {
            if (PageObject* object = AnchorObject(code)) {
                object->anchorFlow = &flow;
                object->anchorParagraph = paragraph;
            }
        });
    }
}

}  // namespace

bool TfrInitFlow(Document& doc, TextFlow& flow, int page, const RECT& rect, const Margins& insets, PageObject* owner,
                 int paraFormat) {
    flow.flags = {};
    // Comes before TfrInitAreas, which reaches the heaps through the flow's document.
    SetOwner(flow, doc, owner);
    flow.first = TfrInitAreas(flow) ? NewEmptyText(doc, paraFormat) : nullptr;
    if (!flow.first) {
        TfrFreeAreas(flow);
        return false;
    }

    flow.state = FlowState::Complete;
    FlowArea& area = flow.areas[0];
    area.page = page;
    area.rect = rect;
    area.insets = insets;
    area.layoutWidth = Width(rect);
    LayInvalidateFrom(flow, nullptr, kRebuildNow);
    return true;
}

TextFlow* TfrNewFlow(Document& doc, int page, const RECT& rect, const Margins& insets, PageObject* owner,
                     int paraFormat) {
    // The scoped block frees the record on each failing path; Release hands it to the caller once
    // everything else has succeeded.
    ScopedHeapBlock<TextFlow> flow(ObjNew<TextFlow>(doc));
    return flow && TfrInitFlow(doc, *flow, page, rect, insets, owner, paraFormat) ? flow.Release() : nullptr;
}

TextFlow* TfrCopyFlow(Document& target, PageObject* owner, Document& source, const TextFlow& flow, int areaIndex,
                      bool copyText) {
    ScopedHeapBlock<TextFlow> copy(ObjNew<TextFlow>(target));
    if (!copy)
        return nullptr;
    // NoAutoSize belongs to an alignment pass in progress on the source, and would keep the copy
    // from ever being fitted.
    copy->flags = flow.flags.Without(FlowFlag::NoAutoSize);
    SetOwner(*copy, target, owner);
    copy->state = FlowState::Complete;
    copy->keepLines = flow.keepLines;
    copy->itemKey = flow.itemKey;
    copy->lineSpread = flow.lineSpread;
    copy->pageLayout = target.pageLayouts.Has(flow.pageLayout) ? flow.pageLayout : 0;
    // The copied lines cannot be used if the source's own are out of date or waiting for layout,
    // if the text is left out, or if the copy goes to another document. TfrRefreshStaleLines acts
    // on this later.
    copy->staleLines = flow.staleLines || flow.IsPending() || !copyText || &source != &target;

    copy->areas = TfrCopyArea(target, flow, areaIndex);
    if (!copy->areas)
        return nullptr;
    copy->areaCount = 1;
    copy->first =
        copyText ? ParCopyChain(target, source, flow.first, nullptr, nullptr, ChainEnd::Copy) : NewEmptyText(target, 0);
    if (!copy->first) {
        TfrFreeAreas(*copy);
        return nullptr;
    }

    FlowArea& area = copy->areas[0];
    // The area was copied as a whole, so what still refers to the source flow is replaced: the
    // anchored objects and the starting paragraph.
    area.anchored = nullptr;
    area.start = {};
    area.start.paragraph = copy->first;
    area.start.format = copy->staleLines ? 0 : flow.areas[areaIndex].start.format;
    // An area from page 7 that is copied into a document of 3 pages goes to page 0.
    if (area.page >= target.pageCount)
        area.page = 0;
    AnchorObjectsIn(*copy);
    return copy.Release();
}

void TfrRefreshStaleLines(TextFlow& flow) {
    // The flag is cleared as it is read, so calling this again queues nothing.
    if (std::exchange(flow.staleLines, false))
        LayInvalidateFrom(flow, nullptr, InvalidateFlag::RebuildAll);
}

void TfrClearFlow(TextFlow& flow) {
    // The flow leaves the layout queue before its text is freed, so that the queue does not keep a
    // flow without text.
    LayDequeueFlow(flow);
    ParFreeChain(*flow.document, std::exchange(flow.first, nullptr));
    TfrFreeAreas(flow);
}

void TfrDestroyFlow(TextFlow& flow) {
    // Find and spelling go on from the flow where they last were, which must not outlive it.
    for (DocView* view = flow.document->views; view; view = view->nextInDocument) {
        if (view->findFlow == &flow)
            view->findFlow = nullptr;
    }
    TfrClearFlow(flow);
    ObjFreeBlock(&flow);
}

void TfrReleaseFlow(TextFrame& frame) {
    // Frames that share a flow each show one of its areas, and the one with area 0 owns it. For
    // any other frame nothing happens, and its pointer to the flow stays.
    if (frame.areaIndex == 0 && frame.flow)
        TfrDestroyFlow(*std::exchange(frame.flow, nullptr));
}

TextFrame* TfrFlowOwner(const TextFlow& flow) {
    return flow.IsMain() ? nullptr : As<TextFrame>(flow.owner);
}

bool TfrInitAreas(TextFlow& flow) {
    flow.areas = nullptr;
    flow.areaCount = 0;
    if (!TfrResizeAreas(flow, 1))
        return false;
    // TfrResizeAreas can lower the page count but not raise it, so the first page is counted here.
    if (flow.IsMain())
        flow.document->pageCount = 1;
    return true;
}

bool TfrResizeAreas(TextFlow& flow, int count) {
    if (!ResizeAreaArray(flow, count))
        return false;
    // A page array that cannot shrink still holds all the pages.
    Document& doc = *flow.document;
    // When the page array cannot grow, the areas may already have room for more, but areaCount
    // keeps the old number and the extra ones stay unused.
    if (flow.IsMain() && !MemHeapResizeArray(*doc.objectHeap, doc.pages, count) && count > flow.areaCount)
        return false;
    flow.areaCount = count;
    // Shrinking from 5 areas to 3 turns a page count of 4 into 3; growing leaves it as it is.
    if (flow.IsMain())
        doc.pageCount = std::min(doc.pageCount, count);
    return true;
}

void TfrFreeAreas(TextFlow& flow) {
    FlowArea* areas = std::exchange(flow.areas, nullptr);
    // Must make the same choice as ResizeAreaArray, so the flow may not change between main and
    // frame while it has areas.
    flow.IsMain() ? MemFree(areas) : MemHeapFree(areas);
    flow.areaCount = 0;
}

// Copies the area with its pointers, which still lead into the source flow; TfrCopyFlow resets
// them. The block comes from the table heap, where TfrFreeAreas expects the areas of a flow that
// is not the main one.
FlowArea* TfrCopyArea(Document& doc, const TextFlow& flow, int index) {
    auto* copy = MemHeapNew<FlowArea>(*doc.tableHeap);
    if (copy)
        *copy = flow.areas[index];
    return copy;
}
