/*
 * Recognises JPEG pictures and decodes them for drawing or for a cached rendering. JpgProbe reads
 * just the headers, while JpgDraw and JpgRenderCached both go through Decoded to JpgDecodeToDib,
 * with the size they need as a limit. A picture within that limit is decoded whole; a larger one
 * is shrunk row by row as it is decoded. A DIB stays in a scoped handle until it is complete, and
 * a null handle stands for failure.
 */
#include "graphics/pictures/jpeg/jpeg.h"

#include "foundation/memory.h"
#include "graphics/palette.h"
#include "graphics/pictures/jpeg/scan.h"
#include "graphics/pictures/picture_source.h"
#include "graphics/pictures/raster.h"
#include "platform/base/bytes.h"
#include "platform/imaging/shrinker.h"

namespace {

bool BeginsAsJfif(FileStream& stream) {
    using namespace std::string_view_literals;
    // The two bytes between the matches below hold the segment's length: 4 + 2 + 5 make 11. The
    // second text needs its suffix, or its closing zero would not count.
    std::array<uint8_t, 11> start{};
    return FileReadAll(stream, start) && AsText(start).starts_with("\xFF\xD8\xFF\xE0") &&
           AsText(start).ends_with("JFIF\0"sv);
}

/// Leaves the stream behind the marker.
bool FindStartOfImage(FileStream& stream) {
    for (int previous = 0, byte = 0; byte != kFileFailed; previous = byte) {
        byte = FileGetChar(stream);
        if (previous == jpeg_marker::Prefix && byte == jpeg_marker::StartOfImage)
            return true;
    }
    return false;
}

ScopedGlobal Decoded(FileStream& stream, int32_t offset, FlagSet<PictureFlag> flags, SIZE within) {
    const PictureData data(stream, offset, flags);
    return ScopedGlobal(JpgDecodeToDib(data.Stream(), data.Start(), within));
}

/// A picture of more pixels than are needed, decoded straight to `size` in true colour, so that it is never held whole.
HGLOBAL ShrunkDib(FileStream& stream, const JpegHeaders& headers, SIZE size) {
    const BITMAPINFOHEADER header = DibMakeHeader(size.cx, size.cy, kTrueColourDepth);
    ScopedGlobal dib(GlobalAlloc(GHND, sizeof header + header.biSizeImage));
    const LockedGlobal<Image> image(dib.Get());
    if (!image)
        return nullptr;
    // The shrinker is given the target size by nothing but this header, so it must be filled in
    // first.
    image->header = header;
    ImageShrinker shrinker(*image.Get(), headers.width, headers.height);
    const int bytesPerPixel = headers.Depth() / 8;
    MemArray<uint8_t> row(size_t{static_cast<uint32_t>(headers.width)} * bytesPerPixel);
    MemArray<uint8_t> picked(shrinker.Columns().size() * kTrueColourDepth / 8);
    if (!row || !picked)
        return nullptr;
    const auto pick = [&] {
        uint8_t* out = picked.data();
        for (const int x : shrinker.Columns()) {
            // A grey pixel's one byte is repeated for all three channels.
            for (int channel = 0; channel < kTrueColourDepth / 8; ++channel)
                *out++ = row[size_t{static_cast<uint32_t>(x)} * bytesPerPixel + (bytesPerPixel == 1 ? 0 : channel)];
        }
        return picked.data();
    };
    // A row that is not wanted gets no buffer, yet the shrinker is still told of it, with null.
    // The one row buffer is reused, so pick copies from it before the next row arrives.
    const JpegRowSink sink{.buffer = [&](int y) -> uint8_t* { return shrinker.Wants(y) ? row.data() : nullptr; },
                           .done = [&](int y) { shrinker.Add(y, shrinker.Wants(y) ? pick() : nullptr); }};
    return JpgDecodeRows(stream, headers, sink) ? dib.Release() : nullptr;
}

/// Only a palette screen keeps the DIB; any other draws a bitmap faster.
bool JpgFinishRender(RenderedPicture& rendered) {
    rendered.wantsDib = false;
    if (rendered.image && !PalInUse()) {
        // Takes over the DIB and frees it once the bitmap is made. If that fails, the image is
        // null and the result false.
        const ScopedGlobal dib(rendered.image);
        rendered.image = ImgDibToBitmap(dib.Get());
    }
    return rendered.image != nullptr;
}

}  // namespace

bool JpgProbe(FileStream& stream, PictureRecord& picture) {
    const PictureData data(stream, picture.offset, picture.flags);
    // The test has read 11 bytes, so the stream goes back; JpgReadHeaders passes over the start
    // marker itself.
    if (!BeginsAsJfif(data.Stream()) || !FileSeek(data.Stream(), data.Start()))
        return false;
    const auto headers = JpgReadHeaders(data.Stream());
    if (headers)
        PicDescribe(picture, PictureKind::Jpeg, headers->width, headers->height, headers->Depth());
    return headers.has_value();
}

HGLOBAL JpgDecodeToDib(FileStream& stream, int32_t offset, SIZE within) {
    const auto headers = FileSeek(stream, offset) && FindStartOfImage(stream) ? JpgReadHeaders(stream) : std::nullopt;
    if (!headers)
        return nullptr;
    // Each side is limited on its own: 3000 by 2000 within 1000 by 4000 becomes 1000 by 2000. The
    // lower bound of 1 keeps a limit of 0 from asking for an empty DIB.
    if (headers->width > within.cx || headers->height > within.cy)
        return ShrunkDib(
            stream, *headers,
            {std::clamp<LONG>(within.cx, 1, headers->width), std::clamp<LONG>(within.cy, 1, headers->height)});
    const BITMAPINFOHEADER header = DibMakeHeader(headers->width, headers->height, headers->Depth());
    // Greyscale keeps 8 bits a pixel, with a colour table in which entry n is grey n, so that
    // samples serve as indices.
    const int greys = DibColourCount(headers->Depth());
    ScopedGlobal dib(GlobalAlloc(GHND, sizeof header + greys * sizeof(RGBQUAD) + header.biSizeImage));
    if (const LockedGlobal<Image> image(dib.Get()); image) {
        image->header = header;
        for (int level = 0; level < greys; ++level) {
            const auto grey = static_cast<BYTE>(level);
            image->Colours()[level] = {grey, grey, grey};
        }
        if (JpgDecodeScan(stream, *headers, {image->Pixels(), header.biSizeImage}))
            return dib.Release();
    }
    return nullptr;
}

bool JpgDraw(DrawContext& context, FileStream& stream, const PictureRecord& picture, const RECT& target) {
    const ScopedGlobal dib =
        Decoded(stream, picture.offset, picture.flags, ImgNeededOnDevice(context, picture, target));
    return dib && ImgDrawFromMemory(context, dib.Get(), picture, target);
}

bool JpgRenderCached(FileStream& stream, RenderedPicture& rendered) {
    const ScopedGlobal dib = Decoded(stream, rendered.offset, rendered.flags, ImgNeededForRendering(rendered));
    if (!dib)
        return false;
    // Asks for a DIB, which JpgFinishRender then keeps or turns into a bitmap. Success is judged
    // there, by whether an image has come out.
    rendered.wantsDib = true;
    rendered.flags.Set(PictureFlag::FullColour);
    ImgRenderFromMemory(dib.Get(), rendered);
    return JpgFinishRender(rendered);
}
