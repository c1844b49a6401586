// JPEG pictures that the program decodes itself: JFIF files with one sequential, Huffman-coded scan of grey or YCbCr.
// The probe turns every other kind down, which leaves it to the imaging layer.
#pragma once

#include "graphics/pictures/picture.h"
#include "platform/imaging/image.h"

/// Fills kind, natural size and depth when the decoder can read the picture.
bool JpgProbe(FileStream& stream, PictureRecord& picture);

/// A packed DIB of 24 bits or of 8-bit grey, or null. Rows behind damage in the coded data are black. A picture of
/// more pixels than `within` comes out that size, in true colour, and is never held whole.
HGLOBAL JpgDecodeToDib(FileStream& stream, int32_t offset, SIZE within = kAnySize);

bool JpgDraw(DrawContext& context, FileStream& stream, const PictureRecord& picture, const RECT& target);

/// The rendering is in full colour, whatever the picture's flags say.
bool JpgRenderCached(FileStream& stream, RenderedPicture& rendered);
