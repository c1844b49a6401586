/*
 * Carries a search from flow to flow and replaces what it selects. FndSearch tries the active flow
 * and asks FndNextFlow for another until one has a match or none is left. A replacement records
 * the undo state first, then changes text or formats, and last declares the layout invalid.
 * Replacing all alternates the two, each search starting from the caret that the replacement left.
 * Showing a match is a step of its own, because only there must the selection be laid out.
 */
#include "text/find/search.h"

#include <algorithm>
#include <string>

#include "document/frame_busy.h"
#include "docwin/idle.h"
#include "docwin/scrolling.h"
#include "docwin/selection.h"
#include "docwin/typing.h"
#include "docwin/undo.h"
#include "docwin/view.h"
#include "foundation/util.h"
#include "res/text.h"
#include "text/char_formatting.h"
#include "text/find/flow_order.h"
#include "text/find/scan.h"
#include "text/format_attributes.h"
#include "text/format_tables.h"
#include "text/positions.h"

namespace {

/// How much of its first line shows of a match that goes on in another.
constexpr int kShownOfLongMatch = kUnitsPerInch / 2;

bool SearchFlow(DocView& view, const SearchCriteria& criteria) {
    const bool forwards = criteria.direction == SearchDirection::Forwards;
    // An empty pattern asks for formats alone. It must not reach the text searches, which read the
    // pattern's first character.
    if (criteria.pattern.empty())
        return forwards ? FndFormatForward(view, criteria.formats) : FndFormatBackward(view, criteria.formats);
    return forwards ? FndTextForward(view, criteria) : FndTextBackward(view, criteria);
}

void ScrollToSelection(TextFlow& flow, DocView& view) {
    // Needs both ends placed, as it goes by their area, top and x. The earlier end is the one
    // brought into view, wherever the caret is.
    const SelectionEnd& start = WpvPrecedes(view.caret.position, view.anchor.position) ? view.caret : view.anchor;
    const bool inOneLine = view.caret.area == view.anchor.area && view.caret.top == view.anchor.top;
    // After a backward search the caret lies left of the anchor: x of 300 and 500 give a width of
    // 200.
    const int width = inOneLine ? std::abs(view.caret.x - view.anchor.x) : kShownOfLongMatch;
    if (flow.owner)
        WpvScrollFrameToCaret(view, *flow.owner, view.caret);
    if (view.window) {
        WpvScrollRectIntoView(flow, view, start.area, start.x, start.top, width, start.height, 0, ScrollAlign::Nearest,
                              false);
    }
}

bool ReplaceText(TextFlow& flow, DocView& view, const Replacement& replacement) {
    Document& doc = *flow.document;
    TextPos start, end;
    WpvOrderSelection(view, start, end);
    // The new text takes the format of the first character replaced, which holds only behind the
    // codes in front of it.
    PosSkipFormatCodes(start);
    const int found = FmtCharFormatAt(doc, *start.paragraph, start.offset);
    // Gives up before the text has been touched.
    if (found < 0)
        return false;
    CharFormat format = doc.charFormats[found];
    if (replacement.formats.character)
        FmtApplyCharChange(*replacement.formats.character, format);

    // A byte that begins an inline code may have been pasted into the dialog, but must never stand alone in a text.
    std::string text(replacement.text);
    std::erase_if(text, [](char byte) { return byte <= kFieldCode; });
    // Without text, no format goes along.
    if (!WpvInsertText(flow, view, text.data(), static_cast<int>(text.size()), text.empty() ? nullptr : &format, false))
        return false;

    // Read after the insertion, since a match may span paragraphs and the caret need not be in the
    // one where it was.
    Paragraph& paragraph = *view.caret.position.paragraph;
    const ParaChange* change = replacement.formats.paragraph;
    return !change || FmtApplyParaChangePara(doc, paragraph, *change, nullptr, paragraph.format) >= 0;
}

bool ReplaceFormats(Document& doc, DocView& view, const SearchFormats& formats) {
    TextPos start, end;
    WpvOrderSelection(view, start, end);
    bool applied = true;
    if (formats.character) {
        // A copy, because filling in the style below writes to it.
        CharFormat format = *formats.character;
        if (doc.charStyles.Has(format.style))
            FmtFillCharChange(doc.charFormats[doc.charStyles[format.style].format], format);
        // Only attributes left open are filled from the style, so those given along with it win.
        applied = FmtApplyCharRange(doc, start, end, format, FormatSource::Given);
        // Puts the caret at the end of the range, from where the next forward search goes on.
        FndSelect(view, {start.paragraph, start.offset}, {end.paragraph, end.offset});
    }
    // The paragraphs of a range are told by line and column, which a match need not have yet.
    end.line = 0;
    end.column = end.offset;
    return applied &&
           (!formats.paragraph || FmtApplyParaChangeRange(doc, start, end, *formats.paragraph, formats.extras));
}

/// Joins the open undo record of that action, and leaves the layout to the caller.
bool FndReplaceSelection(TextFlow& flow, DocView& view, const Replacement& replacement, UndoAction action) {
    // Comes before any change: when it fails, the document is as it was and not marked as
    // modified.
    if (!UndRecordFlowChange(flow, view, action))
        return false;
    Document& doc = *flow.document;
    doc.modified = true;
    WpvSetSelectionShown(view, false);
    // Empty text has two meanings. With formats, the match stays and gets them; without, the match
    // is replaced by nothing.
    const bool keepsText = replacement.text.empty() && replacement.formats.Any();
    return keepsText ? ReplaceFormats(doc, view, replacement.formats) : ReplaceText(flow, view, replacement);
}

/// Selects the next match, without showing it.
bool FndSearch(DocView& view, const SearchCriteria& criteria) {
    // Ends when a flow has a match or FndNextFlow has no further flow to offer.
    while (!SearchFlow(view, criteria)) {
        if (!FndNextFlow(view, criteria.direction, criteria.scope))
            return false;
    }
    WpvSelectionChanged(view);
    WpvScheduleIdle();
    return true;
}

}  // namespace

void FndShowSelection(DocView& view) {
    TextFlow& flow = *view.activeFlow;
    WpvSetSelectionShown(view, false);
    // This function scrolls by itself, so a scroll still waiting is dropped.
    WpvScrollToCaretPending() = false;
    if (WpvEnsureSelectionPlaced(view)) {
        // Both ends are located before ScrollToSelection compares them. When they can't be placed,
        // scrolling is left out, but the view is still repainted.
        view.caret.desiredX = WpvLocatePosition(flow, view, view.caret);
        WpvLocatePosition(flow, view, view.anchor);
        ScrollToSelection(flow, view);
    }
    // What the layout was doing out of sight may have been scrolled into view.
    if (flow.state == FlowState::Background)
        flow.state = FlowState::Started;
    WpvSelectionChanged(view);
    WpvSetSelectionShown(view, true);
    WpvRepaint(view);
}

bool FndReplaceOne(DocView& view, const SearchCriteria& criteria) {
    const FrameBusyScope busy(str::Working);
    WpvSetSelectionShown(view, false);
    const bool found = FndSearch(view, criteria);
    if (found)
        FndShowSelection(view);
    else
        WpvSetSelectionShown(view, WpvEnsureSelectionPlaced(view));
    return found;
}

bool FndReplaceSelectionAfterDelete(TextFlow& flow, DocView& view, const Replacement& replacement, UndoAction action) {
    TextPos start;
    // Asked before the replacement, while the positions still fit the layout.
    const bool startKnown = WpvRelayoutStart(flow, view, start, replacement.formats.paragraph != nullptr);
    const bool replaced = FndReplaceSelection(flow, view, replacement, action);
    // A match that has not been placed may lie behind a layout that is under way as well as ahead of it.
    LayInvalidateFrom(flow, startKnown ? &start : nullptr);
    // Reached after a failure too, since the text may have been changed before a later step
    // failed.
    WpvRepaint(view);
    return replaced;
}

bool FndReplaceAll(DocView& view, SearchCriteria criteria, const Replacement& replacement, bool matchSelected) {
    // `criteria` is the function's own copy, so the caller's direction stays.
    criteria.direction = SearchDirection::Forwards;
    bool replaced = true;
    // A selected match is replaced without searching. With three matches the fourth search fails
    // and ends the loop with true, as does a first search without any; a failed replacement ends
    // it with false and no further search.
    for (bool found = matchSelected || FndSearch(view, criteria); found; found = replaced && FndSearch(view, criteria))
        replaced = FndReplaceSelectionAfterDelete(*view.activeFlow, view, replacement, UndoAction::Replace);

    WpvCollapseSelection(view, true, false);
    // The caret must have been laid out before it can be scrolled to.
    LayRunUntilCaretShown(*view.activeFlow, view);
    WpvScrollCaretIntoView(view, false);
    WpvSetSelectionShown(view, true);
    return replaced;
}
