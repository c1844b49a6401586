// Draws the images of the bitmap strips by the numbers that `AppStripImageIndex` and `AppSystemIconId` give.
#pragma once

#include "graphics/context.h"
#include "runtime/strip_images.h"

/// False for a number that names no image.
bool GfxDrawStripImage(DrawContext& context, int x, int y, int number);
bool GfxDrawStripImageDev(HDC dc, int x, int y, int number);

/// The part of its cell that an image covers, in pixels.
bool GfxGetStripImageRect(int number, RECT& rect);

/// An image as a silhouette in one colour, and its mask. The caller deletes both bitmaps.
bool GfxMakeStripImageBitmaps(HDC dc, SIZE size, int number, COLORREF colour, HBITMAP& colourBitmap, HBITMAP& mask);
void GfxDrawStripImageTinted(DrawContext& context, int x, int y, int number, COLORREF colour);

/// Draws an image in the disabled look, or the image `substitute` where the system has no such look.
void GfxDrawStripImageState(DrawContext& context, int x, int y, int number, int substitute);
