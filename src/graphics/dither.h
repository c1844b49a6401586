// Approximates any colour by an 8 x 8 ordered dither of at most four of the sixteen standard colours.
#pragma once

#include <array>
#include <cstdint>

#include "platform/base/win32.h"

inline constexpr int kDitherSize = 8;
inline constexpr int kDitherPixels = kDitherSize * kDitherSize;
inline constexpr int kStandardColours = 16;

/// In the number of a standard colour, bits 0 to 2 are red, green and blue, and bit 3 is full intensity.
COLORREF DitherStandardColour(int number);

/// The standard colour of each pixel, row by row.
std::array<uint8_t, kDitherPixels> DitherColour(COLORREF colour);
