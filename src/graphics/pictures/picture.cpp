// Picture records: finding out what they describe, and drawing it.

#include "graphics/pictures/picture.h"

#include <algorithm>

#include "foundation/clipboard.h"
#include "foundation/file_system.h"
#include "graphics/blit.h"
#include "graphics/geometry.h"
#include "graphics/pictures/eps.h"
#include "graphics/pictures/jpeg/jpeg.h"
#include "graphics/pictures/metafile/metafile.h"
#include "graphics/pictures/picture_source.h"
#include "graphics/pictures/raster.h"
#include "graphics/pictures/rendering.h"
#include "graphics/shapes.h"
#include "graphics/upcalls.h"

namespace {

constexpr int64_t kMaxRasterPixels = 511'999;

bool ProbeRaster(FileStream& stream, PictureRecord& picture) {
    picture.kind = PictureKind::Raster;
    picture.naturalWidth = 0;
    const std::optional<ImageInfo> image = ImgReadInfo(RasterSource::Of(stream, picture));
    if (!image)
        return false;
    const SIZE kept = PicKeptParts(PicUsableCrop(picture.crop));
    PicDescribe(picture, PictureKind::Raster, UtilMulDiv(image->width, kept.cx, kCropScale),
                UtilMulDiv(image->height, kept.cy, kCropScale), image->depth);
    return true;
}

/// A raster rendering need not be as large as its target, to which it is stretched.
void LimitRasterRendering(PictureRecord& picture) {
    const SIZE wanted = {picture.renderWidth, picture.renderHeight};
    while (picture.renderWidth > 1 && int64_t{picture.renderWidth} * picture.renderHeight > kMaxRasterPixels)
        picture.renderWidth /= 2;
    if (!picture.flags.Has(PictureFlag::BeyondNaturalSize)) {
        picture.renderWidth = std::min(picture.renderWidth, std::max(picture.naturalWidth, 1));
        picture.renderHeight = std::min(picture.renderHeight, std::max(picture.naturalHeight, 1));
    }
    picture.flags.Assign(PictureFlag::RenderedSmaller, wanted != SIZE{picture.renderWidth, picture.renderHeight});
}

bool RenderBusily(RenderedPicture& rendered) {
    PicCacheForgetSize(&rendered);
    FrameSetBusy(0);
    const bool done = PctRenderCached(rendered);
    FrameSetBusy(-1);
    return done;
}

/// The rendering is turned already, so it is drawn upright into the bounds of the turned target.
bool DrawThroughCache(DrawContext& context, PictureRecord& picture, int x, int y, int width, int height) {
    const POINT deviceCorner = GfxLogToDevPoint(context, {x, y});
    const int rotation = GfxSetRotation(context, 0);
    const ScopeExit turnBack([&] { GfxSetRotation(context, rotation); });
    const POINT corner = GfxDevToLogPoint(context, deviceCorner);

    PictureRenderKey key = {.picture = &picture,
                            .deviceWidth = GfxLogToDevCx(context, width),
                            .deviceHeight = GfxLogToDevCy(context, height),
                            .angle = (picture.angle + rotation) % kFullTurn};
    const RECT bounds = GfxRotatedBounds(corner.x, corner.y, width, height, key.angle);
    picture.renderWidth = std::max(GfxLogToDevCx(context, Width(bounds)), 1);
    picture.renderHeight = std::max(GfxLogToDevCy(context, Height(bounds)), 1);
    if (picture.kind == PictureKind::Raster) {
        LimitRasterRendering(picture);
    } else {
        const SIZE full = PicFullSize(width, height, picture.crop);
        key.fullWidth = full.cx;
        key.fullHeight = full.cy;
    }

    auto* rendered = static_cast<RenderedPicture*>(PicCacheLookup(RenderKind::Picture, &key, picture.cacheHint));
    if (!rendered)
        return false;
    PctLockCached(*rendered);
    const bool drawn = (rendered->image || RenderBusily(*rendered)) &&
                       PctDrawCached(context, *rendered, bounds.left, bounds.top, Width(bounds), Height(bounds));
    PctUnlockCache(*rendered);
    return drawn;
}

/// A file that was replaced since the picture was measured is measured again: a larger picture would otherwise be
/// rendered at the size of the one before, and another kind by the wrong reader. One that holds no picture now is
/// drawn as one that could not be loaded, which is no want of memory.
void MeasureIfReplaced(PictureRecord& picture) {
    const uint32_t time = PathFileTime(picture.path);
    if (time == 0 || time == picture.measuredTime)
        return;
    PictureRecord measured = picture;
    const PictureStatus status = PicGetInfo(nullptr, measured);
    if (status == PictureStatus::Ok)
        PicDescribe(picture, measured.kind, measured.naturalWidth, measured.naturalHeight, measured.depth);
    // Data stored inside a design is measured again only when the design's file changed under it, which is no reason
    // to give the picture up.
    const bool linked = picture.offset == 0;
    picture.flags.Assign(PictureFlag::LoadFailed, linked && status == PictureStatus::UnknownFormat);
    picture.measuredTime = time;
}

}  // namespace

PictureStatus PicGetInfo(FileStream* stream, PictureRecord& picture) {
    picture.cacheHint = 0;
    const ScopedFile own(stream ? nullptr : FileOpen(picture.path, FileMode::Read));
    if (!stream && !own)
        return PictureStatus::CannotOpen;
    FileStream& file = stream ? *stream : *own;
    const bool known =
        WmfGetInfo(file, picture) || EpsGetInfo(file, picture) || JpgProbe(file, picture) || ProbeRaster(file, picture);
    if (known)
        picture.measuredTime = PathFileTime(picture.path);
    return known ? PictureStatus::Ok : PictureStatus::UnknownFormat;
}

PictureStatus PicLoadMemoryDib(PictureRecord& picture) {
    const LockedGlobal<BITMAPINFOHEADER> header(picture.memoryDib);
    if (!header)
        return PictureStatus::UnknownFormat;
    PicDescribe(picture, PictureKind::MemoryDib, header->biWidth, header->biHeight,
                header->biPlanes * header->biBitCount);
    return PictureStatus::Ok;
}

PictureStatus PicLoad(FileStream* stream, PictureRecord& picture) {
    const PictureStatus status =
        picture.kind == PictureKind::MemoryDib ? PicLoadMemoryDib(picture) : PicGetInfo(stream, picture);
    picture.flags.Assign(PictureFlag::LoadFailed, status != PictureStatus::Ok);
    if (picture.flags.Has(PictureFlag::PrivateFile))
        PicLinkAdd(picture.path);
    return status;
}

bool PicDrawMemoryDib(DrawContext& context, const PictureRecord& picture, int x, int y, int width, int height) {
    return PalDrawDibHandle(context, picture.memoryDib, nullptr, RectAt(x, y, width, height));
}

bool PicDraw(DrawContext& context, PictureRecord& picture, int x, int y, int width, int height) {
    if (!picture.flags.Has(PictureFlag::LoadFailed) && picture.kind == PictureKind::MemoryDib)
        return PicDrawMemoryDib(context, picture, x, y, width, height);
    if (!picture.flags.Has(PictureFlag::LoadFailed))
        MeasureIfReplaced(picture);
    if (!picture.flags.Has(PictureFlag::LoadFailed)) {
        const bool drawn = GfxIsInfoContext(context) ? PctDrawFromFile(context, picture, x, y, width, height)
                                                     : DrawThroughCache(context, picture, x, y, width, height);
        // A file that was deleted, or whose drive went away, after it was loaded is no want of memory, for which the
        // painter would have to take a failure.
        if (drawn || PathExists(picture.path))
            return drawn;
    }
    GfxFillRect(context, RectAt(x, y, width, height), BrushGetStock(StockBrush::LightGrey));
    return true;
}

bool PicCopyToClipboard(const PictureRecord& picture) {
    return ClipSetDelayed(picture.kind == PictureKind::Metafile ? CF_METAFILEPICT : CF_DIB);
}

bool ImgValidate(PictureRecord& picture) {
    const ScopedFile file(FileOpen(picture.path, FileMode::Read));
    if (!file)
        return false;
    if (picture.kind == PictureKind::Metafile)
        return PctClipPutMetafile(*file, picture.offset, picture.flags);
    const ScopedImage image = ImgOpenFile(RasterSource::Of(*file, picture));
    return image && ImagePutOnClipboard(*image);
}
