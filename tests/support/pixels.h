// What a drawing context shows, as 32-bit pixels that a test can compare with another picture or search.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/win32.h"

/// The pixels of a rectangle, from the top row down.
struct Pixels {
    int width = 0, height = 0;
    std::vector<uint32_t> rows;
    uint32_t At(int x, int y) const { return rows[y * width + x]; }
};

/// Copies what `from` shows in `rect`.
Pixels GrabPixels(HDC from, const RECT& rect);
