/*
 * Reads the bytes of a picture through any packing and does its crop arithmetic, where each
 * calculation first clears the margins it cannot use, so that a damaged record still yields a
 * size.
 */
#include "graphics/pictures/picture_source.h"

#include <algorithm>
#include <cmath>

#include "foundation/pack_stream.h"

namespace {

// A negative margin adds blank space. Beyond this much it can only be damage.
constexpr int kLowestMargin = -10 * kCropScale;

// A pair such as 6000 and 4000 leaves nothing of 10000, so both become 0. What is kept is
// therefore at least 1, and PicFullSize can divide by it. The sum is taken in 64 bits because
// damaged margins may overflow 32.
void DropIfUnusable(LONG& first, LONG& second) {
    if (std::min(first, second) < kLowestMargin || int64_t{first} + second >= kCropScale)
        first = second = 0;
}

}  // namespace

PictureData::PictureData(FileStream& file, int32_t offset, FlagSet<PictureFlag> flags) : file_(file), offset_(offset) {
    // A stream that is already packed delivers unpacked bytes, so it is not opened a second time.
    if (FileSeek(file, offset) && flags.Has(PictureFlag::Compressed) && FileKind(file) != StreamKind::Packed)
        unpacked_.Reset(FilePackOpenRead(file));
}

RECT PicUsableCrop(const RECT& crop) {
    RECT usable = crop;
    DropIfUnusable(usable.left, usable.right);
    DropIfUnusable(usable.top, usable.bottom);
    return usable;
}

SIZE PicFullSize(int width, int height, const RECT& crop) {
    const SIZE kept = PicKeptParts(PicUsableCrop(crop));
    // With 2500 cut off the left, a width of 300 is 7500 parts of the whole, which gives 400.
    int64_t fullWidth = int64_t{width} * kCropScale / kept.cx;
    int64_t fullHeight = int64_t{height} * kCropScale / kept.cy;
    // Both sides are halved together to keep the proportions: 40000 by 20000 becomes 20000 by
    // 10000.
    while (fullWidth > INT16_MAX || fullHeight > INT16_MAX) {
        fullWidth /= 2;
        fullHeight /= 2;
    }
    return {static_cast<LONG>(fullWidth), static_cast<LONG>(fullHeight)};
}

void PicDescribe(PictureRecord& picture, PictureKind kind, double width, double height, int depth) {
    // Documents keep the natural size in 16 bits.
    const auto pixels = [](double size) {
        // A negative size counts by its magnitude, rounded to the nearest pixel: -99.6 gives 100.
        return static_cast<int>(std::min<double>(std::abs(size) + 0.5, UINT16_MAX));
    };
    picture.kind = kind;
    picture.naturalWidth = pixels(width);
    picture.naturalHeight = pixels(height);
    picture.depth = depth;
}
