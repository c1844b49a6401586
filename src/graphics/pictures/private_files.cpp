// The files that the program made for pictures of its own, and the references that records hold on them.

#include <algorithm>

#include "foundation/file_system.h"
#include "foundation/memory.h"
#include "graphics/pictures/picture.h"
#include "platform/base/text.h"

namespace {

/// One without references is free, but keeps its path until it is taken again.
struct PicLinkEntry {
    int references;
    char path[kPicturePathSize];
};

MemArray<PicLinkEntry> links;

PicLinkEntry* FreeEntry() {
    PicLinkEntry* unused = std::ranges::find(links, 0, &PicLinkEntry::references);
    if (unused != links.end())
        return unused;
    return links.Resize(links.size() + 1) ? links.end() - 1 : nullptr;
}

}  // namespace

int PicLinkFind(const char* path) {
    const PicLinkEntry* found =
        std::ranges::find_if(links, [&](const PicLinkEntry& entry) { return EqualNoCase(entry.path, path); });
    return found != links.end() ? static_cast<int>(found - links.begin()) : -1;
}

bool PicLinkAdd(const char* path) {
    const int known = PicLinkFind(path);
    PicLinkEntry* entry = known >= 0 ? &links[known] : FreeEntry();
    if (!entry)
        return false;
    CopyText(entry->path, path);
    ++entry->references;
    return true;
}

void PicLinkRelease(const char* path) {
    const int known = PicLinkFind(path);
    if (known >= 0 && --links[known].references <= 0) {
        links[known].references = 0;
        FileDelete(path);
    }
}

void PicRelease(PictureRecord& picture) {
    if (picture.flags.Has(PictureFlag::PrivateFile))
        PicLinkRelease(picture.path);
}

void PicCopyRecord(const PictureRecord& source, PictureRecord& destination) {
    destination = source;
    destination.cacheHint = 0;
    if (destination.flags.Has(PictureFlag::PrivateFile))
        PicLinkAdd(destination.path);
}

void PicSetFile(PictureRecord& picture, const char* path, int32_t offset, bool isPrivate) {
    // The new reference comes first, or a record that is pointed at its own file would delete it.
    if (isPrivate)
        PicLinkAdd(path);
    PicRelease(picture);
    picture.flags.Assign(PictureFlag::PrivateFile, isPrivate);
    if (path != picture.path)
        CopyText(picture.path, path);
    picture.offset = offset;
    // The data has moved or been copied, but it is the picture that was measured.
    picture.measuredTime = PathFileTime(path);
}
