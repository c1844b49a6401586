/*
 * Checks text effects from single mapped points up to finished pictures. The mapping tests turn a
 * shape row into an EffectShape, set up its first part for a box and compare mapped points with
 * worked coordinates. The drawing tests send the result of Drawing() through TfxPaint or TfxRender
 * onto a small canvas and judge it by where the ink lies. The memory test relies on order: the
 * picture cache is flushed before blocks are counted, and simulated failures are switched off
 * before anything is measured.
 */
#include "objects/effects/effect_drawing.h"

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/memory.h"
#include "graphics/canvas.h"
#include "graphics/pictures/picture.h"
#include "objects/effects/part_mapping.h"

namespace {

constexpr int kRecedingRight = 1, kRecedingLeft = 2, kRecedingUp = 17, kTopArc = 19, kRing = 25, kSeal = 29;

EffectDrawing Drawing(int row, std::string_view text = "Your Text Here", int fitMode = fit_mode::Perspective) {
    EffectDrawing drawing;
    drawing.face = "Arial";
    drawing.text = text;
    drawing.style = MakeFontFlags(kBoldWeightClass);
    drawing.shape = TfxApplyShapeRow(row, fitMode, EffectAlignment::Centre);
    drawing.textFill = BrushGetStock(StockBrush::Black);
    return drawing;
}

testing::AssertionResult IsNear(const RECT& a, const RECT& b, int slack) {
    if (std::max({abs(a.left - b.left), abs(a.top - b.top), abs(a.right - b.right), abs(a.bottom - b.bottom)}) <= slack)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << testing::PrintToString(a) << " is not " << testing::PrintToString(b);
}

TEST(EffectMapping, TakesPointsOfTheTextWhereTheShapeSays) {
    // The text is 1000 x 100 and stands on its baseline.
    const struct {
        int row, fitMode;
        // Size, angle in hundredths of a degree, and a pair of scales. With {2, 1} the height of
        // 150 counts as 300, the corner (600, 300) turns to (-300, 600), and the 600 is halved to
        // 300 again.
        EffectBox box;
        // Text points count upwards from the baseline, expected ones downwards from the corner of
        // the box. In perspective the near half of the text takes 450 of 600 units. The top edge
        // falls by a third of the height over the full width, so at that point it is 300 / 3 * 3 /
        // 4 = 75 down.
        POINT text, expected;
    } cases[] = {
        {0, fit_mode::Natural, {{600, 300}}, {250, 100}, {150, 0}},
        {0, fit_mode::Natural, {{600, 300}, 9000}, {1000, 0}, {-300, 600}},
        {0, fit_mode::Natural, {{600, 150}, 9000, {2, 1}}, {1000, 0}, {-300, 300}},
        {kRecedingRight, fit_mode::Natural, {{600, 300}}, {500, 100}, {300, 50}},
        {kRecedingRight, fit_mode::Perspective, {{600, 300}}, {500, 100}, {450, 75}},
        {kRecedingLeft, fit_mode::Perspective, {{600, 300}}, {500, 0}, {150, 225}},
        // Seven inches at 600 dpi, where the foreshortened length passes 32767.
        {kRecedingRight, fit_mode::Perspective, {{4200, 900}}, {1000, 100}, {4200, 300}},
        {kRecedingLeft, fit_mode::Perspective, {{4200, 900}}, {1000, 0}, {4200, 900}},
        {kRecedingUp, fit_mode::Perspective, {{600, 4200}}, {0, 100}, {200, 0}},
        {kRecedingUp, fit_mode::Perspective, {{600, 150}, 0, {2, 1}}, {1000, 0}, {600, 150}},
        {kTopArc, fit_mode::Stretched, {{1200, 600}}, {500, 0}, {600, 100}},
        {kTopArc, fit_mode::Stretched, {{1200, 600}}, {-50, -50}, {100, 600}},
        {kRing, fit_mode::Stretched, {{1200, 1200}}, {500, 100}, {1200, 600}},
    };
    for (const auto& c : cases) {
        const EffectShape shape = TfxApplyShapeRow(c.row, c.fitMode, {});
        // The bounds of the text count downwards, so its top is -100, unlike the points that are
        // mapped below.
        const auto state = TfxSetupPart(shape.parts[0], c.box, {0, -100, 1000, 0}, TfxShapeBounds(shape));
        ASSERT_TRUE(state);
        const POINT at = TfxDevicePoint(*state, TfxMapPoint(*state, {ToFixed(c.text.x), ToFixed(c.text.y)}));
        EXPECT_LE(std::hypot(at.x - c.expected.x, at.y - c.expected.y), 1.5)
            << "case " << &c - cases << ": " << testing::PrintToString(at);
    }
}

TEST(EffectMapping, BendsAStraightEdgeAlongTheWholeOfAnArc) {
    for (const int row : {21, 24}) {
        const EffectShape shape = TfxApplyShapeRow(row, fit_mode::Stretched, {});
        const auto state = TfxSetupPart(shape.parts[0], {{1200, 600}}, {0, -100, 1000, 0}, TfxShapeBounds(shape));
        GlyphPolygons polygons;
        // Mapping just the two ends would give a chord, so the line has to be cut into pieces that
        // follow the curve. It runs from right to left, so x must not grow on the way.
        ASSERT_TRUE(TfxMapLine(polygons, {ToFixed(1000), 0}, {0, 0}, *state));
        EXPECT_EQ(polygons.points.Span().size(), 30u) << row;
        EXPECT_TRUE(std::ranges::is_sorted(polygons.points.Span(), std::greater(), &POINT::x)) << row;
    }
}

TEST(EffectDrawing, EveryShapeHoldsItsLettersAtAnySize) {
    Canvas canvas(140, 100);
    const ScopedBrush black(BrushCreateSolid(kBlack));
    const ScopedPen edge(PenCreateSimple(PS_SOLID, 4, kWhite));
    constexpr RECT kBox = {10, 10, 130, 90};
    for (int row = 0; row < kShapeRowCount; ++row) {
        EffectDrawing drawing = Drawing(row);
        canvas.Clear();
        ASSERT_TRUE(TfxPaint(*canvas, nullptr, Inflated(kBox, -2, -2), drawing)) << row;
        EXPECT_GT(Width(canvas.Inked()), 90) << row;

        // Painted over the letters without clearing: the white shape, two pixels larger on each
        // side and edged with a white pen, has to hide them. Ink that is left lay outside it.
        EffectDrawing cover = Drawing(row, "");
        cover.shapeFill = BrushGetStock(StockBrush::White);
        cover.shapeOutline = edge.Get();
        ASSERT_TRUE(TfxPaint(*canvas, nullptr, kBox, cover));
        EXPECT_EQ(canvas.Inked(), RECT{}) << "letters outside the shape of row " << row;

        for (const SIZE size : {SIZE{0, 9}, {1, 1}, {2, 60}, {29, 29}, {90, 2}, {30000, 40}})
            EXPECT_TRUE(TfxPaint(*canvas, nullptr, RectAt(0, 0, size.cx, size.cy), drawing)) << row << " " << size.cx;
    }
    for (const int row : {-1, 43, 30000})
        EXPECT_TRUE(TfxApplyShapeRow(row, 0, {}) == TfxApplyShapeRow(42, 0, {})) << row;
}

TEST(EffectDrawing, KeepsTheLettersOfARingInItsBand) {
    Canvas canvas(260, 260);
    EffectDrawing drawing = Drawing(kRing);
    ASSERT_TRUE(TfxRender(*canvas, {10, 10, 250, 250}, drawing));
    double nearest = 1000, furthest = 0;
    for (int y = 0; y < 260; ++y) {
        for (int x = 0; x < 260; ++x) {
            if (canvas.At(x, y) == kWhite)
                continue;
            // The box spans 10 to 250, so its middle lies between pixels 129 and 130. Its radius
            // is 120, and the band takes the outer sixth, from 100 to 120.
            nearest = std::min(nearest, std::hypot(x - 129.5, y - 129.5));
            furthest = std::max(furthest, std::hypot(x - 129.5, y - 129.5));
        }
    }
    EXPECT_NEAR(nearest, 100, 2);
    EXPECT_NEAR(furthest, 120, 2);
}

TEST(EffectDrawing, PlacesTheInkByMarginsShadowLinesAndAngle) {
    Canvas canvas(220, 220);
    // Leaves the drawing on the canvas, so that a strip of it can still be measured after the
    // call.
    const auto inkOf = [&](EffectDrawing drawing, const RECT& box = {10, 10, 210, 110}) {
        canvas.Clear();
        EXPECT_TRUE(TfxRender(*canvas, box, drawing));
        return canvas.Inked();
    };
    EffectDrawing drawing = Drawing(0, "HH");
    EXPECT_TRUE(IsNear(inkOf(drawing), {10, 10, 210, 110}, 2));
    // Thousandths of the box: 500 moves the left edge by 100, and 100 moves the top by 10. Left
    // and right together exceed the width, so 200 / 5 = 40 remains, from 110 to 150.
    drawing.margins = {500, 100, 700, 0};
    EXPECT_TRUE(IsNear(inkOf(drawing), {110, 20, 150, 110}, 2)) << "a fifth of the width is always left";

    drawing = Drawing(0, "HH");
    drawing.shadow = {-100, 100};
    // White does not count as ink, so only the letters are measured. They give up 20 of 200 on the
    // left and 10 of 100 at the bottom to the shadow.
    drawing.shadowFill = BrushGetStock(StockBrush::White);
    EXPECT_TRUE(IsNear(inkOf(drawing), {30, 10, 210, 100}, 3));

    drawing = Drawing(0, "HHHHHHHH\r\nH");
    drawing.shape.alignment = EffectAlignment::Right;
    inkOf(drawing);
    // The strip crosses the second line alone. Its H takes an eighth of the width, 25, less the
    // space beside the letter.
    EXPECT_TRUE(IsNear(canvas.Inked({0, 80, 220, 100}), {188, 80, 210, 100}, 3));

    inkOf(Drawing(kSeal, "H\n\nH"), {10, 10, 210, 210});
    EXPECT_EQ(canvas.Inked({60, 100, 160, 120}), RECT{}) << "the middle band has the empty line";
    inkOf(Drawing(kSeal, "H"), {10, 10, 210, 210});
    EXPECT_NE(canvas.Inked({60, 100, 160, 120}), RECT{}) << "a single line is repeated";
    EXPECT_EQ(inkOf(Drawing(0, std::string(20, '\n') + "H")), RECT{});

    GfxSetRotation(*canvas, kQuarterTurn);
    // The quarter turn takes (x, y) to (-y, x), which brings this box onto the canvas.
    EXPECT_TRUE(IsNear(inkOf(Drawing(0, "HH"), {10, -110, 210, -10}), {10, 10, 110, 210}, 2));
    EXPECT_EQ(GfxGetRotation(*canvas), kQuarterTurn);
}

TEST(EffectDrawing, RendersOnceForEachLookAndSurvivesLackOfMemory) {
    Canvas canvas(100, 50);
    constexpr RECT kBox = {0, 0, 100, 50};
    EffectDrawing drawing = Drawing(0, "I");
    ASSERT_TRUE(TfxRender(*canvas, kBox, drawing));
    MemSimulateFailures(1000);
    EXPECT_TRUE(TfxRender(*canvas, Moved(kBox, 3, 3), drawing)) << "a second drawing only copies";
    MemSimulateFailures(0);

    const ScopedBrush red(BrushCreateSolid(kRed));
    drawing.textFill = red.Get();
    PicCacheFlush();
    const int blocks = MemBlockCount();
    int granted = 0;
    for (bool drawn = false; !drawn; ++granted) {
        // Lets one more allocation through each time, so that each in turn is the first to fail
        // until the drawing succeeds.
        MemSimulateFailures(1000, granted);
        drawn = TfxRender(*canvas, kBox, drawing);
        MemSimulateFailures(0);
        PicCacheFlush();
        ASSERT_EQ(MemBlockCount(), blocks) << granted;
    }
    EXPECT_GT(granted, 5);
    EXPECT_EQ(canvas.At(50, 25), kRed);

    // Larger than the screen, so stretched from a smaller bitmap.
    canvas.Clear();
    ASSERT_TRUE(TfxRender(*canvas, {-4950, -1975, 50, 25}, drawing));
    EXPECT_NE(canvas.Inked(), RECT{});
    EXPECT_LE(canvas.Inked().right, 51);
}

}  // namespace
