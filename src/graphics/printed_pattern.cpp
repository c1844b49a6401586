/*
 * Paints a pattern brush into a shape on a printer as a stretched two-colour picture.
 * `GfxPrintPattern` reads the brush's bitmap into a `Tile`, has `Covering` work out the whole
 * tiles needed on each axis, and lays them out in memory with `Tiled`. The shape then becomes a
 * clipping path, and the picture is stretched over it. An unsuitable brush or a lack of memory for
 * the picture shows before the path is begun.
 */
#include "graphics/printed_pattern.h"

#include <algorithm>
#include <array>
#include <climits>

#include "foundation/memory.h"

namespace {

constexpr int kPatternDotsPerInch = 300;

/// A monochrome bitmap of 8 or 16 dots a side. A row of either takes two bytes.
struct Tile {
    static constexpr int kLargestSide = 16;
    static constexpr int kRowBytes = kLargestSide / CHAR_BIT;

    SIZE size{};
    std::array<uint8_t, kLargestSide * kRowBytes> bits{};

    bool Read(HBITMAP bitmap) {
        BITMAP info;
        if (!GetObjectA(bitmap, sizeof info, &info) || info.bmBitsPixel != 1 || info.bmWidth % CHAR_BIT != 0 ||
            std::max(info.bmWidth, info.bmHeight) > kLargestSide)
            return false;
        size = {info.bmWidth, info.bmHeight};
        return GetBitmapBits(bitmap, size.cy * kRowBytes, bits.data()) != 0;
    }

    uint8_t ByteAt(int column, int row) const {
        // In a tile 8 dots wide `column % 1` is 0, so the row's padding byte is never read; one of
        // 16 dots alternates between its two bytes.
        return bits[row % size.cy * kRowBytes + column % (size.cx / CHAR_BIT)];
    }
};

/// The whole tiles that cover a stretch of one axis. They count from the page's corner, so neighbouring shapes match.
struct Run {
    int start;   ///< In pixels.
    int length;  ///< In pixels.
    int dots;
};

// Rounds `from` down to a tile's edge, also below zero, where `%` alone gives a negative
// remainder. At 600 pixels per inch a dot is 2 pixels and an 8-dot tile 16: from -5 to 20 starts
// at -5 - 11 = -16 and takes 36 / 16 + 1 = 3 tiles, which is 48 pixels or 24 dots.
Run Covering(int from, int to, int tileDots, int pixelsPerInch) {
    const int dotPixels = std::max(1, UtilMulDiv(1, pixelsPerInch, kPatternDotsPerInch));
    const int tilePixels = tileDots * dotPixels;
    const int start = from - (from % tilePixels + tilePixels) % tilePixels;
    const int tiles = (to - start) / tilePixels + 1;
    return {start, tiles * tilePixels, tiles * tileDots};
}

/// The pixels of a DIB, whose bottom row comes first.
MemArray<uint8_t> Tiled(const Tile& tile, int width, int height) {
    constexpr int kRowAlignment = sizeof(DWORD);
    // Rows of a DIB end on a multiple of four bytes: 24 dots are 3 bytes, padded to 4.
    const int rowBytes = (width / CHAR_BIT + kRowAlignment - 1) / kRowAlignment * kRowAlignment;
    MemArray<uint8_t> pixels(static_cast<size_t>(rowBytes) * height);
    uint8_t* next = pixels.data();
    for (int row = height - 1; pixels && row >= 0; --row) {
        for (int column = 0; column < rowBytes; ++column)
            *next++ = tile.ByteAt(column, row);
    }
    return pixels;
}

RGBQUAD DibColour(COLORREF colour) {
    return {GetBValue(colour), GetGValue(colour), GetRValue(colour), 0};
}

}  // namespace

bool GfxPrintPattern(DrawContext& context, const Brush* brush, const RECT& bounds, const std::function<void()>& trace) {
    Tile tile;
    if (!GfxIsInfoContext(context) || !brush || brush->desc.style != BrushStyle::Pattern || IsRectEmpty(&bounds) ||
        !tile.Read(reinterpret_cast<HBITMAP>(brush->desc.hatch)))
        return false;
    const Run x = Covering(bounds.left, bounds.right, tile.size.cx, context.deviceResolution.x);
    const Run y = Covering(bounds.top, bounds.bottom, tile.size.cy, context.deviceResolution.y);
    const MemArray<uint8_t> pixels = Tiled(tile, x.dots, y.dots);
    if (!pixels)
        return false;
    // The colour table has to follow the header directly, since `StretchDIBits` reads both through
    // one pointer. Bits of 0 take the first colour.
    const struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[2];
    } dib = {
        {.biSize = sizeof(BITMAPINFOHEADER), .biWidth = x.dots, .biHeight = y.dots, .biPlanes = 1, .biBitCount = 1},
        {DibColour(brush->desc.colour), DibColour(brush->desc.secondColour)}};

    const ScopedDcState state(context.dc);
    if (!BeginPath(context.dc))
        return false;
    // Inside the path bracket GDI records the outlines and does not paint them.
    trace();
    if (!EndPath(context.dc) || !SelectClipPath(context.dc, RGN_AND))
        return false;
    StretchDIBits(context.dc, x.start, y.start, x.length, y.length, 0, 0, x.dots, y.dots, pixels.data(),
                  reinterpret_cast<const BITMAPINFO*>(&dib), DIB_RGB_COLORS, SRCCOPY);
    return true;
}
