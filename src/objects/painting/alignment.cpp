/*
 * Moves and widens the pieces of laid-out lines to suit the paragraph's alignment. `RndAlignLine`
 * does the work for one segment: it marks the pieces as aligned, widens those that end at a tab,
 * and then shifts or justifies what follows the last tab. The other entry points call it where the
 * `Aligned` flag is missing, so a segment is not stretched twice. The pieces must match the
 * paragraph's text, because blanks are counted in it.
 */
#include "objects/painting/alignment.h"

#include <algorithm>

#include "document/document.h"
#include "foundation/util.h"
#include "text/font_cache.h"
#include "text/line_measure.h"

namespace {

int LastBefore(const Paragraph& paragraph, int line, LineFlag startsNext) {
    while (line + 1 < paragraph.lineCount && !paragraph.lines[line + 1].flags.Has(startsNext))
        ++line;
    return line;
}

int CountBlanks(const Paragraph& paragraph, const TextLine& piece, int length) {
    const char* text = paragraph.text + piece.offset;
    return piece.flags.Has(LineFlag::Object) ? 0 : static_cast<int>(std::count(text, text + length, ' '));
}

void LaySideBySide(std::span<TextLine> pieces, int x) {
    // Pieces too wide for the segment would start left of it; they start at its left edge instead
    // and run over on the right.
    x = std::max<int>(x, pieces.front().left);
    for (TextLine& piece : pieces) {
        piece.x = static_cast<int16_t>(x);
        x += piece.width;
    }
}

// Widens each piece that ends at a tab up to the next one, and gives the first piece after the last tab.
int StretchTabs(Paragraph& paragraph, int first, int last) {
    int afterTabs = first;
    // The last piece is left out, so `i + 1` stays within the segment.
    for (int i = first; i < last; ++i) {
        TextLine& piece = paragraph.lines[i];
        if (piece.flags.Has(LineFlag::ExplicitEnd)) {
            // A piece at 100 whose successor stands at 340 becomes 240 wide.
            piece.width = static_cast<int16_t>(paragraph.lines[i + 1].x - piece.x);
            afterTabs = i + 1;
        }
    }
    return afterTabs;
}

// Widens the blanks of the pieces `first` to `last` until they fill their segment.
void RndJustifyLine(Paragraph& paragraph, int first, int last, int naturalWidth, int lastVisibleLength) {
    // Of the last piece only the visible blanks count. Those that end the segment get no extra
    // width and may reach beyond its right edge.
    const auto blanksOf = [&](int i) {
        return CountBlanks(paragraph, paragraph.lines[i], i == last ? lastVisibleLength : paragraph.lines[i].length);
    };
    const TextLine& start = paragraph.lines[first];
    const int64_t extra = start.right - start.x - naturalWidth;
    int blanks = 0;
    for (int i = first; i <= last; ++i)
        blanks += blanksOf(i);
    // This also keeps the division below from a zero divisor.
    if (extra <= 0 || blanks == 0)
        return;

    // Fixed point from one half, so that the rounding is spread along the line.
    const int64_t step = (extra << kFixedPointBits) / blanks;
    // With 10 units for 3 blanks, the sums 3.83, 7.17 and 10.5 are cut to 3, 7 and 10, so the
    // blanks grow by 3, 4 and 3.
    int64_t x = (int64_t{start.x} << kFixedPointBits) + kFixedPointOne / 2;
    for (int i = first; i <= last; ++i) {
        TextLine& piece = paragraph.lines[i];
        piece.x = static_cast<int16_t>(x >> kFixedPointBits);
        x += blanksOf(i) * step + (int64_t{piece.width} << kFixedPointBits);
        // The width is the difference of two rounded positions, so each piece ends exactly where
        // the next one starts.
        piece.width = static_cast<int16_t>((x >> kFixedPointBits) - piece.x);
        piece.flags.Set(LineFlag::Justified);
    }
}

}  // namespace

void RndAlignLine(const TextFlow& flow, Paragraph& paragraph, int line) {
    const int last = RndSegmentLast(paragraph, line);
    // `RndAlignedPiece` may pass a piece from the middle of a segment, so the start is looked for
    // first.
    while (line > 0 && !paragraph.lines[line].flags.HasAny({LineFlag::SegmentStart, LineFlag::LineStart}))
        --line;
    // Set before the early return, so that left-aligned segments count as done too.
    for (TextLine& piece : paragraph.Lines().subspan(line, last - line + 1))
        piece.flags.Set(LineFlag::Aligned);

    const int first = StretchTabs(paragraph, line, last);
    const ParaAlignment alignment = flow.document->paraFormats[paragraph.format].Alignment();
    if (alignment == ParaAlignment::Left)
        return;

    const std::span<TextLine> pieces = paragraph.Lines().subspan(first, last - first + 1);
    int visibleLength = 0;
    // The last piece counts only up to its visible end. Pieces 40 and 30 wide, the second ending
    // in two blanks of 3, give 24 + 40 = 64.
    int naturalWidth = RndLineTextEnd(flow, paragraph, last, &visibleLength) - pieces.back().x;
    for (const TextLine& piece : pieces.first(pieces.size() - 1))
        naturalWidth += piece.width;

    const TextLine& start = pieces.front();
    if (alignment == ParaAlignment::Justify) {
        if (!start.flags.Has(LineFlag::ParagraphEnd) || last != paragraph.lineCount - 1)
            RndJustifyLine(paragraph, first, last, naturalWidth, visibleLength);
    } else if (first == line) {
        // Right and centred text moves only in a segment without tabs; after a tab it stays where
        // layout put it. In a segment from 100 to 500, text 200 wide starts at 300 when
        // right-aligned and at 200 when centred.
        const int rightmost = start.right - naturalWidth;
        LaySideBySide(pieces, alignment == ParaAlignment::Right ? rightmost : (start.left + rightmost) / 2);
    }
}

int RndLineTextEnd(const TextFlow& flow, const Paragraph& paragraph, int line, int* visibleLength) {
    const TextLine& piece = paragraph.lines[line];
    Document& doc = *flow.document;
    int end = piece.x + piece.width;
    int length = piece.length;
    // Only the piece that ends a segment has anything to take off. If its font cannot be selected,
    // the blanks cannot be measured and the full end is returned.
    if (RndSegmentLast(paragraph, line) == line && FmtSelectFontForMeasure(doc, piece.format, *doc.refDevice)) {
        const bool endsText = line == paragraph.lineCount - 1 && piece.flags.Has(LineFlag::ParagraphEnd);
        if (!endsText || !flow.flags.Has(FlowFlag::ShowsEndBlanks))
            length = RndLengthWithoutEndBlanks(paragraph, piece);
        // Justifying does not widen end blanks, so the plain width of a blank is right here. A
        // piece at 100, 60 wide, with two blanks of 4 and a mark of 6 ends at 146.
        end -= (piece.length - length) * FmtCharWidth(' ') + (endsText ? LayParaMarkWidth() : 0);
    }
    if (visibleLength)
        *visibleLength = length;
    return end;
}

int RndLengthWithoutEndBlanks(const Paragraph& paragraph, const TextLine& piece) {
    int length = piece.length;
    while (length > 0 && paragraph.text[piece.offset + length - 1] == ' ')
        --length;
    return length;
}

void RndAlignPieces(const TextFlow& flow, Paragraph& paragraph, int first, int end) {
    for (int line = first; line < end; ++line) {
        const FlagSet<LineFlag> flags = paragraph.lines[line].flags;
        // A segment that began before `first` has no start in the range and is passed over.
        if (flags.Has(LineFlag::SegmentStart) && !flags.Has(LineFlag::Aligned))
            RndAlignLine(flow, paragraph, line);
    }
}

void RndAlignFlow(const TextFlow& flow) {
    // The lines of a paragraph that waits for layout may no longer match its text.
    for (Paragraph* paragraph = flow.first; paragraph; paragraph = paragraph->next) {
        if (!paragraph->flags.Has(ParaFlag::NeedsLayout))
            RndAlignPieces(flow, *paragraph, 0, paragraph->lineCount);
    }
}

const TextLine& RndAlignedPiece(const TextFlow& flow, Paragraph& paragraph, int line) {
    if (!paragraph.lines[line].flags.Has(LineFlag::Aligned))
        RndAlignLine(flow, paragraph, line);
    return paragraph.lines[line];
}

int RndSegmentLast(const Paragraph& paragraph, int line) {
    return LastBefore(paragraph, line, LineFlag::SegmentStart);
}

int RndVisualLineLast(const Paragraph& paragraph, int line) {
    return LastBefore(paragraph, line, LineFlag::LineStart);
}
