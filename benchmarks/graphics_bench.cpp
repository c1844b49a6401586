/*
 * Times mapping points and drawing justified text on a memory bitmap of 800 x 250 pixels.
 * PageBitmap starts the program and sets the document's resolution, so both tests pay for scaling
 * as real drawing does.
 */
#include <gtest/gtest.h>

#include <vector>

#include "figures.h"
#include "graphics/fonts/text_drawing.h"
#include "graphics/memory_context.h"
#include "platform/base/text.h"
#include "support/program_start.h"

namespace {

/// A bitmap that is drawn on in document units.
ScopedMemContext PageBitmap() {
    StartProgramForTests();
    // Needed only while the bitmap's context is created from it.
    const ScopedContext screen(GfxGetWindowContext(nullptr));
    ScopedMemContext page(GfxCreateMemContext(*screen, 800, 250));
    GfxSetLogicalResolution(*page, kUnitsPerInch, kUnitsPerInch);
    return page;
}

}  // namespace

TEST(Graphics, MappingPoints) {
    constexpr int kMillion = 1'000'000;
    const ScopedMemContext page = PageBitmap();
    for (const int angle : {0, 3000}) {
        std::vector<POINT> points(kMillion, {5100, 6600});
        GfxSetRotation(*page, angle);
        // Milliseconds for a million points are nanoseconds for one: 5 ms in all means 5 ns each.
        ReportFigure(angle ? "Mapping a point, scaled and rotated" : "Mapping a point, scaled",
                     Milliseconds([&] { GfxLogToDevPoints(*page, points); }), "ns");
    }
}

TEST(Graphics, DrawingText) {
    constexpr int kLines = 1000;
    const ScopedMemContext page = PageBitmap();
    // The font is created for the printer but used on the bitmap, so text is drawn on one device
    // with a font made for another.
    const ScopedMemContext printer(GfxCreateInfoContext("PDF,"));
    ASSERT_TRUE(printer);
    GfxSetLogicalResolution(*printer, kUnitsPerInch, kUnitsPerInch);
    FontDesc desc{.size = 200, .flags = MakeFontFlags(kNormalWeightClass)};
    CopyText(desc.faceName, "Arial");
    const ScopedFont font(FontCreate(printer.Get(), desc));
    FontSetCurrent(*page, font.Get());
    const RECT line{0, 0, 6000, 300};
    const auto draw = [&] {
        for (int i = 0; i < kLines; ++i)
            GfxDrawText(*page, 0, 0, TextOption::Justify, &line, "Mrs Victoria Damson, 12 Orchard Lane, Pershore");
    };
    // Milliseconds for 1,000 lines are microseconds for one.
    ReportFigure("Drawing a justified line of text", Milliseconds(draw), "us");
}
