// Integer trigonometry for angles in 1/100 degree, exact to whole degrees. With y pointing down, angles run clockwise.
#pragma once

#include <algorithm>

#include "platform/base/win32.h"

/// Sines and cosines are scaled by this.
inline constexpr int kTrigScale = 16384;

int GfxSin(unsigned angle);
int GfxCos(unsigned angle);

/// The bounds of a rectangle that is turned about its top-left corner (x, y).
RECT GfxRotatedBounds(int x, int y, int width, int height, int angle);

/// The same rectangle with left <= right and top <= bottom.
constexpr RECT GfxOrderCorners(const RECT& rect) {
    return {std::min(rect.left, rect.right), std::min(rect.top, rect.bottom), std::max(rect.left, rect.right),
            std::max(rect.top, rect.bottom)};
}
