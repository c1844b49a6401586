// Single pixels of an image's rows. Private to the imaging layer.
#pragma once

#include <algorithm>

#include "platform/imaging/image.h"

inline constexpr int kChannels = 3;
inline constexpr int kChannelMax = 255;
inline constexpr RGBQUAD kWhiteEntry = {kChannelMax, kChannelMax, kChannelMax};

/// Weighs red, green and blue, in 256ths, by how bright the eye finds them.
constexpr int Brightness(const RGBQUAD& colour) {
    return (77 * colour.rgbRed + 150 * colour.rgbGreen + 29 * colour.rgbBlue) >> 8;
}

/// The leftmost pixel of a byte is in its highest bits.
constexpr int PixelShift(int x, int depth) {
    return 8 - depth - x * depth % 8;
}

inline int IndexAt(const uint8_t* row, int x, int depth) {
    return row[x * depth / 8] >> PixelShift(x, depth) & ((1 << depth) - 1);
}

/// The pixel must still be zero.
inline void PutIndex(uint8_t* row, int x, int depth, int index) {
    row[x * depth / 8] |= index << PixelShift(x, depth);
}

/// `colours` is empty for a true-colour row.
inline RGBQUAD ColourAt(const uint8_t* row, int x, int depth, std::span<const RGBQUAD> colours) {
    if (depth != kTrueColourDepth)
        return colours[IndexAt(row, x, depth)];
    const uint8_t* pixel = row + x * kChannels;
    return {pixel[0], pixel[1], pixel[2]};
}

/// The part of an inclusive source rectangle that lies in the image, as an ordinary rectangle of at least one pixel.
inline RECT ClippedSource(const Image& image, const RECT& source) {
    const LONG left = std::clamp<LONG>(source.left, 0, image.Width() - 1);
    const LONG top = std::clamp<LONG>(source.top, 0, image.Height() - 1);
    return {left, top, std::clamp<LONG>(source.right, left, image.Width() - 1) + 1,
            std::clamp<LONG>(source.bottom, top, image.Height() - 1) + 1};
}
