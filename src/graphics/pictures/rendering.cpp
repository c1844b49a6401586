/*
 * Carries a screen rendering through its life, from a copy of the picture's description to an
 * image that is drawn and finally freed. PicRenderCreate fills in the description without an
 * image, PctRenderCached then hands it to the renderer for its kind, and PctDrawCached puts the
 * result on a device. PicRenderKeyEquals decides whether an existing rendering can serve another
 * request. The image handle is either a global block or a GDI bitmap, and the code that locks,
 * draws or frees it asks PctIsCachedAsDib which one it is. PctDrawFromFile bypasses all this and
 * draws straight from the picture's file.
 */
#include "graphics/pictures/rendering.h"

#include <tuple>

#include "foundation/file_stream.h"
#include "foundation/file_system.h"
#include "foundation/memory.h"
#include "foundation/path.h"
#include "graphics/blit.h"
#include "graphics/palette.h"
#include "graphics/pictures/eps.h"
#include "graphics/pictures/jpeg/jpeg.h"
#include "graphics/pictures/metafile/metafile.h"
#include "graphics/pictures/raster.h"
#include "platform/base/text.h"

namespace {

/// What a picture and its rendering must have in common, of the fields that both records have.
template <typename Record>
auto LookOf(const Record& record) {
    // A JPEG is rendered in full colour whatever its record says.
    const bool fullColour = record.kind == PictureKind::Jpeg || record.flags.Has(PictureFlag::FullColour);
    // Of the flags only full colour is compared. Others, such as OneBitDeep, are set while
    // rendering and would otherwise make a rendering differ from the picture it was made for.
    return std::tuple(record.kind, record.offset, record.renderWidth, record.renderHeight, record.reductionOption,
                      record.secondOption, fullColour, record.inkColour, record.paperColour);
}

// The mask is a GDI bitmap even where the image is a DIB. Both handles end up null, so a second
// call does nothing.
void FreeImages(RenderedPicture& rendered) {
    if (rendered.image && PctIsCachedAsDib(rendered))
        GlobalFree(rendered.image);
    else if (rendered.image)
        DeleteObject(rendered.image);
    if (rendered.mask)
        DeleteObject(rendered.mask);
    rendered.image = rendered.mask = nullptr;
}

}  // namespace

// The caller owns the result and gives it back through PctFreeRendered. Everything needed later is
// copied, because the key and its picture record are not kept.
RenderedPicture* PicRenderCreate(const PictureRenderKey& key) {
    RenderedPicture* rendered = MemNew<RenderedPicture>();
    if (!rendered)
        return nullptr;
    const PictureRecord& picture = *key.picture;
    *rendered = {.kind = picture.kind,
                 .offset = picture.offset,
                 .length = picture.length,
                 .angle = key.angle,
                 .reductionOption = picture.reductionOption,
                 .secondOption = picture.secondOption,
                 .flags = picture.flags,
                 .inkColour = picture.inkColour,
                 .paperColour = picture.paperColour,
                 .crop = picture.crop,
                 .renderWidth = picture.renderWidth,
                 .renderHeight = picture.renderHeight,
                 .fullWidth = key.fullWidth,
                 .fullHeight = key.fullHeight,
                 .deviceWidth = key.deviceWidth,
                 .deviceHeight = key.deviceHeight,
                 .fileTime = PathFileTime(picture.path)};
    // PicRenderKeyEquals expands the picture's path in the same way before it compares the two.
    PathFull(rendered->fullPath, picture.path);
    return rendered;
}

bool PicRenderKeyEquals(const PictureRenderKey& key, const RenderedPicture& rendered) {
    const PictureRecord& picture = *key.picture;
    // The angle comes from the key, as the picture's own leaves out the rotation of the context.
    // Of the full size only the proportions count: 400 by 200 matches 800 by 400, since both
    // products are 160000. Raster pictures have 0 on both sides and always pass this part.
    if (LookOf(picture) != LookOf(rendered) || picture.crop != rendered.crop || key.angle != rendered.angle ||
        int64_t{rendered.fullHeight} * key.fullWidth != int64_t{rendered.fullWidth} * key.fullHeight)
        return false;
    // These cost system calls, so they come last.
    char fullPath[kPathSize];
    PathFull(fullPath, picture.path);
    // A file that was modified since the rendering was created no longer matches, so the picture
    // is rendered afresh.
    return EqualNoCase(fullPath, rendered.fullPath) && PathFileTime(picture.path) == rendered.fileTime;
}

bool PctDrawFromFile(DrawContext& context, const PictureRecord& picture, int x, int y, int width, int height) {
    const ScopedFile file(FileOpen(picture.path, FileMode::Read));
    if (!file)
        return false;
    const RECT target = RectAt(x, y, width, height);
    switch (picture.kind) {
    case PictureKind::Metafile: return WmfDraw(context, *file, picture, target);
    case PictureKind::Eps: return EpsPrint(context, *file, picture, target);
    case PictureKind::Jpeg: return JpgDraw(context, *file, picture, target);
    default: return ImgDrawFromFile(context, RasterSource::Of(*file, picture), picture, target);
    }
}

// Works from the rendering's own copy of the description, with no picture record at hand. The file
// is closed on return, so a renderer must have read all it needs by then.
bool PctRenderCached(RenderedPicture& rendered) {
    const ScopedFile file(FileOpen(rendered.fullPath, FileMode::Read));
    if (!file)
        return false;
    switch (rendered.kind) {
    case PictureKind::Metafile: return WmfRenderBitmap(*file, rendered);
    case PictureKind::Eps: return EpsRenderPreview(*file, rendered);
    case PictureKind::Jpeg: return JpgRenderCached(*file, rendered);
    default:
        // The source is put together by hand because RasterSource::Of takes a picture record, and
        // this has only the rendering.
        return ImgRenderFromFile({*file, rendered.fullPath, rendered.offset, rendered.length, rendered.flags},
                                 rendered);
    }
}

// Renderings in ink and paper colour are never DIBs, since they stay monochrome bitmaps that get
// their colours when drawn. The answer has to stay the same for as long as an image exists, or its
// handle would be freed by the wrong function.
bool PctIsCachedAsDib(const RenderedPicture& rendered) {
    return rendered.flags.Has(PictureFlag::FullColour) && (rendered.wantsDib || PalInUse());
}

void PctLockCached(RenderedPicture& rendered) {
    // A global block that cannot be locked is of no use, so the images are dropped and the handle
    // is null afterwards. Callers have to look at the image again after this call. Device bitmaps
    // need no lock.
    if (rendered.image && PctIsCachedAsDib(rendered) && !GlobalLock(rendered.image))
        FreeImages(rendered);
}

void PctUnlockCache(RenderedPicture& rendered) {
    // Tests the same conditions as PctLockCached, so each successful lock is undone once, and a
    // rendering whose lock failed is passed over because its image is null.
    if (rendered.image && PctIsCachedAsDib(rendered))
        GlobalUnlock(rendered.image);
}

bool PctDrawCached(DrawContext& context, const RenderedPicture& rendered, int x, int y, int width, int height) {
    if (PctIsCachedAsDib(rendered)) {
        return rendered.mask ? GfxDrawMaskedDib(context, x, y, width, height, rendered.image, rendered.mask)
                             : PalDrawDibHandle(context, rendered.image, nullptr, RectAt(x, y, width, height));
    }
    const auto bitmap = static_cast<HBITMAP>(rendered.image);
    // GDI paints the 0 bits of a monochrome bitmap in the text colour and the 1 bits in the
    // background colour. ImgRender makes ink black and paper white, so the two colours fall into
    // place here, and the bitmap itself need not hold them.
    const COLORREF textColour = GfxSetTextColour(context, rendered.inkColour);
    const COLORREF backColour = GfxSetBackColour(context, rendered.paperColour);
    const bool drawn = rendered.mask ? GfxDrawMaskedBitmap(context, x, y, width, height, bitmap, rendered.mask)
                                     : GfxDrawBitmap(context, x, y, width, height, bitmap);
    // The context belongs to the caller, so its colours are put back whether or not the drawing
    // succeeded.
    GfxSetBackColour(context, backColour);
    GfxSetTextColour(context, textColour);
    return drawn;
}

// The cache finds the slot by the address of the rendering, so one that is not in the cache is not
// charged. Charging may evict other renderings, but not this one.
void PctAccountCache(const RenderedPicture& rendered, HANDLE image, CachedImage form) {
    if (!image)
        return;
    if (form == CachedImage::Dib) {
        PicCacheAccount(&rendered, static_cast<uint32_t>(GlobalSize(image)));
    } else if (BITMAP info; GetObjectA(image, sizeof info, &info)) {
        // A bitmap of 200 by 100 pixels with 32 bits each is 640000 bits and is charged as 80000
        // bytes. The product is formed in 64 bits because counting bits overflows 32 early.
        const int64_t bits = int64_t{info.bmWidth} * info.bmHeight * info.bmPlanes * info.bmBitsPixel;
        PicCacheAccount(&rendered, static_cast<uint32_t>(bits / 8));
    }
}

void PctFreeRendered(RenderedPicture* rendered) {
    // The images go first, as the record holds their handles.
    FreeImages(*rendered);
    MemFree(rendered);
}
