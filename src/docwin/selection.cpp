/*
 * Keeps the two ends of a view's selection, caret and anchor, consistent with the text and the
 * layout. WpvLocatePosition turns a position into an area, an x and a height, and marks the end as
 * located, or as unplaced while its line has not been laid out. WpvSetSelection and
 * WpvCollapseSelection hide the old selection before they touch mode or positions, and locate the
 * new ends before showing them. The direction of a range is not stored: it follows from comparing
 * the caret with the anchor through the paragraph links.
 */
#include "docwin/selection.h"

#include <algorithm>

#include "document/document.h"
#include "document/inline_codes.h"
#include "docwin/format_strip.h"
#include "docwin/view.h"
#include "objects/frames/navigation.h"
#include "objects/painting/alignment.h"
#include "text/fields/fields.h"
#include "text/font_cache.h"
#include "text/layout.h"
#include "text/line_measure.h"
#include "text/positions.h"

namespace {

// False for an empty range as well, so the caret then counts as the last end.
bool AnchorIsLast(const DocView& view) {
    return view.HasRange() && WpvPrecedes(view.caret.position, view.anchor.position);
}

// Alignment starts from the first piece of a segment, so this walks back to the piece that opens
// the segment or the visual line, and at the latest to piece 0.
void AlignSegment(const TextFlow& flow, Paragraph& paragraph, int line) {
    while (line > 0 && !paragraph.lines[line].flags.HasAny({LineFlag::SegmentStart, LineFlag::LineStart}))
        --line;
    RndAlignLine(flow, paragraph, line);
}

/// From the start of a visual line to the end of the one before it.
void GoToPreviousLineEnd(TextPos& position) {
    // At the limit there was no line to step back to, and going to the line end would move the
    // position forward instead.
    if (!PosPrevLine(position, SkipGroup::Yes, OnFirstLine::Stay).Has(Move::AtLimit))
        PosLineEnd(position);
}

}  // namespace

int WpvLocatePosition(TextFlow& flow, DocView&, SelectionEnd& end) {
    TextPos& position = end.position;
    if (!position.paragraph || position.line >= position.paragraph->lineCount) {
        end.state = PlaceState::Unplaced;
        return 0;
    }
    Document& document = *flow.document;
    Paragraph& paragraph = *position.paragraph;
    const TextLine& piece = paragraph.lines[position.line];
    // Pieces are aligned only on demand. This has to come before `piece.x` is read below; `piece`
    // is a reference, so it sees what the alignment writes.
    if (!piece.flags.Has(LineFlag::Aligned))
        AlignSegment(flow, paragraph, position.line);
    if (!FmtSelectFontForMeasure(document, piece.format, *document.refDevice))
        return 0;

    WpvFieldTextToCode(position);
    position.number = paragraph.number;
    // A piece may carry an area beyond the last one: area 5 in a flow of 3 areas is placed in area
    // 2.
    end.area = std::min<int>(piece.area, flow.areaCount - 1);
    end.top = piece.textTop;
    end.height = piece.textHeight;
    const int x = piece.x + LayLineTextWidth(paragraph, piece, position.column);
    // A negative x counts as beyond the right edge. It becomes INT16_MAX first, so that the
    // minimum gives the layout width and not the left edge.
    end.x = std::min(x < 0 ? INT16_MAX : x, flow.areas[end.area].layoutWidth);
    end.state = PlaceState::Located;
    return end.x;
}

void WpvFieldTextToCode(TextPos& position) {
    const Paragraph& paragraph = *position.paragraph;
    if (position.line >= paragraph.lineCount)
        return;
    const TextLine& piece = paragraph.lines[position.line];
    if (!piece.ShowsField())
        return;
    int size = 0;
    const int code = FldCodeStart(paragraph, piece, &size);
    // With a code of 6 bytes at offset 40 shown as 5 characters, column 3 gives offset 40 and
    // column 5 gives 46. Column 0 stays before the code even if the field shows no text.
    const bool behindField = position.column > 0 && position.column >= piece.length;
    position.offset = behindField ? code + size : code;
}

bool WpvStartsVisualLine(const TextPos& position) {
    return position.column == 0 && position.line < position.paragraph->lineCount &&
           position.paragraph->lines[position.line].flags.Has(LineFlag::LineStart);
}

void WpvPutEnd(SelectionEnd& end, Paragraph& paragraph, int offset) {
    int boundary = 0;
    // Walks unit by unit from the start, since only that tells where codes begin. With a code of 4
    // bytes at offset 2, a wanted offset of 4 ends at 2, because 2 + 4 is past it.
    while (boundary < paragraph.length && boundary + ParUnitSize(paragraph, boundary) <= offset)
        boundary += ParUnitSize(paragraph, boundary);
    end.state = PlaceState::Unplaced;
    end.position = {&paragraph, paragraph.number, boundary, 0, 0, 0};
}

void WpvPutCaret(DocView& view, Paragraph& paragraph, int offset) {
    view.selectionMode = SelectionMode::Caret;
    WpvPutEnd(view.caret, paragraph, offset);
}

bool WpvSelectionPlaced(const DocView& view) {
    // Without a range the anchor may be stale, so it is not asked.
    return view.caret.IsPlaced() && (!view.HasRange() || view.anchor.IsPlaced());
}

bool WpvEnsureSelectionPlaced(DocView& view) {
    return WpvSelectionPlaced(view) || LayRunUntilSelectionShown(view);
}

void WpvEndEmptyRange(DocView& view) {
    view.selectionMode = SelectionMode::Caret;
    view.selectionShown = false;
    // Only the end of a range may stand in the paragraph that closes the flow.
    TextPos& caret = view.caret.position;
    // A flow that has nothing but its closing paragraph offers no line to go back to, and the
    // caret stays there.
    if (caret.paragraph->IsEnd() && caret.paragraph->prev) {
        GoToPreviousLineEnd(caret);
        WpvLocatePosition(*view.activeFlow, view, view.caret);
    }
    WpvShowCaret(view);
}

void WpvSelectionChanged(DocView& view) {
    view.typingFormatSet = false;
    FmtCharBarDeferSync(view);
    FmtFormatBarDeferSync(view);
}

bool WpvSetSelection(TextFlow& flow, DocView& view, const TextPos& caret, const TextPos& anchor, bool setMode) {
    // The caller's positions may be the view's own.
    const TextPos newCaret = caret;
    const TextPos newAnchor = anchor;
    const SelectionMode mode = view.selectionMode;
    // The old selection is hidden while its flow and positions are still those it was drawn with.
    // The mode is saved before and put back after the activation, so without `setMode` it survives
    // the call.
    WpvSetSelectionShown(view, false);
    TfrActivateFlow(flow, view);
    view.selectionMode = mode;
    view.caret.position = newCaret;
    view.anchor.position = newAnchor;
    if (setMode) {
        view.selectionMode = WpvSamePlace(newCaret, newAnchor) ? SelectionMode::Caret : SelectionMode::Range;
    }
    view.caret.desiredX = WpvLocatePosition(flow, view, view.caret);
    WpvLocatePosition(flow, view, view.anchor);
    WpvSetSelectionShown(view, true);
    return true;
}

bool WpvCollapseSelection(DocView& view, bool toEnd, bool repaint) {
    if (!view.HasRange())
        return false;
    // The result is kept because the lines may be read below only if the layout got as far as both
    // ends.
    const bool placed = WpvEnsureSelectionPlaced(view);
    TextPos start, end;
    // Has to run before the mode changes, since without a range both results would be the caret.
    WpvOrderSelection(view, start, end);
    WpvSetSelectionShown(view, false);
    view.selectionMode = SelectionMode::Caret;

    TextPos& position = toEnd ? end : start;
    // A range of whole lines ends at column 0 of the line after it. Collapsing to that end goes
    // back to the end of the last selected line.
    if (placed && toEnd && WpvStartsVisualLine(position))
        GoToPreviousLineEnd(position);
    else if (placed)
        position.column = std::min<int>(position.column, position.paragraph->lines[position.line].length);
    view.caret.position = position;

    // Without `repaint` only mode and position are new; the caret's x, area and state are still
    // the old ones, and the caret stays hidden.
    if (repaint) {
        WpvLocatePosition(*view.activeFlow, view, view.caret);
        WpvHonourPendingScroll(view);
        WpvSelectionChanged(view);
        WpvShowCaret(view);
    }
    return true;
}

int WpvOrderSelection(const DocView& view, TextPos& start, TextPos& end) {
    // An empty range counts as starting at its anchor, so its result is negative too once the
    // anchor is placed.
    const bool startsAtAnchor = view.HasRange() && !AnchorIsLast(view);
    const SelectionEnd first = startsAtAnchor ? view.anchor : view.caret;
    end = (AnchorIsLast(view) ? view.anchor : view.caret).position;
    start = first.position;
    return static_cast<int>(first.state) * (startsAtAnchor ? -1 : 1);
}

void WpvStoreSelectionRange(DocView& view, const TextPos& start, const TextPos& end) {
    // The direction is read from the old positions, so this must come before either of them is
    // overwritten.
    const bool backwards = WpvPrecedes(view.caret.position, view.anchor.position);
    view.caret.position = backwards ? start : end;
    view.anchor.position = backwards ? end : start;
    PosSkipFormatCodes(view.caret.position);
    PosSkipFormatCodes(view.anchor.position);
}

bool WpvSamePlace(const TextPos& a, const TextPos& b) {
    return a.paragraph == b.paragraph && a.offset == b.offset;
}

bool WpvPrecedes(const TextPos& a, const TextPos& b) {
    if (a.paragraph == b.paragraph)
        return a.offset < b.offset;
    // The links decide, since the paragraphs' numbers lag behind an edit until the layout has passed.
    for (const Paragraph *later = a.paragraph, *earlier = a.paragraph; b.paragraph && (later || earlier);) {
        // The search runs outwards from `a` both ways at once, so its cost depends on the
        // distance: a `b` two paragraphs further on is found in the third round. A `b` that is
        // null or in another flow gives false.
        if (later == b.paragraph || earlier == b.paragraph)
            return later == b.paragraph;
        later = later ? later->next : nullptr;
        earlier = earlier ? earlier->prev : nullptr;
    }
    return false;
}
