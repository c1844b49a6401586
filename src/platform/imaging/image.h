// The imaging layer: raster images that are read from files, transformed and drawn.
//
// An image is a packed bottom-up DIB of 1, 4, 8 or 24 bits with a complete colour table. In a 1-bit image entry 0 is
// the dark one. Operations leave their source as it is, and give a null image when they fail. Source rectangles
// include their right and bottom edge, and are clipped to the image.
#pragma once

#include <optional>
#include <span>

#include "platform/base/scoped.h"
#include "platform/imaging/dib.h"

inline constexpr int kTrueColourDepth = 24;

/// A header that asks for more than this is taken for damaged.
inline constexpr int64_t kImageMaxPixels = 150'000'000;
/// Keeps the position of a pixel's bit in its row within an int.
inline constexpr int kImageMaxSide = 1 << 20;

/// The start of an image's block. The colour table and the pixels follow.
struct Image {
    BITMAPINFOHEADER header;

    int Width() const { return header.biWidth; }
    int Height() const { return header.biHeight; }
    int Depth() const { return header.biBitCount; }
    RECT Whole() const { return {0, 0, Width() - 1, Height() - 1}; }
    size_t RowSize() const { return header.biSizeImage / Height(); }

    /// The image's own table: a change shows in the next drawing.
    std::span<RGBQUAD> Colours() const {
        return {reinterpret_cast<RGBQUAD*>(const_cast<Image*>(this) + 1), static_cast<size_t>(DibColourCount(Depth()))};
    }
    uint8_t* Pixels() const { return reinterpret_cast<uint8_t*>(Colours().data() + Colours().size()); }

    /// Rows count from the top.
    uint8_t* Row(int y) const { return Pixels() + (Height() - 1 - y) * RowSize(); }
};

void ImageClose(Image* image);
using ScopedImage = ScopedHandle<Image*, ImageClose>;

/// Files can be read between these two calls.
bool ImagingStart();
void ImagingStop();

/// All pixels and colours are zero.
ScopedImage ImageCreate(int width, int height, int depth);

inline constexpr SIZE kAnySize = {INT32_MAX, INT32_MAX};

/// Reads any format that the system has a codec for, whatever the file's name. A length of 0 means up to the end of
/// the file. What is transparent comes out white. A picture that is needed at `within` pixels at most may come out
/// that size, in true colour, read straight to it, so that a small file that holds very many pixels takes no more
/// memory than the result.
ScopedImage ImageOpenFile(const char* path, uint32_t offset, uint32_t length, SIZE within = kAnySize);

struct ImageInfo {
    int width;
    int height;
    int depth;
};

/// What the first form of ImageOpenFile would give, read from the file's header where its format allows.
std::optional<ImageInfo> ImageReadInfo(const char* path, uint32_t offset, uint32_t length);

/// The same two for the bytes of a whole file that lie in memory, which stay the caller's.
ScopedImage ImageOpenInMemory(std::span<const uint8_t> file, SIZE within = kAnySize);
std::optional<ImageInfo> ImageReadInfoInMemory(std::span<const uint8_t> file);

/// A copy of an uncompressed bottom-up DIB of one of the four depths.
ScopedImage ImageOpenDib(HGLOBAL dib);

/// The same for the whole of a bitmap file; null for a file of any other kind, or a bitmap of another sort.
ScopedImage ImageOpenBitmapFile(std::span<const uint8_t> file);

/// Makes entry 0 of a 1-bit image the dark one, without changing how the image looks.
void ImagePutDarkFirst(Image& image);

bool ImageDraw(const Image& image, HDC dc, const RECT& target, const RECT& source);

/// These two belong to the caller.
HGLOBAL ImageCopyDib(const Image& image);
HBITMAP ImageToBitmap(const Image& image, HDC compatibleWith);

/// The clipboard must be open.
bool ImagePutOnClipboard(const Image& image);

/// A 1-bit image stays one; any other becomes true colour.
ScopedImage ImageResize(const Image& image, SIZE size, const RECT& source);

/// Turns anticlockwise by a multiple of 90 degrees.
ScopedImage ImageRotate(const Image& image, int degrees);

enum class Reduction {
    Diffused = 1,  ///< Each pixel's error is passed on to its neighbours, which keeps shades.
    Nearest = 2,   ///< Keeps edges and flat areas.
};

/// To black and white for 2 colours; to the 16 or 256 colours that suit the image best otherwise.
ScopedImage ImageReduceColours(const Image& image, int colours, Reduction mode);
