/*
 * Draws the borders and shading that neighbouring paragraphs share. RndDrawParaGroupBox has
 * MeasureGroup find the bounds of the text, draws a box around them, and measures a second time to
 * place the lines between paragraphs, which need the finished box's sides. Coordinates count from
 * the corner of the text's area. RndDrawLineBorders is a simpler path for the screen that works
 * from one line's flags and measures nothing.
 */
#include "objects/painting/paragraph_boxes.h"

#include <algorithm>
#include <optional>

#include "document/document.h"
#include "graphics/shapes.h"
#include "objects/page_lists.h"
#include "objects/painting/alignment.h"
#include "objects/painting/borders.h"
#include "objects/painting/colours.h"

namespace {

// The result is subtracted from the text's left edge, so that the box takes in the bullet too.
// Without a bullet it is 0, whatever x the format holds.
int BulletHang(const Document& doc, const Paragraph& paragraph) {
    const BulletFormat& bullet = doc.bullets[doc.paraFormats[paragraph.format].bullet];
    return bullet.kind == BulletKind::None ? 0 : bullet.x;
}

void TakeInPiece(RECT& bounds, const TextFlow& flow, const Paragraph& paragraph, int line, BorderExtent extent) {
    const TextLine& piece = paragraph.lines[line];
    const bool textOnly = extent == BorderExtent::Text;
    int left = (textOnly ? piece.x : piece.left) - BulletHang(*flow.document, paragraph);
    // The text's end is capped at the piece's right edge, so text that runs past it does not widen
    // the box.
    int right = textOnly ? std::min<int>(RndLineTextEnd(flow, paragraph, line), piece.right) : piece.right;
    // A box as wide as the frame reaches from the one side of its text to the other, whatever the indents.
    if (extent == BorderExtent::Paragraphs) {
        // In an area 500 wide with insets of 20, the box spans at least 20 to 480. Text that
        // reaches further out still widens it.
        const FlowArea& area = flow.areas[piece.area];
        left = std::min(left, static_cast<int>(area.insets.left));
        right = std::max(right, static_cast<int>(area.rect.right - area.rect.left - area.insets.right));
    }
    bounds.left = std::min<int>(bounds.left, left);
    bounds.right = std::max<int>(bounds.right, right);
    // The top is left alone, because MeasureGroup has already set it from the group's first line.
    bounds.bottom = std::max<int>(bounds.bottom, piece.textTop + piece.textHeight);
}

// The bounds of the text that shares a box. `between(y)` hears of the bottom of each paragraph that another follows.
template <typename Between>
RECT MeasureGroup(const TextFlow& flow, Paragraph& first, int line, BorderExtent extent, Between between) {
    const TextLine& start = first.lines[line];
    // Left and right start out crossed, so the first piece sets both. If no piece is taken in they
    // stay crossed, which is how RndDrawParaGroupBox recognises an empty group.
    RECT bounds = {INT16_MAX, start.textTop, -INT16_MAX, start.textTop};
    for (Paragraph* paragraph = &first; !paragraph->IsEnd() && paragraph->lineCount > 0; paragraph = paragraph->next) {
        for (; line < paragraph->lineCount; ++line) {
            const TextLine& piece = RndAlignedPiece(flow, *paragraph, line);
            // A box does not continue into another area, and text that overflows is not boxed.
            if (piece.area != start.area || piece.overflows)
                return bounds;
            // Called before the new paragraph's first line is taken in, while bounds.bottom is
            // still the bottom of the paragraph above.
            if (line == 0 && paragraph != &first)
                between(bounds.bottom);
            TakeInPiece(bounds, flow, *paragraph, line, extent);
        }
        if (paragraph->Lines().back().flags.Has(LineFlag::BorderBottom))
            break;
        // Only the first paragraph may start partway, as when a box continues from an earlier
        // area. Those that follow are measured from their first line.
        line = 0;
    }
    return bounds;
}

// An absent border takes up no room, not even its distance. A width of 20 with a distance of 60
// gives 80, and no border gives 0.
int RoomFor(const BorderLine& line, int distance) {
    return line.Present() ? RndBorderWidth(line) + distance : 0;
}

void RndExcludeWrapObjects(DrawContext& dc, const FlowArea& area, const PageEntry& page, const PageObject* keep) {
    // The object that holds the text being drawn is passed over, as cutting it out would remove
    // the box itself.
    for (const PageObject& object : ObjectChain(page.first)) {
        if (LiesWithin(keep, object) || object.Wrapping() == WrapMode::None)
            continue;
        RECT rect = Moved(object.Outer(), -area.rect.left, -area.rect.top);
        // Unless text runs beside the object, the whole strip is cut out. In an area 500 wide, an
        // object from 100 to 200 across then excludes 0 to 500 at its height.
        if (object.Wrapping() != WrapMode::Beside) {
            rect.left = 0;
            rect.right = Width(area.rect);
        }
        GfxExcludeClipRect(dc, rect);
    }
}

// Gives the box's outer edges.
RECT RndDrawParaBox(const Document& doc, DrawContext& dc, const BorderSet& set, const RECT& text, Medium medium) {
    const RECT box =
        Outset(text, {RoomFor(set.box.left, set.leftDistance), RoomFor(set.box.top, set.topDistance),
                      RoomFor(set.box.right, set.rightDistance), RoomFor(set.box.bottom, set.bottomDistance)});
    RndDrawBox(&doc, dc, box, set.box, &set.shade, medium);
    return box;
}

}  // namespace

const BorderSet& RndBorderSetOf(const Document& doc, const Paragraph& paragraph) {
    // Static, so the returned reference stays valid. A paragraph whose index is not in the table
    // gets this empty set, and callers need no special case.
    static constexpr BorderSet kNone{};
    const int index = doc.paraFormats[paragraph.format].borderSet;
    return doc.borderSets.Has(index) ? doc.borderSets[index] : kNone;
}

void RndDrawParaGroupBox(DrawContext& dc, const TextFlow& flow, Paragraph& paragraph, int line, bool avoidWrapObjects,
                         const TextFrame* frame, Medium medium) {
    const Document& doc = *flow.document;
    const BorderSet& set = RndBorderSetOf(doc, paragraph);
    const RECT text = MeasureGroup(flow, paragraph, line, set.extent, [](int) {});
    if (text.left > text.right)
        return;

    const FlowArea& area = flow.areas[paragraph.lines[line].area];
    std::optional<ScopedDrawState> clipped;
    // The saved state lasts until the function returns, so the lines between paragraphs are kept
    // off the wrapped objects as well as the box.
    if (const PageEntry* page = ObjPageEntry(doc, area.page); page && avoidWrapObjects) {
        clipped.emplace(dc);
        RndExcludeWrapObjects(dc, area, *page, frame);
    }

    const RECT box = RndDrawParaBox(doc, dc, set, text, medium);
    if (!set.between.Present())
        return;
    MeasureGroup(flow, paragraph, line, set.extent, [&](int textBottom) {
        RndDrawBorderEdgeH(dc, box.left, box.right, textBottom + RoomFor(set.between, set.bottomDistance), set.between,
                           {&set.box.left, &set.box.left, &set.box.right, &set.box.right},
                           {EdgeFlag::Before, EdgeFlag::CBefore, EdgeFlag::DBefore},
                           WpvGetSolidBrush(&doc, set.between.colour, medium));
    });
}

void RndDrawLineBorders(const Document& doc, DrawContext& dc, const BorderSet& set, const TextLine& line) {
    // The left and right edges are not filled in from the set, so only horizontal lines come from
    // it. A line in the middle of a paragraph gets neither, and BorderBottom takes precedence over
    // the line between paragraphs.
    BorderBox border;
    if (line.flags.Has(LineFlag::BorderTop))
        border.top = set.box.top;
    if (line.flags.Has(LineFlag::BorderBottom))
        border.bottom = set.box.bottom;
    else if (line.flags.Has(LineFlag::ParagraphEnd))
        border.bottom = set.between;

    // RoomFor gives 0 for an edge that was not set, so on that side the box ends at the text
    // itself.
    const RECT box = {line.left, line.textTop - RoomFor(border.top, set.topDistance), line.right,
                      line.textTop + line.textHeight + RoomFor(border.bottom, set.bottomDistance)};
    RndDrawBox(&doc, dc, box, border, nullptr, Medium::Screen);
}
