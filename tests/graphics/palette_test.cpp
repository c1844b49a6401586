/*
 * Tests dithering and the palette for screens with few colours. The dither patterns are first
 * checked by themselves, then the palette is tried before PalInstall, when it must change nothing,
 * and after it, when colours are marked, mixed and cached. The tests that install it call
 * StartProgramForTests first.
 */
#include "graphics/palette.h"

#include <algorithm>
#include <vector>

#include "graphics/canvas.h"
#include "graphics/dither.h"
#include "graphics/shapes.h"

TEST(Dither, AveragesToTheColourWithAtMostFourStandardOnes) {
    for (int red = 0; red < 256; red += 15) {
        for (int green = 0; green < 256; green += 15) {
            for (int blue = 0; blue < 256; blue += 15) {
                const auto pixels = DitherColour(RGB(red, green, blue));
                int sum[3] = {};
                // A pattern has 64 pixels, so the sum of each channel divided by 64 is the colour
                // the eye sees. Red is the lowest byte of a COLORREF, hence the shift by 0, 8 and
                // 16.
                for (const uint8_t number : pixels) {
                    for (int channel = 0; channel < 3; ++channel)
                        sum[channel] += DitherStandardColour(number) >> 8 * channel & 0xFF;
                }
                const int error = std::max({abs(sum[0] / 64 - red), abs(sum[1] / 64 - green), abs(sum[2] / 64 - blue)});
                ASSERT_LE(error, 4) << red << ", " << green << ", " << blue;
                ASSERT_LE(std::set(pixels.begin(), pixels.end()).size(), 4u);
            }
        }
    }
    const auto paleYellow = DitherColour(RGB(255, 255, 128));
    EXPECT_EQ(std::vector(paleYellow.begin(), paleYellow.begin() + 4), (std::vector<uint8_t>{11, 15, 11, 15}));
}

TEST(Palette, IsIdleOnATrueColourScreen) {
    StartProgramForTests();
    EXPECT_EQ(PalDitherPattern(RGB(1, 99, 200)), nullptr);
    EXPECT_EQ(PalNearestRgb(255, 0, 0), kRed);
    EXPECT_EQ(PalRealizeForWindow(nullptr), 0);
}

TEST(Palette, SnapsNearColoursAndDithersTheOthers) {
    StartProgramForTests();
    ASSERT_TRUE(PalInstall());
    // Six steps from pure red is still near enough for the palette-relative mark, seven is not.
    EXPECT_EQ(PalNearestRgb(249, 0, 0), RGB(249, 0, 0) | kPaletteRelative);
    EXPECT_EQ(PalNearestRgb(248, 0, 0), RGB(248, 0, 0));
    EXPECT_EQ(PalNearestRgb(255, 255, 255), kWhite);

    Canvas canvas(256, 8);
    const ScopedBrush brush(BrushCreate({BrushStyle::ExactSolid, RGB(255, 128, 128)}));
    GfxFillRect(*canvas, {0, 0, 256, 8}, brush.Get());
    // Half red and half white average to (255, 128, 128), so no third colour may turn up.
    EXPECT_EQ(canvas.ColoursInRow(0), (std::set{kRed, kWhite}));

    GfxSetTextColour(*canvas, kBlue);
    EXPECT_EQ(canvas->textColour, kBlue | kPaletteRelative);
    // The old colour is returned without its mark, so a caller can hand it back later to restore
    // it.
    EXPECT_EQ(GfxSetTextColour(*canvas, kNoColour), kBlue);
    EXPECT_EQ(GfxSetTextColour(*canvas, kBlue), kNoColour);
}

TEST(Palette, SharesPatternsUntilItsCacheIsFull) {
    StartProgramForTests();
    ASSERT_TRUE(PalInstall());
    std::vector<HGLOBAL> held;
    // 64 different colours fill the cache.
    for (COLORREF colour = 0; colour < 64; ++colour)
        held.push_back(PalDitherPattern(colour));
    // Asking again gives the same handle and counts as a second hold, which is why it takes two
    // releases below.
    EXPECT_EQ(PalDitherPattern(5), held[5]);
    HGLOBAL outsider = PalDitherPattern(kRed);
    ASSERT_NE(outsider, nullptr);
    // The cache was full, so it never held this pattern, and false tells the caller so.
    EXPECT_FALSE(PalDitherRelease(outsider));

    EXPECT_TRUE(PalDitherRelease(held[5]));
    // One hold is left, so the memory must still be there.
    EXPECT_NE(GlobalSize(held[5]), 0u);
    EXPECT_TRUE(PalDitherRelease(held[5]));
    // The last release of held[5] made room, so red is now cached and its release succeeds.
    EXPECT_TRUE(PalDitherRelease(PalDitherPattern(kRed)));
}
