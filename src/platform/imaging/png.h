// PNG files read row by row. A file of a few hundred kilobytes may hold a picture of a hundred million pixels, which
// is read here straight to the size that it is needed at: neither the whole picture nor its inflated data is ever held.
// Private to the imaging layer.
#pragma once

#include <optional>
#include <span>

#include "platform/imaging/image.h"

struct PngHeader {
    int width = 0;
    int height = 0;
    int bitDepth = 0;
    int colourType = 0;
    bool interlaced = false;

    /// The depth that the system's codec gives such a picture.
    int ImageDepth() const;
};

bool PngHasSignature(std::span<const uint8_t> file);

/// Nothing for a file of another kind, or a header that no PNG may have or that asks for more than an image may hold.
std::optional<PngHeader> PngReadHeader(std::span<const uint8_t> file);

/// The picture as a true-colour image of `size`, each pixel the mean of those that it covers; what is transparent
/// comes out white. Null for a damaged file, and for an interlaced one, whose rows come in seven passes.
ScopedImage PngDecode(std::span<const uint8_t> file, const PngHeader& header, SIZE size);
