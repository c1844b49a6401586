/*
 * Brings the start of a packed DIB to one form of header, and works out where the pixels begin and
 * how many bytes they should take. A layout comes back only when the header, masks and colour
 * table fit in the span. Whether the pixels fit is left to the caller.
 */
#include "platform/imaging/dib.h"

#include <cstdlib>

#include "platform/base/bytes.h"

namespace {

constexpr size_t kChannelMasksSize = 3 * sizeof(DWORD);
constexpr int kMaxDepth = 32;

BITMAPINFOHEADER ReadHeader(ByteReader& reader) {
    const DWORD size = reader.U32();
    // This short header has 16-bit sizes and nothing after the depth, so the other fields stay
    // zero: the compression reads as BI_RGB.
    if (size == sizeof(BITMAPCOREHEADER))
        return {size, reader.U16(), reader.U16(), reader.U16(), reader.U16()};
    if (size < sizeof(BITMAPINFOHEADER))
        reader.Fail();
    return {size,         reader.I32(), reader.I32(), reader.U16(), reader.U16(), reader.U32(),
            reader.U32(), reader.I32(), reader.I32(), reader.U32(), reader.U32()};
}

}  // namespace

std::optional<DibLayout> DibReadLayout(std::span<const uint8_t> dib, UINT colourUse) {
    ByteReader reader(dib);
    const BITMAPINFOHEADER header = ReadHeader(reader);
    if (!reader.Ok() || header.biWidth < 0 || header.biBitCount > kMaxDepth)
        return std::nullopt;

    const bool hasMasks = header.biCompression == BI_BITFIELDS && header.biSize == sizeof header;
    // Counted in 64 bits, since biClrUsed can be any 32-bit number and would wrap when multiplied
    // by the entry size.
    const uint64_t colours = header.biClrUsed ? header.biClrUsed : DibColourCount(header.biBitCount);
    const size_t rgbSize = header.biSize == sizeof(BITMAPCOREHEADER) ? sizeof(RGBTRIPLE) : sizeof(RGBQUAD);
    const uint64_t pixelOffset = colours * (colourUse == DIB_PAL_COLORS ? sizeof(WORD) : rgbSize) + header.biSize +
                                 (hasMasks ? kChannelMasksSize : 0);
    if (pixelOffset > dib.size())
        return std::nullopt;

    const uint64_t rowSize = DibRowSize(header.biWidth, header.biBitCount);
    const bool plainRows = header.biCompression == BI_RGB || header.biCompression == BI_BITFIELDS;
    return DibLayout{header, static_cast<size_t>(pixelOffset), rowSize,
                     plainRows ? rowSize * std::llabs(header.biHeight) : header.biSizeImage};
}
