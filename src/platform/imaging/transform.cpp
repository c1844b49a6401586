// Resizing and turning.

#include <cstring>
#include <vector>

#include "platform/imaging/pixels.h"

namespace {

constexpr int kRightAngle = 90;

/// The source pixels, at least one, that fall into a target pixel.
struct Run {
    int first;
    int end;
};

Run RunFor(int target, int targetSize, int sourceStart, int sourceSize) {
    const auto edge = [&](int64_t at) { return static_cast<int>((at * sourceSize + targetSize / 2) / targetSize); };
    if (targetSize <= sourceSize)
        return {sourceStart + edge(target), sourceStart + edge(target + 1)};
    const int under = sourceStart + static_cast<int>((2 * int64_t{target} + 1) * sourceSize / (2 * targetSize));
    return {under, under + 1};
}

struct ColourSum {
    uint64_t blue = 0;
    uint64_t green = 0;
    uint64_t red = 0;
};

/// The mean colour of the source pixels under one target pixel, `rows` counted upwards in memory from `firstRow`.
/// A lone pixel, as every one is for a picture shown at its own size or larger, is taken as it is: the divisions of a
/// mean would cost more than all the rest of its drawing.
RGBQUAD MeanColour(const uint8_t* firstRow, size_t rowSize, Run rows, Run columns, int depth,
                   std::span<const RGBQUAD> colours) {
    if (rows.end - rows.first == 1 && columns.end - columns.first == 1)
        return ColourAt(firstRow, columns.first, depth, colours);
    ColourSum sum;
    for (int down = 0; down < rows.end - rows.first; ++down) {
        for (int x = columns.first; x < columns.end; ++x) {
            const RGBQUAD colour = ColourAt(firstRow - down * rowSize, x, depth, colours);
            sum.blue += colour.rgbBlue;
            sum.green += colour.rgbGreen;
            sum.red += colour.rgbRed;
        }
    }
    const uint64_t count = static_cast<uint64_t>(rows.end - rows.first) * (columns.end - columns.first);
    const auto mean = [count](uint64_t channel) { return static_cast<BYTE>((channel + count / 2) / count); };
    return {mean(sum.blue), mean(sum.green), mean(sum.red), 0};
}

/// Each target pixel is the mean of the source pixels that it covers.
ScopedImage Averaged(const Image& image, std::span<const RGBQUAD> colours, SIZE size, const RECT& from) {
    ScopedImage result = ImageCreate(size.cx, size.cy, kTrueColourDepth);
    if (!result)
        return {};
    std::vector<Run> columns(size.cx);
    for (int x = 0; x < size.cx; ++x)
        columns[x] = RunFor(x, size.cx, from.left, Width(from));

    const int depth = image.Depth();
    const size_t rowSize = image.RowSize();
    for (int y = 0; y < size.cy; ++y) {
        const Run rows = RunFor(y, size.cy, from.top, Height(from));
        const uint8_t* firstRow = image.Row(rows.first);
        uint8_t* out = result->Row(y);
        for (const Run& run : columns) {
            const RGBQUAD colour = MeanColour(firstRow, rowSize, rows, run, depth, colours);
            *out++ = colour.rgbBlue;
            *out++ = colour.rgbGreen;
            *out++ = colour.rgbRed;
        }
    }
    return result;
}

/// Where a pixel of the turned image comes from.
POINT SourceOf(const Image& image, int x, int y, int anticlockwiseTurns) {
    switch (anticlockwiseTurns) {
    case 1: return {image.Width() - 1 - y, x};
    case 2: return {image.Width() - 1 - x, image.Height() - 1 - y};
    case 3: return {y, image.Height() - 1 - x};
    default: return {x, y};
    }
}

}  // namespace

ScopedImage ImageResize(const Image& image, SIZE size, const RECT& source) {
    const RECT from = ClippedSource(image, source);
    if (image.Depth() != 1)
        return Averaged(image, image.Colours(), size, from);

    // By way of grey, so that thin lines and halftones thin out instead of vanishing.
    const RGBQUAD blackAndWhite[] = {{}, kWhiteEntry};
    const ScopedImage grey = Averaged(image, blackAndWhite, size, from);
    ScopedImage result = grey ? ImageReduceColours(*grey, 2, Reduction::Diffused) : ScopedImage();
    if (result)
        std::ranges::copy(image.Colours(), result->Colours().begin());
    return result;
}

ScopedImage ImageRotate(const Image& image, int degrees) {
    if (degrees % kRightAngle != 0)
        return {};
    const int turns = degrees / kRightAngle & 3;
    const int depth = image.Depth();
    ScopedImage result = turns % 2 ? ImageCreate(image.Height(), image.Width(), depth)
                                   : ImageCreate(image.Width(), image.Height(), depth);
    if (!result)
        return {};
    std::ranges::copy(image.Colours(), result->Colours().begin());

    const uint8_t* topRow = image.Row(0);
    const size_t rowSize = image.RowSize();
    for (int y = 0; y < result->Height(); ++y) {
        uint8_t* out = result->Row(y);
        for (int x = 0; x < result->Width(); ++x) {
            const POINT from = SourceOf(image, x, y, turns);
            const uint8_t* row = topRow - from.y * rowSize;
            if (depth == kTrueColourDepth)
                std::memcpy(out + x * kChannels, row + from.x * kChannels, kChannels);
            else
                PutIndex(out, x, depth, IndexAt(row, from.x, depth));
        }
    }
    return result;
}
