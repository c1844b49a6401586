/*
 * Paints underlines and strike-through as filled rectangles. Sizes come from percentages of the
 * font's metrics, which must have been measured already, and positions from adding up the run's
 * advances. Everything is worked out as if the text ran level, and `LinePainter` turns each line
 * to the context's direction just before filling it.
 */
#include "graphics/fonts/decorations.h"

#include <algorithm>
#include <climits>

#include "graphics/geometry.h"
#include "graphics/shapes.h"

namespace {

// Of the text height, the font height and the ascent, in that order.
constexpr int kThicknessPercent = 5;
constexpr int kDoubleGapPercent = 10;
constexpr int kStrikePercent = 40;

/// Draws lines in the run's own frame: x runs along the text from its origin, y downwards from the baseline.
class LinePainter {
public:
    LinePainter(DrawContext& context, POINT origin, Brush* brush, int thickness)
        : context_(context), origin_(origin), brush_(brush), thickness_(thickness) {}

    /// How far the rectangle reaches along the text.
    int FarEdge(const RECT& rect) const {
        // Turning back by the context's quarter turns makes x run along the text again. Either
        // corner may then be the farther one.
        const POINT first = GfxQuarterTurned({rect.left - origin_.x, rect.top - origin_.y}, -context_.quarterTurns);
        const POINT second =
            GfxQuarterTurned({rect.right - origin_.x, rect.bottom - origin_.y}, -context_.quarterTurns);
        return std::max(first.x, second.x);
    }

    /// A line whose top is `top` below the baseline, and a second one `gap` further down unless that is 0.
    void FontFillEdge(int start, int end, int top, int gap) const {
        // Also drops a word that begins beyond the clipping limit: from 120 to a limit of 100
        // there is nothing to draw.
        if (start >= end)
            return;
        // Turning can swap the corners, hence the ordering before the fill.
        const POINT first = GfxQuarterTurned({start, top}, context_.quarterTurns);
        const POINT second = GfxQuarterTurned({end, top + thickness_}, context_.quarterTurns);
        GfxFillDevRect(context_, Moved(GfxOrderCorners({first.x, first.y, second.x, second.y}), origin_.x, origin_.y),
                       brush_);
        if (gap != 0)
            FontFillEdge(start, end, top + gap, 0);
    }

private:
    DrawContext& context_;
    POINT origin_;
    // Borrowed; it must outlive the painter.
    Brush* brush_;
    int thickness_;
};

}  // namespace

void FontDrawDecorations(DrawContext& context, const FontRecord& font, const PlacedRun& run, int height) {
    const ScopedBrush brush(BrushCreateSolid(context.textColour == kNoColour ? kBlack : context.textColour));
    if (!brush)
        return;
    const auto percentOf = [&](int length, int percent) {
        return GfxLogToDevCy(context, UtilMulDiv(length, percent, 100));
    };
    const int thickness = std::max(1, percentOf(height ? height : font.metrics.height, kThicknessPercent));
    // Measured from the top of one line to the top of the next. If it rounds to 0, a single line
    // is drawn.
    const int gap = font.flags.Has(FontFlag::DoubleUnderline) ? percentOf(font.metrics.height, kDoubleGapPercent) : 0;
    const LinePainter painter(context, run.origin, brush.Get(), thickness);

    const bool byWords = font.flags.Has(FontFlag::WordUnderline);
    const bool toEdge = run.rect && run.options.Has(TextOption::DecorateToEdge);
    const int limit = run.rect && run.options.Has(TextOption::Clipped) ? painter.FarEdge(*run.rect) : INT_MAX;
    int start = 0, end = 0;
    // Words are underlined as their ends are found. For "ab cd" with advances of 10, the blank
    // draws 0 to 20 and moves `start` to 30; the last word, 30 to 50, is left for after the loop.
    // Without word underlining the loop only adds up the length.
    for (size_t i = 0; i < run.text.size(); ++i) {
        // Some fonts name a control character as their break character, so a blank always counts.
        const bool breaks = byWords && (run.text[i] == ' ' || run.text[i] == font.metrics.breakChar);
        if (breaks)
            painter.FontFillEdge(start, std::min(end, limit), thickness, gap);
        end += FontAdvanceOnDevice(context, run.advances[i]);
        if (breaks)
            start = end;
    }
    if (byWords || font.flags.Has(FontFlag::Underline)) {
        end = std::min(toEdge && font.flags.Has(FontFlag::Underline) ? painter.FarEdge(*run.rect) : end, limit);
        // Starting one thickness down keeps a clear strip of that size below the baseline.
        painter.FontFillEdge(start, end, thickness, gap);
    }
    // Runs unbroken across blanks, even when the underline goes by words. The negative top lifts
    // it above the baseline.
    if (font.flags.Has(FontFlag::StrikeThrough))
        painter.FontFillEdge(0, toEdge ? painter.FarEdge(*run.rect) : end,
                             -percentOf(font.metrics.ascent, kStrikePercent), 0);
}
