/*
 * Shows selected text by inverting it, one piece of a line at a time. A Highlight puts the two
 * ends in order and works out which part of a piece lies between them. InvertRange walks the
 * pieces from the start of the selection and asks a callback, at each change of area, whether to
 * draw, skip or stop; the two drawing functions differ only in that callback. Inverting the same
 * part twice restores it, so a second call with the same ends takes the highlight away.
 */
#include "objects/painting/highlight.h"

#include <compare>
#include <utility>

#include "document/document.h"
#include "document/inline_codes.h"
#include "foundation/util.h"
#include "graphics/feedback.h"
#include "objects/geometry.h"
#include "objects/painting/alignment.h"
#include "objects/painting/page_mapping.h"
#include "objects/painting/text_painter.h"

namespace {

// Relies on paragraph numbers that rise along the flow. Places within one line compare equal;
// Within tells them apart by x.
std::strong_ordering Compare(const Paragraph& paragraph, int line, const SelectionEnd& end) {
    return std::pair(paragraph.number, line) <=> std::pair(end.position.number, end.position.line);
}

// An object on the baseline lies inside its line's box, and is inverted with that.
void RndInvertAnchoredObject(DrawContext& dc, const Paragraph& paragraph, const TextLine& piece) {
    const PageObject* object = AnchorObject(paragraph.text + piece.offset);
    if (object && object->anchorFlags.placement != AnchorPlacement::OnBaseline)
        GfxInvertRect(dc, ObjGetRect(*object));
}

enum class AreaUse { Draw, Skip, Stop };

// `enter(area)` is called for each area that the selection reaches, to map it into the context.
template <typename Enter>
void InvertRange(DrawContext& dc, TextFlow& flow, const Highlight& highlight, Enter enter) {
    // No area has this number, so the first piece always leads to a call of `enter`.
    int area = -1;
    AreaUse use = AreaUse::Skip;
    RECT clip = {};
    int line = highlight.Start().position.line;
    for (Paragraph* paragraph = highlight.Start().position.paragraph; paragraph; paragraph = paragraph->next) {
        for (; line < paragraph->lineCount; ++line) {
            const TextLine& piece = RndAlignedPiece(flow, *paragraph, line);
            if (piece.area >= flow.areaCount)
                return;
            if (std::exchange(area, piece.area) != piece.area) {
                use = enter(area);
                clip = RndFlowAreaRect(flow, area);
            }
            if (use == AreaUse::Stop || (use == AreaUse::Draw && piece.overflows))
                return;
            if (use == AreaUse::Draw)
                highlight.Invert(dc, *paragraph, line, &clip);
            // Tested after the drawing, because the piece that holds the end is itself partly
            // selected.
            if (highlight.EndsBy(*paragraph, line))
                return;
        }
        line = 0;
    }
}

}  // namespace

Highlight::Highlight(const SelectionEnd& anchor, const SelectionEnd& caret) : start_(anchor), end_(caret) {
    // An end that is not laid out goes last, whichever argument it came in, so start_ is unplaced
    // only when both are.
    if (caret.IsPlaced() && (!anchor.IsPlaced() || RndPosBefore(caret.position, anchor.position)))
        std::swap(start_, end_);
}

std::optional<Highlight> Highlight::Of(const DocView& view, const TextFlow& flow) {
    if (!view.HasRange() || !view.selectionShown || !IsTextTool(view.tool) || view.activeFlow != &flow)
        return std::nullopt;
    return Highlight(view.anchor, view.caret);
}

bool Highlight::EndsBy(const Paragraph& paragraph, int line) const {
    return end_.IsPlaced() && std::is_gteq(Compare(paragraph, line, end_));
}

std::optional<RECT> Highlight::Within(const Paragraph& paragraph, int line) const {
    const auto toStart = Compare(paragraph, line, start_);
    // With no placed end, each piece counts as lying before it, so the selection runs on.
    const auto toEnd = end_.IsPlaced() ? Compare(paragraph, line, end_) : std::strong_ordering::less;
    if (!start_.IsPlaced() || std::is_lt(toStart) || std::is_gt(toEnd))
        return std::nullopt;
    const TextLine& piece = paragraph.lines[line];
    return RECT{std::is_eq(toStart) ? start_.x : piece.x, piece.top, std::is_eq(toEnd) ? end_.x : piece.x + piece.width,
                piece.top + piece.pitch};
}

void Highlight::Invert(DrawContext& dc, const Paragraph& paragraph, int line, const RECT* clip) const {
    const std::optional<RECT> part = Within(paragraph, line);
    RECT shown;
    // Without a clip the part is intersected with itself, which leaves it as it is but still
    // filters out an empty one.
    if (!part || !IntersectRect(&shown, &*part, clip ? clip : &*part))
        return;
    GfxInvertRect(dc, shown);
    if (paragraph.lines[line].flags.Has(LineFlag::Object))
        RndInvertAnchoredObject(dc, paragraph, paragraph.lines[line]);
}

bool RndPosBefore(const TextPos& a, const TextPos& b) {
    return a.number != b.number ? a.number < b.number : a.offset < b.offset || a.line < b.line;
}

void RndDrawSelection(DrawContext& dc, TextFlow& flow, DocView& view, int mappedArea, const SelectionEnd& anchor,
                      const SelectionEnd& caret) {
    InvertRange(dc, flow, Highlight(anchor, caret), [&](int area) {
        // The caller's mapping can serve the first area only. Once another area is mapped into the
        // context it is gone, so the value is cleared at the first question, whatever the answer.
        if (std::exchange(mappedArea, kNoAreaMapped) == area)
            return AreaUse::Draw;
        const AreaVisibility visibility = RndIsPageVisible(flow, view, area);
        if (visibility == AreaVisibility::Below)
            return AreaUse::Stop;
        return visibility == AreaVisibility::Visible && RndMapPage(flow, view, area, dc) ? AreaUse::Draw
                                                                                         : AreaUse::Skip;
    });
}

void RndDrawSelectionOnPage(DrawContext& dc, TextFlow& flow, int page, const SelectionEnd& anchor,
                            const SelectionEnd& caret) {
    std::optional<ScopedAxes> axes;
    InvertRange(dc, flow, Highlight(anchor, caret), [&](int area) {
        // Skips rather than stops, so that a later area on this page is still reached.
        if (flow.areas[area].page != page)
            return AreaUse::Skip;
        // emplace destroys the previous axes before it makes the new ones, so the shifts of two
        // areas on the page do not add up.
        axes.emplace(dc, TopLeft(flow.areas[area].rect), flow.QuarterTurns() * kQuarterTurn);
        return AreaUse::Draw;
    });
}
