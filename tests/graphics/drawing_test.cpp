/*
 * Paints with pens, brushes, gradients, bitmaps, bevels and strip images and judges the result by
 * its pixels. Most tests draw on a Canvas and read back its inked bounds, single pixels or the
 * colours of a row; one paints in a real window, and one compares a played metafile with direct
 * drawing. Expected values follow from the logical and device resolutions, the origins and the
 * rotation set beforehand. Stock brushes and system flags are shared by the whole program, so a
 * test that depends on them sets them before it draws.
 */
#include "foundation/memory.h"
#include "graphics/bevel.h"
#include "graphics/blit.h"
#include "graphics/canvas.h"
#include "graphics/feedback.h"
#include "graphics/fonts/text_drawing.h"
#include "graphics/gradient.h"
#include "graphics/palette.h"
#include "graphics/shapes.h"
#include "graphics/strip_drawing.h"
#include "res/docwin.h"
#include "runtime/system_flags.h"

namespace {

ScopedBrush Gradient(BrushStyle style, COLORREF from, COLORREF to) {
    return ScopedBrush(BrushCreate({style, from, BrushPercents(100, 100), to}));
}

/// The low word of a handle is enough to ask the system about it.
int GdiObjectCount() {
    int count = 0;
    // GetObjectType gives 0 for a value that names no object, so trying every 16-bit value finds
    // the live ones. The total has meaning only beside another one taken the same way.
    for (uintptr_t handle = 1; handle <= 0xFFFF; ++handle)
        count += GetObjectType(reinterpret_cast<HGDIOBJ>(handle)) != 0;
    return count;
}

}  // namespace

TEST(Pens, FollowTheScaleEvenWhileSelected) {
    Canvas canvas(40, 40);
    const ScopedPen pen(PenCreateSimple(PS_SOLID, 12, kRed));
    GfxSetLinePen(*canvas, pen.Get());
    GfxSetLogicalResolution(*canvas, 1200, 1200);
    // The pen is 12 units wide at 1200 to the inch, which makes 3 pixels at 300 and 6 at 600. It
    // stays selected across the change, so its device pen has to be made anew for the second
    // width.
    for (const int perInch : {300, 600}) {
        canvas.Clear();
        GfxSetDeviceResolution(*canvas, perInch, perInch);
        // Both ends lie outside the bitmap at either scale, so the shape of the line's ends cannot
        // alter the measured height.
        GfxMoveTo(*canvas, -100, 40);
        GfxLineTo(*canvas, 400, 40);
        EXPECT_EQ(Height(canvas.Inked()), perInch / 100);
    }
    PenUpdate(pen.Get(), {PS_SOLID, 12, 12, kBlue});
    // Runs back from where the last line ended, at y = 40 * 600 / 1200 = 20, without the pen being
    // selected again after its update.
    GfxLineTo(*canvas, -100, 40);
    EXPECT_EQ(canvas.At(20, 20), kBlue);
}

TEST(Brushes, TintsPatternsAndUpdates) {
    Canvas canvas(8, 8);
    const RECT all{0, 0, 8, 8};
    // A null brush paints nothing, rather than falling back to some default.
    GfxFillRect(*canvas, all, nullptr);
    EXPECT_EQ(canvas.Inked(), RECT{});

    const ScopedBrush brush(BrushCreate({BrushStyle::Tint, kRed, BrushPercents(50), kWhite}));
    GfxFillRect(*canvas, all, brush.Get());
    // Half red and half white: green and blue come to 255 * 50 / 100 = 127.5, cut to 127.
    EXPECT_EQ(canvas.At(0, 0), RGB(255, 127, 127));

    // Rows of a monochrome bitmap are padded to a word, and the low byte lies first in memory, so
    // 0x0F is four clear pixels and then four set ones. Clear bits take the brush's first colour
    // and set bits its second.
    const WORD leftHalfClear[8] = {0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F};
    const ScopedGdi<HBITMAP> bitmap(CreateBitmap(8, 8, 1, 1, leftHalfClear));
    BrushUpdate(brush.Get(), {BrushStyle::Pattern, kRed, reinterpret_cast<uintptr_t>(bitmap.Get()), kBlue});
    GfxFillRect(*canvas, all, brush.Get());
    EXPECT_EQ(canvas.At(1, 0), kRed);
    EXPECT_EQ(canvas.At(5, 0), kBlue);

    GfxSetDeviceOrigin(*canvas, -4, 0);  // The pattern scrolls with the drawing.
    // The rectangle is in device units and stays where it was, while the pattern moves 4 to the
    // left: pixel 1 now shows pattern column 5, which is blue.
    GfxFillDevRect(*canvas, all, brush.Get());
    EXPECT_EQ(canvas.At(1, 0), kBlue);

    // A change of the second colour alone is not taken, and the null brush describes itself as a DIB pattern.
    BrushUpdate(brush.Get(), {BrushStyle::Pattern, kRed, reinterpret_cast<uintptr_t>(bitmap.Get()), kWhite});
    GfxFillDevRect(*canvas, all, brush.Get());
    EXPECT_EQ(canvas.At(1, 0), kBlue);
    EXPECT_EQ(BrushGetDesc(nullptr).style, BrushStyle::DibPattern);
}

TEST(Brushes, StockRecordsFollowTheSystemColoursInPlace) {
    Canvas canvas(4, 4);
    Brush* face = BrushGetStock(StockBrush::ButtonFace);
    // Two stock names may stand for one record, so a change to one is seen through the other.
    EXPECT_EQ(BrushGetStock(StockBrush::ListBackground), BrushGetStock(StockBrush::Window));
    EXPECT_EQ(BrushGetSysStock(StockBrush::Menu, StockRequest::Refresh), nullptr);
    face->desc.colour = kRed;  // As if it had been made before a change.
    GfxRefreshSysColours();
    // The refresh has to rewrite the record where it is, because callers go on holding the pointer
    // they were given.
    EXPECT_EQ(BrushGetStock(StockBrush::ButtonFace), face);
    EXPECT_EQ(BrushGetDesc(face).colour, GetSysColor(COLOR_BTNFACE));
}

TEST(Drawing, RepeatedPaintingKeepsItsDeviceObjectsAndLeaksNone) {
    Canvas canvas(60, 60);
    GfxSetLogicalResolution(*canvas, 1200, 1200);
    const ScopedPen pen(PenCreateSimple(PS_SOLID, 30, kRed));
    const ScopedBrush brush(BrushCreateSolid(kBlue));
    const ScopedMemContext printer(GfxCreateInfoContext("PDF,"));
    GfxSetLogicalResolution(*printer, 1200, 1200);
    // The font is made for the printer's context but drawn on the canvas, so the painting also
    // covers a font used on a device other than its own.
    const ScopedFont font(FontCreate(printer.Get(), TestFace(200, FontFlag::Underline)));
    const ScopedBrush gradient = Gradient(BrushStyle::GradientToCentre, kRed, kBlue);
    const auto paint = [&] {
        // Puts the context back when each painting ends, so that every round starts from the same
        // state and the font does not stay selected.
        const ScopedDrawState state(*canvas);
        FontSetCurrent(*canvas, font.Get());
        GfxEllipse(*canvas, {0, 0, 600, 600}, pen.Get(), brush.Get());
        GfxEllipse(*canvas, {0, 0, 600, 600}, pen.Get(), gradient.Get());
        GfxDrawText(*canvas, 0, 0, {}, nullptr, "Plum");
        GfxDeleteMemContext(GfxCreateMemContext(*canvas, 4, 4));
        // The handles are compared between rounds: equal ones mean that the device objects were
        // kept and not made again.
        return std::tuple(pen->handle, brush->handle, font->main.handle);
    };
    // The first painting comes before the counts are taken, since it is the one that may make
    // device objects which are then kept. From there on the totals must not move.
    const auto first = paint();
    const int objects = GdiObjectCount(), blocks = MemBlockCount();
    // Without this, a count that found nothing would make the later comparison pass for no reason.
    ASSERT_GT(objects, 0);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(paint(), first);
    EXPECT_EQ(GdiObjectCount(), objects);
    EXPECT_EQ(MemBlockCount(), blocks);
}

TEST(Gradients, HaveThirtyTwoBandsEndingInTheEndColour) {
    Canvas canvas(256, 4);
    const ScopedBrush brush = Gradient(BrushStyle::GradientAcross, kBlack, kWhite);
    GfxFillRect(*canvas, {0, 0, 256, 4}, brush.Get());
    EXPECT_EQ(canvas.ColoursInRow(1).size(), 32u);
    // Each band is 256 / 32 = 8 pixels wide. The first is already one step from the start colour,
    // 255 / 32 = 8, so pure black does not appear; the last begins at 31 * 8 = 248 in pure white.
    EXPECT_EQ(canvas.At(0, 1), RGB(8, 8, 8));
    EXPECT_EQ(canvas.At(248, 1), kWhite);
}

TEST(Gradients, FillEveryShapeUnderEveryTurn) {
    Canvas canvas(100, 100);
    GfxSetDeviceOrigin(*canvas, 50, 50);
    const ScopedBrush brush = Gradient(BrushStyle::GradientAcross, kRed, kBlue);
    GfxSetFillBrush(*canvas, brush.Get());
    // No outline is wanted, as it would add to the measured bounds and to the colours of the row.
    // GfxRectangle takes the selected pen and brush, whereas the other shapes are handed theirs.
    GfxSetLinePen(*canvas, nullptr);
    // Centred on the origin, which lies in the middle of the canvas, so that no turn carries the
    // shape off the bitmap.
    const RECT rect{-40, -20, 40, 20};
    const std::function<void()> shapes[] = {
        [&] { GfxFillRect(*canvas, rect, brush.Get()); },
        [&] { GfxRectangle(*canvas, rect); },
        [&] { GfxEllipse(*canvas, rect, nullptr, brush.Get()); },
        [&] { GfxRoundRect(*canvas, rect, 10, 10, nullptr, brush.Get()); },
    };
    for (const int angle : {0, 9000, 18000, 27000}) {
        GfxSetRotation(*canvas, angle);
        for (const auto& draw : shapes) {
            canvas.Clear();
            draw();
            const RECT inked = canvas.Inked();
            // A remainder means a quarter turn either way, where the 80 x 40 shape stands upright
            // as 40 x 80.
            EXPECT_NEAR(Width(inked), angle % 18000 ? 40 : 80, 1) << angle;
            EXPECT_NEAR(Height(inked), angle % 18000 ? 80 : 40, 1) << angle;
            // Row 50 runs through the middle of the shape. It must show nearly all 32 bands even
            // at a quarter turn, so the bands keep running across the device; if they turned with
            // the shape, the row would hold only a few colours.
            EXPECT_GT(canvas.ColoursInRow(50).size(), 30u) << angle;
        }
    }
}

TEST(Gradients, NestedStylesReachTheEndColourInTheMiddle) {
    Canvas canvas(64, 64);
    // Bands that close in from the left and right leave the end colour in a middle column that
    // reaches the top edge. Bands from above and below leave a middle row that reaches the left
    // edge, and bands from all four sides reach neither.
    const struct {
        BrushStyle style;
        bool left, top;  ///< Whether the middle of that edge has the end colour too.
    } cases[] = {{BrushStyle::GradientToCentre, false, false},
                 {BrushStyle::GradientToVerticalMiddle, false, true},
                 {BrushStyle::GradientToHorizontalMiddle, true, false}};
    const POINT square[] = {{0, 0}, {64, 0}, {64, 64}, {0, 64}};
    for (const auto& c : cases) {
        const ScopedBrush brush = Gradient(c.style, kRed, kBlue);
        // The polygon and the rectangle are filled by different calls, and for a square both must
        // give the same picture.
        for (const bool asPolygon : {false, true}) {
            canvas.Clear();
            asPolygon ? GfxGradientPolygon(*canvas, *brush, square)
                      : GfxGradientFillRect(*canvas, {0, 0, 64, 64}, *brush);
            EXPECT_EQ(canvas.At(32, 32), kBlue);
            EXPECT_EQ(canvas.At(0, 32) == kBlue, c.left);
            EXPECT_EQ(canvas.At(32, 0) == kBlue, c.top);
        }
    }
}

TEST(Gradients, InAWindowStayWithinTheShapeAndTheClip) {
    // No Canvas is built here, and it is the Canvas constructor that starts the program in other
    // tests.
    StartProgramForTests();
    // Topmost and visible, so that other windows are less likely to cover the pixels that are read
    // back.
    HWND window = CreateWindowExA(WS_EX_TOPMOST, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 80, 80, nullptr, nullptr,
                                  nullptr, nullptr);
    const ScopedContext context(GfxGetWindowContext(window));
    const ScopedBrush brush = Gradient(BrushStyle::GradientAcross, kRed, kBlue);
    GfxFillRect(*context, {0, 0, 80, 80}, BrushGetStock(StockBrush::White));
    GfxIntersectClipRect(*context, {0, 0, 80, 50});
    GfxEllipse(*context, {0, 0, 80, 80}, nullptr, brush.Get());
    // The clip has to go before the reading, because GetPixel gives CLR_INVALID outside it and the
    // last check looks at row 60, below the clip's end at 50.
    GfxSelectClipRegion(*context, nullptr);
    // The first point lies in the last band at the ellipse's right end. The second is in the
    // corner outside the ellipse, and the third is inside the ellipse but was clipped away.
    EXPECT_EQ(GetPixel(context->dc, 78, 40), kBlue);
    EXPECT_EQ(GetPixel(context->dc, 78, 2), kWhite);
    EXPECT_EQ(GetPixel(context->dc, 40, 60), kWhite);
}

TEST(Metafiles, PlayBackWhatWasDrawnDirectly) {
    Canvas direct(96, 48), played(96, 48);
    const ScopedBrush brush = Gradient(BrushStyle::GradientAcross, kRed, kBlue);
    POINT points[] = {{0, 0}, {40, 0}, {40, 20}, {0, 20}};
    const PolygonSet set[] = {{4, points, 1, nullptr}};
    const auto draw = [&](DrawContext& context) {
        EXPECT_TRUE(GfxDrawPolyPolygons(context, 50, 4, {50, 4, 90, 24}, set, brush.Get(), nullptr));
        GfxFillRect(context, {0, 0, 40, 20}, brush.Get());
        GfxFillRect(context, {0, 30, 96, 40}, BrushGetStock(StockBrush::Black));
    };
    draw(*direct);
    DrawContext* recorder = GfxCreateMetafileContext(96, 48, 96, 96);
    draw(*recorder);
    // After two drawings the caller's points must read as they did before, though the polygons
    // were placed at 50, 4.
    EXPECT_EQ(points[2], (POINT{40, 20}));
    HGLOBAL block = GfxCloseMetafileContext(recorder);
    {
        // The inner block ends the lock before the metafile picture is deleted.
        const LockedGlobal<METAFILEPICT> picture(block);
        // The extents are in hundredths of a millimetre: 96 pixels at 96 to the inch are one inch,
        // 2540, and 48 are half of that.
        EXPECT_EQ((POINT{picture->xExt, picture->yExt}), (POINT{2540, 1270}));
        // The mapping mode goes first, since setting a mode may reset the extents. The viewport
        // then gives the picture its recorded size in pixels, and MM_TEXT must be back before At
        // reads by pixel.
        SetMapMode(played->dc, picture->mm);
        SetViewportExtEx(played->dc, 96, 48, nullptr);
        PlayMetaFile(played->dc, picture->hMF);
        SetMapMode(played->dc, MM_TEXT);
    }
    EXPECT_TRUE(GfxDeleteMetafilePict(block));
    // The area starts right of the first rectangle and ends above the black bar, so that only the
    // polygon is measured.
    EXPECT_EQ(direct.Inked({45, 0, 96, 28}), (RECT{50, 4, 90, 24}));
    // Row 10 crosses both gradients and row 35 the black bar.
    for (const int y : {10, 35}) {
        for (int x = 0; x < 96; ++x)
            ASSERT_EQ(played.At(x, y), direct.At(x, y)) << x << ", " << y;
    }
}

TEST(Feedback, ShowsOnceAndIsGoneTheSecondTime) {
    Canvas canvas(80, 80);
    GfxSetDeviceOrigin(*canvas, 40, 40);
    GfxSetBackColour(*canvas, kTransparent);
    GfxApplyBackColour(*canvas, kTransparent);
    // Also where a logical unit is smaller than a pixel, as on a page.
    for (const int unitsPerPixel : {1, 12}) {
        // With 12 units to a pixel the rectangle grows by 12 too, so each mark covers the same 40
        // x 20 pixels and only the conversion differs.
        GfxSetLogicalResolution(*canvas, 96 * unitsPerPixel, 96 * unitsPerPixel);
        GfxSetDeviceResolution(*canvas, 96, 96);
        const RECT rect{-20 * unitsPerPixel, -10 * unitsPerPixel, 20 * unitsPerPixel, 10 * unitsPerPixel};
        const std::function<void()> marks[] = {[&] { GfxDrawTrackingFrame(*canvas, rect); },
                                               [&] { GfxXorWindowFrame(*canvas, rect, FrameWeight::Thick); },
                                               [&] { GfxInvertRect(*canvas, rect); }};
        for (const int angle : {3000, 9000, 0}) {
            GfxSetRotation(*canvas, angle);
            for (const auto& mark : marks) {
                mark();
                // A mark that drew nothing would pass the check after it, so the first drawing has
                // to be visible.
                EXPECT_NE(canvas.Inked(), RECT{}) << angle << " at " << unitsPerPixel;
                mark();
                EXPECT_EQ(canvas.Inked(), RECT{}) << angle << " at " << unitsPerPixel;
            }
        }
    }
}

TEST(Blits, ClippedCopiesKeepTheirPlace) {
    Canvas canvas(20, 20), source(8, 8);
    GfxFillRect(*source, {0, 0, 8, 8}, BrushGetStock(StockBrush::Black));
    // This one red pixel tells whether a cut copy kept its place: drawn at -4, -3 it must land at
    // 6 - 4 = 2, 5 - 3 = 2.
    GfxSetPixel(*source, 6, 5, kRed);
    DrawContext* copy = GfxCreateMemContext(*source, 8, 8);
    GfxBlitContext(*copy, 0, 0, 8, 8, *source, 0, 0);
    HBITMAP bitmap = GfxTakeMemBitmap(copy);
    // Clear bits let the picture through and set bits keep what is there. Row 5 alone is clear, so
    // the masked copy inks the single row 5 - 3 = 2.
    const WORD onlyRowFiveShows[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0xFF, 0xFF};
    const ScopedGdi<HBITMAP> mask(CreateBitmap(8, 8, 1, 1, onlyRowFiveShows));
    const auto expect = [&](const RECT& inked) {
        EXPECT_EQ(canvas.Inked(), inked);
        EXPECT_EQ(canvas.At(2, 2), kRed);
        canvas.Clear();
    };
    EXPECT_TRUE(GfxDrawBitmap(*canvas, -4, -3, 8, 8, bitmap));
    // The 8 x 8 picture loses 4 columns and 3 rows at the canvas edge, which leaves 4 x 5 pixels.
    expect({0, 0, 4, 5});
    EXPECT_TRUE(GfxDrawMaskedBitmap(*canvas, -4, -3, 8, 8, bitmap, mask.Get()));
    expect({0, 2, 4, 3});

    const ScopedGlobal dib(PalDibFromBitmap(canvas->dc, bitmap));
    EXPECT_TRUE(PalDrawDibHandle(*canvas, dib.Get(), nullptr, {-4, -3, 4, 5}));
    expect({0, 0, 4, 5});
    EXPECT_TRUE(GfxDrawMaskedDib(*canvas, -4, -3, 8, 8, dib.Get(), mask.Get()));
    expect({0, 2, 4, 3});
    // Lying wholly outside the 20 x 20 canvas is not a failure.
    EXPECT_TRUE(PalDrawDibHandle(*canvas, dib.Get(), nullptr, {30, 30, 38, 38}));

    // A DIB whose rows run from the top down, cut by the clip box at its top, shows its lower rows.
    struct {
        BITMAPINFOHEADER header;
        uint32_t pixels[8 * 8];
    } topDown{{sizeof(BITMAPINFOHEADER), 8, -8, 1, 32, BI_RGB}, {}};
    // A DIB pixel holds red above green above blue, whereas a COLORREF has blue on top, so the two
    // ends change places.
    std::fill(std::begin(topDown.pixels) + 5 * 8, std::begin(topDown.pixels) + 6 * 8, kBlue);
    // The first position cuts off the top three rows, the second nothing and the third the bottom
    // row. Row 5 must land 5 below y each time, at 2, 5 and 18.
    for (const int y : {-3, 0, 13}) {
        EXPECT_TRUE(PalDrawDib(*canvas, topDown.header, nullptr, {0, y, 8, y + 8}));
        EXPECT_EQ(canvas.At(2, y + 5), kRed) << y;  // The blue of the DIB comes out red.
        EXPECT_EQ(canvas.At(2, y + 4), kBlack) << y;
        canvas.Clear();
    }
}

TEST(Bevels, DrawBothLooks) {
    Canvas canvas(12, 12);
    const std::pair<StockBrush, char> letters[] = {{StockBrush::ButtonHighlight, 'H'},
                                                   {StockBrush::ButtonFace, '.'},
                                                   {StockBrush::ButtonShadow, 's'},
                                                   {StockBrush::WindowFrame, '#'}};
    // Each brush gets a character code as its colour, so the low byte of a pixel reads back as a
    // letter and a row of the bevel becomes a string.
    for (const auto& [brush, letter] : letters)
        BrushUpdate(BrushGetStock(brush), {.colour = static_cast<COLORREF>(letter)});
    using enum BevelFlag;
    const struct {
        bool newLook;
        FlagSet<BevelFlag> flags;
        std::string row;
    } cases[] = {
        {true, {}, "H.........s#"},      {true, {Framed, SwapInnerColours}, "#.H......s##"},
        {true, Sunken, "s..........s"},  {true, {Sunken, SquareCorners}, "#s.........H"},
        {true, Latched, "sHHHHHHHHHHs"}, {false, Framed, "##H.....ss##"},
        {false, Pushed, "#s.........#"},
    };
    for (const auto& c : cases) {
        AppSystemFlags.Assign(SystemFlag::NewLook, c.newLook);
        canvas.Clear();
        GfxDrawBevel(*canvas, {0, 0, 12, 12}, c.flags);
        std::string row;
        // Row 6 is clear of the top and bottom edges and so shows the left edge, the face and the
        // right edge.
        for (int x = 0; x < 12; ++x)
            row += static_cast<char>(canvas.At(x, 6));
        EXPECT_EQ(row, c.row);
        // The old look leaves the corner pixel unpainted, and the new look covers it.
        EXPECT_EQ(canvas.At(0, 0) == kWhite, !c.newLook) << c.row;
    }
}

TEST(Spectrum, RunsThroughTheHuesAndFadesToGrey) {
    Canvas canvas(64, 32);
    const ScopedMemContext spectrum(GfxMakeSpectrumContext(*canvas, 64, 32));
    GfxBlitContext(*canvas, 0, 0, 64, 32, *spectrum, 0, 0);
    EXPECT_EQ(canvas.At(0, 0), RGB(255, 17, 17));
    // Column 42 is about two thirds of the way across 64, where blue lies on the circle of hues.
    EXPECT_EQ(canvas.At(42, 0), RGB(17, 17, 255));
    // The grey has the lightness of the top row: (255 + 17) / 2 = 136.
    EXPECT_EQ(canvas.ColoursInRow(31), std::set{RGB(136, 136, 136)});
}

TEST(StripImages, AreDrawnWithinTheirCellInEveryLook) {
    Canvas canvas(60, 60);
    const int number = AppStripImageIndex(AppMainModule, image::EllipseTool);
    RECT cell;
    ASSERT_TRUE(GfxGetStripImageRect(number, cell));
    const ScopedBrush ground(BrushCreateSolid(RGB(1, 2, 3)));
    GfxFillRect(*canvas, {0, 0, 60, 60}, ground.Get());
    EXPECT_TRUE(GfxDrawStripImage(*canvas, 10, 20, number));
    // The ground is one of the colours, so more than two means that the image brought at least two
    // of its own.
    EXPECT_GT(canvas.ColoursInRow(20 + (cell.top + cell.bottom) / 2).size(), 2u);
    EXPECT_EQ(canvas.At(10 + cell.left, 20 + cell.top), RGB(1, 2, 3));  // Outside the round outline.

    canvas.Clear();
    GfxDrawStripImageTinted(*canvas, 10, 20, number, kRed);
    // Inked bounds that are the same inside the cell as on the whole canvas show that nothing was
    // drawn beyond it.
    EXPECT_EQ(canvas.Inked(Moved(cell, 10, 20)), canvas.Inked());
    EXPECT_EQ(canvas.ColoursInRow(20 + (cell.top + cell.bottom) / 2), (std::set{kRed, kWhite}));

    const int icon = AppSystemIconId(IDI_HAND);
    for (const bool newShell : {true, false}) {
        AppSystemFlags.Assign(SystemFlag::NewShell, newShell);
        canvas.Clear();
        GfxDrawStripImageState(*canvas, 0, 0, number, icon);
        EXPECT_NE(canvas.Inked(), RECT{});
        // Only without the new shell does the drawing reach more than 2 pixels below the cell.
        EXPECT_EQ(canvas.Inked().bottom > cell.bottom + 2, !newShell);
    }
    // Numbers that stand for no image are refused, also just past the system icon.
    EXPECT_FALSE(GfxDrawStripImage(*canvas, 0, 0, 9));
    EXPECT_FALSE(GfxDrawStripImage(*canvas, 0, 0, icon + 1));
}
