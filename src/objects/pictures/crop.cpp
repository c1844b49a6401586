// Turns a resize of a picture into a crop.
#include <algorithm>

#include "objects/geometry.h"
#include "objects/pictures/picture_object.h"

namespace {

// One percent of the picture always stays.
constexpr int kSmallestRest = kCropScale / 100;
constexpr int kLargestCrop = kCropScale - kSmallestRest;

// `a` / `b` to the nearest whole number, for positive numbers.
int64_t Rounded(int64_t a, int64_t b) {
    return (2 * a + b) / (2 * b);
}

// One axis: the edges of the box before and after the resize, and what is cut off at each end. The box always shows
// what the crops leave, never less: it is all there is to tell how large the whole picture is the next time.
void CropAxis(LONG oldStart, LONG oldEnd, LONG& start, LONG& end, LONG& cropStart, LONG& cropEnd) {
    const int64_t shown = std::max<int64_t>(int64_t{kCropScale} - cropStart - cropEnd, kSmallestRest);
    const int64_t estimate = Rounded(int64_t{oldEnd - oldStart} * kCropScale, shown);
    const int64_t fullStart = oldStart - cropStart * estimate / kCropScale;
    const int64_t fullEnd = oldEnd + cropEnd * estimate / kCropScale;
    const int64_t full = std::max<int64_t>(fullEnd - fullStart, 1);

    start = static_cast<LONG>(std::max<int64_t>(start, fullStart));
    end = static_cast<LONG>(std::min<int64_t>(end, fullEnd));
    // An edge dragged to the other one, or past it, stops where the smallest part that stays begins.
    const int64_t smallest = std::max<int64_t>((full * kSmallestRest + kCropScale - 1) / kCropScale, 1);
    if (end - start < smallest && start != oldStart)
        start = static_cast<LONG>(std::max<int64_t>(end - smallest, fullStart));
    else if (end - start < smallest)
        end = static_cast<LONG>(std::min<int64_t>(start + smallest, fullEnd));
    cropStart = static_cast<LONG>(std::min<int64_t>(Rounded((start - fullStart) * kCropScale, full), kLargestCrop));
    cropEnd =
        static_cast<LONG>(std::min<int64_t>(Rounded((fullEnd - end) * kCropScale, full), kLargestCrop - cropStart));
    end = std::max(end, start + 1);
}

// Dragging the first corner of a slanted box moves its whole rectangle; this moves the old one along.
RECT FollowingFirstCorner(const RECT& old, const RECT& box) {
    return Moved(old, old.left != box.left ? box.right - old.right : 0,
                 old.top != box.top ? box.bottom - old.bottom : 0);
}

}  // namespace

void PctCropToRect(PictureObject& object, RECT& box) {
    const int angle = object.picture.angle;
    const int turns = ObjIsSlanted(angle) ? 0 : ObjQuarterTurns(angle);
    const RECT old =
        ObjIsSlanted(angle) ? FollowingFirstCorner(ObjGetInnerBox(object), box) : PctTurnRect(object.Box(), turns);
    RECT upright = PctTurnRect(box, turns);
    if (ObjAllEdgesDiffer(old, upright))
        return;

    RECT crop = object.picture.crop;
    CropAxis(old.left, old.right, upright.left, upright.right, crop.left, crop.right);
    CropAxis(old.top, old.bottom, upright.top, upright.bottom, crop.top, crop.bottom);
    PctSetCrop(object.picture, crop);
    box = PctTurnRect(upright, (kQuarterTurnsPerTurn - turns) % kQuarterTurnsPerTurn);
}

RECT PctTurnRect(const RECT& rect, int quarterTurns) {
    const auto [left, top, right, bottom] = rect;
    switch (quarterTurns) {
    case 1: return {top, -right, bottom, -left};
    case 2: return {-right, -bottom, -left, -top};
    case 3: return {-bottom, left, -top, right};
    default: return rect;
    }
}
