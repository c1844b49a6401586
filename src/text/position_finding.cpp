// The moves of a TextPos that need more than its paragraph: to the ends of a flow, and to a point.
#include <algorithm>
#include <cstdlib>
#include <optional>

#include "document/frame_busy.h"
#include "document/inline_codes.h"
#include "foundation/util.h"
#include "objects/painting/alignment.h"
#include "res/text.h"
#include "text/font_cache.h"
#include "text/layout/state.h"
#include "text/line_measure.h"
#include "text/paragraphs.h"
#include "text/positions.h"

namespace {

/// The bar left of a line, in which a click selects the line, is at least this wide.
constexpr int kSelectionBar = 120;

// Turns a point into the area's own coordinates, in which lines run left to right. With one
// quarter turn, a point 30 right of and 10 below the area's corner becomes (10, -30).
POINT InArea(const TextFlow& flow, const FlowArea& area, int x, int y) {
    const int dx = x - area.rect.left;
    const int dy = y - area.rect.top;
    const POINT turned[] = {{dx, dy}, {dy, -dx}, {-dx, -dy}, {-dy, dx}};
    return turned[flow.QuarterTurns()];
}

/// Finds the piece of an area that lies nearest to a point; false when the area holds none.
bool FindNearestPiece(const TextFlow& flow, int area, POINT point, EndParagraph end, TextPos& pos) {
    int nearest = INT_MAX;
    for (Paragraph* paragraph = flow.first; paragraph; paragraph = paragraph->next) {
        // What follows a paragraph that waits for layout has no place yet.
        if (paragraph->flags.Has(ParaFlag::NeedsLayout) && flow.IsPending())
            break;
        const bool excluded = paragraph->IsEnd() && end == EndParagraph::Exclude;
        for (int line = 0; line < paragraph->lineCount && !excluded; ++line) {
            const TextLine& piece = paragraph->lines[line];
            if (piece.area != area)
                continue;
            // The first piece that ends below and to the right of the point is a hit. A point
            // above a piece counts only if no piece of the area came before, so that a click over
            // the first line lands in it. Otherwise the piece with the nearest middle wins.
            const bool hit = point.y < piece.top + piece.pitch && point.x < piece.right &&
                             (point.y >= piece.top || nearest == INT_MAX);
            const int distance =
                std::abs(piece.top + piece.pitch / 2 - point.y) + std::abs((piece.left + piece.right) / 2 - point.x);
            if (hit || distance < nearest) {
                nearest = distance;
                PosInit(pos, *paragraph, line, 0);
            }
            if (hit)
                return true;
        }
    }
    return nearest != INT_MAX;
}

// Negative in the selection bar, as the distance to the line's left edge; right of the text, the x
// at which the text ends; 0 within the text or above or below the line.
int MarginOffset(const TextLine& piece, POINT point) {
    if (point.y < piece.top || point.y >= piece.top + piece.pitch)
        return 0;
    // The bar reaches to x 0, or 120 left of the line if that is further: for a line at 500 it
    // starts at 0, for one at 50 at -70.
    if (point.x < piece.left && point.x > std::min(piece.left - kSelectionBar, 0))
        return point.x - piece.left;
    return point.x > piece.x + piece.width ? piece.x + piece.width : 0;
}

/// How many of the piece's characters have their middle at or left of `x`.
int CountLeftOf(const Paragraph& paragraph, const TextLine& piece, int x) {
    int countedLength = 0;
    const int extra = piece.flags.Has(LineFlag::Justified) ? LayJustifySpace(paragraph, piece, countedLength) : 0;
    // A piece may reach beyond the text while it waits for layout, and no byte behind the text may
    // be read.
    const int length = std::min<int>(piece.length, paragraph.length - piece.offset);
    // In 16.16 fixed point, as the justification spreads its extra space.
    int64_t left = piece.x * kFixedPointOne + kFixedPointOne / 2;
    int column = 0;
    for (; column < length; ++column) {
        const char c = paragraph.text[piece.offset + column];
        const int64_t width = FmtCharWidth(c) * kFixedPointOne + (c == ' ' && column < countedLength ? extra : 0);
        // A character 10 wide that starts at 100 is counted from x 105 on, so a click goes to the
        // nearer side of it.
        if ((left + width / 2) >> kFixedPointBits > x)
            break;
        left += width;
    }
    return column;
}

void PosColumnAtX(TextFlow& flow, TextPos& pos, int line, int x) {
    Document& doc = *flow.document;
    Paragraph& paragraph = *pos.paragraph;
    const TextLine& piece = paragraph.lines[line];
    if (!piece.flags.Has(LineFlag::Group)) {
        // Without a font for measuring, the position falls back to the piece's start.
        const bool measured = FmtSelectFontForMeasure(doc, piece.format, *doc.refDevice);
        return PosInit(pos, paragraph, line, measured ? CountLeftOf(paragraph, piece, x) : 0);
    }

    // Characters of a group are not measured one by one. The left half of its first piece gives
    // the place before it; elsewhere an object gives its end, and text the place that PosNextChar
    // reaches from the piece's start.
    const bool before = x < piece.x + piece.width / 2 && !piece.ContinuesGroup();
    if (before || piece.flags.Has(LineFlag::Object))
        return PosInit(pos, paragraph, line, before ? 0 : piece.length);
    PosInit(pos, paragraph, line, 0);
    PosNextChar(pos, EndParagraph::Exclude);
}

}  // namespace

MoveFlags PosFlowStart(TextFlow& flow, DocView& view, TextPos& pos) {
    // A first paragraph without current lines gets one layout step. The position is set even if
    // that step fails, and the result tells.
    const bool stale = flow.first->lineCount == 0 || (flow.IsPending() && flow.first->flags.Has(ParaFlag::NeedsLayout));
    const bool failed = stale && LayStep(flow, view) == StepResult::Failed;
    PosInit(pos, *flow.first, 0, 0);
    return failed ? kMoveFailed : Move::AtLimit;
}

MoveFlags PosFlowEnd(TextFlow& flow, DocView& view, TextPos& pos, EndParagraph end) {
    bool failed = false;
    // The last lines are known only when the whole flow is laid out, which can take long enough to
    // show that the program is busy.
    if (flow.IsPending()) {
        const FrameBusyScope busy(str::Formatting);
        failed = !LayRunFlow(flow, view);
    }
    pos.paragraph = ParLast(flow.first);
    // Steps back from the flow's last paragraph to the one before, unless it is the only one.
    if (end == EndParagraph::Exclude && pos.paragraph->prev)
        pos.paragraph = pos.paragraph->prev;
    PosParagraphEnd(pos);
    return failed ? kMoveFailed : MoveFlags{Move::AtLimit, Move::Succeeded};
}

PageObject* PosFromPoint(TextFlow& flow, DocView& view, TextPos& pos, int area, int x, int y, EndParagraph end,
                         int* marginOffset) {
    if (marginOffset)
        *marginOffset = 0;
    // An area out of range is taken as the nearest one, which needs a flow with at least one area.
    area = std::clamp(area, 0, flow.areaCount - 1);
    const POINT point = InArea(flow, flow.areas[area], x, y);
    // Layout must have reached the point first, because the search stops at a paragraph that still
    // waits for it.
    LayRunUntilPoint(flow, view, area, point.y);
    if (!FindNearestPiece(flow, area, point, end, pos)) {
        PosFlowEnd(flow, view, pos, end);
        return nullptr;
    }

    // PosLineAtX may move to another piece of the visual line, so the piece found first is
    // remembered for the margin.
    const int nearest = pos.line;
    PageObject* object = PosLineAtX(flow, pos, point.x);
    if (marginOffset) {
        // Measures from the piece finally chosen if it has the same top as the one found first,
        // else from the latter.
        const std::span<const TextLine> pieces = pos.paragraph->Lines();
        *marginOffset = MarginOffset(pieces[pieces[pos.line].top == pieces[nearest].top ? pos.line : nearest], point);
    }
    return object;
}

PageObject* PosLineAtX(TextFlow& flow, TextPos& pos, int x) {
    Paragraph& paragraph = *pos.paragraph;
    PosLineStart(pos, SkipGroup::No);
    if (paragraph.lineCount == 0)
        return nullptr;
    // Objects can split a visual line into several pieces, so the search covers all up to the next
    // one that starts a line.
    int end = pos.line + 1;
    while (end < paragraph.lineCount && !paragraph.lines[end].flags.Has(LineFlag::LineStart))
        ++end;
    // Aligning comes first, since the search below compares the x of the pieces.
    RndAlignPieces(flow, paragraph, pos.line, end);

    // Takes the last piece that starts at or left of `x`, or the first one when `x` lies left of
    // them all.
    int line = pos.line;
    while (line + 1 < end && paragraph.lines[line + 1].x <= x)
        ++line;
    PosColumnAtX(flow, pos, line, x);

    const TextLine& piece = paragraph.lines[line];
    // The anchor code must lie wholly within the text before it is read. A point left of the
    // object does not count as on it, unless the document asks for the nearest frame.
    const bool onObject = piece.flags.Has(LineFlag::Object) && piece.End() <= paragraph.length &&
                          (x >= piece.x || flow.document->flags.Has(DocFlag::NearestFrame));
    return onObject ? AnchorObject(paragraph.text + piece.offset) : nullptr;
}
