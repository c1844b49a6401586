#include "runtime/strip_images.h"

#include <algorithm>
#include <array>

#include "foundation/memory.h"
#include "foundation/resource_file.h"
#include "platform/base/bytes.h"
#include "runtime/resources.h"

namespace {

constexpr int kColourStripId = 31000;
constexpr int kMaskStripId = 31001;
constexpr int kImageIndexId = 16;
constexpr size_t kStoredCountSize = 2;
constexpr size_t kStoredEntrySize = 14;

namespace common_image {
constexpr int PrinterFace = 30000;
constexpr int TrueTypeFace = 30001;
constexpr int OpenFolder = 30063;
constexpr int ClosedFolder = 30064;
constexpr int Leaf = 30065;
}  // namespace common_image

/// Each source numbers its images from a base of its own, so that a number tells which source holds it.
constexpr int kFirstSharedNumber = 10;
constexpr int kFirstProgramNumber = 10000;
constexpr int kFirstSystemIconNumber = 20000;

/// The images of one source, numbered from `firstNumber` on.
struct ImageSet {
    int firstNumber;
    StripImage* images = nullptr;
    int count = 0;
    HBITMAP colourStrip = nullptr;
    HBITMAP maskStrip = nullptr;
};

ImageSet sharedImages{kFirstSharedNumber};
ImageSet programImages{kFirstProgramNumber};
ImageSet systemIcons{kFirstSystemIconNumber};
HDC stripDc = nullptr;

void ReadPlacement(ByteReader& reader, StripImagePart& part) {
    part.left = reader.U8();
    part.width = reader.U8();
    part.height = reader.U8();
    part.cellTop = reader.U8();
}

StripImage ReadEntry(ByteReader& reader, const ImageSet& set) {
    StripImage image;
    image.id = reader.U16();
    image.colour.stripTop = reader.U16();
    image.mask.stripTop = reader.U16();
    ReadPlacement(reader, image.colour);
    ReadPlacement(reader, image.mask);
    image.colourStrip = set.colourStrip;
    image.maskStrip = set.maskStrip;
    return image;
}

bool LoadIndex(ImageSet& set, RsxSource source) {
    FileStream* file = RsxFile(source);
    std::array<uint8_t, kStoredCountSize> storedCount;
    if (!file || !RsxSeek(source, *file, kImageIndexId, RsxType::ImageIndex) || !FileReadAll(*file, storedCount))
        return false;
    const int count = ByteReader(storedCount).U16();
    MemArray<uint8_t> stored(count * kStoredEntrySize);
    MemArray<StripImage> images(count);
    if (!stored || !images || !FileReadAll(*file, stored))
        return false;
    ByteReader reader(stored);
    for (StripImage& image : images)
        image = ReadEntry(reader, set);
    set.images = images.Release();
    set.count = count;
    return true;
}

bool LoadSet(ImageSet& set, HINSTANCE module, RsxSource source) {
    if (!set.colourStrip)
        set.colourStrip = AppLoadBitmap(module, kColourStripId);
    if (!set.maskStrip)
        set.maskStrip = AppLoadBitmap(module, kMaskStripId);
    return set.colourStrip && set.maskStrip && (set.images || LoadIndex(set, source));
}

/// The number of the first image whose `member` has a value, or 0.
template <typename T>
int FindNumber(const ImageSet& set, T StripImage::*member, T value) {
    const std::span images(set.images, set.count);
    const auto found = std::ranges::find(images, value, member);
    return found == images.end() ? 0 : set.firstNumber + static_cast<int>(found - images.begin());
}

}  // namespace

int AppStripImageIndex(HINSTANCE module, int imageId) {
    const bool own = module == AppMainModule;
    ImageSet& set = own ? programImages : sharedImages;
    if (!LoadSet(set, module, own ? RsxSource::Program : RsxSource::Shared))
        return 0;
    return FindNumber(set, &StripImage::id, imageId);
}

int AppSystemIconId(const char* systemIcon) {
    HICON icon = LoadIconA(nullptr, systemIcon);
    if (!icon)
        return 0;
    if (const int known = FindNumber(systemIcons, &StripImage::icon, icon))
        return known;
    if (!MemResizeArray(systemIcons.images, systemIcons.count + 1))
        return 0;
    systemIcons.images[systemIcons.count].icon = icon;
    return systemIcons.firstNumber + systemIcons.count++;
}

bool AppFreeStripImage(int) {
    return true;
}

const StripImage* AppFindStripImage(int number) {
    // From the highest base down: the first set whose base the number reaches is the one that holds it.
    for (const ImageSet* set : {&systemIcons, &programImages, &sharedImages}) {
        const int index = number - set->firstNumber;
        if (index >= 0)
            return index < set->count ? &set->images[index] : nullptr;
    }
    return nullptr;
}

HDC AppStripDc(HDC target) {
    if (!stripDc)
        stripDc = CreateCompatibleDC(target);
    return stripDc;
}

void AppLoadStripImages() {
    const auto find = [](int id) { return AppStripImageIndex(nullptr, id); };
    AppCommonImages = {.trueTypeFace = find(common_image::TrueTypeFace),
                       .printerFace = find(common_image::PrinterFace),
                       .openFolder = find(common_image::OpenFolder),
                       .closedFolder = find(common_image::ClosedFolder),
                       .leaf = find(common_image::Leaf)};
}

void AppFreeCommonImages() {
    AppCommonImages = {};
}

void AppFreeStripBitmaps() {
    if (stripDc)
        DeleteDC(std::exchange(stripDc, nullptr));
    for (ImageSet* set : {&sharedImages, &programImages, &systemIcons}) {
        DeleteObject(set->colourStrip);
        DeleteObject(set->maskStrip);
        MemFree(set->images);
        *set = {set->firstNumber};
    }
}
