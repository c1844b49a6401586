/*
 * Creates images, fills them from DIBs, and hands them to GDI and the clipboard. An image is one
 * block with header, colour table and pixels in a row, so its start serves as a BITMAPINFO and the
 * whole can be copied at once. Both ways of opening a DIB end in ImageFromDib, which leaves the
 * limits on size and depth to ImageCreate.
 */
#include "platform/imaging/image.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/imaging/pixels.h"

namespace {

size_t PackedSize(const BITMAPINFOHEADER& header) {
    return sizeof header + DibColourCount(header.biBitCount) * sizeof(RGBQUAD) + header.biSizeImage;
}

const BITMAPINFO* InfoOf(const Image& image) {
    return reinterpret_cast<const BITMAPINFO*>(&image.header);
}

}  // namespace

ScopedImage ImageCreate(int width, int height, int depth) {
    const bool knownDepth = depth == 1 || depth == 4 || depth == 8 || depth == kTrueColourDepth;
    // Checked before the header is made, because biSizeImage has only 32 bits. The negative height
    // of a top-down DIB is refused here too.
    if (!knownDepth || std::min(width, height) <= 0 || std::max(width, height) > kImageMaxSide ||
        int64_t{width} * height > kImageMaxPixels)
        return {};
    const BITMAPINFOHEADER header = DibMakeHeader(width, height, depth);
    // GPTR gives zeroed, fixed memory whose handle is its address, so ImageClose can pass the
    // pointer to GlobalFree.
    ScopedImage image(static_cast<Image*>(GlobalAlloc(GPTR, PackedSize(header))));
    if (image)
        image->header = header;
    return image;
}

void ImageClose(Image* image) {
    GlobalFree(image);
}

namespace {

ScopedImage ImageFromDib(std::span<const uint8_t> dib) {
    const auto layout = DibReadLayout(dib);
    // Longer headers are refused because the table is copied from right behind the basic one. The
    // subtraction cannot wrap: DibReadLayout gives no pixelOffset beyond the end.
    if (!layout || layout->header.biSize != sizeof(BITMAPINFOHEADER) || layout->header.biCompression != BI_RGB ||
        layout->pixelSize > dib.size() - layout->pixelOffset)
        return {};
    ScopedImage image = ImageCreate(layout->header.biWidth, layout->header.biHeight, layout->header.biBitCount);
    if (!image)
        return {};
    // A short table leaves the last entries black, and one that is too long is cut. An 8-bit DIB
    // with 16 colours fills 64 of the 1024 bytes.
    const size_t tableSize = std::min(layout->pixelOffset - sizeof(BITMAPINFOHEADER), image->Colours().size_bytes());
    std::memcpy(image->Colours().data(), dib.data() + sizeof(BITMAPINFOHEADER), tableSize);
    std::memcpy(image->Pixels(), dib.data() + layout->pixelOffset, image->header.biSizeImage);
    ImagePutDarkFirst(*image);
    return image;
}

}  // namespace

ScopedImage ImageOpenDib(HGLOBAL dib) {
    const LockedGlobal bytes(dib);
    return ImageFromDib({bytes.Get(), bytes.ByteSize()});
}

ScopedImage ImageOpenBitmapFile(std::span<const uint8_t> file) {
    constexpr std::string_view kSignature = "BM";
    const bool isBitmap =
        file.size() > sizeof(BITMAPFILEHEADER) && std::equal(kSignature.begin(), kSignature.end(), file.begin());
    return isBitmap ? ImageFromDib(file.subspan(sizeof(BITMAPFILEHEADER))) : ScopedImage();
}

void ImagePutDarkFirst(Image& image) {
    const std::span<RGBQUAD> colours = image.Colours();
    if (image.Depth() != 1 || Brightness(colours[0]) <= Brightness(colours[1]))
        return;
    // Swapping the entries alone would show the negative, so the bits are flipped with them.
    std::swap(colours[0], colours[1]);
    for (uint8_t& byte : std::span(image.Pixels(), image.header.biSizeImage))
        byte = ~byte;
}

bool ImageDraw(const Image& image, HDC dc, const RECT& target, const RECT& source) {
    if (IsRectEmpty(&target))
        return true;
    // GDI counts the source rows of a bottom-up DIB from below. Rows 10 to 29 of an image 100 high
    // give a bottom of 30, so the source starts at 100 - 30 = 70.
    const RECT from = ClippedSource(image, source);
    const int previousMode = SetStretchBltMode(dc, COLORONCOLOR);
    // No lines are copied either when nothing of the target is visible, so only an error counts as a failure.
    const int lines = StretchDIBits(dc, target.left, target.top, Width(target), Height(target), from.left,
                                    image.Height() - from.bottom, Width(from), Height(from), image.Pixels(),
                                    InfoOf(image), DIB_RGB_COLORS, SRCCOPY);
    SetStretchBltMode(dc, previousMode);
    return lines != static_cast<int>(GDI_ERROR);
}

HGLOBAL ImageCopyDib(const Image& image) {
    const size_t size = PackedSize(image.header);
    ScopedGlobal dib(GlobalAlloc(GMEM_MOVEABLE, size));
    const LockedGlobal bytes(dib.Get());
    if (!bytes)
        return nullptr;
    std::memcpy(bytes.Get(), &image, size);
    return dib.Release();
}

HBITMAP ImageToBitmap(const Image& image, HDC compatibleWith) {
    ScopedGdi<HBITMAP> bitmap(CreateCompatibleBitmap(compatibleWith, image.Width(), image.Height()));
    const bool filled = bitmap && SetDIBits(compatibleWith, bitmap.Get(), 0, image.Height(), image.Pixels(),
                                            InfoOf(image), DIB_RGB_COLORS);
    return filled ? bitmap.Release() : nullptr;
}

bool ImagePutOnClipboard(const Image& image) {
    ScopedGlobal dib(ImageCopyDib(image));
    // The system owns the memory once this succeeds, so it is released only afterwards.
    if (!dib || !SetClipboardData(CF_DIB, dib.Get()))
        return false;
    dib.Release();
    return true;
}
