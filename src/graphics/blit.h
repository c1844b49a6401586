// Copies of bitmaps and DIBs into logical rectangles. The bitmaps themselves are never rotated. A copy of which
// nothing is visible counts as a success.
#pragma once

#include "graphics/context.h"

/// A monochrome bitmap takes the context's text and background colours.
bool GfxDrawBitmap(DrawContext& context, int x, int y, int width, int height, HBITMAP bitmap);

/// The picture shows where the mask is 0, and must be black elsewhere.
bool GfxDrawMaskedBitmap(DrawContext& context, int x, int y, int width, int height, HBITMAP bitmap, HBITMAP mask);
bool GfxDrawMaskedDib(DrawContext& context, int x, int y, int width, int height, HGLOBAL dib, HBITMAP mask);

/// Draws a packed DIB, or the part `source` of it.
bool PalDrawDib(DrawContext& context, const BITMAPINFOHEADER& dib, const RECT* source, const RECT& target);
bool PalDrawDibHandle(DrawContext& context, HGLOBAL dib, const RECT* source, const RECT& target);

/// The pixels of a packed DIB, which follow its header and colour table.
const uint8_t* PalDibBits(const BITMAPINFOHEADER& dib);

bool GfxBlitContext(DrawContext& target, int x, int y, int width, int height, const DrawContext& source, int sourceX,
                    int sourceY);

struct BlitRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const BlitRect&) const = default;
};

/// Cuts a copy down to the clip box along each axis on which it is not stretched. `bottomUpY` becomes the source row
/// as a bottom-up DIB counts it. False when nothing is left.
bool GfxClipBlitRects(HDC dc, BlitRect& target, BlitRect& source, int& bottomUpY);

/// The small memory context behind `GfxBlitBitmap`, which lives from start-up to exit.
bool GfxInitBlitContext();
void GfxFreeBlitContext();

/// Copies the top-left `width` x `height` device pixels of a bitmap to a logical point.
void GfxBlitBitmap(DrawContext& context, int x, int y, int width, int height, HBITMAP bitmap);
