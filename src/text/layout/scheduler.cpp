// Which flow is laid out when: the queues, the single step, the idle job, and running steps at once.
#include "document/frame_busy.h"
#include "docwin/format_strip.h"
#include "docwin/mouse.h"
#include "docwin/selection.h"
#include "docwin/view.h"
#include "foundation/memory.h"
#include "objects/editing/drag.h"
#include "objects/painting/page_painter.h"
#include "objects/painting/text_painter.h"
#include "res/text.h"
#include "runtime/idle_jobs.h"
#include "text/layout/state.h"

namespace {

/// A target further ahead than this many pages is worth a word in the status strip.
constexpr int kNearPages = 5;

Document* waitingDocuments = nullptr;
Document* currentDocument = nullptr;

/// A step may draw or show a dialog, and so run the idle jobs.
bool stepRunning = false;

/// Steps in a row that were taken again after memory had run short.
int memoryRetries = 0;

/// The link that points at `item` in a queue, or the null link at its end.
template <typename Item>
Item** FindLink(Item*& head, const Item& item) {
    Item** link = &head;
    while (*link && *link != &item)
        link = &(*link)->nextQueued;
    return link;
}

template <typename Item>
void Enqueue(Item*& head, Item& item) {
    if (!*FindLink(head, item))
        item.nextQueued = std::exchange(head, &item);
}

template <typename Item>
void Dequeue(Item*& head, Item& item) {
    if (Item** link = FindLink(head, item); *link)
        *link = item.nextQueued;
    item.nextQueued = nullptr;
}

void RunIdleJob(intptr_t) {
    if (DocView* view = LayIdleJob(nullptr))
        WpvReleaseDC(*view);
}

void ShowFoundCaret(DocView& view) {
    if (!view.HasRange())
        view.anchor.state = PlaceState::Placed;
    view.caret.state = PlaceState::Located;
    if (std::exchange(WpvScrollToCaretPending(), false)) {
        view.caret.desiredX = view.caret.x;
        WpvScrollCaretIntoView(view, false);
        FmtFormatBarDeferSync(view);
    }
    WpvShowCaret(view);
}

/// Places the ends of the selection that lie before where the layout began.
void PlaceSelection(TextFlow& flow, DocView& view) {
    if (view.activeFlow != &flow || flow.IsPending())
        return;
    if (view.HasRange())
        LayPlaceSelectionEnd(view.anchor, flow);
    if (LayPlaceSelectionEnd(view.caret, flow))
        ShowFoundCaret(view);
}

void LayHandleBreak(TextFlow& flow, DocView& view) {
    layout.saved = layout.cursor;
    LayNextArea(flow, view, layout.breaks);
}

/// Whether a piece that could not be laid out for want of memory is to be tried again. Once the reserve can be set
/// aside again there is room, and the flow stays queued. Tries in a row are counted, so that a request that never fits
/// cannot keep the layout going round.
bool TryAgainWithMemory() {
    constexpr int kTries = 3;
    if (!MemRanShort() || memoryRetries == kTries || !MemSetReserve()) {
        memoryRetries = 0;
        return false;
    }
    ++memoryRetries;
    return true;
}

/// `made` gets the start of the line.
StepResult Step(TextFlow& flow, DocView& view, TextPos& made) {
    const ScopedValue running(stepRunning, true);
    const bool begun = (layout.flow == &flow && flow.state != FlowState::Queued) || LayBeginFlow(flow);
    if (!begun || !LayFormatPiece(flow, view)) {
        if (begun && TryAgainWithMemory()) {
            LayRestoreCursor(flow);
            return StepResult::Failed;
        }
        LayDequeueFlow(flow);
        return StepResult::Failed;
    }
    memoryRetries = 0;
    made = layout.saved.pos;

    if (layout.breaks.Has(BreakFlag::Overflow)) {
        if (LayNextArea(flow, view, {}))
            return StepResult::MovedOn;
        layout.overflows = true;
    } else if (layout.cursor.pos.paragraph) {
        layout.overflows = false;
        if (!layout.breaks.Empty())
            LayHandleBreak(flow, view);
    }
    if (flow.state == FlowState::Started && layout.visibility == AreaVisibility::Below)
        flow.state = FlowState::Background;

    // These call out to code that may lay out other flows, so nothing after them relies on the layout's state.
    const bool caretFound = layout.caretFound;
    if (!layout.cursor.pos.paragraph) {
        LayFinishFlow(flow, view);
        PlaceSelection(flow, view);
    }
    if (caretFound && view.caret.IsPlaced())
        ShowFoundCaret(view);
    return static_cast<StepResult>(flow.state);
}

bool RunUntilPlaced(TextFlow& flow, DocView& view, const SelectionEnd& end) {
    while (!end.IsPlaced() && flow.IsPending() && LayStepAndPaint(flow, view) != StepResult::Failed) {
    }
    PlaceSelection(flow, view);
    return end.IsPlaced();
}

bool HasVisibleWork(const TextFlow* flow) {
    return flow && flow->state > FlowState::Background;
}

void LayPickNextWork(Document& doc, DocView& view) {
    currentDocument = &doc;
    doc.currentFlow = nullptr;
    if (doc.layoutState == DocLayoutState::Visible) {
        TextFlow* flow = HasVisibleWork(view.activeFlow) ? view.activeFlow : doc.flowQueue;
        while (flow && !HasVisibleWork(flow))
            flow = flow->nextQueued;
        doc.currentFlow = flow;
        if (!flow) {
            doc.layoutState = DocLayoutState::Painting;
            view.bandState = view.window ? BandState::Requested : BandState::Idle;
        }
    } else if (doc.layoutState != DocLayoutState::Painting || view.bandState == BandState::Idle) {
        doc.layoutState = DocLayoutState::Background;
        doc.currentFlow = doc.flowQueue;
        if (!doc.currentFlow)
            LayDequeueDocument(doc);
    }
}

/// One slice of the work on a document; false when it is time to look for other work.
bool WorkOn(Document& doc, DocView& view) {
    if (doc.layoutState == DocLayoutState::Painting) {
        if (view.bandState != BandState::Idle && !IsObjectDrag(WpvMouseTrack().state))
            RndPaintNextBand(doc, view);
        return view.bandState != BandState::Idle;
    }
    if (!doc.currentFlow)
        return false;

    const bool visible = doc.layoutState == DocLayoutState::Visible;
    const bool ownFirst = visible ? HasVisibleWork(view.activeFlow) : view.activeFlow && view.activeFlow->IsPending();
    TextFlow& flow = ownFirst ? *view.activeFlow : *doc.currentFlow;
    return (visible ? LayStepAndPaint(flow, view) : LayStep(flow, view)) > StepResult::Background;
}

void LayQueueFlow(TextFlow& flow) {
    Document& doc = *flow.document;
    LayQueueDocument(doc);
    Enqueue(doc.flowQueue, flow);
    doc.currentFlow = &flow;
    flow.state = FlowState::Queued;
}

bool LayRunUntilAnchorShown(TextFlow& flow, DocView& view) {
    return RunUntilPlaced(flow, view, view.anchor);
}

}  // namespace

void LayQueueDocument(Document& doc) {
    Enqueue(waitingDocuments, doc);
    currentDocument = &doc;
    if (doc.layoutState == DocLayoutState::Idle)
        doc.layoutState = DocLayoutState::Background;
    else if (doc.layoutState == DocLayoutState::Painting)
        doc.layoutState = DocLayoutState::Visible;
    AppAddIdleJob(RunIdleJob, 0);
}

void LayDequeueFlow(TextFlow& flow) {
    if (Document* doc = flow.document) {
        Dequeue(doc->flowQueue, flow);
        if (doc->currentFlow == &flow)
            doc->currentFlow = nullptr;
    }
    if (layout.flow == &flow)
        layout.flow = nullptr;
    flow.state = FlowState::Complete;
}

void LayDequeueDocument(Document& doc) {
    Dequeue(waitingDocuments, doc);
    if (currentDocument == &doc)
        currentDocument = waitingDocuments;
    if (layout.flow && layout.flow->document == &doc)
        layout.flow = nullptr;
    doc.layoutState = DocLayoutState::Idle;
    doc.mainFlow.state = FlowState::Complete;
    doc.flowQueue = doc.currentFlow = nullptr;
}

bool LayInvalidateFrom(TextFlow& flow, const TextPos* position, InvalidateFlags flags) {
    if (!flow.first)
        return false;
    if (flags.Has(InvalidateFlag::RebuildAll))
        flow.keepLines = 0;

    TextPos restart = position && position->paragraph ? *position : TextPos{};
    if (restart.paragraph == flow.first && restart.offset == 0 && !flags.Has(InvalidateFlag::KeepPosition))
        restart = {};
    if (restart.paragraph)
        restart.number = restart.paragraph->number;
    else
        flow.flags.Clear(FlowFlag::PageFields);

    const bool comesLater =
        restart.paragraph && flow.IsPending() && (!flow.restart.paragraph || PosIsBefore(flow.restart, restart));
    if (!comesLater)
        flow.restart = restart;
    for (DocView* view = flow.document->views; view; view = view->nextInDocument) {
        if (view->activeFlow == &flow)
            view->caret.state = view->anchor.state = PlaceState::Unplaced;
    }
    LayQueueFlow(flow);
    // A step that is under way must find its own flow when it goes on.
    return !flags.Has(InvalidateFlag::BeginNow) || (stepRunning && layout.flow) || LayBeginFlow(flow);
}

StepResult LayStep(TextFlow& flow, DocView& view) {
    TextPos made;
    return Step(flow, view, made);
}

StepResult LayStepAndPaint(TextFlow& flow, DocView& view) {
    TextPos made;
    StepResult result = StepResult::MovedOn;
    while (result == StepResult::MovedOn)
        result = Step(flow, view, made);

    const bool hidden = flow.IsMain() && flow.document->flags.HasAny({DocFlag::NoMainFlow, DocFlag::NearestFrame});
    if (result != StepResult::Failed && !hidden && view.window) {
        if (const ViewDc dc(view); dc)
            RndDrawTextLine(flow, view, made);
    }
    return result;
}

bool LayRunFlow(TextFlow& flow, DocView& view) {
    while (flow.IsPending()) {
        if (LayStep(flow, view) == StepResult::Failed)
            return false;
    }
    return true;
}

bool LayFinishQueuedFlows(Document& doc, DocView& view) {
    while (TextFlow* flow = doc.flowQueue) {
        if (!LayRunFlow(*flow, view))
            return false;
        LayDequeueFlow(*flow);
    }
    return true;
}

bool LayRunUntilCaretShown(TextFlow& flow, DocView& view) {
    return RunUntilPlaced(flow, view, view.caret);
}

bool LayRunUntilSelectionShown(DocView& view) {
    return LayRunUntilCaretShown(*view.activeFlow, view) &&
           (!view.HasRange() || LayRunUntilAnchorShown(*view.activeFlow, view));
}

void LayRunUntilPoint(TextFlow& flow, DocView& view, int area, int y) {
    const auto passed = [&] {
        return layout.flow == &flow && flow.state != FlowState::Queued &&
               (layout.area > area ||
                (layout.area == area && layout.cursor.y > std::max(y, layout.box.top) && layout.cursor.pos.line == 0));
    };
    std::optional<FrameBusyScope> busy;
    while (flow.IsPending() && !passed() && LayStepAndPaint(flow, view) != StepResult::Failed) {
        if (!busy && area > layout.area + kNearPages)
            busy.emplace(str::Formatting);
    }
}

void LayFormatUntil(TextFlow& flow, DocView& view, int area, LayoutStatus status) {
    std::optional<FrameBusyScope> busy;
    if (status == LayoutStatus::Shown && flow.IsPending())
        busy.emplace(str::Formatting);
    while (flow.IsPending()) {
        if (LayStep(flow, view) != StepResult::MovedOn && layout.area >= area)
            break;
    }
}

DocView* LayIdleJob(DocView* view) {
    if (stepRunning)
        return view;
    if (!currentDocument) {
        AppRemoveIdleJob(RunIdleJob, 0);
        return view;
    }

    Document& doc = *currentDocument;
    if (!view || view->document != &doc) {
        if (view)
            WpvReleaseDC(*view);
        view = doc.views;
        if (!view) {
            LayDequeueDocument(doc);
            return nullptr;
        }
        if (!WpvGetDC(*view)) {
            // Memory that ran short for a moment is no reason to leave the layout undone until the next change.
            if (!TryAgainWithMemory())
                AppRemoveIdleJob(RunIdleJob, 0);
            return nullptr;
        }
    }
    if (!WorkOn(doc, *view))
        LayPickNextWork(doc, *view);
    return view;
}
