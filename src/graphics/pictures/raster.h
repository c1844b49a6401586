// Raster pictures, by way of the imaging layer: files of any format that it reads, the previews of EPS files and what
// the JPEG decoder produces. They turn by quarters only.
#pragma once

#include "graphics/pictures/picture.h"
#include "platform/imaging/image.h"

/// Where the data of an image lies.
struct RasterSource {
    FileStream& stream;
    const char* path;  ///< Of the file that the stream reads, directly or not.
    int32_t offset = 0;
    int32_t length = 0;  ///< 0 means up to the end of the stream.
    FlagSet<PictureFlag> flags = {};
    int32_t ownerOffset = 0;  ///< For a part of another picture: where that one lies in the file.

    static RasterSource Of(FileStream& stream, const PictureRecord& picture) {
        return {stream, picture.path, picture.offset, picture.length, picture.flags};
    }
};

/// The imaging layer reads plain files and memory: compressed data is unpacked into memory, and what lies in a compound
/// file goes through the program's one temporary copy. A picture that is needed at `within` pixels at most may come out
/// no larger.
ScopedImage ImgOpenFile(const RasterSource& source, SIZE within = kAnySize);

/// The size and depth of what ImgOpenFile would give, without reading every pixel where the format allows.
std::optional<ImageInfo> ImgReadInfo(const RasterSource& source);

/// How large the whole unturned picture need be for what its crops keep to fill `size` pixel for pixel, once turned.
SIZE ImgNeededSize(SIZE size, const RECT& crop, int quarterTurns);
/// The same for a rendering of the cache, and for drawing on a device, which for a printer is its resolution.
SIZE ImgNeededForRendering(const RenderedPicture& rendered);
SIZE ImgNeededOnDevice(DrawContext& context, const PictureRecord& picture, const RECT& target);

/// These draw into a logical rectangle with the picture's crops and colours, and the context's rotation.
bool ImgDrawFromFile(DrawContext& context, const RasterSource& source, const PictureRecord& picture,
                     const RECT& target);
bool ImgDrawFromMemory(DrawContext& context, HGLOBAL dib, const PictureRecord& picture, const RECT& target);

/// These make the rendering's image, and charge it to the cache.
bool ImgRenderFromFile(const RasterSource& source, RenderedPicture& rendered);
bool ImgRenderFromMemory(HGLOBAL dib, RenderedPicture& rendered);

/// A bitmap for the screen, or null. The DIB stays the caller's.
HBITMAP ImgDibToBitmap(HGLOBAL dib);
