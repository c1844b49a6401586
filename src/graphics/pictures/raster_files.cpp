// Opening images, and the temporary copy of one that does not lie in a plain file.

#include "foundation/file_system.h"
#include "graphics/pictures/picture_source.h"
#include "graphics/pictures/raster.h"
#include "platform/base/text.h"

namespace {

/// Which image the copy holds, besides the path of its file.
struct CopyKey {
    int32_t offset = 0;
    int32_t length = 0;
    int32_t ownerOffset = 0;
    uint32_t fileTime = 0;

    bool operator==(const CopyKey&) const = default;
};

struct TemporaryCopy {
    char name[kPathSize] = "";
    char sourcePath[kPicturePathSize] = "";
    CopyKey key;
};

TemporaryCopy copy;

CopyKey KeyOf(const RasterSource& source) {
    return {source.offset, source.length, source.ownerOffset, PathFileTime(source.path)};
}

bool CopyHolds(const RasterSource& source) {
    return copy.name[0] != '\0' && EqualNoCase(copy.sourcePath, source.path) && copy.key == KeyOf(source);
}

bool MakeCopy(const RasterSource& source, const PictureData& data) {
    if (copy.name[0] == '\0' && !PathTempFileName(nullptr, copy.name))
        return false;
    ScopedFile file(FileOpen(copy.name, FileMode::WriteScratch));
    const bool copied = file && FileCopyStream(data.Stream(), *file, data.IsUnpacked() ? 0 : source.length);
    if (!FileClose(file.Release()) || !copied) {
        PctDeleteTempFile();
        return false;
    }
    CopyText(copy.sourcePath, source.path);
    copy.key = KeyOf(source);
    return true;
}

/// What `read` gives of the picture's bytes, from its own file where that is plain, and from the copy otherwise.
template <typename Read>
auto ReadPlainly(const RasterSource& source, Read read) -> decltype(read("", 0, 0)) {
    const PictureData data(source.stream, source.offset, source.flags);
    if (FileKind(data.Stream()) == StreamKind::Plain)
        return read(source.path, source.offset, source.length);
    if (CopyHolds(source)) {
        if (auto result = read(copy.name, 0, 0))
            return result;
    }
    return MakeCopy(source, data) ? read(copy.name, 0, 0) : decltype(read("", 0, 0)){};
}

}  // namespace

bool ImgLibInit() {
    return ImagingStart();
}

void ImgLibExit() {
    ImagingStop();
}

ScopedImage ImgOpenFile(const RasterSource& source, SIZE within) {
    return ReadPlainly(source, [&](const char* path, uint32_t offset, uint32_t length) {
        return ImageOpenFile(path, offset, length, within);
    });
}

std::optional<ImageInfo> ImgReadInfo(const RasterSource& source) {
    return ReadPlainly(source, ImageReadInfo);
}

void PctDeleteTempFile() {
    if (copy.name[0] != '\0')
        FileDelete(copy.name);
    copy = {};
}
