// Drawing one piece of a line: its text or object, and the bullet, paragraph mark and tab leader that go with it.
#include <algorithm>

#include "document/document.h"
#include "document/inline_codes.h"
#include "docwin/module.h"
#include "foundation/memory.h"
#include "foundation/util.h"
#include "graphics/blit.h"
#include "graphics/fonts/text_drawing.h"
#include "graphics/shapes.h"
#include "objects/painting/alignment.h"
#include "objects/painting/borders.h"
#include "objects/painting/colours.h"
#include "objects/painting/object_painter.h"
#include "objects/painting/text_painter.h"
#include "text/font_cache.h"
#include "text/format_tables.h"
#include "text/line_measure.h"
#include "text/tab_sets.h"

namespace {

constexpr char kParagraphMark = '\xB6';
constexpr int kLeaderRulePercent = 3;

// With a textTop of 100 and an ascent of 80 the baseline lies at 180. Shifts for raised or lowered
// text aren't included; RndDrawLineText takes them off itself.
int BaselineOf(const TextLine& piece) {
    return piece.textTop + piece.ascent;
}

// Underlines are placed by the whole line's height, so that they run level through pieces of different sizes.
bool DrawRun(DrawContext& dc, const TextLine& piece, int left, int right, int baseline, std::string_view text,
             TextOptions options = {}) {
    const RECT decorated = {left, piece.textHeight, right, baseline};
    return GfxDrawText(dc, left, baseline, options | TextOption::DecorateOnRect, &decorated, text);
}

void RndDrawBulletChar(Document& doc, DrawContext& dc, const BulletFormat& bullet, POINT at, Medium medium) {
    // Without its font the bullet is left out, and the line's text is still drawn.
    if (!FmtSelectFont(doc, bullet.charFormat, dc))
        return;
    GfxSetTextColour(dc, RndGetColor(doc, bullet.colour, medium));
    const char character = static_cast<char>(bullet.character);
    GfxDrawText(dc, at.x, at.y, {}, nullptr, {&character, 1});
}

void RndDrawBullet(Document& doc, DrawContext& dc, const Paragraph& paragraph, const TextLine& piece, Medium medium) {
    const BulletFormat& bullet = doc.bullets[doc.paraFormats[paragraph.format].bullet];
    // The bullet's offsets count to the left and upwards from the piece: with a piece at 500 and
    // an offset of 200 the bullet stands at 300.
    const int x = piece.x - bullet.x;
    const int top = piece.textTop - bullet.y;
    if (bullet.kind == BulletKind::Character) {
        RndDrawBulletChar(doc, dc, bullet, {x, top + piece.ascent}, medium);
    } else if (bullet.kind == BulletKind::Round || bullet.kind == BulletKind::Diamond) {
        // Kinds other than these three draw nothing.
        const MarkerKind kind = bullet.kind == BulletKind::Round ? MarkerKind::Circle : MarkerKind::Diamond;
        RndDrawMarker(&doc, dc, kind, {bullet.size, bullet.size}, x, top, top + piece.textHeight, bullet.colour,
                      medium);
    }
}

void RndDrawObjectLine(Document& doc, DocView& view, int page, DrawContext& dc, PageObject& object,
                       const TextLine& piece, PaintFlags flags) {
    // An object that doesn't float is painted here, as part of its line. For a floating one the
    // line shows just a mark for the anchor.
    if (object.anchorFlags.placement != AnchorPlacement::Floating) {
        RndDrawObject(doc, view, object, page, dc, flags | PaintFlag::PagePainting);
        return;
    }
    const int side = piece.width;
    // The mark is a square as wide as the piece, standing on the baseline: width 120 and baseline
    // 900 put its top at 780.
    GfxDrawBitmap(dc, piece.x, BaselineOf(piece) - side, side, side, WpvModule().brushes.anchorMark);
}

// The characters stand on multiples of their width, so that the leaders of different lines line up.
void DrawLeaderCharacters(DrawContext& dc, const TextLine& piece, int from, int to, char character) {
    const int width = FmtCharWidth(character);
    // Keeps the divisions below from dividing by zero.
    if (width < 1)
        return;
    // Rounds the start up and the end down, so that only whole cells inside the gap are filled.
    // With a width of 50 and a gap from 120 to 330, first is 3 and end is 6: three characters from
    // 150 to 300.
    const int first = (from + width - 1) / width;
    const int end = to / width;
    // A gap without a whole cell gets no leader; going on would give the run a size of zero or
    // less.
    if (first >= end)
        return;
    const MemArray<char> run(end - first);
    if (!run)
        return;
    std::ranges::fill(run, character);
    DrawRun(dc, piece, first * width, end * width, BaselineOf(piece), {run.data(), run.size()});
}

// Needs the measuring font and the context's font of this piece, which RndDrawLineText selects
// beforehand. The leader fills what the piece's text leaves free up to its right edge.
void RndDrawTabLeader(DrawContext& dc, const TextFlow& flow, const Paragraph& paragraph, const TextLine& piece,
                      Medium medium) {
    const Document& doc = *flow.document;
    const ParaFormat& format = doc.paraFormats[paragraph.format];
    const int right = piece.x + piece.width;
    const int textEnd = piece.x + LayLineTextWidth(paragraph, piece, piece.length);
    TabType type{};
    TabLeader leader{};
    // Searching from one unit before the right edge lets a stop that lies exactly on that edge be
    // found.
    TabNextStop(doc, format.tabSet, right - 1, flow.areas[piece.area].insets.left, format.leftIndent, type, leader);
    if (leader != TabLeader::Line) {
        DrawLeaderCharacters(dc, piece, textEnd, right, leader == TabLeader::Hyphens ? '-' : '.');
        return;
    }
    // Three percent of the text height, so 12 for a height of 400, but at least one device pixel,
    // or the rule could vanish at small sizes.
    const int thickness = std::max(UtilMulDiv(piece.textHeight, kLeaderRulePercent, 100), GfxDevToLogCy(dc, 1));
    GfxFillRect(dc, {textEnd, BaselineOf(piece), right, BaselineOf(piece) + thickness},
                WpvGetSolidBrush(&doc, doc.charFormats[piece.format].colour, medium));
}

bool DrawPieceText(DrawContext& dc, Paragraph& paragraph, int line, int baseline) {
    const TextLine& piece = paragraph.lines[line];
    const bool endsSegment = RndSegmentLast(paragraph, line) == line;
    // Blanks at the end of a segment are neither drawn nor underlined. Elsewhere they stay, since
    // more text follows.
    size_t length = endsSegment ? RndLengthWithoutEndBlanks(paragraph, piece) : piece.length;
    int right = piece.x + piece.width;
    TextOptions options;
    if (piece.flags.Has(LineFlag::Justified)) {
        // The dropped blanks give up their width too, so that the rest is stretched to the right
        // place. A piece ending at 1000 with two blanks of 50 is justified to 900.
        right -= static_cast<int>(piece.length - length) * FmtCharWidth(' ');
        options = TextOption::Justify;
    } else if (!endsSegment) {
        // More of the segment follows, so the decoration runs up to the piece's edge and leaves no
        // break before the next piece.
        options = TextOption::DecorateToEdge;
    }

    // The hyphen borrows the byte after the run, to be spaced and underlined with it.
    char* text = paragraph.text + piece.offset;
    // The byte is replaced even when no hyphen is drawn, so the text must be writable and reach
    // one byte past the run. The old byte returns when the function ends, after the drawing.
    const ScopedValue hyphen(text[length], '-');
    if (piece.flags.Has(LineFlag::Hyphen))
        ++length;
    return DrawRun(dc, piece, piece.x, right, baseline, {text, length}, options);
}

void DrawParagraphMark(DrawContext& dc, const TextLine& piece, int baseline) {
    // A font without the mark gets a blank in its place, so DrawRun still has a character to
    // decorate.
    const char mark = FmtMeasureHasChar(kParagraphMark) ? kParagraphMark : ' ';
    const int right = piece.x + piece.width;
    DrawRun(dc, piece, right - LayParaMarkWidth(), right, baseline, {&mark, 1});
}

}  // namespace

bool RndDrawLineText(TextFlow& flow, DocView& view, int page, DrawContext& dc, Paragraph& paragraph, int line,
                     bool paragraphMark, PaintFlags flags) {
    Document& doc = *flow.document;
    const TextLine& piece = paragraph.lines[line];
    const Medium medium = MediumOf(flags);
    // Comes before the text's font and colour are set, because a character bullet leaves its own
    // in the context.
    if (piece.flags.Has(LineFlag::Bullet))
        RndDrawBullet(doc, dc, paragraph, piece, medium);
    if (piece.flags.Has(LineFlag::Object)) {
        if (PageObject* object = AnchorObject(paragraph.text + piece.offset))
            RndDrawObjectLine(doc, view, page, dc, *object, piece, flags);
        // An object piece has no text, mark or leader of its own to draw, and counts as drawn even
        // when no object is found.
        return true;
    }

    // Justified text, leaders and the paragraph mark ask for character widths or glyphs, which
    // come from the measuring font. Other pieces are spared that selection.
    const bool measures = paragraphMark || piece.flags.HasAny({LineFlag::Justified, LineFlag::Leader});
    if ((measures && !FmtSelectFontForMeasure(doc, piece.format, *doc.refDevice)) ||
        !FmtSelectFont(doc, piece.format, dc))
        return false;
    RndSetTextColour(doc, piece.format, medium, dc);
    // A positive shift raises the text and its mark. The leader keeps to the unshifted baseline.
    const int baseline = BaselineOf(piece) - FmtBaselineShift(doc, piece.format);
    if (!DrawPieceText(dc, paragraph, line, baseline))
        return false;
    if (paragraphMark)
        DrawParagraphMark(dc, piece, baseline);
    if (piece.flags.Has(LineFlag::Leader))
        RndDrawTabLeader(dc, flow, paragraph, piece, medium);
    return true;
}

void RndSetTextColour(const Document& doc, int charFormat, Medium medium, DrawContext& dc) {
    GfxSetTextColour(dc, RndGetColor(doc, doc.charFormats[charFormat].colour, medium));
}
