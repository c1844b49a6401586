// Puts each line that the layout makes on the screen at once, without painting the page again.
#include <algorithm>
#include <vector>

#include "document/document.h"
#include "document/preferences.h"
#include "docwin/module.h"
#include "graphics/shapes.h"
#include "objects/frames/flows.h"
#include "objects/geometry.h"
#include "objects/groups/group.h"
#include "objects/painting/alignment.h"
#include "objects/painting/band.h"
#include "objects/painting/borders.h"
#include "objects/painting/highlight.h"
#include "objects/painting/object_painter.h"
#include "objects/painting/page_mapping.h"
#include "objects/painting/page_painter.h"
#include "objects/painting/paragraph_boxes.h"
#include "objects/painting/text_painter.h"
#include "text/font_cache.h"
#include "text/layout.h"

namespace {

// The user's choice of how much is painted with an edited line; less is faster.
enum class Backdrop { PageColour, Page, Objects };

// The frame's box, for text that may lie outside it.
std::optional<RECT> FrameClip(const TextFlow& flow, int area) {
    // No clip is needed for a flow without a frame, nor for text that starts at the top of a frame
    // whose fit has reached its maximum in neither direction.
    const TextFrame* frame = TfrFlowOwner(flow);
    const bool clips =
        frame && (flow.Alignment() != VerticalAlignment::Top || frame->options.horizontalFit == FrameFit::AtMaximum ||
                  frame->options.verticalFit == FrameFit::AtMaximum);
    return clips ? std::optional(RndFlowAreaRect(flow, area, true)) : std::nullopt;
}

// The walks through the page's objects follow the list's links, where a grouped frame is
// represented by its outermost group.
const PageObject* Outermost(const PageObject* object) {
    const GroupObject* group = GrpOutermostGroup(object);
    return group ? group : object;
}

// Repaints one visual line, which may consist of several pieces set side by side in segments. An
// instance serves a single repaint: it keeps references to the paragraph and its pieces, so the
// layout must not change while it lives. Upright text is built up in bands off the screen and then
// copied; turned text is drawn straight into the window.
class LineRepainter {
public:
    LineRepainter(TextFlow& flow, DocView& view, DrawContext& window, Paragraph& paragraph, int line)
        : doc_(*flow.document),
          flow_(flow),
          view_(view),
          window_(window),
          paragraph_(paragraph),
          line_(line),
          piece_(RndAlignedPiece(flow, paragraph, line)),
          area_(flow.areas[piece_.area]),
          frame_(TfrFlowOwner(flow)),
          highlight_(Highlight::Of(view, flow)) {}

    // Only the columns of the line's segments are copied, so the objects between them are not touched.
    void PaintThroughBands() {
        const std::optional<RECT> caret = RndCaretInWindow(view_);
        if (!RndMapPage(flow_, view_, piece_.area, window_))
            return;
        const std::vector<RECT> columns = SegmentColumns();
        RECT bounds = {};
        for (const RECT& column : columns)
            UnionRect(&bounds, &bounds, &column);
        // A line taller than one band is painted here only if the caret stands in it or further on
        // in the same paragraph.
        if (Height(bounds) > WpvModule().bandSize.cy && !CaretIsHereOrLater())
            return;

        const RECT client = WpvClientRect(view_);
        // One band may not hold all the rows. If it takes 250, bounds from 100 to 420 are painted
        // as 100 to 350 and then 350 to 420. Rows outside the client area are dropped beforehand.
        for (IntersectRect(&bounds, &bounds, &client); !IsRectEmpty(&bounds);) {
            const Band band(view_, window_, bounds);
            band.Fill(doc_.pageBrush ? doc_.pageBrush : WpvModule().brushes.basic[kWhiteIndex]);
            // The band's pixels are converted with the window's mapping, so the page has to stay
            // mapped there throughout the loop.
            PaintBand(band.Context(), GfxDevToLogRect(window_, band.Rect()));
            FmtReleaseFontSelection(band.Context());
            band.CopyToWindow(columns, caret);
            bounds.top = band.Rect().bottom;
        }
    }

    // A band cannot hold a line that runs up or down the window.
    void RndDrawRotatedFlowLine() {
        if (!RndMapPage(flow_, view_, piece_.area, window_))
            return;
        // Declared before the saved state and therefore run after it: the draw state is restored
        // first, then the font is released.
        const ScopeExit releaseFont([&] { FmtReleaseFontSelection(window_); });
        const ScopedDrawState saved(window_);
        if (const std::optional<RECT> clip = FrameClip(flow_, piece_.area))
            GfxIntersectClipRect(window_, *clip);

        // Windows counts the calls that hide a caret, so ShowCaret may follow only a HideCaret
        // that succeeded.
        const bool caretHidden = view_.hasFocus && HideCaret(view_.window);
        // Goes segment by segment, clearing each just before its text is drawn, so what lies
        // between the segments stays untouched.
        for (int first = line_; first <= RndVisualLineLast(paragraph_, line_);) {
            const TextLine& piece = paragraph_.lines[first];
            const int last = RndSegmentLast(paragraph_, first);
            // Only the text's own rows: the spacing above may hold the paragraph's rule.
            GfxFillRect(window_, {piece.left, piece.textTop, piece.right, piece.textTop + piece.textHeight},
                        doc_.pageBrush);
            DrawPieces(window_, paragraph_, first, last, false);
            first = last + 1;
        }
        if (caretHidden)
            ShowCaret(view_.window);
    }

private:
    bool CaretIsHereOrLater() const {
        const SelectionEnd& caret = view_.caret;
        return caret.IsPlaced() && caret.position.paragraph == &paragraph_ && caret.position.line >= line_;
    }

    // In window pixels.
    std::vector<RECT> SegmentColumns() const {
        std::vector<RECT> columns;
        // Tops are measured from the area's corner, so the area's height is the limit: a top of
        // 900 and a pitch of 200 in an area 1000 high give 1000, not 1100.
        const int bottom = std::min(piece_.top + piece_.pitch, Height(area_.rect));
        // The call names no line, so it yields the segments the layout holds at this moment. The
        // repaint must follow directly on the layout of its line.
        for (const LineSegment& segment : LayLineSegments())
            columns.push_back({segment.left, piece_.top, segment.right, bottom});
        // Guarantees at least one column, which front() and back() below depend on.
        if (columns.empty())
            columns.push_back({piece_.left, piece_.top, piece_.right, bottom});

        const int last = RndVisualLineLast(paragraph_, line_);
        // Called for its effect on the last piece, whose text end is read below; the result is not
        // needed.
        RndAlignedPiece(flow_, paragraph_, last);
        // Text can stick out of its segments. With a segment from 0 and text that starts at -20,
        // the first column begins at -20, or the overhang would not be copied.
        columns.front().left = std::min<int>(columns.front().left, piece_.x);
        columns.back().right = std::max<int>(columns.back().right, RndLineTextEnd(flow_, paragraph_, last));

        const std::optional<RECT> clip = FrameClip(flow_, piece_.area);
        for (RECT& column : columns) {
            if (clip)
                IntersectRect(&column, &column, &*clip);
            // Comes last, since the text's extent and the clip are in logical units. It needs the
            // page mapped into the window.
            column = GfxLogToDevRect(window_, column);
        }
        return columns;
    }

    // `rect` is the band, from the area's corner.
    void PaintBand(DrawContext& dc, const RECT& rect) {
        const auto backdrop = static_cast<Backdrop>(AppPrefs().display);
        // Objects are placed on the page, the band from the area's corner. For an area at (1000,
        // 1500), a band that starts at (0, 200) starts at (1000, 1700) on the page.
        const RECT onPage = Moved(rect, area_.rect.left, area_.rect.top);
        const BorderSet& borders = RndBorderSetOf(doc_, paragraph_);
        // The first backdrop that applies is the only one painted: the paragraph's shade, then the
        // frame's, then whatever the user chose. With PageColour and no shade, the colour that
        // already fills the band remains.
        if (borders.shade.Present()) {
            RndFillShade(&doc_, dc, rect, borders.shade, Medium::Screen, Medium::Screen);
        } else if (frame_ && frame_->shade.Present()) {
            const ScopedAxes page = PageAxes(dc);
            RndFillShade(&doc_, dc, frame_->Box(), frame_->shade, Medium::Screen, Medium::Screen);
        } else if (backdrop == Backdrop::Objects) {
            RndLineBackgroundObjects(dc, onPage);
        } else if (backdrop == Backdrop::Page) {
            RndLineBackgroundPage(dc, false);
        }

        // From here on the order is that of the layers: borders, the previous line, this line, the
        // objects in front, and the guides on top.
        RndDrawLineBorders(doc_, dc, borders, piece_);
        if (backdrop != Backdrop::PageColour)
            RndRedrawPrevLine(dc);
        RndDrawLineGroup(dc, paragraph_, line_);
        if (backdrop == Backdrop::Objects)
            RndLineForegroundObjects(dc, onPage);
        if (backdrop != Backdrop::PageColour) {
            const ScopedAxes page = PageAxes(dc);
            RndDrawPageGuides(dc, doc_, view_, area_.page);
        }
    }

    // Moves the origin from the area's corner back to the page's, which for an area at (1000,
    // 1500) lies at (-1000, -1500). The shift lasts as long as the returned object, so it has to
    // be kept in a named variable.
    ScopedAxes PageAxes(DrawContext& dc) const { return ScopedAxes(dc, {-area_.rect.left, -area_.rect.top}); }

    void RndLineBackgroundPage(DrawContext& dc, bool whole) {
        const ScopedAxes page = PageAxes(dc);
        RndDrawPageBackground(dc, doc_, area_.page);
        if (doc_.repaint)
            doc_.repaint(RepaintPhase::AfterBackground, doc_, view_, dc, area_.page, whole);
    }

    void RndLineBackgroundObjects(DrawContext& dc, const RECT& onPage) {
        RndLineBackgroundPage(dc, true);
        const ScopedAxes page = PageAxes(dc);
        // The page's list runs from front to back. The walk starts at its last object and ends
        // before the frame, or the group that holds it, so that only what lies behind the text is
        // drawn.
        DrawTowardsFront(dc, ObjListLast(doc_.pages[area_.page].first), Outermost(frame_), onPage);
    }

    void RndLineForegroundObjects(DrawContext& dc, const RECT& onPage) {
        if (!frame_)
            return;
        const ScopedAxes page = PageAxes(dc);
        // The links to objects further in front lead through the list of the frame's own page, so
        // they are of use only when the area is on that page.
        if (frame_->page == area_.page)
            DrawTowardsFront(dc, Outermost(frame_)->prev, nullptr, onPage);
        // The main text does not give way to a frame without wrapping but runs through it, so it
        // is drawn into the band as well.
        if (frame_->Wrapping() == WrapMode::None)
            RndPaintFlowText(doc_.mainFlow, view_, area_.page, area_.page, dc, true, nullptr, PaintFlag::PagePainting);
    }

    // `end` itself is not drawn; null means to go on to the frontmost object. Objects that miss
    // the band are passed over, and the first one that is not fully painted ends the walk.
    void DrawTowardsFront(DrawContext& dc, PageObject* object, const PageObject* end, const RECT& onPage) {
        for (; object && object != end; object = object->prev) {
            if (ObjRectsMeet(ObjGetRect(*object), onPage) &&
                RndDrawObject(doc_, view_, *object, area_.page, dc, PaintFlag::PagePainting) != PaintResult::Done)
                return;
        }
    }

    // Its descenders may reach into this line.
    void RndRedrawPrevLine(DrawContext& dc) {
        Paragraph* paragraph = line_ > 0 ? &paragraph_ : paragraph_.prev;
        if (!paragraph || paragraph->lineCount == 0)
            return;
        // The last piece before this line: with line_ 0 and 5 pieces in the previous paragraph, it
        // is piece 4. The loop then steps back to the piece that starts that visual line, because
        // the whole line is drawn.
        int line = (line_ > 0 ? line_ : paragraph->lineCount) - 1;
        while (line > 0 && !paragraph->lines[line].flags.Has(LineFlag::LineStart))
            --line;
        // A line in another area is measured from another corner and would land in the wrong
        // place.
        if (paragraph->lines[line].area == piece_.area)
            RndDrawLineGroup(dc, *paragraph, line);
    }

    void RndDrawLineGroup(DrawContext& dc, Paragraph& paragraph, int first) {
        DrawPieces(dc, paragraph, first, RndVisualLineLast(paragraph, first),
                   view_.flags.Has(ViewFlag::ParagraphMarks));
    }

    void DrawPieces(DrawContext& dc, Paragraph& paragraph, int first, int last, bool marks) {
        for (int line = first; line <= last; ++line) {
            const TextLine& piece = RndAlignedPiece(flow_, paragraph, line);
            // Only the paragraph's very last piece can carry the mark, even if a visual line has
            // several pieces.
            const bool mark = marks && piece.flags.Has(LineFlag::ParagraphEnd) && line == paragraph.lineCount - 1;
            RndDrawLineText(flow_, view_, area_.page, dc, paragraph, line, mark, {});
            // Has to follow the text, since it inverts the pixels that are already there.
            if (highlight_)
                highlight_->Invert(dc, paragraph, line);
        }
    }

    Document& doc_;
    TextFlow& flow_;
    DocView& view_;
    DrawContext& window_;
    Paragraph& paragraph_;
    const int line_;
    // Members are initialised in the order of their declaration. This one must stay below
    // paragraph_ and above area_, which is looked up through it.
    const TextLine& piece_;
    const FlowArea& area_;
    const TextFrame* frame_;
    const std::optional<Highlight> highlight_;
};

// Frames are laid out in many places where nobody sees them: in undo records, and in the labels that a view hides.
bool IsShown(const TextFlow& flow, const DocView& view, int area) {
    if (RndIsPageVisible(flow, view, area) != AreaVisibility::Visible)
        return false;
    const TextFrame* frame = TfrFlowOwner(flow);
    // A frame that is on no page has a negative page number, and is ruled out before the view is
    // asked about it.
    return !frame || (frame->page >= 0 && RndViewShows(*flow.document, view, *frame));
}

}  // namespace

void RndDrawTextLine(TextFlow& flow, DocView& view, const TextPos& position) {
    Paragraph* paragraph = position.paragraph;
    // The line number is checked here because the pieces are indexed with it just below.
    if (!paragraph || paragraph->IsEnd() || position.line >= paragraph->lineCount)
        return;
    const TextLine& piece = paragraph->lines[position.line];
    if (piece.overflows || !IsShown(flow, view, piece.area))
        return;
    const ViewDc dc(view);
    if (!dc || !WpvModule().band)
        return;
    // With no paragraph behind it, the caret has no place in the text. It is removed before the
    // drawing, which would otherwise go on underneath it.
    if (view.hasFocus && view.textTool && !view.caret.position.paragraph)
        DestroyCaret();

    LineRepainter repainter(flow, view, *dc, *paragraph, position.line);
    if (flow.QuarterTurns() != 0)
        repainter.RndDrawRotatedFlowLine();
    else
        repainter.PaintThroughBands();
}
