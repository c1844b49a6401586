// Painting the horizontal ruler.
#include <algorithm>

#include "docwin/rulers/horizontal.h"
#include "graphics/strip_drawing.h"
#include "res/docwin.h"

namespace {

constexpr int kImagesPerTab = image::RightTab - image::LeftTab;
constexpr int kFirstLineMarkerRow = 3;
constexpr int kTriangleRows = 8;
constexpr int kTriangleReach = 4;

void DrawImage(const RulerPainter& painter, int id, int x) {
    constexpr int kStem = 3;
    GfxDrawStripImage(painter.context, x - (RulIsFlat() ? kMarkerReach : kStem), kMarkerRow,
                      AppStripImageIndex(AppMainModule, id));
}

void PaintColumn(const RulerState& ruler, const RulerPainter& painter) {
    const int left = ruler.XOf(0);
    const int right = ruler.XOf(ruler.width);
    if (RulIsFlat()) {
        for (int x : {left, right})
            painter.Fill(x, x, kGrooveRow + 2, ruler.Thickness() - 1, StockBrush::WindowFrame);
        return;
    }
    painter.Fill(left, right, kStripFirstRow, kStripLastRow, StockBrush::Window);
    painter.Fill(left, right, kStripFirstRow - 1, kStripFirstRow - 1, StockBrush::WindowFrame);
    painter.Fill(left, right, kStripLastRow + 1, kStripLastRow + 1, StockBrush::ButtonFace);
    painter.Fill(left, left, kStripFirstRow, kStripLastRow + 1, StockBrush::WindowFrame);
    painter.Fill(right, right + 1, kStripFirstRow, kStripLastRow, StockBrush::ButtonShadow);
}

void PaintScale(const RulerState& ruler, const RulerPainter& painter, const RECT& area) {
    const RulerScale& scale = ruler.scale;
    const int zero = ruler.guideMode ? ruler.designOrigin - ruler.columnPos : 0;
    const auto onColumnEdge = [&](int x) {
        return std::ranges::any_of(std::array{ruler.XOf(0), ruler.XOf(ruler.width)},
                                   [&](int edge) { return edge == x || edge == x + 1; });
    };
    // A number reaches a little beyond its division.
    const int last = std::min(ruler.PositionAt(area.right + ruler.Thickness()), INT16_MAX - 1) - zero;
    for (int division = scale.DivisionAt(ruler.PositionAt(area.left - ruler.Thickness()) - zero);
         scale.PositionOf(division) <= last; ++division) {
        const int x = ruler.XOf(zero + scale.PositionOf(division));
        if (RulIsFlat() || ruler.guideMode || !onColumnEdge(x))
            painter.Division(division, x);
    }
}

void PaintTab(const RulerState& ruler, const RulerPainter& painter, const TabStop& stop) {
    const int type = static_cast<int>(stop.type);
    const int common = (RulIsFlat() ? image::FlatLeftTab : image::LeftTab) + type * kImagesPerTab;
    const int notCommon = (RulIsFlat() ? image::FlatLeftTabNotCommon : image::LeftTabNotCommon) + type;
    DrawImage(painter, stop.notCommon ? notCommon : common, ruler.XOf(stop.position));
}

void PaintTabs(const RulerState& ruler, const RulerPainter& painter, const RECT& area) {
    int last = ruler.left.value;
    for (const TabStop& stop : ruler.tabs->Stops()) {
        PaintTab(ruler, painter, stop);
        last = std::max<int>(last, stop.position);
    }
    const int interval = ruler.tabs->defaultInterval;
    if (interval <= 0)
        return;
    const int first = last < 0 ? (last + 1) / interval * interval : (last / interval + 1) * interval;
    for (int position = first; position < ruler.RightEnd(); position += interval) {
        const int x = ruler.XOf(position);
        if (x > area.right + kMarkerReach)
            break;
        if (RulIsFlat())
            DrawImage(painter, image::DefaultTab, x);
        else
            painter.Fill(x, x, kStripLastRow + 2, kStripLastRow + 5, StockBrush::ButtonShadow);
    }
}

/// One row of a raised marker; `reach` pixels to either side of `x`.
void MarkerRow(const RulerPainter& painter, int x, int row, int reach, bool mixed, bool edge) {
    painter.Fill(x - reach, x + reach, row, row, StockBrush::WindowFrame);
    if (edge || reach == 0)
        return;
    painter.Fill(x - reach + 1, x + reach - 1, row, row, mixed ? StockBrush::ButtonHighlight : StockBrush::ButtonFace);
    if (!mixed && reach > 1) {
        painter.Fill(x - reach + 1, x - reach + 1, row, row, StockBrush::ButtonHighlight);
        painter.Fill(x + reach - 1, x + reach - 1, row, row, StockBrush::ButtonShadow);
    }
}

enum class Pointing { Up, Down };

void PaintTriangle(const RulerPainter& painter, int x, Pointing pointing, bool mixed) {
    for (int fromTip = 0; fromTip < kTriangleRows; ++fromTip) {
        const int row =
            pointing == Pointing::Up ? kMarkerRow + fromTip : kFirstLineMarkerRow + kTriangleRows - 1 - fromTip;
        MarkerRow(painter, x, row, std::min(fromTip, kTriangleReach), mixed, fromTip == kTriangleRows - 1);
    }
}

void PaintIndents(const RulerState& ruler, const RulerPainter& painter) {
    const int left = ruler.XOf(ruler.left.value);
    const int first = ruler.XOf(ruler.FirstLine());
    const int right = ruler.XOf(ruler.RightEnd());
    if (RulIsFlat()) {
        DrawImage(painter, ruler.left.mixed ? image::FlatLeftIndentMixed : image::FlatLeftIndent, left);
        DrawImage(painter, ruler.first.mixed ? image::FlatFirstIndentMixed : image::FlatFirstIndent, first);
        DrawImage(painter, ruler.right.mixed ? image::FlatRightIndentMixed : image::FlatRightIndent, right);
        return;
    }
    PaintTriangle(painter, left, Pointing::Up, ruler.left.mixed);
    for (int row = kMarkerBoxRow; row < ruler.Thickness(); ++row)
        MarkerRow(painter, left, row, kTriangleReach, false, row == ruler.Thickness() - 1);
    PaintTriangle(painter, first, Pointing::Down, ruler.first.mixed);
    PaintTriangle(painter, right, Pointing::Up, ruler.right.mixed);
}

}  // namespace

void RulPaint(const RulerState& ruler) {
    const ScopedPaint paint(ruler.window);
    if (!paint)
        return;
    const RECT& area = paint.Info().rcPaint;
    const RulerPainter painter(ruler, *paint);
    painter.Background(area.left, area.right);
    if (!ruler.guideMode)
        PaintColumn(ruler, painter);
    PaintScale(ruler, painter, area);
    if (!ruler.guideMode) {
        if (ruler.tabs)
            PaintTabs(ruler, painter, area);
        if (const MarkerDrag& drag = ruler.drag; drag.tabShown)
            PaintTab(ruler, painter, {drag.tabType, drag.tabLeader, static_cast<int16_t>(drag.position)});
        PaintIndents(ruler, painter);
    }
    painter.Marks();
}
