// What the readers of all formats share: the way to a picture's bytes, and the arithmetic of its crops and turns.
#pragma once

#include "foundation/file_stream.h"
#include "graphics/pictures/picture.h"

/// A picture's bytes, unpacked if need be, with the stream standing at their start. A record is marked as compressed
/// from the moment it is saved, while it still names the plain file; so data that does not unpack is read as it is.
class PictureData {
public:
    PictureData(FileStream& file, int32_t offset, FlagSet<PictureFlag> flags);

    FileStream& Stream() const { return unpacked_ ? *unpacked_ : file_; }
    int32_t Start() const { return unpacked_ ? 0 : offset_; }
    bool IsUnpacked() const { return static_cast<bool>(unpacked_); }

private:
    FileStream& file_;
    int32_t offset_;
    ScopedFile unpacked_;
};

/// The crops, without a pair of opposite margins that leaves nothing of the picture.
RECT PicUsableCrop(const RECT& crop);

/// The parts of `kCropScale` that usable crops leave, across and down.
constexpr SIZE PicKeptParts(const RECT& crop) {
    return {kCropScale - crop.left - crop.right, kCropScale - crop.top - crop.bottom};
}

/// The size of a whole picture whose cropped part has the given size, halved until it fits 16-bit coordinates.
SIZE PicFullSize(int width, int height, const RECT& crop);

/// Records what a probe has found.
void PicDescribe(PictureRecord& picture, PictureKind kind, double width, double height, int depth);

constexpr bool PicIsFreeAngle(int angle) {
    return angle % kQuarterTurn != 0;
}

/// The quarter turns, 0 to 3, that come closest to an angle.
constexpr int PicNearestQuarter(int angle) {
    return (angle + kQuarterTurn / 2) / kQuarterTurn & 3;
}

constexpr SIZE PicTurnedSize(SIZE size, int quarterTurns) {
    return quarterTurns % 2 ? SIZE{size.cy, size.cx} : size;
}
