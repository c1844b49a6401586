// On the screen an effect is painted once, into a bitmap with a mask, and from then on only copied.
#include "foundation/busy.h"
#include "foundation/memory.h"
#include "graphics/blit.h"
#include "graphics/geometry.h"
#include "graphics/memory_context.h"
#include "graphics/pictures/picture.h"
#include "graphics/shapes.h"
#include "graphics/upcalls.h"
#include "objects/effects/effect_drawing.h"
#include "objects/painting/page_mapping.h"
#include "runtime/window_creation.h"

/// Everything that changes an effect's pixels. A copy in the cache has its two texts behind it, in the same block.
struct EffectRenderKey {
    struct Look {
        SIZE box;  ///< In logical units, like `extent`.
        int angle;
        SIZE extent;  ///< What the bitmap shows.
        RECT pixels;  ///< Where the turned box lies in the bitmap's pixels, from its first corner.
        EffectSettings settings;
        std::array<BrushDesc, 3> brushes;
        std::array<PenDesc, 2> pens;

        bool operator==(const Look&) const = default;
    } look;
    // In a key made for a lookup these point at the drawing's own strings, so that key must not
    // outlive them.
    std::string_view face, text;

    // Null until the effect is rendered. The bitmaps belong to the cached copy and take no part in
    // comparing keys.
    HBITMAP image = nullptr;
    HBITMAP mask = nullptr;
};

namespace {

SIZE TfxScreenSize() {
    static const SIZE size = {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return size;
}

// An effect larger than the screen is rendered smaller, and stretched.
RECT WithinScreenSize(const RECT& pixels) {
    const SIZE screen = TfxScreenSize();
    const int width = Width(pixels);
    const int height = Height(pixels);
    if (width <= screen.cx && height <= screen.cy)
        return pixels;
    // Fits the width first, then the height if it is still too large, keeping the proportions. On
    // a 1920 x 1080 screen, 3840 x 4320 pixels first become 1920 x 2160, and then 960 x 1080.
    SIZE size = {screen.cx, UtilMulDiv(screen.cx, height, width)};
    if (size.cy > screen.cy)
        size = {UtilMulDiv(screen.cy, width, height), screen.cy};
    // The offset of the box shrinks by the same ratio, since SetUpRendering places the origin by
    // it. A very thin effect keeps at least one pixel.
    return RectAt(UtilMulDiv(pixels.left, size.cx, width), UtilMulDiv(pixels.top, size.cy, height),
                  std::max(size.cx, 1L), std::max(size.cy, 1L));
}

// The context is not turned.
RECT TurnedPixels(const DrawContext& dc, SIZE box, int angle) {
    // The box is turned about its first corner at (0, 0), so left and top may be negative.
    const RECT bounds = GfxRotatedBounds(0, 0, box.cx, box.cy, angle);
    return RectAt(GfxLogToDevCx(dc, bounds.left), GfxLogToDevCy(dc, bounds.top),
                  std::max(GfxLogToDevCx(dc, Width(bounds)), 1), std::max(GfxLogToDevCy(dc, Height(bounds)), 1));
}

EffectRenderKey TfxMakeCacheKey(const DrawContext& dc, SIZE box, int angle, const RECT& pixels,
                                const EffectDrawing& drawing) {
    // Taken from the full size, while the key stores the pixels cut down to the screen. Mapping
    // the one onto the other in SetUpRendering is what shrinks a large effect into its bitmap.
    const SIZE extent = {std::max(GfxDevToLogCx(dc, Width(pixels) + 1), 1),
                         std::max(GfxDevToLogCy(dc, Height(pixels) + 1), 1)};
    // Brushes and pens enter by description, not by pointer, so equal tools can share a rendering.
    // Of the drawing, `settings` takes just the EffectSettings part, which leaves the cache hint
    // out of the key.
    return {{box,
             angle,
             extent,
             WithinScreenSize(pixels),
             drawing,
             {BrushGetDesc(drawing.textFill), BrushGetDesc(drawing.shadowFill), BrushGetDesc(drawing.shapeFill)},
             {PenGetDesc(drawing.textOutline), PenGetDesc(drawing.shapeOutline)}},
            drawing.face,
            drawing.text};
}

uint32_t TfxBitmapBytes(HBITMAP bitmap) {
    BITMAP info{};
    GetObjectA(bitmap, sizeof info, &info);
    return static_cast<uint32_t>(info.bmPlanes * info.bmWidthBytes * info.bmHeight);
}

void SetUpRendering(DrawContext& context, const EffectRenderKey::Look& look, StockBrush background) {
    const RECT& pixels = look.pixels;
    GfxFillDevRect(context, RectAt(0, 0, Width(pixels) + 1, Height(pixels) + 1), BrushGetStock(background));
    GfxSetLogicalResolution(context, look.extent.cx, look.extent.cy);
    GfxSetDeviceResolution(context, Width(pixels), Height(pixels));
    // Shifts the turned box to the bitmap's first pixel: with pixels.left at -30, the origin lies
    // at 30.
    GfxSetDeviceOrigin(context, -pixels.left, -pixels.top);
    GfxSetRotation(context, look.angle);
}

bool MakeBitmaps(const DrawContext& like, EffectRenderKey& cached, const EffectDrawing& drawing) {
    const BusyScope busy(AppTopWindow());
    const EffectRenderKey::Look& look = cached.look;
    // The extra row and column are for the outlines on the box's far edges.
    ScopedMemContext image(GfxCreateMemContext(like, Width(look.pixels) + 1, Height(look.pixels) + 1));
    ScopedMemContext mask(GfxCreateMonoContext(like, Width(look.pixels) + 1, Height(look.pixels) + 1));
    // On failure here or in the painting below, the entry keeps a null image, and a later
    // TfxRender that finds it tries again.
    if (!image || !mask)
        return false;
    // What stays unpainted is black in the image and white in the mask. Both contexts get the same
    // mapping, because TfxPaint draws the same device points into each.
    SetUpRendering(*image, look, StockBrush::Black);
    SetUpRendering(*mask, look, StockBrush::White);
    if (!TfxPaint(*image, mask.Get(), RectAt(0, 0, look.box.cx, look.box.cy), drawing))
        return false;

    // Set only once painting has succeeded: a non-null image tells TfxRender that the entry is
    // ready. The entry owns both bitmaps from here on.
    cached.image = GfxTakeMemBitmap(image.Release());
    cached.mask = GfxTakeMemBitmap(mask.Release());
    PicCacheAccount(&cached, TfxBitmapBytes(cached.image) + TfxBitmapBytes(cached.mask));
    return true;
}

}  // namespace

bool TfxRender(DrawContext& dc, const RECT& box, EffectDrawing& drawing) {
    if (IsRectEmpty(&box))
        return true;
    // Information contexts and metafiles get the shapes themselves, without bitmap or cache.
    if (GfxIsInfoContext(dc) || GfxIsMetafileContext(dc))
        return TfxPaint(dc, nullptr, box, drawing);

    // The corner is converted while the context is still turned. The rotation is then set to 0, as
    // TurnedPixels requires, and put back on every way out.
    const POINT corner = GfxLogToDevPoint(dc, TopLeft(box));
    const int angle = GfxSetRotation(dc, 0);
    const ScopeExit turnBack([&] { GfxSetRotation(dc, angle); });
    const SIZE size = {Width(box), Height(box)};
    const RECT pixels = TurnedPixels(dc, size, angle);
    const EffectRenderKey key = TfxMakeCacheKey(dc, size, angle, pixels, drawing);
    auto* cached = static_cast<EffectRenderKey*>(PicCacheLookup(RenderKind::TextEffect, &key, drawing.cacheHint));
    // An entry without an image has not been rendered yet, so its bitmaps are made now.
    if (!cached || (!cached->image && !MakeBitmaps(dc, *cached, drawing)))
        return false;

    const ScopedPixels inPixels(dc);
    // The target has the full size, so a bitmap that was cut down to the screen is stretched back
    // here.
    return GfxDrawMaskedBitmap(dc, corner.x + pixels.left, corner.y + pixels.top, Width(pixels) + 1, Height(pixels) + 1,
                               cached->image, cached->mask);
}

bool TfxCacheKeyEquals(const EffectRenderKey& key, const EffectRenderKey& cached) {
    return key.text == cached.text && key.face == cached.face && key.look == cached.look;
}

EffectRenderKey* TfxCacheKeyCopy(const EffectRenderKey& key) {
    // One block holds the key, the face and the text, in that order. The texts have no
    // terminators; their views carry the lengths. With a face of 5 characters, the text starts 5
    // bytes after the face.
    auto* block = static_cast<char*>(MemAllocGlobal(sizeof key + key.face.size() + key.text.size()));
    if (!block)
        return nullptr;
    char* face = block + sizeof key;
    char* text = std::ranges::copy(key.face, face).out;
    std::ranges::copy(key.text, text);
    // The views are pointed at the copied characters, and image and mask start as null whatever
    // the source key holds.
    return new (block) EffectRenderKey{key.look, {face, key.face.size()}, {text, key.text.size()}};
}

void TfxCacheFree(EffectRenderKey* cached) {
    // MakeBitmaps sets both bitmaps together, so testing the image answers for the mask too.
    if (cached->image) {
        DeleteObject(cached->image);
        DeleteObject(cached->mask);
    }
    MemFree(cached);
}
