// Drawing and rendering images. Each step takes an image over and gives the next, or null when it or an earlier one
// has failed.

#include "graphics/pictures/raster.h"

#include "graphics/geometry.h"
#include "graphics/palette.h"
#include "graphics/pictures/picture_source.h"
#include "graphics/pictures/rendering.h"

namespace {

constexpr int kFewColours = 16;
constexpr int kFewColoursDepth = 4;
constexpr int kPaletteDepth = 8;

/// The reduction option that asks for flat colours, and for few of them in a full-colour picture.
constexpr uint8_t kFlatColoursOption = 1;

Reduction ReductionFor(uint8_t option) {
    return option == kFlatColoursOption ? Reduction::Nearest : Reduction::Diffused;
}

/// Turns clockwise.
ScopedImage ImgRotate(ScopedImage image, int quarterTurns) {
    return image && quarterTurns != 0 ? ImageRotate(*image, 360 - 90 * quarterTurns) : std::move(image);
}

ScopedImage ImgReduceColours(ScopedImage image, int colours, Reduction mode) {
    return image ? ImageReduceColours(*image, colours, mode) : ScopedImage();
}

ScopedImage ImgResize(ScopedImage image, const RECT& source, SIZE size) {
    return ImageResize(*image, size, source);
}

RGBQUAD EntryFor(COLORREF colour) {
    return {GetBValue(colour), GetGValue(colour), GetRValue(colour)};
}

/// Makes an image of two colours. Transparent paper comes out white.
ScopedImage ImgColourMono(ScopedImage image, Reduction mode, COLORREF ink, COLORREF paper) {
    if (image && image->Depth() > 1)
        image = ImgReduceColours(std::move(image), 2, mode);
    if (image) {
        image->Colours()[0] = EntryFor(ink);
        image->Colours()[1] = EntryFor(paper);
    }
    return image;
}

/// The margins, each moved to the side where a clockwise turn takes it.
RECT TurnedCrop(RECT crop, int quarterTurns) {
    for (int turn = 0; turn < quarterTurns; ++turn)
        crop = {crop.bottom, crop.left, crop.top, crop.right};
    return crop;
}

/// The pixels that the crops leave, as an inclusive rectangle.
RECT KeptPixels(const Image& image, const RECT& crop) {
    const RECT margins = PicUsableCrop(crop);
    const auto across = [&](int margin) { return UtilMulDiv(image.Width(), margin, kCropScale); };
    const auto down = [&](int margin) { return UtilMulDiv(image.Height(), margin, kCropScale); };
    return {across(margins.left), down(margins.top), image.Width() - across(margins.right) - 1,
            image.Height() - down(margins.bottom) - 1};
}

RECT DeviceTarget(DrawContext& context, const RECT& target) {
    return GfxOrderCorners(GfxLogToDevRect(context, target));
}

bool ImgDraw(DrawContext& context, const PictureRecord& picture, ScopedImage image, const RECT& target) {
    const int turns = PicNearestQuarter(GfxGetRotation(context));
    image = ImgRotate(std::move(image), turns);
    if (!picture.flags.Has(PictureFlag::FullColour))
        image = ImgColourMono(std::move(image), ReductionFor(picture.reductionOption), picture.inkColour,
                              picture.paperColour);
    return image && ImageDraw(*image, context.dc, DeviceTarget(context, target),
                              KeptPixels(*image, TurnedCrop(picture.crop, turns)));
}

/// A monochrome bitmap of a black and white image.
HBITMAP ImgMakeMask(const Image& image, int width, int height) {
    ScopedGdi<HBITMAP> bitmap(CreateBitmap(width, height, 1, 1, nullptr));
    const ScopedDc memory(CreateCompatibleDC(nullptr));
    if (!bitmap || !memory)
        return nullptr;
    const ScopedSelection selection(memory.Get(), bitmap.Get());
    return ImageDraw(image, memory.Get(), {0, 0, width, height}, image.Whole()) ? bitmap.Release() : nullptr;
}

HBITMAP ScreenBitmap(const Image& image) {
    return ImageToBitmap(image, ScopedWindowDc(GetDesktopWindow()).Get());
}

/// The image in the form that the cache keeps.
HANDLE CachedForm(const RenderedPicture& rendered, const Image& image) {
    if (!rendered.flags.Has(PictureFlag::FullColour))
        return ImgMakeMask(image, rendered.renderWidth, rendered.renderHeight);
    return PctIsCachedAsDib(rendered) ? ImageCopyDib(image) : ScreenBitmap(image);
}

bool ImgRender(RenderedPicture& rendered, ScopedImage image) {
    if (!image)
        return false;
    const int depth = image->Depth();
    rendered.flags.Assign(PictureFlag::OneBitDeep, depth == 1);

    const int turns = rendered.angle / kQuarterTurn & 3;
    const RECT kept = KeptPixels(*image, rendered.crop);
    image = ImgResize(std::move(image), kept, PicTurnedSize({rendered.renderWidth, rendered.renderHeight}, turns));

    // A monochrome bitmap takes the ink and the paper colour only when it is drawn.
    const Reduction mode = ReductionFor(rendered.reductionOption);
    if (!rendered.flags.Has(PictureFlag::FullColour))
        image = ImgColourMono(std::move(image), mode, kBlack, kWhite);
    else if (rendered.reductionOption == kFlatColoursOption && depth > kFewColoursDepth)
        image = ImgReduceColours(std::move(image), kFewColours, mode);
    else if (PctIsCachedAsDib(rendered) && depth > kPaletteDepth)
        image = ImgReduceColours(std::move(image), kPaletteSize, mode);
    image = ImgRotate(std::move(image), turns);

    rendered.image = image ? CachedForm(rendered, *image) : nullptr;
    PctAccountCache(rendered, rendered.image, PctIsCachedAsDib(rendered) ? CachedImage::Dib : CachedImage::Bitmap);
    return rendered.image != nullptr;
}

}  // namespace

/// How large the whole unturned picture need be for what its crops keep to fill `size` pixel for pixel, once turned.
SIZE ImgNeededSize(SIZE size, const RECT& crop, int quarterTurns) {
    const SIZE unturned = PicTurnedSize(size, quarterTurns);
    const SIZE kept = PicKeptParts(PicUsableCrop(crop));
    const auto whole = [](LONG side, LONG keptPart) {
        const int64_t needed = (int64_t{std::max<LONG>(side, 1)} * kCropScale + keptPart - 1) / keptPart;
        return static_cast<LONG>(std::min<int64_t>(needed, INT32_MAX));
    };
    return {whole(unturned.cx, kept.cx), whole(unturned.cy, kept.cy)};
}

SIZE ImgNeededForRendering(const RenderedPicture& rendered) {
    return ImgNeededSize({rendered.renderWidth, rendered.renderHeight}, rendered.crop,
                         rendered.angle / kQuarterTurn & 3);
}

SIZE ImgNeededOnDevice(DrawContext& context, const PictureRecord& picture, const RECT& target) {
    const RECT device = DeviceTarget(context, target);
    return ImgNeededSize({Width(device), Height(device)}, picture.crop, PicNearestQuarter(GfxGetRotation(context)));
}

// No more pixels are read than the device shows, which for a printer is its resolution.
bool ImgDrawFromFile(DrawContext& context, const RasterSource& source, const PictureRecord& picture,
                     const RECT& target) {
    return ImgDraw(context, picture, ImgOpenFile(source, ImgNeededOnDevice(context, picture, target)), target);
}

bool ImgDrawFromMemory(DrawContext& context, HGLOBAL dib, const PictureRecord& picture, const RECT& target) {
    return ImgDraw(context, picture, ImageOpenDib(dib), target);
}

bool ImgRenderFromFile(const RasterSource& source, RenderedPicture& rendered) {
    return ImgRender(rendered, ImgOpenFile(source, ImgNeededForRendering(rendered)));
}

bool ImgRenderFromMemory(HGLOBAL dib, RenderedPicture& rendered) {
    return ImgRender(rendered, ImageOpenDib(dib));
}

HBITMAP ImgDibToBitmap(HGLOBAL dib) {
    const ScopedImage image = ImageOpenDib(dib);
    return image ? ScreenBitmap(*image) : nullptr;
}
