/*
 * Copies bitmaps and packed DIBs to the device. The drawing functions mostly turn their target
 * into device units, cut it to the visible part through Clipped or ClippedDib, and hand the
 * resulting Copy to CopyBitmap or CopyDib; no Copy means that nothing is visible. GfxBlitContext
 * and GfxBlitBitmap skip that path and call BitBlt directly. GfxBlitBitmap borrows a shared memory
 * context, so it draws nothing before GfxInitBlitContext has succeeded or after
 * GfxFreeBlitContext.
 */
#include "graphics/blit.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "graphics/device_colours.h"
#include "graphics/memory_context.h"
#include "graphics/palette.h"

namespace {

constexpr int kBlitContextSize = 32;

DrawContext* blitContext = nullptr;

/// The visible part of a copy.
struct Copy {
    BlitRect target;
    BlitRect source;
    // The first source row as StretchDIBits counts it in a bottom-up DIB. A mask is read at
    // `source.y` and its DIB at this row, so that both show the same part.
    int bottomUpY = 0;
};

std::optional<Copy> Clipped(HDC dc, BlitRect target, BlitRect source) {
    int bottomUpY = 0;
    if (!GfxClipBlitRects(dc, target, source, bottomUpY))
        return std::nullopt;
    return Copy{target, source, bottomUpY};
}

/// Where the system starts counting the rows of a part of a DIB whose rows run from the top down is not to be relied
/// on, so such a DIB is only cut at its sides and its rows are left to the system's own clipping.
std::optional<Copy> ClippedDib(HDC dc, BlitRect target, BlitRect source, const BITMAPINFOHEADER& dib) {
    std::optional<Copy> copy = Clipped(dc, target, source);
    if (copy && dib.biHeight < 0) {
        // Only the sideways cut is kept. A copy found to be wholly hidden has already come back
        // empty.
        copy->target.y = target.y;
        copy->target.height = target.height;
        copy->source.y = copy->bottomUpY = source.y;
        copy->source.height = source.height;
    }
    return copy;
}

BlitRect DeviceTarget(const DrawContext& context, int x, int y, int width, int height) {
    const POINT corner = GfxLogToDevPoint(context, {x, y});
    return {corner.x, corner.y, GfxLogToDevCx(context, width), GfxLogToDevCy(context, height)};
}

bool CopyBitmap(HDC dc, const Copy& copy, HBITMAP bitmap, DWORD operation) {
    // A metafile has no device to be compatible with.
    const ScopedDc memory(CreateCompatibleDC(GetObjectType(dc) == OBJ_METADC ? nullptr : dc));
    if (!memory)
        return false;
    const ScopedSelection selection(memory.Get(), bitmap);
    const auto& [to, from, bottomUpY] = copy;
    if (to.width == from.width && to.height == from.height)
        return BitBlt(dc, to.x, to.y, to.width, to.height, memory.Get(), from.x, from.y, operation);
    return StretchBlt(dc, to.x, to.y, to.width, to.height, memory.Get(), from.x, from.y, from.width, from.height,
                      operation);
}

bool CopyDib(HDC dc, const Copy& copy, const BITMAPINFOHEADER& dib, DWORD operation) {
    const auto& [to, from, bottomUpY] = copy;
    const int lines =
        StretchDIBits(dc, to.x, to.y, to.width, to.height, from.x, bottomUpY, from.width, from.height, PalDibBits(dib),
                      reinterpret_cast<const BITMAPINFO*>(&dib), DIB_RGB_COLORS, operation);
    return lines != static_cast<int>(GDI_ERROR);
}

std::optional<BlitRect> WholeBitmap(HBITMAP bitmap) {
    BITMAP info;
    if (!GetObjectA(bitmap, sizeof info, &info))
        return std::nullopt;
    return BlitRect{0, 0, info.bmWidth, info.bmHeight};
}

BlitRect WholeDib(const BITMAPINFOHEADER& dib) {
    return {0, 0, dib.biWidth, std::abs(dib.biHeight)};
}

void ClipAxis(int low, int high, int& targetStart, int& targetSize, int& sourceStart, int& sourceSize) {
    // A stretched axis is left whole, since a cut at a device pixel could fall inside a source
    // pixel.
    if (targetSize != sourceSize)
        return;
    // With a clip range of 0 to 100, a start of -10 and a size of 50, 10 pixels go in front: the
    // target starts at 0, the source 10 further on, and 40 remain. Both amounts are worked out
    // before the start moves.
    const int before = std::max(0, low - targetStart);
    const int after = std::max(0, targetStart + targetSize - high);
    targetStart += before;
    sourceStart += before;
    // A part wholly outside comes out with a size of 0 or less, which GfxClipBlitRects treats as
    // nothing left.
    sourceSize = targetSize -= before + after;
}

}  // namespace

bool GfxClipBlitRects(HDC dc, BlitRect& target, BlitRect& source, int& bottomUpY) {
    const BlitRect whole = source;
    // A metafile has no clip box.
    if (RECT box; GetClipBox(dc, &box) != ERROR) {
        ClipAxis(box.left, box.right, target.x, target.width, source.x, source.width);
        ClipAxis(box.top, box.bottom, target.y, target.height, source.y, source.height);
    }
    // Mirrors the cut within the original source part. Of 100 rows from 0, a cut to rows 10 to 49
    // gives 100 - 50 = 50; an uncut part gives its own y back.
    bottomUpY = whole.y + (whole.y + whole.height) - (source.y + source.height);
    if (target.width <= 0 || target.height <= 0)
        target = source = {};
    return source.width != 0 && source.height != 0;
}

bool GfxDrawBitmap(DrawContext& context, int x, int y, int width, int height, HBITMAP bitmap) {
    const auto whole = WholeBitmap(bitmap);
    if (!whole)
        return false;
    const auto copy = Clipped(context.dc, DeviceTarget(context, x, y, width, height), *whole);
    // Windows paints the 0 bits of a monochrome bitmap in the text colour and the 1 bits in the
    // background colour, so the values that stand for no colour are replaced by real ones.
    const ScopedDeviceColours colours(context.dc, context.textColour == kNoColour ? kBlack : context.textColour,
                                      context.backColour == kTransparent ? kWhite : context.backColour);
    return !copy || CopyBitmap(context.dc, *copy, bitmap, SRCCOPY);
}

bool GfxDrawMaskedBitmap(DrawContext& context, int x, int y, int width, int height, HBITMAP bitmap, HBITMAP mask) {
    const auto whole = WholeBitmap(bitmap);
    if (!whole)
        return false;
    const auto copy = Clipped(context.dc, DeviceTarget(context, x, y, width, height), *whole);
    // With these colours a monochrome mask arrives as plain black and white, which the AND below
    // depends on.
    const ScopedDeviceColours colours(context.dc, kBlack, kWhite);
    // The order matters: the AND blackens the target where the mask is 0, and the OR then puts the
    // picture there. The mask is read with the picture's own rectangle, so it has to be as large.
    return !copy || (CopyBitmap(context.dc, *copy, mask, SRCAND) && CopyBitmap(context.dc, *copy, bitmap, SRCPAINT));
}

bool GfxDrawMaskedDib(DrawContext& context, int x, int y, int width, int height, HGLOBAL dib, HBITMAP mask) {
    const LockedGlobal<BITMAPINFOHEADER> header(dib);
    if (!header)
        return false;
    const auto copy =
        ClippedDib(context.dc, DeviceTarget(context, x, y, width, height), WholeDib(*header.Get()), *header.Get());
    const ScopedDeviceColours colours(context.dc, kBlack, kWhite);
    return !copy ||
           (CopyBitmap(context.dc, *copy, mask, SRCAND) && CopyDib(context.dc, *copy, *header.Get(), SRCPAINT));
}

// `dib` has to be the header inside the packed block itself, not a copy, since the result is
// counted from its address.
const uint8_t* PalDibBits(const BITMAPINFOHEADER& dib) {
    constexpr size_t kChannelMasksSize = 3 * sizeof(DWORD);
    // A plain 40-byte header with BI_BITFIELDS is followed by three channel masks; longer headers
    // hold them inside.
    const size_t masks = dib.biCompression == BI_BITFIELDS && dib.biSize == sizeof dib ? kChannelMasksSize : 0;
    // An uncompressed DIB with a 40-byte header and a `biClrUsed` of 16 has its pixels at 40 + 16
    // * 4 = 104.
    const size_t table = dib.biClrUsed ? dib.biClrUsed * sizeof(RGBQUAD) : PalColourTableSize(dib.biBitCount);
    return reinterpret_cast<const uint8_t*>(&dib) + dib.biSize + masks + table;
}

bool PalDrawDib(DrawContext& context, const BITMAPINFOHEADER& dib, const RECT* source, const RECT& target) {
    // Both edges are converted and then subtracted, so targets that share a logical edge also
    // share the device edge, with no gap from rounding.
    const int left = GfxLogToDevX(context, target.left);
    const int top = GfxLogToDevY(context, target.top);
    const BlitRect to{left, top, GfxLogToDevX(context, target.right) - left,
                      GfxLogToDevY(context, target.bottom) - top};
    const BlitRect from = source ? BlitRect{source->left, source->top, Width(*source), Height(*source)} : WholeDib(dib);
    const auto copy = ClippedDib(context.dc, to, from, dib);
    return !copy || CopyDib(context.dc, *copy, dib, SRCCOPY);
}

bool PalDrawDibHandle(DrawContext& context, HGLOBAL dib, const RECT* source, const RECT& target) {
    const LockedGlobal<BITMAPINFOHEADER> header(dib);
    return header && PalDrawDib(context, *header.Get(), source, target);
}

// Copies without stretching: the size goes through the target's mapping, and the source's mapping
// only places its corner.
bool GfxBlitContext(DrawContext& target, int x, int y, int width, int height, const DrawContext& source, int sourceX,
                    int sourceY) {
    return BitBlt(target.dc, GfxLogToDevX(target, x), GfxLogToDevY(target, y), GfxLogToDevCx(target, width),
                  GfxLogToDevCy(target, height), source.dc, GfxLogToDevX(source, sourceX),
                  GfxLogToDevY(source, sourceY), SRCCOPY);
}

bool GfxInitBlitContext() {
    const ScopedContext screen(GfxGetWindowContext(nullptr));
    // A further call keeps the context that is already there.
    if (screen && !blitContext)
        blitContext = GfxCreateMemContext(*screen, kBlitContextSize, kBlitContextSize);
    return blitContext != nullptr;
}

void GfxFreeBlitContext() {
    GfxDeleteMemContext(std::exchange(blitContext, nullptr));
}

void GfxBlitBitmap(DrawContext& context, int x, int y, int width, int height, HBITMAP bitmap) {
    if (!blitContext)
        return;
    const POINT corner = GfxLogToDevPoint(context, {x, y});
    GfxApplyTextColour(context, context.textColour);
    const ScopedSelection selection(blitContext->dc, bitmap);
    BitBlt(context.dc, corner.x, corner.y, width, height, blitContext->dc, 0, 0, SRCCOPY);
}
