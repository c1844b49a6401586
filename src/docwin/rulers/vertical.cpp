// The vertical ruler: the scale of one page, placed where that page lies in the window.
#include <algorithm>

#include "docwin/module.h"
#include "docwin/rulers/ruler_window.h"

namespace {

// Lengths are in document units. pageTop belongs to referencePage, and the place of shownPage is
// worked out from it, so the two must be kept in step.
struct VRulerState : Ruler {
    int pageTop = 300;  ///< Of the reference page, from the top of the window.
    int pageLength = DefaultPage{}.length;
    int pageGap = kRulerPageGap;
    int zeroOffset = 0;  ///< From the top of the shown page to the scale's zero.
    int referencePage = 0;
    int shownPage = 0;
};

void PaintScale(const VRulerState& ruler, const RulerPainter& painter, const RECT& area) {
    // With the reference page at -500, a length of 13200 and a gap of 120, the next page starts at
    // 12820. The product is 64 bits wide because a distant page may not fit an int; the test below
    // lets only values through that do.
    const int64_t pageTop =
        ruler.pageTop + int64_t{ruler.shownPage - ruler.referencePage} * (ruler.pageLength + ruler.pageGap);
    if (ruler.shownPage < ruler.referencePage || pageTop > ruler.Units(area.bottom))
        return;
    const int zero = static_cast<int>(pageTop) + ruler.zeroOffset;
    const RulerScale& scale = ruler.scale;
    // The scale starts at the first division on the page, not at the zero. With sixteenths and a
    // zero 1200 units down, that is -16, and the loop measures the page's length from there.
    const int first = -scale.DivisionAt(ruler.zeroOffset);
    for (int division = first; scale.PositionOf(division - first) < ruler.pageLength; ++division) {
        const int y = ruler.offset + ruler.Pixels(zero + scale.PositionOf(division));
        // A number reaches a little beyond its division.
        if (y > area.bottom + ruler.Thickness())
            break;
        // Divisions up to one thickness above the area are still drawn, as their numbers may reach
        // into it, but none starts before the ruler's offset.
        if (y >= std::max<int>(ruler.offset, area.top - ruler.Thickness()))
            painter.Division(division, y);
    }
}

/// The square beside the horizontal ruler.
void PaintCorner(const VRulerState& ruler, const RulerPainter& painter) {
    const int bottom = ruler.offset - 1;
    const int right = ruler.Thickness() - 1;
    if (RulIsFlat()) {
        painter.Background(0, bottom);
        painter.Fill(bottom + 1, bottom + 1, 0, right - 2, StockBrush::ButtonHighlight);
    } else {
        // Each fill covers part of the one before, and what stays visible of the earlier ones
        // forms the edges.
        painter.Fill(0, bottom, 0, right, StockBrush::ButtonShadow);
        painter.Fill(1, bottom - 2, 1, right - 1, StockBrush::ButtonHighlight);
        painter.Fill(2, bottom - 2, 2, right - 1, StockBrush::ButtonFace);
    }
    painter.Fill(bottom, bottom, 0, right, StockBrush::WindowFrame);
}

void RulVPaint(const VRulerState& ruler) {
    const ScopedPaint paint(ruler.window);
    if (!paint)
        return;
    const RECT& area = paint.Info().rcPaint;
    const RulerPainter painter(ruler, *paint);
    painter.Background(area.top, area.bottom);
    PaintScale(ruler, painter, area);
    // The marks go over the scale, and the corner comes last to cover whatever reached into its
    // square.
    painter.Marks();
    if (ruler.offset > 0 && area.top <= ruler.offset)
        PaintCorner(ruler, painter);
}

}  // namespace

HWND RulVCreate(HWND parent, HWND pane, DocView& view) {
    VRulerState* ruler = MemNew<VRulerState>();
    // The flag is set before the window exists, so that the thickness is right from the first
    // message on.
    if (ruler)
        ruler->vertical = true;
    return RulCreateWindow(ruler, parent, pane, view);
}

int RulVControl(HWND window, RulerCommand command, int a, intptr_t b) {
    VRulerState* ruler = RulerOf<VRulerState>(window);
    if (!ruler)
        return 0;
    switch (command) {
    case RulerCommand::SetPage:
        // The length and the gap share one argument, 16 bits each, so neither can exceed 65535.
        ruler->Change(ruler->pageTop, a);
        ruler->Change(ruler->pageLength, LOWORD(b));
        ruler->Change(ruler->pageGap, HIWORD(b));
        return 0;
    case RulerCommand::SetZero: ruler->Change(ruler->zeroOffset, a); return 0;
    case RulerCommand::SetReferencePage: ruler->Change(ruler->referencePage, a); return 0;
    case RulerCommand::SetShownPage: ruler->Change(ruler->shownPage, a); return 0;
    default: return RulCommonControl(*ruler, command, a, b);
    }
}

LRESULT CALLBACK RulVWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    VRulerState* ruler = RulerOf<VRulerState>(window);
    // A window without its state, as before the state is attached, gets the default handling.
    if (!ruler)
        return DefWindowProcA(window, message, wParam, lParam);
    if (message != WM_PAINT)
        return RulCommonProc(*ruler, message, wParam, lParam);
    RulVPaint(*ruler);
    return 0;
}
