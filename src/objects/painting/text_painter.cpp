#include "objects/painting/text_painter.h"

#include <algorithm>

#include "document/document.h"
#include "docwin/module.h"
#include "graphics/geometry.h"
#include "graphics/shapes.h"
#include "objects/painting/alignment.h"
#include "objects/painting/highlight.h"
#include "objects/painting/page_mapping.h"
#include "objects/painting/page_painter.h"
#include "objects/painting/paragraph_boxes.h"
#include "text/font_cache.h"
#include "text/layout.h"

namespace {

// Where the lines that a pending layout has yet to make begin.
std::optional<TextPos> LayoutFrontier(const TextFlow& flow) {
    if (!flow.IsPending())
        return std::nullopt;
    const bool underWay = LayCurrentFlow() == &flow && flow.state != FlowState::Queued;
    const TextPos& next = underWay ? LayCursorPosition() : flow.restart;
    if (next.paragraph)
        return next;
    return underWay ? std::nullopt : std::optional(TextPos{});
}

// Calls `visit(paragraph, line, isFirst)` for the laid-out pieces of an area while it gives true. `isFirst` marks the
// first piece that the area has of a paragraph.
template <typename Visit>
void ForEachPiece(const TextFlow& flow, int area, Visit visit) {
    const std::optional<TextPos> frontier = LayoutFrontier(flow);
    if (frontier && !frontier->paragraph)
        return;
    const TextPos& start = flow.areas[area].start;
    int first = start.line;
    for (Paragraph* paragraph = start.paragraph; paragraph && !paragraph->IsEnd(); paragraph = paragraph->next) {
        if (first >= paragraph->lineCount || (frontier && paragraph->number > frontier->number))
            return;
        // The later lines of a paragraph that is being edited may point beyond its text.
        const bool atFrontier = frontier && paragraph == frontier->paragraph;
        const int end = atFrontier ? std::min(frontier->line, paragraph->lineCount) : paragraph->lineCount;
        for (int line = first; line < end; ++line) {
            const TextLine& piece = paragraph->lines[line];
            if (piece.area != area || piece.End() > paragraph->length || !visit(*paragraph, line, line == first))
                return;
        }
        if (atFrontier)
            return;
        first = 0;
    }
}

void MarkOverflow(DrawContext& dc, const TextLine& piece) {
    const RECT mark = {piece.left, piece.textTop, piece.right, piece.textTop + piece.textHeight + GfxDevToLogCy(dc, 1)};
    GfxFillRect(dc, mark, WpvModule().brushes.basic[kRedIndex]);
}

struct AreaPainter {
    TextFlow& flow;
    DocView& view;
    int page;
    DrawContext& dc;
    bool avoidWrapObjects;
    const TextFrame* frame;
    PaintFlags flags;
    RECT visible;
    std::optional<Highlight> highlight = {};
    PaintResult result = PaintResult::Done;

    // False when nothing more of the area is to be painted.
    bool PaintPiece(Paragraph& paragraph, int line, bool isFirst) {
        if (RndMustGiveWay(flags)) {
            result = PaintResult::KeyWaiting;
            return false;
        }
        const TextLine& piece = RndAlignedPiece(flow, paragraph, line);
        if (isFirst && piece.flags.Has(LineFlag::BorderTop))
            RndDrawParaGroupBox(dc, flow, paragraph, line, avoidWrapObjects, frame, MediumOf(flags));
        if (piece.overflows) {
            MarkOverflow(dc, piece);
            return false;
        }
        // A bullet may be raised above its line.
        if (piece.top > visible.bottom && !piece.flags.Has(LineFlag::Bullet))
            return false;

        if (visible.top < std::max(piece.top + piece.pitch, piece.textTop + piece.textHeight)) {
            const bool mark = line == paragraph.lineCount - 1 && view.flags.Has(ViewFlag::ParagraphMarks) &&
                              !flags.Has(PaintFlag::Printing);
            RndDrawLineText(flow, view, page, dc, paragraph, line, mark, flags);
        }
        if (highlight)
            highlight->Invert(dc, paragraph, line);
        return true;
    }
};

}  // namespace

PaintResult RndPaintFlowText(TextFlow& flow, DocView& view, int page, int area, DrawContext& dc, bool avoidWrapObjects,
                             const TextFrame* frame, PaintFlags flags) {
    const bool printing = flags.Has(PaintFlag::Printing);
    RECT clipBox = {};
    GfxGetClipBox(dc, clipBox);
    AreaPainter painter{flow, view, page, dc, avoidWrapObjects, frame, flags, GfxOrderCorners(clipBox)};
    // A frame's selection is inverted by the page, after whatever lies in front of the frame.
    if (!printing && flags.Has(PaintFlag::PagePainting) && flow.IsMain() && view.textTool)
        painter.highlight = Highlight::Of(view, flow);

    const ScopeExit releaseFont([&] { FmtReleaseFontSelection(dc); });
    // Printers are slow at clipping, so they are spared it when nothing sticks out.
    const RECT bounds = RndFlowAreaRect(flow, area);
    std::optional<ScopedDrawState> clipped;
    if (!printing || RndAreaOverflows(flow, area, bounds)) {
        clipped.emplace(dc);
        GfxIntersectClipRect(dc, bounds);
    }

    painter.result = RndDrawObjectList(view, flow.areas[area].anchored, page, dc, flags);
    if (painter.result == PaintResult::Done) {
        ForEachPiece(flow, area, [&](Paragraph& paragraph, int line, bool isFirst) {
            return painter.PaintPiece(paragraph, line, isFirst);
        });
    }
    return painter.result;
}

bool RndAreaOverflows(const TextFlow& flow, int area, const RECT& rect) {
    bool overflows = false;
    ForEachPiece(flow, area, [&](Paragraph& paragraph, int line, bool) {
        const TextLine& piece = RndAlignedPiece(flow, paragraph, line);
        overflows = RndVisualLineLast(paragraph, line) == line &&
                    (piece.top + piece.pitch > rect.bottom || RndLineTextEnd(flow, paragraph, line) > rect.right);
        return !overflows;
    });
    return overflows;
}
