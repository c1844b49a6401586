/*
 * Turns mouse presses, moves and releases over text into changes of the selection. A press places
 * the caret and starts an empty range if a drag may follow, moves take the caret along while the
 * anchor stays, and the release turns a range that is still empty back into a caret. During a drag
 * only the stretch between the old and the new caret is inverted, so the stored ends must match
 * what is on the screen after each step. The hit tests at the end tell whether a point belongs to
 * text or to an object.
 */
#include "docwin/text_mouse.h"

#include "document/document.h"
#include "document/inline_codes.h"
#include "docwin/module.h"
#include "docwin/motion.h"
#include "docwin/mouse.h"
#include "docwin/paragraph_surgery.h"
#include "docwin/selection.h"
#include "docwin/text_hit.h"
#include "docwin/view.h"
#include "foundation/util.h"
#include "objects/editing/drag_rect.h"
#include "objects/editing/selection.h"
#include "objects/geometry.h"
#include "objects/painting/text_painter.h"
#include "res/docwin.h"
#include "text/fields/fields.h"
#include "text/positions.h"

namespace {

// Inverting the same stretch twice restores it, so one call serves both for growing and for
// shrinking a range. Nothing is drawn unless both ends are placed.
void InvertBetween(TextFlow& flow, DocView& view, const SelectionEnd& a, const SelectionEnd& b) {
    if (ViewDc context{view}; context && a.IsPlaced() && b.IsPlaced())
        RndDrawSelection(*context, flow, view, kNoAreaMapped, a, b);
}

/// Keeps a drag in the bar left of the text to whole lines, among them always the one in which it began.
void SnapToLines(TextFlow& flow, DocView& view, TextPos& position) {
    const bool wasBackward = WpvPrecedes(view.caret.position, view.anchor.position);
    // In a backward drag the anchor stands behind its line, at the start of the next one. One line
    // back is then the line in which the drag began.
    TextPos firstLine = view.anchor.position;
    if (wasBackward)
        PosPrevLine(firstLine, SkipGroup::Yes, OnFirstLine::GoToStart);
    const bool backward = WpvPrecedes(position, firstLine);

    if (backward != wasBackward) {
        // The anchor goes over to the other side of its line, which is then all that is selected.
        SelectionEnd turned = view.anchor;
        turned.position = firstLine;
        if (backward)
            PosNextLine(turned.position, EndParagraph::Include);
        WpvLocatePosition(flow, view, turned);
        InvertBetween(flow, view, view.caret, turned);
        view.caret = std::exchange(view.anchor, turned);
    }
    if (backward)
        PosLineStart(position, SkipGroup::Yes);
    else
        PosNextLine(position, EndParagraph::Include);
}

void DragTo(TextFlow& flow, DocView& view, TextPos position, int marginOffset) {
    if (!view.HasRange() || !position.paragraph)
        return;
    // Beyond the right of the text the caret goes on to the next line, so that the end of this
    // line is selected too.
    if (view.tool == Tool::LineSelect)
        SnapToLines(flow, view, position);
    else if (marginOffset > 0)
        PosNextLine(position, EndParagraph::Include);

    // Taken only now, since SnapToLines may have exchanged the ends and repainted to match.
    const SelectionEnd previous = view.caret;
    view.caret.position = position;
    view.caret.desiredX = WpvLocatePosition(flow, view, view.caret);
    InvertBetween(flow, view, previous, view.caret);
}

int CursorOverText(const TextFlow& flow) {
    // Text turned by one or three quarters gets the turned cursor; upside down text gets the
    // ordinary one.
    return flow.QuarterTurns() % 2 != 0 ? cursor::TurnedText : cursor::Text;
}

int HoverCursor(const TextFlow& flow, DocView& view, POINT point, int page) {
    Document& document = *view.document;
    const PageObject* object = WpvFindFrameAt(document, view, document.pages[page], point, true, false);
    // A frame's own flow decides, as it may be turned differently from the flow passed in.
    if (const TextFrame* frame = As<TextFrame>(object))
        return CursorOverText(*frame->flow);
    return object || document.flags.Has(DocFlag::NoMainFlow) ? cursor::NoText : CursorOverText(flow);
}

// Expects the caret to be hidden already. The range is empty, so it can be marked as shown without
// painting, and a drag then inverts what it adds.
void StartRange(DocView& view) {
    view.anchor = view.caret;
    view.selectionMode = SelectionMode::Range;
    view.selectionShown = true;
}

}  // namespace

void WpvTextMouseDown(DocView& view, POINT point, int page, int keys) {
    // Shift keeps the anchor and moves the caret as a drag would. Both ends must be placed, or the
    // change could not be drawn.
    if ((keys & MK_SHIFT) && WpvEnsureSelectionPlaced(view)) {
        if (!view.HasRange()) {
            WpvSetSelectionShown(view, false);
            StartRange(view);
        }
        WpvTrackTextMouse(*view.activeFlow, view, point, page, true);
        return;
    }

    const bool hadRange = view.HasRange();
    WpvSetSelectionShown(view, false);
    view.selectionMode = SelectionMode::Caret;
    if (WpvPlaceCaretAt(view, point, page, kClickHits)) {
        view.caret.desiredX = view.caret.x;
        view.caret.pageY = kNoPageY;
        view.anchor = view.caret;
        // The caret stays hidden here, because the range just started counts as shown.
        if (WpvMouseTrack().state == DragState::ButtonDown) {
            StartRange(view);
            return;
        }
    } else {
        ReleaseCapture();
        WpvMouseTrack().state = DragState::Idle;
        // A miss has not moved either end, so restoring the mode is enough for the old range to be
        // shown again below.
        if (hadRange)
            view.selectionMode = SelectionMode::Range;
        ObjGetDesignBounds(view, page, DesignFocus::UnderMouse);
    }
    WpvSetSelectionShown(view, true);
}

void WpvSelectLineAt(TextFlow& flow, DocView& view, POINT point, int page) {
    TextPos anchor{};
    PosFromPoint(flow, view, anchor, WpvHitArea(flow, view, page), point.x, point.y, EndParagraph::Exclude, nullptr);
    if (!anchor.paragraph)
        return;
    TextPos caret = anchor;
    PosLineStart(anchor, SkipGroup::Yes);
    // The caret goes to the start of the next line and the anchor stays at the start of this one,
    // the form that SnapToLines expects of a forward range. Including the closing paragraph lets
    // the last line be selected whole.
    PosNextLine(caret, EndParagraph::Include);
    WpvSetSelection(flow, view, caret, anchor, true);
}

void WpvTrackTextMouse(TextFlow& flow, DocView& view, POINT point, int page, bool dragging) {
    TextPos position{};
    int marginOffset = 0;
    PosFromPoint(flow, view, position, WpvHitArea(flow, view, page), point.x, point.y,
                 dragging ? EndParagraph::Include : EndParagraph::Exclude, &marginOffset);
    // The tool is chosen only while no drag is on. A drag begun in the bar therefore goes on by
    // whole lines even when the pointer moves over the text.
    if (dragging) {
        DragTo(flow, view, position, marginOffset);
    } else {
        // Text that cannot be clicked has no bar to select its lines in.
        const bool hidden = flow.IsMain() && view.document->flags.Has(DocFlag::NoMainFlow);
        view.tool = marginOffset < 0 && !hidden ? Tool::LineSelect : Tool::Text;
    }
    if (view.tool != Tool::Text)
        SetCursor(WpvToolCursor(view.tool));
    else
        SetCursor(WpvCursor(dragging ? CursorOverText(flow) : HoverCursor(flow, view, point, page)));
}

void WpvTextMouseUp(TextFlow&, DocView& view) {
    WpvSelectionChanged(view);
    if (view.HasRange() && WpvSamePlace(view.caret.position, view.anchor.position)) {
        // The same offset can be both the end of one line and the start of the next, so the ends
        // may differ in line and column. The anchor's place, where the drag began, is the one
        // kept.
        view.caret = view.anchor;
        WpvEndEmptyRange(view);
    }
}

bool WpvDoubleClickText(DocView& view, POINT windowPoint) {
    if (!WpvEnsureSelectionPlaced(view))
        return false;
    TextFlow& flow = *view.activeFlow;
    const FlowArea& area = flow.areas[view.caret.area];
    // The point is needed twice: on the page to test the frame's box, and in the caret's area to
    // compare it with the pieces.
    const std::optional<POINT> onPage = WpvWindowToPage(view.document->mainFlow, view, area.page, windowPoint);
    const std::optional<POINT> inArea = WpvWindowToPage(flow, view, view.caret.area, windowPoint);
    if (!onPage || !inArea)
        return false;
    // A double click on the frame outside its insets counts as handled, but selects nothing.
    if (const TextFrame* frame = As<TextFrame>(view.currentObject);
        frame && !ObjRectHolds(Inset(frame->Box(), frame->insets), *onPage))
        return true;

    // A click on the right half of a field or an object has put the caret behind it.
    const POINT point = *inArea;
    Paragraph& paragraph = *view.caret.position.paragraph;
    int line = view.caret.position.line;
    // If a field covers 300 to 500, a click at 450 leaves the caret at the piece starting at 500.
    // As 450 is left of that, the field's piece before it is taken.
    if (line > 0 && point.x < paragraph.lines[line].x)
        --line;
    const TextLine piece = paragraph.lines[line];
    // The piece before may lie in another area, where the point means nothing. Otherwise a field
    // is tried first, then an object, and the word is selected if neither takes the click.
    if (piece.area != view.caret.area ||
        (!FldClickCode(view, paragraph, piece) && !WpvEditInlineObject(view, paragraph, piece, point)))
        WpvSelectWord(view);
    return true;
}

bool WpvEditInlineObject(DocView& view, Paragraph& paragraph, const TextLine& line, POINT point) {
    PageObject* object = line.flags.Has(LineFlag::Object) ? AnchorObject(paragraph.text + line.offset) : nullptr;
    if (!object || !ObjRectHolds(object->Outer(), point))
        return false;
    // The text stays what is selected; the object is current only for the time of its dialog.
    const ScopedValue current(view.currentObject, object);
    // The paragraph is laid out anew only if the dialog reports a change. True is returned even
    // without one, so that the caller does not select a word as well.
    if (ObjEditProperties(*view.document, view, *object, kPropertiesVerb)) {
        paragraph.flags.Set(kParaChanged);
        WpvInvalidateBefore(*view.activeFlow, paragraph);
    }
    return true;
}

PointHolds WpvTextObjectHit(DocView& view, POINT point, int page, PageObject*& object) {
    PageObject* current = view.currentObject;
    // The current object is tested first and so keeps the point even where text or another object
    // lies over it.
    if (view.selectionMode == SelectionMode::Objects && current && !current->IsMember() && current->page == page &&
        ObjHitTest(view, *current, point) != HitCode::None) {
        object = current;
        return PointHolds::CurrentObject;
    }
    // In a document of the Database kind each point that misses the current object counts as text,
    // and no object is looked for.
    const bool onText = view.document->kind == DocKind::Database || WpvPointOverText(view, point, page);
    object = onText ? nullptr : ObjFindAt(view, point, page, SeeThrough::TextFrames);
    return object ? PointHolds::OtherObject : PointHolds::Text;
}

bool WpvPointOverText(DocView& view, POINT point, int page) {
    // Inside a frame even an empty spot counts as text, while in the main flow the point has to be
    // on a line.
    if (WpvObjectAtPoint(view, point, page, kClickHits))
        return true;
    TextPos position{};
    const TextFlow* flow = WpvFlowAtPoint(*view.document, view, position, point, page, TextHit::MainFlow);
    return flow && WpvPointInLine(*flow, position, point);
}

bool WpvPointInLine(const TextFlow& flow, const TextPos& position, POINT point) {
    if (!position.paragraph || position.line >= position.paragraph->lineCount)
        return false;
    const TextLine& piece = position.paragraph->lines[position.line];
    const RECT& area = flow.areas[piece.area].rect;
    // The piece is measured from its area. In an area at 1000, 800 a piece with x 200, top 50,
    // width 300 and height 240 covers 1200 to 1500 across and 850 to 1090 down.
    return ObjRectHolds(RectAt(area.left + piece.x, area.top + piece.textTop, piece.width, piece.textHeight), point);
}
