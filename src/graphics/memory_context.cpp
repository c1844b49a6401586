/*
 * Wraps bitmaps and metafiles in drawing contexts and takes them apart again. Bitmap contexts all
 * go through WrapBitmap, which records in the context both its own bitmap and the one that it
 * displaced. GfxTakeMemBitmap undoes this in reverse: it restores the old bitmap, detaches the
 * context and deletes the device. A metafile context is ended by GfxCloseMetafileContext instead,
 * since closing the recording is what yields the picture.
 */
#include "graphics/memory_context.h"

#include "graphics/context_list.h"
#include "graphics/palette.h"
#include "graphics/shapes.h"

namespace {

constexpr int kHundredthMmPerInch = 2540;
constexpr int kSpectrumColumns = 64;
constexpr int kSpectrumRows = 32;
constexpr int kSpectrumLuminance = 128;

HBITMAP CreatePaletteBitmap(HDC dc, int width, int height) {
    const PaletteDibHead head = PalDibHead(width, height);
    void* bits = nullptr;
    return CreateDIBSection(dc, reinterpret_cast<const BITMAPINFO*>(&head), DIB_RGB_COLORS, &bits, nullptr, 0);
}

/// Takes the bitmap over, also when it fails.
DrawContext* WrapBitmap(const DrawContext& like, HBITMAP handle) {
    // The two holders free the bitmap and the device on the early return. Ownership passes to the
    // context only once attaching has succeeded.
    ScopedGdi<HBITMAP> bitmap(handle);
    ScopedDc dc(bitmap ? CreateCompatibleDC(like.dc) : nullptr);
    DrawContext* context = dc ? GfxContextAttach(nullptr, dc.Get(), ContextKind::Memory) : nullptr;
    if (!context)
        return nullptr;
    context->ownBitmap = bitmap.Release();
    // The displaced bitmap is kept because a bitmap cannot be deleted properly while a device
    // still holds it.
    context->previousBitmap = static_cast<HBITMAP>(SelectObject(dc.Release(), context->ownBitmap));
    return context;
}

}  // namespace

DrawContext* GfxCreateMemContext(const DrawContext& like, int width, int height, MemBitmap bitmap) {
    // The compatible bitmap is made from `like.dc` and not from the new memory device, which
    // starts out with a monochrome bitmap and would give another one.
    const bool indexed = bitmap == MemBitmap::ProgramPalette && PalInUse();
    return WrapBitmap(
        like, indexed ? CreatePaletteBitmap(like.dc, width, height) : CreateCompatibleBitmap(like.dc, width, height));
}

DrawContext* GfxCreateMonoContext(const DrawContext& like, int width, int height) {
    return WrapBitmap(like, CreateBitmap(width, height, 1, 1, nullptr));
}

HBITMAP GfxTakeMemBitmap(DrawContext* context) {
    if (!context)
        return nullptr;
    // Fetched first, because the context is not touched again after it has been detached.
    HDC dc = context->dc;
    // Contexts that were not built around a bitmap have nothing to put back and yield a null
    // bitmap.
    if (context->previousBitmap)
        SelectObject(dc, std::exchange(context->previousBitmap, nullptr));
    HBITMAP bitmap = std::exchange(context->ownBitmap, nullptr);
    GfxRetireContext(*context);
    if (GfxContextDetach(*context))
        DeleteDC(dc);
    return bitmap;
}

void GfxDeleteMemContext(DrawContext* context) {
    if (HBITMAP bitmap = GfxTakeMemBitmap(context))
        DeleteObject(bitmap);
}

DrawContext* GfxMakeSpectrumContext(const DrawContext& like, int width, int height) {
    DrawContext* context = GfxCreateMemContext(like, width, height, MemBitmap::LikeDevice);
    if (!context)
        return nullptr;
    for (int row = 0; row < kSpectrumRows; ++row) {
        // Dividing by one less than the number of rows reaches both ends of the scale: row 0 has
        // kHlsMax and row 31 has 0.
        const int saturation = UtilMulDiv(kSpectrumRows - 1 - row, kHlsMax, kSpectrumRows - 1);
        for (int column = 0; column < kSpectrumColumns; ++column) {
            const int hue = UtilMulDiv(column, kHlsMax, kSpectrumColumns - 1);
            const ScopedBrush brush(BrushCreateSolid(ClrHlsToRgb(hue, kSpectrumLuminance, saturation)));
            // Each cell ends where the next begins, so the field has no gaps. At a width of 128,
            // column 1 covers 2 to 4.
            GfxFillRectDev(*context, UtilMulDiv(column, width, kSpectrumColumns),
                           UtilMulDiv(row, height, kSpectrumRows), UtilMulDiv(column + 1, width, kSpectrumColumns),
                           UtilMulDiv(row + 1, height, kSpectrumRows), brush.Get());
        }
    }
    return context;
}

DrawContext* GfxCreateMetafileContext(int width, int height, int resolutionX, int resolutionY) {
    HDC dc = CreateMetaFileA(nullptr);
    if (!dc)
        return nullptr;
    DrawContext* context = GfxContextAttach(nullptr, dc, ContextKind::Metafile);
    if (!context) {
        // A metafile device is not freed with DeleteDC. It has to be closed, and the metafile that
        // results is then deleted.
        DeleteMetaFile(CloseMetaFile(dc));
        return nullptr;
    }
    // The mapping mode comes first, because window extents are ignored in the fixed modes. No
    // viewport extent is recorded, so whoever plays the picture chooses its size.
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowOrgEx(dc, 0, 0, nullptr);
    SetWindowExtEx(dc, width, height, nullptr);
    context->deviceResolution = context->logicalResolution = {resolutionX, resolutionY};
    // METAFILEPICT wants hundredths of a millimetre: 96 units at 96 to the inch give 2540.
    context->metafileSize = {UtilMulDiv(width, kHundredthMmPerInch, resolutionX),
                             UtilMulDiv(height, kHundredthMmPerInch, resolutionY)};
    return context;
}

HGLOBAL GfxCloseMetafileContext(DrawContext* context) {
    if (!context)
        return nullptr;
    // Closing ends the device as well, so the context is only detached afterwards and no device is
    // deleted.
    const METAFILEPICT picture{MM_ANISOTROPIC, context->metafileSize.cx, context->metafileSize.cy,
                               CloseMetaFile(context->dc)};
    GfxContextDetach(*context);
    if (!picture.hMF)
        return nullptr;
    ScopedGlobal block(GlobalAlloc(GHND, sizeof picture));
    const LockedGlobal<METAFILEPICT> contents(block.Get());
    if (!contents) {
        // Without a block nobody would own the metafile, so it is deleted here.
        DeleteMetaFile(picture.hMF);
        return nullptr;
    }
    *contents.Get() = picture;
    return block.Release();
}

bool GfxDeleteMetafilePict(HGLOBAL block) {
    // Declared before the lock, so that the block is unlocked before it is freed.
    const ScopedGlobal owner(block);
    const LockedGlobal<METAFILEPICT> picture(block);
    return picture && DeleteMetaFile(picture->hMF);
}
