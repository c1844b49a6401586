// One scene with everything in it, drawn into a bitmap and on the printer for printing_test.py to compare.

#include <fstream>

#include "graphics/canvas.h"
#include "graphics/fonts/text_drawing.h"
#include "graphics/palette.h"
#include "graphics/printing/current_printer.h"
#include "graphics/printing/print_job.h"
#include "graphics/shapes.h"

namespace {

// Draws one column for each brush style, with upright shapes above and a turned rectangle below.
// The loop steps through the styles as integers, so the enumerators from Tint to
// GradientToHorizontalMiddle have to stay contiguous for the cast back to BrushStyle to hold.
void DrawFills(DrawContext& context) {
    const ScopedPen pen(PenCreateSimple(PS_SOLID, 24, kBlack));
    GfxSetLinePen(context, pen.Get());
    int left = 600;
    for (int style = int(BrushStyle::Tint); style <= int(BrushStyle::GradientToHorizontalMiddle);
         ++style, left += 1300) {
        const ScopedBrush brush(BrushCreate({BrushStyle(style), kRed, BrushPercents(60, 100), kBlue}));
        GfxSetFillBrush(context, brush.Get());
        GfxRectangle(context, RectAt(left, 600, 1100, 700));
        GfxEllipse(context, RectAt(left, 1500, 1100, 700), pen.Get(), brush.Get());
        GfxRoundRect(context, RectAt(left, 2400, 1100, 700), 400, 400, pen.Get(), brush.Get());
        // Moves logical (0, 0) to (left + 300, 3300), so the rectangle below turns about its own
        // corner. The first column, with left at 600, turns about (900, 3300).
        GfxSetLogicalOrigin(context, -left - 300, -3300);
        GfxSetRotation(context, 3000);
        GfxRectangle(context, {0, 0, 900, 600});
        // Rotation and origin go back to zero because the next column gives its upright shapes in
        // page coordinates.
        GfxSetRotation(context, 0);
        GfxSetLogicalOrigin(context, 0, 0);
    }
}

void DrawTexts(DrawContext& context) {
    const FontFlags styles[] = {FontFlag::WordUnderline,
                                {FontFlag::Underline, FontFlag::DoubleUnderline},
                                {FontFlag::StrikeThrough, FontFlag::Italic},
                                FontFlag::AllCapitals};
    GfxSetTextAlign(context, TA_BASELINE);
    GfxSetBackColour(context, kTransparent);
    // The four turns pivot on the page point (5100, 8400), halfway across a page 10200 wide.
    GfxSetLogicalOrigin(context, -5100, -8400);
    for (int turns = 0; turns < 4; ++turns) {
        GfxSetRotation(context, turns * kQuarterTurn);
        for (int line = 0; line < 4; ++line) {
            FontDesc desc = TestFace(300, styles[line]);
            desc.smallCapsPercent = line == 1 ? 70 : 0;
            // The font is made for the printer's reference context even when the bitmap is being
            // drawn, so both outputs start from the same font request.
            const ScopedFont font(FontCreate(PrnReferenceContext, desc));
            const RECT room = RectAt(300, 200 + line * 500, 3000, 400);
            FontSetCurrent(context, font.Get());
            GfxSetTextColour(context, line == 2 ? kRed : kBlack);
            GfxDrawText(context, room.left, room.bottom, TextOption::Justify, &room, "Plum and Damson");
        }
    }
}

void SaveBitmap(const Canvas& canvas, const char* path) {
    // Zero width and height make CopyImage keep the size, so a duplicate is converted and not the
    // canvas's own bitmap.
    const ScopedGlobal dib(PalDibFromBitmap(canvas->dc, HBITMAP(CopyImage(canvas->ownBitmap, IMAGE_BITMAP, 0, 0, 0))));
    const LockedGlobal<char> bytes(dib.Get());
    std::ofstream(path, std::ios::binary).write(bytes.Get(), bytes.ByteSize());
}

}  // namespace

TEST(PrintSample, SceneOnScreenAndPaper) {
    // At 100 pixels per inch this is 8.5 by 11 inches, the proportions of the 10200 by 13200 page
    // below, so one set of coordinates fits both.
    Canvas canvas(850, 1100);
    ASSERT_TRUE(PrnSelect(nullptr));
    GfxSetDeviceResolution(*canvas, 100, 100);
    GfxSetLogicalResolution(*canvas, kUnitsPerInch, kUnitsPerInch);
    PrintJobSettings settings{.pageWidth = 10200, .pageHeight = 13200};
    DrawContext* page = PrnBeginJob("PDF,LPT1:", settings, nullptr);
    ASSERT_TRUE(page && PrnStartPage(*page));
    for (DrawContext* context : {&*canvas, page}) {
        DrawFills(*context);
        DrawTexts(*context);
    }
    EXPECT_TRUE(PrnEndPage(*page) && PrnEndJob(page));
    SaveBitmap(canvas, "scene.dib");
}
