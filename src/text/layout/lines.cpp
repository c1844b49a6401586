// Making one visual line out of its segments, and moving one that is still valid.
#include "document/inline_codes.h"
#include "foundation/util.h"
#include "text/fields/numbering.h"
#include "text/font_cache.h"
#include "text/layout/state.h"

namespace {

// Makes one visual line at the shared layout cursor, or puts an existing one in its new place.
// LayFillLines drops the paragraph's pieces from the cursor on, fills segments with new ones, then
// gives these their bounds and vertical position. LayRelayoutLines keeps the old pieces and only
// shifts and positions them, unless one has to be filled again. Both paths end in PlaceLine, which
// reads the cursor's line number and border state before it changes them.
struct Indents {
    int left;
    int right;
};

/// A line whose pieces have their text and their x.
struct FilledLine {
    LineSegments segments;  ///< Only those that got text.
    LineHeights heights;
    FillResult result = FillResult::SegmentFull;

    // The two measures compete rather than add up: ascent 10 and descent 3 with topAligned 40 give
    // 40, not 53.
    int TextHeight() const { return std::max(heights.ascent + heights.descent, heights.topAligned); }
};

bool OnFirstLine() {
    return layout.cursor.pos.line == 0;
}

/// The paragraph's indents, cut down until they leave room for something.
Indents FittingIndents() {
    const int room = layout.box.wrapRight - layout.box.left - 1;
    Indents indents = {layout.format.leftIndent + (OnFirstLine() ? layout.format.firstIndent : 0),
                       layout.format.rightIndent};
    // At least one unit of width stays free, and the left indent gives way before the right one.
    // With room 100, indents of 80 and 40 become 60 and 40, while a right indent of 130 becomes 0
    // and 100.
    if (indents.left + indents.right > room)
        indents = indents.right <= room ? Indents{room - indents.right, indents.right} : Indents{0, room};
    return indents;
}

const BorderSet* BordersOf(const Document& doc) {
    return layout.format.borderSet != 0 ? &doc.borderSets[layout.format.borderSet] : nullptr;
}

bool StartsBorderBox() {
    return layout.format.borderSet != 0 && layout.cursor.borderPending;
}

// The top of a box depends on borderPending, not on the paragraph's first line. Between paragraphs
// of one box only the distance is added here, because SpaceBelowParagraph has already counted the
// line between them for the paragraph above.
int SpaceAbove(const Document& doc) {
    int space = OnFirstLine() ? layout.format.spaceBefore : 0;
    if (const BorderSet* borders = BordersOf(doc)) {
        if (StartsBorderBox())
            space += BdrLineExtent(borders->box.top, borders->topDistance);
        else if (OnFirstLine() && borders->between.Present())
            space += borders->topDistance;
    }
    return space;
}

int SpaceBelowParagraph(const Document& doc, bool endsBorderBox) {
    const BorderSet* borders = BordersOf(doc);
    if (!borders)
        return layout.format.spaceAfter;
    return layout.format.spaceAfter +
           BdrLineExtent(endsBorderBox ? borders->box.bottom : borders->between, borders->bottomDistance);
}

/// Notes in the paragraph's flags which kinds of code it holds.
void NoteCodes(Paragraph& paragraph) {
    // Cleared first, so that a code deleted since the last layout leaves no flag behind.
    paragraph.flags.Clear(kParaOwnsObjects | ParaFlag::HasNumbering);
    ParForEachCode(paragraph, kAnchorCode, [&](const char*) { paragraph.flags.Set(ParaFlag::HasObjects); });
    ParForEachCode(paragraph, kFieldCode, [&](const char* code) {
        if (FieldKindOf(code) == FieldKind::ListNumber)
            paragraph.flags.Set(ParaFlag::HasNumbering);
    });
}

/// Fills the segments in turn, until the line ends.
FilledLine FillSegments(TextFlow& flow, LineSegments segments, int leftIndent, bool mayStayEmpty) {
    const Paragraph& paragraph = *layout.cursor.pos.paragraph;
    FilledLine line = {};
    for (LineSegment segment : segments.All()) {
        // The indent goes to the first segment that gets text, so it carries over when earlier
        // segments stay empty.
        segment.left = std::max(segment.left, 0) + (line.segments.count == 0 ? leftIndent : 0);
        // A segment without width is still tried when the line has no text yet and may not stay
        // empty; otherwise the layout could stand still.
        if (segment.left >= segment.right && (mayStayEmpty || line.segments.count > 0))
            continue;
        const int piecesBefore = paragraph.lineCount;
        layout.cursor.lineFlags.Set(LineFlag::SegmentStart);
        line.result = LayFillLine(flow, segment, line.heights, mayStayEmpty);
        // Segments without pieces are left out, which lets SetBounds match pieces to segments by
        // counting.
        if (paragraph.lineCount > piecesBefore)
            line.segments.items[line.segments.count++] = segment;
        if (line.result != FillResult::SegmentFull)
            break;
    }
    return line;
}

/// Tries places until the line has text and is no taller than the gap between objects that was found for it.
FilledLine FillBesideObjects(TextFlow& flow, Indents indents, int spaceAbove) {
    // Both the place and the needed height are found by trial. A line that turns out 20 high in a
    // gap sought for 12 is thrown away, and the search starts again for 20.
    LayoutCursor& cursor = layout.cursor;
    const LayoutCursor start = cursor;
    cursor.pos.paragraph->flags.Set(ParaFlag::Wrapped);
    for (int estimate = FmtMeasureAscent() + FmtMeasureDescent();;) {
        std::optional<int> retryY;
        const LineSegments segments =
            LayWrapSegments(flow, cursor.y, estimate + spaceAbove, retryY, indents.left, indents.right);
        const FilledLine line = FillSegments(flow, segments, indents.left, retryY.has_value());
        if (line.result == FillResult::Failed || (line.segments.count > 0 && line.TextHeight() <= estimate))
            return line;

        // This resets y too, so a taller estimate is tried from the original height again. The
        // pieces of the failed try must go as well, or the next try would add to them.
        cursor = start;
        cursor.pos.paragraph->lineCount = cursor.pos.line;
        NumForget();
        if (line.segments.count == 0)
            cursor.y = *retryY;
        else
            estimate = line.TextHeight();
    }
}

bool Overflows(const Paragraph& paragraph, int textBottom) {
    // Neither would fit any better on the next page.
    const bool atTop = layout.cursor.y == layout.box.top;
    // The saved cursor still holds the line's start, so this recognizes a line that began at the
    // top of the area and was moved down from there.
    const bool pushedDownByMaster = layout.saved.y == layout.box.top && !layout.wrap.anchored && !layout.wrap.page;
    return !paragraph.IsEnd() && !atTop && !pushedDownByMaster && textBottom > layout.box.bottom;
}

/// Gives the pieces of the line at the cursor their vertical place, and moves the cursor past them.
void PlaceLine(const Document& doc, std::span<TextLine> pieces, bool endsParagraph) {
    LayoutCursor& cursor = layout.cursor;
    const Paragraph& paragraph = *cursor.pos.paragraph;
    const int textHeight = pieces.front().textHeight;
    const int spaceAbove = SpaceAbove(doc);
    const bool endsBox = endsParagraph && LayBorderGroupEnds(doc, paragraph);
    // Only the text itself has to fit. With the bottom at 500, a line at 480 with height 18 and no
    // space above stays, even if double spacing makes its pitch 36.
    const bool overflows = Overflows(paragraph, cursor.y + spaceAbove + textHeight);

    layout.pitch = spaceAbove + UtilMulDiv(textHeight, layout.format.lineSpacing, kSingleSpacing) +
                   (endsParagraph ? SpaceBelowParagraph(doc, endsBox) : 0);
    layout.paragraphFinished = endsParagraph;
    layout.breaks.Assign(BreakFlag::Overflow, overflows);
    for (TextLine& piece : pieces) {
        piece.area = static_cast<uint16_t>(layout.area);
        piece.overflows = overflows;
        piece.top = Coordinate(cursor.y);
        piece.textTop = Coordinate(cursor.y + spaceAbove);
        piece.pitch = Coordinate(layout.pitch);
        piece.flags.Assign(LineFlag::ParagraphEnd, endsParagraph);
        piece.flags.Assign(LineFlag::BorderTop, StartsBorderBox());
        piece.flags.Assign(LineFlag::BorderBottom, endsBox && layout.format.borderSet != 0);
    }
    // Changed only after the loop, since StartsBorderBox and SpaceAbove read the old value. It is
    // also set after a paragraph without borders, so that a bordered one below starts its box;
    // this is why BorderBottom checks borderSet separately.
    cursor.borderPending = endsBox;
    cursor.pos.line += static_cast<int>(pieces.size());
}

void SetBounds(std::span<TextLine> pieces, FilledLine& line, int rightIndent) {
    // A frame that follows its text breaks lines at its greatest width, but aligns them in the one that it has.
    LineSegment& last = line.segments.All().back();
    // Only a segment that reaches the wrapping edge is changed. With wrapRight 300, box.right 200
    // and an indent of 10, its right edge goes from 290 to 190; one that ends at an object keeps
    // its edge.
    if (last.right == layout.box.wrapRight - rightIndent)
        last.right = layout.box.right - rightIndent;

    // The first piece must carry SegmentStart to bring this to 0. Further pieces without the flag
    // share the segment of the piece before them.
    int segment = -1;
    for (TextLine& piece : pieces) {
        segment += piece.flags.Has(LineFlag::SegmentStart) ? 1 : 0;
        piece.left = Coordinate(line.segments.items[segment].left);
        piece.right = Coordinate(line.segments.items[segment].right);
        piece.ascent = Coordinate(line.heights.ascent);
        piece.textHeight = Coordinate(line.TextHeight());
    }
}

}  // namespace

bool LayBorderGroupEnds(const Document& doc, const Paragraph& paragraph) {
    const Paragraph* next = paragraph.next;
    const int borderSet = doc.paraFormats[paragraph.format].borderSet;
    return !next || next->IsEnd() || doc.paraFormats[next->format].borderSet != borderSet ||
           next->flags.HasAny({ParaFlag::StartsSection, ParaFlag::StartsPageLayout}) ||
           doc.borderSets[borderSet].flags.Has(BorderSetFlag::SeparateBoxes);
}

void LaySkipLineEnd(const TextLine& piece) {
    TextPos& pos = layout.cursor.pos;
    // An explicit end takes up one character, which is skipped, but never past the paragraph's
    // length.
    pos.offset = std::min(piece.End() + (piece.flags.Has(LineFlag::ExplicitEnd) ? 1 : 0), pos.paragraph->length);
    pos.format = piece.format;
}

bool LayFillLines(TextFlow& flow) {
    Document& doc = *flow.document;
    LayoutCursor& cursor = layout.cursor;
    Paragraph& paragraph = *cursor.pos.paragraph;
    // Pieces from here on are dropped even if the checks below fail; LayFillLine appends the new
    // ones in their place.
    paragraph.lineCount = cursor.pos.line;
    // The font has to be selected before filling, because FillBesideObjects takes its first height
    // estimate from it.
    if (!doc.refDevice || !FmtSelectFontForMeasure(doc, cursor.pos.format, *doc.refDevice))
        return false;

    cursor.lineFlags.Set({LineFlag::LineStart, LineFlag::Counter});
    cursor.lineFlags.Assign(LineFlag::Bullet, OnFirstLine() && layout.format.bullet != 0);
    const Indents indents = FittingIndents();
    layout.segments = LineSegments::Whole(layout.box.left, layout.box.wrapRight);
    FilledLine line =
        layout.wrap.Any()
            ? FillBesideObjects(flow, indents, SpaceAbove(doc))
            : FillSegments(flow, LineSegments::Whole(layout.box.left, layout.box.wrapRight - indents.right),
                           indents.left, false);
    // Pieces made before the failure are removed, so that no half-filled line remains. The cursor
    // is not put back here; Step does that when it tries again.
    if (line.result == FillResult::Failed) {
        paragraph.lineCount = cursor.pos.line;
        return false;
    }

    // Only now, since a merge field that grows marks its paragraph again.
    paragraph.flags.Clear(ParaFlag::NeedsLayout);
    const std::span<TextLine> pieces = paragraph.Lines().subspan(cursor.pos.line);
    SetBounds(pieces, line, indents.right);
    PlaceLine(doc, pieces, line.result == FillResult::ParagraphEnd);
    // Codes can be noted only now, when the whole paragraph has been laid out.
    if (layout.paragraphFinished)
        NoteCodes(paragraph);
    return true;
}

bool LayRelayoutLines(TextFlow& flow) {
    std::span<TextLine> pieces = layout.cursor.pos.paragraph->Lines().subspan(layout.cursor.pos.line);
    const auto startsLine = [](const TextLine& piece) { return piece.flags.Has(LineFlag::LineStart); };
    // A line can have several pieces and runs up to the next LineStart. There must be at least one
    // piece at the cursor, since the search begins with the second.
    pieces = {pieces.begin(), std::find_if(pieces.begin() + 1, pieces.end(), startsLine)};
    // What a field shows, or how large an object is, may have changed with nobody telling the paragraph.
    if (std::ranges::any_of(pieces, [](const TextLine& piece) { return piece.flags.Has(LineFlag::Group); }))
        return LayFillLines(flow);

    // Areas can differ in their left edge: from an inset of 72 to a box at 90, everything moves by
    // 18. This must come before PlaceLine, which overwrites the piece's area. An old area that no
    // longer exists gives no shift.
    if (const int oldArea = pieces.front().area; oldArea != layout.area && oldArea < flow.areaCount) {
        const int shift = layout.box.left - flow.areas[oldArea].insets.left;
        for (TextLine& piece : pieces) {
            for (int16_t* x : {&piece.x, &piece.left, &piece.right})
                *x = Coordinate(*x + shift);
        }
    }
    layout.segments = LineSegments::Whole(layout.box.left, layout.box.wrapRight);
    PlaceLine(*flow.document, pieces, pieces.back().flags.Has(LineFlag::ParagraphEnd));
    // PlaceLine advances only the line number, so the text offset and format are moved on here.
    LaySkipLineEnd(pieces.back());
    return true;
}
