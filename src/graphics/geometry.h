// Integer trigonometry for angles in 1/100 degree, exact to whole degrees. With y pointing down, angles run clockwise.
#pragma once

#include <algorithm>
#include <array>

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

/// A point turned about (0, 0) by whole quarter turns, which may be negative.
constexpr POINT GfxQuarterTurned(POINT point, int quarterTurns) {
    switch (quarterTurns & 3) {
    case 1: return {-point.y, point.x};
    case 2: return {-point.x, -point.y};
    case 3: return {point.y, -point.x};
    default: return point;
    }
}

/// The top, bottom, left and right strip of a frame inside a rectangle. They do not overlap at the corners.
constexpr std::array<RECT, 4> GfxFrameStrips(const RECT& r, int thicknessX, int thicknessY) {
    return {{{r.left, r.top, r.right, r.top + thicknessY},
             {r.left, r.bottom - thicknessY, r.right, r.bottom},
             {r.left, r.top + thicknessY, r.left + thicknessX, r.bottom - thicknessY},
             {r.right - thicknessX, r.top + thicknessY, r.right, r.bottom - thicknessY}}};
}
