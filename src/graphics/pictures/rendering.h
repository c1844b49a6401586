// The two roads from a picture's file to a device: straight there for printers, and by way of a cached rendering for
// the screen. Each hands over to the reader of the picture's kind.
#pragma once

#include "graphics/pictures/picture.h"

bool PctDrawFromFile(DrawContext& context, const PictureRecord& picture, int x, int y, int width, int height);

/// Makes the rendering's image, and its mask if it needs one.
bool PctRenderCached(RenderedPicture& rendered);

/// Keeps an image that is a DIB in memory until `PctUnlockCache`, or forgets it if the system has discarded it.
void PctLockCached(RenderedPicture& rendered);
void PctUnlockCache(RenderedPicture& rendered);

bool PctDrawCached(DrawContext& context, const RenderedPicture& rendered, int x, int y, int width, int height);

/// Whether the image is, or is to be, a packed DIB and not a device bitmap.
bool PctIsCachedAsDib(const RenderedPicture& rendered);

enum class CachedImage { Bitmap, Dib };

/// Charges the size of an image or mask to the cache, which may evict other renderings.
void PctAccountCache(const RenderedPicture& rendered, HANDLE image, CachedImage form);
void PctFreeRendered(RenderedPicture* rendered);
