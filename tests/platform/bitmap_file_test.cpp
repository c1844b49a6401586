#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/imaging/image.h"

namespace {

/// A bitmap file of 2 x 2 pixels whose bottom row is all ones. Entry i of its colour table has red i, except in a
/// 1-bit file, which has white before black.
std::vector<uint8_t> BitmapFile(int depth, int colours, int height = 2, DWORD compression = BI_RGB) {
    const uint32_t rowSize = DibRowSize(2, depth);
    const uint32_t headers = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + colours * sizeof(RGBQUAD);
    std::vector<uint8_t> file(headers + rowSize * 2);
    const BITMAPFILEHEADER fileHeader = {0x4D42, static_cast<DWORD>(file.size()), 0, 0, headers};
    const BITMAPINFOHEADER info = {sizeof info, 2, height, 1, static_cast<WORD>(depth),
                                   compression, 0, 0,      0, static_cast<DWORD>(colours)};
    std::memcpy(file.data(), &fileHeader, sizeof fileHeader);
    std::memcpy(file.data() + sizeof fileHeader, &info, sizeof info);
    auto* table = reinterpret_cast<RGBQUAD*>(file.data() + sizeof fileHeader + sizeof info);
    for (int i = 0; i < colours; ++i)
        table[i] = depth == 1 && i == 0 ? RGBQUAD{255, 255, 255} : RGBQUAD{0x40, 0x40, static_cast<BYTE>(i)};
    std::memset(file.data() + headers, 0xFF, rowSize);
    return file;
}

}  // namespace

TEST(BitmapFile, ReadsEachDepthWithItsOwnColours) {
    const struct { int depth, colours; } cases[] = {{1, 2}, {4, 16}, {4, 3}, {8, 256}, {8, 5}, {24, 0}};
    for (const auto& c : cases) {
        const std::vector<uint8_t> file = BitmapFile(c.depth, c.colours);
        const ScopedImage image = ImageOpenBitmapFile(file);
        ASSERT_TRUE(image) << c.depth << "/" << c.colours;
        EXPECT_EQ(image->Width(), 2);
        EXPECT_EQ(image->Height(), 2);
        EXPECT_EQ(image->Depth(), c.depth);
        const uint8_t* bottom = file.data() + file.size() - 2 * image->RowSize();
        if (c.depth == 1) {
            // White came first in the file: the entries are swapped and the pixels inverted, so black is still ones.
            EXPECT_EQ(image->Colours()[0].rgbRed, 1);
            EXPECT_EQ(image->Colours()[1].rgbRed, 255);
            EXPECT_EQ(image->Row(1)[0], 0x00);
        } else {
            EXPECT_EQ(std::memcmp(image->Row(1), bottom, image->RowSize()), 0) << c.depth;
            for (int i = 0; i < c.colours; ++i)
                EXPECT_EQ(image->Colours()[i].rgbRed, i) << c.depth << "/" << c.colours;
        }
    }
}

TEST(BitmapFile, LeavesOtherFilesAndBitmapsToTheCodecs) {
    std::vector<uint8_t> notBitmap = BitmapFile(8, 4);
    notBitmap[1] = 'A';
    std::vector<uint8_t> shortPixels = BitmapFile(24, 0);
    shortPixels.resize(shortPixels.size() - 1);
    const std::vector<uint8_t> files[] = {
        notBitmap, shortPixels, BitmapFile(8, 4, -2), BitmapFile(8, 4, 2, BI_RLE8), BitmapFile(16, 0), {'B', 'M'}};
    for (const std::vector<uint8_t>& file : files)
        EXPECT_FALSE(ImageOpenBitmapFile(file)) << &file - files;
}
