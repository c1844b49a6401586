/*
 * Draws numbered images, each either an icon or a pair of parts from a colour strip and a mask
 * strip. `GfxDrawStripImageDev` does the basic drawing in device pixels, and the other drawing
 * functions build on it. The tinted form draws the image into a monochrome bitmap, colours that
 * shape and paints it through its mask. The disabled form has the system call back into the same
 * basic drawing, and falls back to a second image.
 */
#include "graphics/strip_drawing.h"

#include "graphics/blit.h"
#include "graphics/device_colours.h"
#include "runtime/system_flags.h"

namespace {

constexpr int kIconSize = 32;

/// The disabled look has a highlight below and to the right of the image.
constexpr int kEmbossMargin = 2;

bool CopyPart(HDC dc, int x, int y, const StripImagePart& part, HBITMAP strip, DWORD operation) {
    // A part without height has nothing to copy and counts as drawn, so an image with one empty
    // part does not fail.
    if (part.height == 0)
        return true;
    HDC source = AppStripDc(dc);
    // The source DC is borrowed, so the bitmap found in it is put back after the copy. A null here
    // means that the strip was not selected, and nothing is copied.
    HGDIOBJ previous = source ? SelectObject(source, strip) : nullptr;
    if (!previous)
        return false;
    BitBlt(dc, x + part.left, y + part.cellTop, part.width, part.height, source, part.left, part.stripTop, operation);
    SelectObject(source, previous);
    return true;
}

BOOL CALLBACK DrawImageForState(HDC dc, LPARAM number, WPARAM, int, int) {
    return GfxDrawStripImageDev(dc, 0, 0, static_cast<int>(number));
}

}  // namespace

bool GfxDrawStripImage(DrawContext& context, int x, int y, int number) {
    const POINT corner = GfxLogToDevPoint(context, {x, y});
    return GfxDrawStripImageDev(context.dc, corner.x, corner.y, number);
}

bool GfxDrawStripImageDev(HDC dc, int x, int y, int number) {
    const StripImage* image = AppFindStripImage(number);
    if (!image)
        return false;
    if (image->icon) {
        DrawIcon(dc, x, y, image->icon);
        return true;
    }
    // The mask blacks out where the image is opaque, and the colour strip is black where it is not.
    const ScopedDeviceColours colours(dc, kBlack, kWhite);
    // Where the mask is black, the AND clears the pixel and the XOR then sets the image's colour.
    // Where it is white, the AND keeps the pixel and the XOR with black changes nothing. The mask
    // must therefore go first.
    return CopyPart(dc, x, y, image->mask, image->maskStrip, SRCAND) &&
           CopyPart(dc, x, y, image->colour, image->colourStrip, SRCINVERT);
}

bool GfxGetStripImageRect(int number, RECT& rect) {
    const StripImage* image = AppFindStripImage(number);
    if (!image)
        return false;
    const StripImagePart& mask = image->mask;
    rect = image->icon ? RectAt(0, 0, kIconSize, kIconSize) : RectAt(mask.left, mask.cellTop, mask.width, mask.height);
    return true;
}

bool GfxMakeStripImageBitmaps(HDC dc, SIZE size, int number, COLORREF colour, HBITMAP& colourBitmap, HBITMAP& mask) {
    ScopedGdi<HBITMAP> shape(CreateBitmap(size.cx, size.cy, 1, 1, nullptr));
    // Made to suit `dc` and not one of the new memory DCs, which start out with a monochrome
    // bitmap and would give a silhouette without colour.
    ScopedGdi<HBITMAP> silhouette(CreateCompatibleBitmap(dc, size.cx, size.cy));
    const ScopedDc shapeDc(CreateCompatibleDC(dc));
    const ScopedDc silhouetteDc(CreateCompatibleDC(dc));
    // Cleared ahead of the first return, so that a failure leaves the caller no bitmap to delete.
    colourBitmap = mask = nullptr;
    if (!shape || !silhouette || !shapeDc || !silhouetteDc)
        return false;

    const ScopedSelection shapeSelection(shapeDc.Get(), shape.Get());
    PatBlt(shapeDc.Get(), 0, 0, size.cx, size.cy, WHITENESS);
    GfxDrawStripImageDev(shapeDc.Get(), 0, 0, number);

    const ScopedSelection silhouetteSelection(silhouetteDc.Get(), silhouette.Get());
    // When GDI copies from a monochrome bitmap, 0 bits take the text colour and 1 bits the
    // background colour. The black shape thus comes out in `colour` and its white surroundings in
    // black.
    const ScopedDeviceColours colours(silhouetteDc.Get(), colour, kBlack);
    BitBlt(silhouetteDc.Get(), 0, 0, size.cx, size.cy, shapeDc.Get(), 0, 0, SRCCOPY);
    // The bitmaps are still selected here, but the selections end as the function returns, before
    // the caller can use or delete them.
    colourBitmap = silhouette.Release();
    mask = shape.Release();
    return true;
}

void GfxDrawStripImageTinted(DrawContext& context, int x, int y, int number, COLORREF colour) {
    RECT cell;
    HBITMAP silhouette, mask;
    if (!GfxGetStripImageRect(number, cell) ||
        !GfxMakeStripImageBitmaps(context.dc, {cell.right, cell.bottom}, number, colour, silhouette, mask))
        return;
    // The bitmaps reach from the cell's corner to the far edge of the image: one that starts at 3
    // and is 10 wide needs 13 pixels. That size is converted because this call takes logical
    // units.
    GfxDrawMaskedBitmap(context, x, y, GfxDevToLogCx(context, cell.right), GfxDevToLogCy(context, cell.bottom),
                        silhouette, mask);
    DeleteObject(silhouette);
    DeleteObject(mask);
}

void GfxDrawStripImageState(DrawContext& context, int x, int y, int number, int substitute) {
    const POINT corner = GfxLogToDevPoint(context, {x, y});
    RECT cell;
    // The substitute is drawn if any of the three steps fails: the shell is too old, the number
    // names no image, or DrawState refuses.
    const bool embossed =
        AppHasNewShell() && GfxGetStripImageRect(number, cell) &&
        DrawStateA(context.dc, nullptr, DrawImageForState, number, 0, corner.x, corner.y, cell.right + kEmbossMargin,
                   cell.bottom + kEmbossMargin, DST_COMPLEX | DSS_DISABLED);
    if (!embossed)
        GfxDrawStripImageDev(context.dc, corner.x, corner.y, substitute);
}
