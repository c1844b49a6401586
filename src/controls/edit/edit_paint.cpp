/*
 * Draws the edit: frame, text, the corner between the bars, then the bars through their own
 * handlers. The text area is split into margins, one row per line and the rest below, and each
 * part is filled or drawn once. A row is in turn up to three runs, before, inside and after the
 * selection, which RowPainter sets side by side. The same text painting also serves
 * EdtRepaintText, which draws at once after scrolling instead of waiting for WM_PAINT.
 */
#include <array>

#include "controls/edit/edit_gadget.h"
#include "graphics/shapes.h"

namespace {

// Bounds the array of advances on the stack; a run of 300 characters is drawn as 128, 128 and 44.
constexpr size_t kChunkLength = 128;

COLORREF ColourOf(const EditGadget& edit, EditColour which) {
    constexpr std::array<int, kEditColours> kSystemColours = {COLOR_WINDOW, COLOR_WINDOWTEXT, COLOR_HIGHLIGHT,
                                                              COLOR_HIGHLIGHTTEXT};
    const auto index = static_cast<size_t>(which);
    if (which == EditColour::Text && !edit.Enabled())
        return AppGetSysColor(COLOR_GRAYTEXT);
    const bool greyed = which == EditColour::Background && !edit.Writable();
    return edit.colours[index].value_or(AppGetSysColor(greyed ? COLOR_BTNFACE : kSystemColours[index]));
}

/// Paints one row from left to right. Every pixel is painted once, so that nothing flickers.
class RowPainter {
public:
    RowPainter(const EditGadget& edit, DrawContext& context, const RECT& row)
        : edit_(edit), context_(context), row_(row), x_(edit.textRect.left + EdtLineLeft(edit)) {}

    void Run(std::string_view text, bool highlighted) {
        GfxSetTextColour(context_, ColourOf(edit_, highlighted ? EditColour::HighlightText : EditColour::Text));
        GfxSetBackColour(context_,
                         ColourOf(edit_, highlighted ? EditColour::HighlightBackground : EditColour::Background));
        // Stops at the right edge, so x_ may then be short of the end of the text. Later runs draw
        // nothing and Rest is empty, which is still correct.
        for (size_t start = 0; start < text.size() && x_ < row_.right; start += kChunkLength)
            Chunk(text.substr(start, kChunkLength));
    }

    RECT Rest() const { return {std::clamp<LONG>(x_, row_.left, row_.right), row_.top, row_.right, row_.bottom}; }

private:
    /// The edit's own advances are given, so that drawing and measuring agree to the pixel.
    void Chunk(std::string_view chunk) {
        int advances[kChunkLength];
        std::ranges::transform(chunk, advances, [&](char character) { return edit_.widths.Of(character); });
        // x_ moves on even when nothing is drawn, because the next chunk starts from it. In a view
        // scrolled sideways a chunk can lie wholly to the left of the row; its box is then empty
        // and it is skipped.
        const int left = std::exchange(x_, x_ + edit_.widths.Of(chunk));
        const RECT box{std::max<LONG>(left, row_.left), row_.top, std::min<LONG>(x_, row_.right), row_.bottom};
        if (box.left < box.right)
            GfxDrawText(context_, left, row_.top, kOpaqueClipped, &box, chunk, advances);
    }

    const EditGadget& edit_;
    DrawContext& context_;
    RECT row_;
    int x_;
};

void PaintRow(const EditGadget& edit, DrawContext& context, const RECT& row, int line, Brush* background) {
    const int end = EdtLineStart(edit, line) + EdtLineLength(edit, line);
    // A single line starts at its first shown character, while a multi-line row runs from its line
    // start and is shifted left by pixels in EdtLineLeft.
    const int start = edit.MultiLine() ? EdtLineStart(edit, line) : std::min(edit.horizontalOffset, end);
    const bool showsSelection = edit.focused && edit.Enabled();
    // On a line from 10 to 20, a selection from 15 to 40 gives the runs 10-15, 15-20 and an empty
    // one. Without a shown selection both bounds are the line's end, so the first run draws
    // everything.
    const int from = showsSelection ? std::clamp(edit.SelectionStart(), start, end) : end;
    const int to = showsSelection ? std::clamp(edit.SelectionEnd(), start, end) : end;

    RowPainter painter(edit, context, row);
    painter.Run(edit.Text(start, from), false);
    painter.Run(edit.Text(from, to), true);
    painter.Run(edit.Text(to, end), false);
    // An empty line inside the selection has no characters to highlight, so one highlighted blank
    // stands for it.
    if (showsSelection && start == end && edit.SelectionStart() <= start && end < edit.SelectionEnd())
        painter.Run(" ", true);
    GfxFillRect(context, painter.Rest(), background);
}

void PaintText(const EditGadget& edit, DrawContext& context) {
    const auto [left, top, right, bottom] = edit.textRect;
    if (right - left <= kEditMargin || bottom - top <= kEditMargin)
        return;
    TextStyleScope style(context, edit.font);
    const UINT alignment = GfxSetTextAlign(context, TA_LEFT | TA_TOP);
    const ScopedBrush background(BrushCreateSolid(ColourOf(edit, EditColour::Background)));
    GfxFillRect(context, {left, top, right, top + kEditMargin}, background.Get());
    GfxFillRect(context, {left, top, left + kEditMargin, bottom}, background.Get());

    RECT rest{left + kEditMargin, top + kEditMargin, right, bottom};
    // An empty text may have no lines in the table, but it still gets one row.
    for (int line = edit.topLine; line < std::max(edit.lineCount, 1) && rest.top < bottom; ++line) {
        const RECT row{rest.left, rest.top, right, std::min(rest.top + edit.lineHeight, bottom)};
        PaintRow(edit, context, row, line, background.Get());
        rest.top = row.bottom;
    }
    // Whatever lies below the last line is cleared here; after a full box this is an empty
    // rectangle.
    GfxFillRect(context, rest, background.Get());
    GfxSetTextAlign(context, alignment);
}

}  // namespace

void EdtPaint(EditGadget& edit, DrawContext& context) {
    const RECT& rect = edit.rect;
    if (edit.HasStyle(gadget_style::Border)) {
        if (edit.Is3d())
            DlgDrawSunkenFrame(context, rect.left, rect.top, rect.right, rect.bottom);
        else
            Outline(context, rect, StockBrush::WindowFrame);
    }
    PaintText(edit, context);

    // The square where the two bars meet belongs to neither of them.
    if (edit.horizontalBar.shown && edit.verticalBar.shown) {
        const RECT corner = RectAt(edit.textRect.right, edit.textRect.bottom, edit.barWidth, edit.barWidth);
        Fill(context, corner, StockBrush::ButtonFace);
    }
    for (const EditBar* bar : {&edit.horizontalBar, &edit.verticalBar}) {
        if (bar->shown)
            CtlCallHandler(*edit.host, *bar->gadget, WM_PAINT, AsParam(&context));
    }
}

void EdtRepaintText(EditGadget& edit) {
    DrawContext* context = CtlHostDC(*edit.host);
    if (!context)
        return;
    // Only WM_PAINT takes the caret out of the way by itself.
    if (edit.caretVisible)
        HideCaret(edit.host->window);
    // caretVisible is left as it is, so the hiding before and the showing after must stay a pair.
    PaintText(edit, *context);
    if (edit.caretVisible)
        ShowCaret(edit.host->window);
}
