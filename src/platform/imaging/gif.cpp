#include "platform/imaging/gif.h"

#include <algorithm>
#include <string_view>

#include "platform/base/bytes.h"

namespace {

constexpr std::string_view kSignatures[] = {"GIF87a", "GIF89a"};
constexpr size_t kSignatureSize = 6;
/// The screen's width and height come before its flags; its background colour and aspect after them.
constexpr size_t kScreenSizeFields = 4;
constexpr size_t kAfterScreenFlags = 2;
/// Left, top, width and height before the flags.
constexpr size_t kPlaceSize = 8;

constexpr uint8_t kHasTable = 0x80;
constexpr uint8_t kTableSizeBits = 0x07;
constexpr size_t kColourSize = 3;

constexpr uint8_t kExtension = 0x21;
constexpr uint8_t kPicture = 0x2C;

/// Skips the colour table that the flags announce, if any.
void SkipTable(ByteReader& in, uint8_t flags) {
    if (flags & kHasTable)
        in.Skip(kColourSize << ((flags & kTableSizeBits) + 1));
}

/// Skips an extension's label and its blocks, up to the empty one that ends them.
void SkipExtension(ByteReader& in) {
    in.Skip(1);
    for (uint8_t size = in.U8(); in.Ok() && size != 0; size = in.U8())
        in.Skip(size);
}

}  // namespace

bool GifHasSignature(std::span<const uint8_t> file) {
    const std::string_view start = AsText(file.first(std::min(file.size(), kSignatureSize)));
    return std::ranges::find(kSignatures, start) != std::end(kSignatures);
}

bool GifFirstPictureHasColours(std::span<const uint8_t> file) {
    ByteReader in(file);
    in.Skip(kSignatureSize + kScreenSizeFields);
    const uint8_t screenFlags = in.U8();
    in.Skip(kAfterScreenFlags);
    SkipTable(in, screenFlags);
    while (in.Ok()) {
        const uint8_t introducer = in.U8();
        if (introducer == kPicture) {
            in.Skip(kPlaceSize);
            return in.Ok() && ((screenFlags | in.U8()) & kHasTable) && in.Ok();
        }
        if (introducer != kExtension)
            return false;
        SkipExtension(in);
    }
    return false;
}
