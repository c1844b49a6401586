/*
 * Puts the text flows of a document into one fixed order and moves the caret from one to the next.
 * The list is made anew at each step, so the place in the round is held only by the view:
 * `activeFlow` is where it stands and `findFlow` where it began. FndNextFlow goes on until it is
 * back there or nothing follows.
 */
#include "text/find/flow_order.h"

#include <algorithm>
#include <vector>

#include "docwin/view.h"
#include "objects/frames/navigation.h"
#include "objects/page_lists.h"
#include "text/layout.h"

namespace {

using Flows = std::vector<TextFlow*>;

void AddFrames(PageObject* first, Flows& flows) {
    for (PageObject& object : ObjectChain(first)) {
        // A flow that runs through several frames is taken once, at its first area.
        if (const auto* frame = As<TextFrame>(&object); frame && frame->flow && frame->areaIndex == 0)
            flows.push_back(frame->flow);
        else if (const auto* group = As<GroupObject>(&object))
            AddFrames(group->firstMember, flows);
    }
}

Flows FlowsInOrder(Document& doc) {
    Flows flows;
    for (int page = 0; page < doc.pageCount; ++page)
        AddFrames(doc.pages[page].first, flows);

    std::vector<const PageEntry*> masters;
    for (int page = 0; page < doc.pageCount; ++page) {
        const PageEntry* master = ObjShownMasterList(doc, page);
        if (master && std::ranges::count(masters, master) == 0) {
            masters.push_back(master);
            AddFrames(master->first, flows);
        }
    }
    if (!doc.flags.HasAny({DocFlag::NoMainFlow, DocFlag::NearestFrame}))
        flows.push_back(&doc.mainFlow);
    return flows;
}

/// The flow after the view's own, or null. The round starts over only when that leads back to where it began.
TextFlow* FndNextFrameFlow(const DocView& view) {
    const Flows flows = FlowsInOrder(*view.document);
    const auto current = std::ranges::find(flows, view.activeFlow);
    // The view's flow may be missing, as the main flow is when a flag above keeps it out; the
    // round then goes on at the first.
    if (current == flows.end())
        return flows.empty() ? nullptr : flows.front();
    if (current + 1 != flows.end())
        return current[1];
    // Flows A, B, C begun at B go C, A, B and end. If the start is not in the list, wrapping round
    // would never reach it.
    return std::ranges::count(flows, view.findFlow) > 0 ? flows.front() : nullptr;
}

}  // namespace

bool FndEnterFlow(TextFlow& flow, DocView& view, SearchDirection direction) {
    const bool backwards = direction == SearchDirection::Backwards;
    WpvSetSelectionShown(view, false);
    if (!flow.IsMain())
        return TfrSelectByMotion(flow, view, backwards ? NavDirection::Previous : NavDirection::Next);
    TfrActivateAt(flow, view, backwards ? FlowEnd::End : FlowEnd::Start);
    return true;
}

bool FndBeginAtFirstFrame(DocView& view) {
    const Flows flows = FlowsInOrder(*view.document);
    TextFlow& first = flows.empty() ? view.document->mainFlow : *flows.front();
    LayRunFlow(*view.activeFlow, view);
    const bool entered = FndEnterFlow(first, view, SearchDirection::Forwards);
    // Read back after entering, so it names the flow that is really active even if the frame could
    // not be selected.
    view.findFlow = view.activeFlow;
    return entered && !first.IsMain();
}

bool FndNextFlow(DocView& view, SearchDirection direction, SearchScope scope) {
    if (!LayRunFlow(*view.activeFlow, view) || scope != SearchScope::AllFlows)
        return false;
    TextFlow* next = FndNextFrameFlow(view);
    // The flow is entered before it is compared, so the caret is back in the starting flow when
    // the round ends.
    return next && FndEnterFlow(*next, view, direction) && next != view.findFlow;
}
