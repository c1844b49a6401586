// The layout of packed DIBs that come from outside, and cannot be trusted to hold what their header promises.
#pragma once

#include <optional>
#include <span>

#include "platform/base/win32.h"

/// Bytes in one row of pixels, which is padded to a multiple of four.
constexpr uint64_t DibRowSize(uint32_t width, uint32_t depth) {
    return (uint64_t{width} * depth + 31) / 32 * 4;
}

/// The header of an uncompressed bottom-up DIB.
constexpr BITMAPINFOHEADER DibMakeHeader(int width, int height, int depth) {
    return {.biSize = sizeof(BITMAPINFOHEADER),
            .biWidth = width,
            .biHeight = height,
            .biPlanes = 1,
            .biBitCount = static_cast<WORD>(depth),
            .biSizeImage = static_cast<DWORD>(DibRowSize(width, depth) * height)};
}

/// Entries in a complete colour table.
constexpr int DibColourCount(int depth) {
    return depth > 0 && depth <= 8 ? 1 << depth : 0;
}

struct DibLayout {
    BITMAPINFOHEADER header{};
    size_t pixelOffset = 0;  ///< Behind the header, the channel masks and the colour table.
    uint64_t rowSize = 0;
    uint64_t pixelSize = 0;  ///< What the header asks for, which may be more than there is.
};

/// Nothing when the header or the colour table is cut short. `colourUse` tells what the table holds.
std::optional<DibLayout> DibReadLayout(std::span<const uint8_t> dib, UINT colourUse = DIB_RGB_COLORS);
