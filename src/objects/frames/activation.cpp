/*
 * Makes a text flow the one that a view edits, and puts the caret or a selection into it.
 * Activating resets the caret to the flow's first paragraph and selects the frame that owns the
 * flow, so a caller that wants another place sets it afterwards. Selecting the whole text and
 * entering a frame by keyboard both work out two positions and hand them to WpvSetSelection.
 * Keyboard entry goes down through nested groups until a frame accepts it.
 */
#include "document/document.h"
#include "docwin/format_strip.h"
#include "docwin/selection.h"
#include "objects/editing/selection.h"
#include "objects/frames/flows.h"
#include "objects/frames/navigation.h"
#include "text/positions.h"

namespace {

// A master frame shows on many pages, and is edited on one that has its layout.
void TfrBindMasterPage(TextFlow& flow, TextFrame& frame) {
    const Document& doc = *flow.document;
    flow.flags.Set(FlowFlag::Master);
    const PageEntry* entry = ObjPageEntry(doc, frame.page);
    // Also taken when the frame's page has no entry. The areas get the page in either case, so
    // that they and the frame name the same one.
    if (!entry || entry->layout != flow.pageLayout)
        frame.page = doc.pageLayouts[flow.pageLayout].firstPage;
    for (FlowArea& area : std::span(flow.areas, flow.areaCount))
        area.page = frame.page;
}

TextPos PositionAt(TextFlow& flow, DocView& view, FlowEnd where, EndParagraph end = EndParagraph::Exclude) {
    TextPos position{};
    if (where == FlowEnd::Start)
        PosFlowStart(flow, view, position);
    else
        PosFlowEnd(flow, view, position, end);
    return position;
}

}  // namespace

void TfrActivateFlow(TextFlow& flow, DocView& view) {
    view.selectionMode = SelectionMode::Caret;
    view.caret = {};
    view.caret.position.paragraph = flow.first;
    view.caret.pageY = kNoPageY;
    view.activeFlow = &flow;
    if (flow.owner && IsTextTool(view.tool))
        view.textTool = true;

    // Cleared for whatever flow comes in, so that one whose frame is not on a master loses it;
    // TfrBindMasterPage sets it again for one that is.
    flow.flags.Clear(FlowFlag::Master);
    TextFrame* frame = TfrFlowOwner(flow);
    if (frame && frame->IsOnMaster())
        TfrBindMasterPage(flow, *frame);

    ObjSelect(view, frame);
    FmtFormatBarDeferSync(view);
    FmtCharBarDeferSync(view);
}

void TfrActivateAt(TextFlow& flow, DocView& view, FlowEnd where) {
    TfrActivateFlow(flow, view);
    const TextPos position = PositionAt(flow, view, where);
    // Without a position the caret stays as TfrActivateFlow left it, at the first paragraph.
    if (!position.paragraph)
        return;
    view.caret.position = position;
    view.caret.state = PlaceState::Located;
    view.selectionMode = SelectionMode::Caret;
    WpvLocatePosition(flow, view, view.caret);
}

bool TfrSelectAll(TextFlow& flow, DocView& view) {
    const TextPos start = PositionAt(flow, view, FlowEnd::Start);
    const TextPos end = PositionAt(flow, view, FlowEnd::End, EndParagraph::Include);
    return start.paragraph && end.paragraph && WpvSetSelection(flow, view, start, end, true);
}

bool TfrSelectByMotion(TextFlow& flow, DocView& view, NavDirection direction) {
    if (flow.IsMain())
        return false;
    const bool fromBehind = direction == NavDirection::Up || direction == NavDirection::Previous;
    // Up and Previous give an empty range at the end of the text. The two Tab directions put the
    // anchor at the end and the caret at the start, which selects everything; any other direction
    // gives an empty range at the start.
    const bool wholeText = direction == NavDirection::NextTab || direction == NavDirection::PreviousTab;
    // The end comes first: finding it completes the layout, which may rebuild the lines.
    const TextPos anchor = PositionAt(flow, view, fromBehind || wholeText ? FlowEnd::End : FlowEnd::Start);
    const TextPos caret = wholeText ? PositionAt(flow, view, FlowEnd::Start) : anchor;
    return caret.paragraph && anchor.paragraph && WpvSetSelection(flow, view, caret, anchor, true);
}

bool TfrEnterFrame(DocView& view, TextFrame& frame, NavDirection direction) {
    return frame.flow && TfrSelectByMotion(*frame.flow, view, direction);
}

bool ObjTabNavigate(DocView& view, PageObject& object, NavDirection direction) {
    if (auto* frame = As<TextFrame>(&object))
        return TfrEnterFrame(view, *frame, direction);
    if (auto* group = As<GroupObject>(&object)) {
        // Members are tried in chain order whatever the direction, and the first that accepts ends
        // the search.
        for (PageObject& member : ObjectChain(group->firstMember)) {
            if (ObjTabNavigate(view, member, direction))
                return true;
        }
    }
    return false;
}
