/*
 * Checks the angle and colour conversions against worked values, then the state that a drawing
 * context keeps: origins, resolutions, rotation, clip, saves and selected objects. The context
 * tests each build their own Canvas, change its state through the Gfx calls and compare returned
 * numbers or pixels read back. Angles are in hundredths of a degree, so 9000 is a quarter turn.
 */
#include "foundation/memory.h"
#include "graphics/canvas.h"
#include "graphics/geometry.h"
#include "graphics/shapes.h"

// Results are fractions of 16384, cut towards zero, and the angle is first cut to a whole degree:
// 4449 counts as 44, whose cosine 11785.7 gives 11785. Nothing wraps past a full turn; 40000
// answers as 0 does, not as 40 degrees.
TEST(Geometry, SinesGoByWholeDegrees) {
    const struct {
        unsigned angle;
        int sine, cosine;
    } cases[] = {
        {0, 0, 16384},      {3000, 8192, 14188},   {4449, 11381, 11785}, {4450, 11585, 11585}, {15000, 8192, -14188},
        {27000, -16384, 0}, {33000, -8192, 14188}, {36000, 0, 16384},    {40000, 0, 16384},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GfxSin(c.angle), c.sine) << c.angle;
        EXPECT_EQ(GfxCos(c.angle), c.cosine) << c.angle;
    }
}

TEST(Geometry, RotatedBoundsInEveryQuadrant) {
    const struct {
        int angle;
        RECT bounds;
    } cases[] = {
        {0, {0, 0, 100, 50}},       {3000, {-25, 0, 87, 93}},  {9000, {-50, 0, 0, 100}}, {12000, {-93, -25, 0, 87}},
        {21000, {-87, -93, 25, 0}}, {30000, {0, -87, 93, 25}}, {36000, {0, 0, 100, 50}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GfxRotatedBounds(7, 9, 100, 50, c.angle), Moved(c.bounds, 7, 9)) << c.angle;
}

TEST(Colours, ConvertBetweenRgbAndHls) {
    const struct {
        COLORREF rgb;
        Hls hls;
    } cases[] = {{kRed, {0, 120, 240}},   {RGB(0, 255, 0), {80, 120, 240}},    {kBlue, {160, 120, 240}},
                 {kWhite, {160, 240, 0}}, {RGB(255, 0, 255), {200, 120, 240}}, {RGB(128, 64, 0), {20, 60, 240}}};
    for (const auto& c : cases) {
        EXPECT_EQ(ClrRgbToHls(c.rgb), c.hls) << std::hex << c.rgb;
        EXPECT_EQ(ClrHlsToRgb(c.hls.hue, c.hls.luminance, c.hls.saturation), c.rgb);
    }
}

TEST(Context, PointsAreRotatedThenScaledAndComeBack) {
    Canvas canvas(8, 8);
    GfxSetDeviceResolution(*canvas, 600, 300);
    GfxSetLogicalResolution(*canvas, 1200, 1200);
    GfxSetDeviceOrigin(*canvas, 10, 20);
    GfxSetLogicalOrigin(*canvas, 100, 0);
    // The turn is about logical zero and comes before the logical origin is taken off. At 9000 the
    // point becomes (-400, 1200), less the origin (-500, 1200), scaled (-250, 300), and with the
    // device origin (-240, 320).
    const struct {
        int angle;
        POINT device;
    } cases[] = {{0, {560, 120}}, {9000, {-240, 320}}, {18000, {-640, -80}}, {27000, {160, -280}}, {4500, {243, 303}}};
    for (const auto& c : cases) {
        GfxSetRotation(*canvas, c.angle);
        POINT point[] = {{1200, 400}};
        GfxLogToDevPoints(*canvas, point);
        EXPECT_EQ(point[0], c.device) << c.angle;
        GfxDevToLogPoints(*canvas, point);
        // A device pixel is 4 units high here, so rounding to whole pixels can cost 2 units.
        EXPECT_NEAR(point[0].x, 1200, 2) << c.angle;
        EXPECT_NEAR(point[0].y, 400, 2) << c.angle;
        EXPECT_EQ(GfxLogToDevCx(*canvas, 1200), c.angle % 18000 == 9000 ? 300 : 600);
    }
}

TEST(Context, ClipBoxIsWidenedAndOrderedUnderEveryTurn) {
    Canvas canvas(100, 50);
    // One pixel is added at the right and bottom before the turn is undone, so a quarter turn
    // makes 101 x 51 into 0..51 by -101..0.
    const RECT expected[] = {{0, 0, 101, 51}, {0, -101, 51, 0}, {-101, -51, 0, 0}, {-51, 0, 0, 101}};
    for (int turns = 0; turns < 4; ++turns) {
        GfxSetRotation(*canvas, turns * kQuarterTurn);
        RECT box;
        GfxGetClipBox(*canvas, box);
        EXPECT_EQ(box, expected[turns]);
    }
}

TEST(Context, HoldersShareOneRecordPerDevice) {
    Canvas canvas(8, 8);
    GfxSetTextColour(*canvas, kRed);
    GfxSetLogicalOrigin(*canvas, 3, 4);
    DrawContext* again = GfxContextAttach(nullptr, canvas->dc, ContextKind::Memory);
    ASSERT_EQ(again, &*canvas);
    // Attaching again puts the text colour back to black but leaves the origin, and the detach
    // answers false while the canvas still holds the record.
    EXPECT_EQ(again->textColour, kBlack);
    EXPECT_EQ(again->logicalOrigin, (POINT{3, 4}));
    EXPECT_FALSE(GfxContextDetach(*again));
}

TEST(Context, RestoringSkipsLaterSavesAndSurvivesDestroyedRecords) {
    Canvas canvas(20, 20);
    ScopedPen pen(PenCreateSimple(PS_SOLID, 0, kRed));
    ScopedBrush brush(BrushCreateSolid(kRed));
    ScopedFont font(FontCreate(nullptr, TestFace(12)));
    GfxSetLinePen(*canvas, pen.Get());
    GfxSetFillBrush(*canvas, brush.Get());
    FontSetCurrent(*canvas, font.Get());
    ASSERT_EQ(GfxSave(*canvas), 1);
    GfxIntersectClipRect(*canvas, {5, 5, 0, 0});
    GfxSetDeviceOrigin(*canvas, 2, 2);
    ASSERT_EQ(GfxSave(*canvas), 2);
    pen.Reset();
    brush.Reset();
    font.Reset();

    EXPECT_FALSE(GfxRestore(*canvas, 3));
    // Going back to save 1 drops save 2 as well, so the restore after it finds nothing left.
    EXPECT_TRUE(GfxRestore(*canvas, 1));
    EXPECT_FALSE(GfxRestore(*canvas));
    EXPECT_EQ(canvas->font, FontGetStock(StockFont::System));
    // Bounds that start at 1, 1 show that the clip and the device origin of 2, 2 are both undone.
    GfxRectangle(*canvas, {1, 1, 12, 12});
    EXPECT_EQ(canvas.Inked(), (RECT{1, 1, 12, 12}));
    EXPECT_EQ(canvas.ColoursInRow(5), (std::set{kBlack, kWhite}));
}

TEST(Context, CreatorsFailCleanlyWithoutMemoryAndSavesNeedNone) {
    Canvas canvas(8, 8);
    const int blocks = MemBlockCount();
    // The failures stay switched on until after the save and restore, and the block count at the
    // end shows that no creator kept a part of what it had begun.
    MemSimulateFailures(100);
    EXPECT_EQ(GfxGetWindowContext(nullptr), nullptr);
    EXPECT_EQ(GfxCreateMemContext(*canvas, 4, 4), nullptr);
    EXPECT_EQ(GfxCreateMetafileContext(4, 4, 96, 96), nullptr);
    EXPECT_EQ(BrushCreateSolid(kRed), nullptr);
    EXPECT_EQ(FontCreate(nullptr, TestFace(12)), nullptr);
    // A save needs no memory, so that a context is never left clipped or turned for what is drawn after it.
    EXPECT_EQ(GfxSave(*canvas), 1);
    EXPECT_TRUE(GfxRestore(*canvas, 1));
    MemSimulateFailures(0);
    EXPECT_EQ(MemBlockCount(), blocks);
}
