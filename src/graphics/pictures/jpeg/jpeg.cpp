#include "graphics/pictures/jpeg/jpeg.h"

#include "graphics/palette.h"
#include "graphics/pictures/jpeg/scan.h"
#include "graphics/pictures/picture_source.h"
#include "graphics/pictures/raster.h"
#include "platform/base/bytes.h"

namespace {

bool BeginsAsJfif(FileStream& stream) {
    using namespace std::string_view_literals;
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

ScopedGlobal Decoded(FileStream& stream, int32_t offset, FlagSet<PictureFlag> flags) {
    const PictureData data(stream, offset, flags);
    return ScopedGlobal(JpgDecodeToDib(data.Stream(), data.Start()));
}

/// Only a palette screen keeps the DIB; any other draws a bitmap faster.
bool JpgFinishRender(RenderedPicture& rendered) {
    rendered.wantsDib = false;
    if (rendered.image && !PalInUse()) {
        const ScopedGlobal dib(rendered.image);
        rendered.image = ImgDibToBitmap(dib.Get());
    }
    return rendered.image != nullptr;
}

}  // namespace

bool JpgProbe(FileStream& stream, PictureRecord& picture) {
    const PictureData data(stream, picture.offset, picture.flags);
    if (!BeginsAsJfif(data.Stream()) || !FileSeek(data.Stream(), data.Start()))
        return false;
    const auto headers = JpgReadHeaders(data.Stream());
    if (headers)
        PicDescribe(picture, PictureKind::Jpeg, headers->width, headers->height, headers->Depth());
    return headers.has_value();
}

HGLOBAL JpgDecodeToDib(FileStream& stream, int32_t offset) {
    const auto headers = FileSeek(stream, offset) && FindStartOfImage(stream) ? JpgReadHeaders(stream) : std::nullopt;
    if (!headers)
        return nullptr;
    const BITMAPINFOHEADER header = DibMakeHeader(headers->width, headers->height, headers->Depth());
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
    const ScopedGlobal dib = Decoded(stream, picture.offset, picture.flags);
    return dib && ImgDrawFromMemory(context, dib.Get(), picture, target);
}

bool JpgRenderCached(FileStream& stream, RenderedPicture& rendered) {
    const ScopedGlobal dib = Decoded(stream, rendered.offset, rendered.flags);
    if (!dib)
        return false;
    rendered.wantsDib = true;
    rendered.flags.Set(PictureFlag::FullColour);
    ImgRenderFromMemory(dib.Get(), rendered);
    return JpgFinishRender(rendered);
}
