/*
 * Checks text drawing and measuring by comparing the ink left on a bitmap with the logical
 * positions it should reach. The fixture makes each font for a printer information context, then
 * selects it on the canvas, so printer measures have to survive conversion to screen pixels. Zoom
 * sets that conversion and Use replaces the font and wipes the bitmap, after which a test draws
 * and reads back the inked bounds. The tests outside the fixture cover the fallback for missing
 * characters, control text and the shared interface fonts, and the last two depend on the
 * process-wide AppSystemFlags.
 */
#include <string>

#include "graphics/canvas.h"
#include "graphics/fonts/text_drawing.h"
#include "graphics/fonts/ui_fonts.h"
#include "runtime/system_flags.h"

namespace {

/// Fonts made for the printer, drawn on a bitmap, as documents do.
class PrinterText : public testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without a
        // printer context.
        ASSERT_TRUE(printer);
        GfxSetLogicalResolution(*printer, kUnitsPerInch, kUnitsPerInch);
        Zoom(100);
        GfxSetTextAlign(*canvas, TA_BASELINE);
        GfxSetBackColour(*canvas, kTransparent);
    }

    // Changes only the pixels per inch, while logical coordinates keep their meaning. At 100 there
    // are 12 units to a pixel, so x = 2400 lands on column 200.
    void Zoom(int pixelsPerInch) {
        GfxSetLogicalResolution(*canvas, kUnitsPerInch, kUnitsPerInch);
        GfxSetDeviceResolution(*canvas, pixelsPerInch, pixelsPerInch);
    }

    // The old font is released here, so anything needed from its metrics has to be read before the
    // next call. Clearing comes last and leaves the font selected.
    void Use(const FontDesc& desc) {
        font.Reset(FontCreate(printer.Get(), desc));
        FontSetCurrent(*canvas, font.Get());
        canvas.Clear();
    }

    int WidthOf(std::string_view text) {
        SIZE size;
        EXPECT_TRUE(GfxGetTextExtent(*canvas, text, size));
        return size.cx;
    }

    /// The stretches of ink in a row.
    int StrokesInRow(int y) {
        int strokes = 0;
        // Counts steps from white to ink. Each pixel is compared with its left neighbour, so the
        // scan starts at 1 and ink that begins in column 0 is not counted.
        for (int x = 1; x < kSize; ++x)
            strokes += canvas.At(x, y) != kWhite && canvas.At(x - 1, y) == kWhite;
        return strokes;
    }

    static constexpr int kSize = 400;
    Canvas canvas{kSize, kSize};
    ScopedMemContext printer{GfxCreateInfoContext("PDF,")};
    // Members are destroyed in reverse order, so the font goes before the printer context it was
    // made for.
    ScopedFont font;
};

}  // namespace

TEST_F(PrinterText, JustifiedRunEndsAtTheEdgeAtEveryZoom) {
    const RECT line{120, 0, 2400, 400};
    // The edge at 2400 falls on column 74 at 37 pixels per inch and on column 300 at 150, so it
    // stays inside the bitmap at each zoom.
    for (const int pixelsPerInch : {37, 72, 96, 150}) {
        Zoom(pixelsPerInch);
        Use(TestFace(167, FontFlag::Underline));  // The underline shows where the advances end.
        GfxDrawText(*canvas, line.left, 300, TextOption::Justify, &line, "five odd words to spread");
        EXPECT_NEAR(canvas.Inked({0, 0, kSize, 60}).right, GfxLogToDevX(*canvas, line.right), 1) << pixelsPerInch;
    }
}

TEST_F(PrinterText, LongRunsGoOnWhereTheLastPieceEnded) {
    Use(TestFace(200, FontFlag::Underline));
    const std::string text(1500, 'm');
    const int width = WidthOf(text);
    // The run has to be wider than two spans of 65536 units, or the test would not reach the
    // lengths it is about.
    ASSERT_GT(width, 65536 * 2);
    // Starts far off the left side so that only the end of the run is visible. It should stop at
    // 2400, which is column 200, and an error at any join would shift it.
    GfxDrawText(*canvas, 2400 - width, 600, {}, nullptr, text);
    // The baseline is row 50, so these rows hold the underline alone. The letters above it get a
    // wider tolerance because the last glyph need not fill its advance.
    EXPECT_NEAR(canvas.Inked({0, 51, kSize, 60}).right, 200, 1);
    EXPECT_NEAR(canvas.Inked({0, 30, kSize, 49}).right, 200, 3);
}

TEST_F(PrinterText, CapitalsSpacingAndWidthChangeTheMeasure) {
    Use(TestFace(400));
    const int capitals = WidthOf("PLUM"), mixed = WidthOf("Plum"), initial = WidthOf("P");
    // Read now because the next Use replaces the font.
    const int average = font->metrics.averageWidth;
    Use(TestFace(400, FontFlag::AllCapitals));
    EXPECT_EQ(WidthOf("Plum"), capitals);

    FontDesc desc = TestFace(400);
    desc.smallCapsPercent = 50;
    Use(desc);
    // The P keeps its full size and the other three letters shrink to half. If P measured 200 and
    // PLUM 1000, the result would be 600.
    EXPECT_NEAR(WidthOf("Plum"), initial + (capitals - initial) / 2, 12);
    GfxDrawText(*canvas, 0, 1200, {}, nullptr, "Hh");
    // The column where the full capital ends and the half-size one begins, so the two heights can
    // be measured apart.
    const int split = GfxLogToDevX(*canvas, WidthOf("H"));
    EXPECT_NEAR(Height(canvas.Inked({0, 0, split, 110})), 2 * Height(canvas.Inked({split, 0, 100, 110})), 3);

    desc = TestFace(400);
    desc.spacing = 100;
    Use(desc);
    // A spacing of 100 adds two average widths over four characters, which is half an average
    // width for each.
    EXPECT_NEAR(WidthOf("Plum"), mixed + 2 * average, 4);
    desc = TestFace(400);
    desc.width = 0;
    Use(desc);
    EXPECT_NEAR(WidthOf("Plum"), mixed / 2, mixed / 20);
}

TEST_F(PrinterText, DecorationsBreakExtendAndStop) {
    using enum TextOption;
    // The baseline at 1200 is row 100, so the underline is sought 3 rows below it and the strike
    // 12 rows above.
    constexpr int kUnderlineRow = 103, kStrikeRow = 88;
    const RECT wide{120, 0, 3600, 2400}, narrow{120, 0, 600, 2400};
    Use(TestFace(400, FontFlag::WordUnderline));
    GfxDrawText(*canvas, 120, 1200, DecorateToEdge, &wide, "one two");
    // Two strokes mean the line breaks at the space. Word underlining also ignores DecorateToEdge,
    // since the ink ends before column 200 although the edge is at 300.
    EXPECT_EQ(StrokesInRow(kUnderlineRow), 2);
    EXPECT_LT(canvas.Inked({0, 80, kSize, 110}).right, 200);

    Use(TestFace(400, {FontFlag::Underline, FontFlag::StrikeThrough, FontFlag::DoubleUnderline}));
    GfxDrawText(*canvas, 120, 1200, DecorateToEdge, &wide, "one two");
    // Column 250 lies past the text, so the ink found here is only decoration: the strike gives
    // its top and the second underline its bottom.
    const RECT beyondText = canvas.Inked({250, 0, kSize, 150});
    EXPECT_EQ(beyondText.right, 300);
    EXPECT_NEAR(beyondText.top, kStrikeRow, 1);
    EXPECT_GT(beyondText.bottom, kUnderlineRow + 3);

    canvas.Clear();
    GfxDrawText(*canvas, 120, 1200, Clipped, &narrow, "one two");
    // The clip edge at 600 is column 50, and the right side of the inked bounds is exclusive, so a
    // match has to be exact.
    EXPECT_EQ(canvas.Inked({0, 0, kSize, 150}).right, 50);
}

TEST_F(PrinterText, TurnedTextCoversTheTurnedArea) {
    Use(TestFace(400, {FontFlag::Underline, FontFlag::StrikeThrough}));
    GfxSetDeviceOrigin(*canvas, 200, 200);
    RECT expected{};
    for (int turns = 0; turns < 4; ++turns) {
        canvas.Clear();
        GfxSetRotation(*canvas, turns * kQuarterTurn);
        GfxDrawText(*canvas, 120, 0, {}, nullptr, "Plum tag");
        const RECT inked = Moved(canvas.Inked(), -200, -200);
        if (turns > 0) {
            for (const auto side : {&RECT::left, &RECT::top, &RECT::right, &RECT::bottom})
                EXPECT_NEAR(inked.*side, expected.*side, 2) << turns;
        }
        // Predicts the next pass by mapping (x, y) to (-y, x), a quarter turn about the device
        // origin. Ink at {10, -30, 90, 5} would be expected at {-5, 10, 30, 90}. The first pass
        // has no prediction to meet.
        expected = {-inked.bottom, inked.left, -inked.top, inked.right};
    }
}

TEST_F(PrinterText, TinyTextStaysTiny) {
    Use(TestFace(100));
    Zoom(4);
    GfxDrawText(*canvas, 3000, 9000, {}, nullptr, "HHH");
    // 100 units at 4 pixels per inch is a third of a pixel, which would round to 0. GDI takes a
    // font height of 0 as a request for a default size, so the height has to stop at -1.
    EXPECT_EQ(font->main.deviceHeight, -1);
    EXPECT_LE(Height(canvas.Inked({0, 0, 60, 60})), 3);
}

TEST_F(PrinterText, FontOutlivesItsReferenceContext) {
    Use(TestFace(400));
    const int onPrinter = WidthOf("Plumtag");
    printer.Reset();
    EXPECT_NEAR(WidthOf("Plumtag"), onPrinter, onPrinter / 10);
    EXPECT_NE(FontGetCharWidths(*canvas, *font), nullptr);
}

TEST_F(PrinterText, FamiliesListTheirStylesByName) {
    Use(TestFace(200));
    std::set<std::string> styles;
    // The set travels through the void pointer. Naming styles inside decltype does not evaluate
    // it, so the lambda needs no capture.
    const FontEnumCallback collect = [](const FontDesc& desc, const FontMetrics&, int, void* names) {
        static_cast<decltype(styles)*>(names)->insert(desc.faceName);
        return true;
    };
    FontEnumFamilies(*printer, font->logFont.lfFaceName, collect, &styles);
    EXPECT_TRUE(styles.contains("Bold Italic"));
}

TEST(TextMeasure, MissingCharactersCountAsTheDefaultOrTheFirst) {
    FontMetrics metrics{.firstChar = 32, .charCount = 96, .defaultChar = '?'};
    EXPECT_EQ(FontCharIndex(metrics, 200), '?' - 32);
    EXPECT_EQ(FontCharIndex(metrics, 9), '?' - 32);
    // The font covers 32 to 127, so a default of 128 is itself missing and the index falls back to
    // 0. With '?' it was 63 - 32 = 31.
    metrics.defaultChar = 128;
    EXPECT_EQ(FontCharIndex(metrics, 200), 0);
}

TEST(ControlText, MnemonicsAndTheDisabledLook) {
    Canvas canvas(120, 30);
    FontSetCurrent(*canvas, FontGetStock(StockFont::Dialog));
    const auto drawn = [&](std::string_view text, TextOptions options, const RECT* rect = nullptr) {
        canvas.Clear();
        EXPECT_TRUE(GfxDrawText(*canvas, 2, 2, options, rect, text));
        return canvas.Inked();
    };
    const RECT plain = drawn("Save", {});
    const RECT marked = drawn("&Save", TextOption::Mnemonic);
    // The ampersand takes no room, so the width matches, and the mnemonic's underline only lowers
    // the bottom.
    EXPECT_EQ(marked.right, plain.right);
    EXPECT_GT(marked.bottom, plain.bottom);

    GfxSetTextColour(*canvas, kNoColour);
    const RECT clip{0, 0, 12, 30};
    for (const bool newShell : {true, false}) {
        AppSystemFlags.Assign(SystemFlag::NewShell, newShell);
        EXPECT_NEAR(drawn("Save", {}, &clip).right, 11, 1) << newShell;
    }
}

TEST(UiFonts, AreBoldOnlyInTheOldLookAndRefilledInPlace) {
    StartProgramForTests();
    EXPECT_EQ(FontGetUiFont(StockFont::Menu, StockRequest::Refresh), nullptr);
    FontRecord* dialog = FontGetStock(StockFont::Dialog);
    EXPECT_EQ(WeightClassOf(dialog->flags), kNormalWeightClass);

    // Assignment replaces the whole flag set, so NewShell is off from here on.
    AppSystemFlags = SystemFlag::WindowsNt;
    // The same record comes back with new contents, so pointers obtained before a refresh stay
    // usable.
    EXPECT_EQ(FontGetUiFont(StockFont::Dialog, StockRequest::Refresh), dialog);
    EXPECT_EQ(WeightClassOf(dialog->flags), kBoldWeightClass);
    EXPECT_STREQ(dialog->logFont.lfFaceName, "Helv");
    EXPECT_EQ(WeightClassOf(FontGetStock(StockFont::StatusBar)->flags), kNormalWeightClass);
    EXPECT_STREQ(FontGetStock(StockFont::SmallCaption)->logFont.lfFaceName, "Small Fonts");
}
