#include <gtest/gtest.h>

#include "platform/imaging/image.h"

namespace {

constexpr SIZE kSource = {4, 3};

/// Every pixel has a colour of its own: red by column, green by row, blue by both.
RGBQUAD ColourOf(int x, int y) {
    return {static_cast<BYTE>(10 * (y * kSource.cx + x)), static_cast<BYTE>(80 * y), static_cast<BYTE>(60 * x)};
}

ScopedImage SourceImage(int depth) {
    ScopedImage image = ImageCreate(kSource.cx, kSource.cy, depth);
    for (int y = 0; y < kSource.cy; ++y) {
        for (int x = 0; x < kSource.cx; ++x) {
            const RGBQUAD colour = ColourOf(x, y);
            if (depth == kTrueColourDepth) {
                uint8_t* pixel = image->Row(y) + 3 * x;
                pixel[0] = colour.rgbBlue;
                pixel[1] = colour.rgbGreen;
                pixel[2] = colour.rgbRed;
            } else {
                const int index = y * kSource.cx + x;
                image->Colours()[index] = colour;
                const int shift = 8 - depth - x * depth % 8;
                image->Row(y)[x * depth / 8] |= index << shift;
            }
        }
    }
    return image;
}

RGBQUAD PixelOf(const Image& image, int x, int y) {
    const uint8_t* pixel = image.Row(y) + 3 * x;
    return {pixel[0], pixel[1], pixel[2]};
}

/// The rounded mean of the source pixels in the inclusive rectangle.
RGBQUAD MeanOf(int left, int top, int right, int bottom) {
    int blue = 0, green = 0, red = 0;
    const int count = (right - left + 1) * (bottom - top + 1);
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            blue += ColourOf(x, y).rgbBlue;
            green += ColourOf(x, y).rgbGreen;
            red += ColourOf(x, y).rgbRed;
        }
    }
    const auto mean = [&](int sum) { return static_cast<BYTE>((sum + count / 2) / count); };
    return {mean(blue), mean(green), mean(red)};
}

bool operator==(const RGBQUAD& a, const RGBQUAD& b) {
    return a.rgbBlue == b.rgbBlue && a.rgbGreen == b.rgbGreen && a.rgbRed == b.rgbRed;
}

}  // namespace

// At its own size and larger a picture keeps each pixel's colour exactly; where one direction shrinks, the pixels that
// fall together are averaged, also while the other direction grows.
TEST(ImageResize, KeepsPixelsAtTheirSizeOrLargerAndAveragesWhatShrinks) {
    const RECT whole = {0, 0, kSource.cx - 1, kSource.cy - 1};
    const struct {
        SIZE size;
        int across;  ///< Source pixels in a target pixel, or target pixels in a source pixel when negative.
        int down;
    } cases[] = {{{4, 3}, 1, 1}, {{8, 6}, -2, -2}, {{2, 3}, 2, 1}, {{8, 1}, -2, 3}, {{1, 6}, 4, -2}};
    for (const int depth : {4, 8, kTrueColourDepth}) {
        const ScopedImage source = SourceImage(depth);
        for (const auto& c : cases) {
            const ScopedImage resized = ImageResize(*source, c.size, whole);
            ASSERT_TRUE(resized) << depth;
            ASSERT_EQ(resized->Width(), c.size.cx);
            ASSERT_EQ(resized->Height(), c.size.cy);
            const auto span = [](int target, int ratio) {
                return ratio < 0 ? std::pair{target / -ratio, target / -ratio}
                                 : std::pair{target * ratio, target * ratio + ratio - 1};
            };
            for (int y = 0; y < c.size.cy; ++y) {
                for (int x = 0; x < c.size.cx; ++x) {
                    const auto [left, right] = span(x, c.across);
                    const auto [top, bottom] = span(y, c.down);
                    EXPECT_TRUE(PixelOf(*resized, x, y) == MeanOf(left, top, right, bottom))
                        << "depth " << depth << ", " << c.size.cx << " x " << c.size.cy << " at " << x << "," << y;
                }
            }
        }
    }
}
