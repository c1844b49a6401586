// Opening images: from their files, from memory where they are compressed, and through a temporary copy where they
// lie in a compound file.

#include "foundation/file_system.h"
#include "foundation/memory.h"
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
    const bool copied = file && FileCopyStream(data.Stream(), *file, source.length);
    if (!FileClose(file.Release()) || !copied) {
        PctDeleteTempFile();
        return false;
    }
    CopyText(copy.sourcePath, source.path);
    copy.key = KeyOf(source);
    return true;
}

/// `count` bytes of a compressed stream from where it stands, or for 0 all that it has left; an invalid array when the
/// stream holds fewer.
MemArray<uint8_t> Unpack(FileStream& stream, int32_t count) {
    const int32_t start = FileTell(stream);
    const int32_t length = FileLength(stream);
    if (start == kFileFailed || length == kFileFailed)
        return {};
    if (count == 0)
        count = length - start;
    if (count <= 0 || count > length - start)
        return {};
    MemArray<uint8_t> bytes(count);
    return bytes && FileReadAll(stream, bytes.Span()) ? std::move(bytes) : MemArray<uint8_t>();
}

/// What `read` gives of the picture's bytes: from its own file where that is plain, from memory where they are
/// compressed, and from the copy otherwise. The imaging layer reads the whole picture into memory in any case, so
/// unpacking it there takes no more memory than a copy on disk would, and spares a file made, written and read back.
template <typename Read, typename ReadInMemory>
auto ReadPlainly(const RasterSource& source, Read read, ReadInMemory readInMemory) -> decltype(read("", 0, 0)) {
    using Result = decltype(read("", 0, 0));
    const PictureData data(source.stream, source.offset, source.flags);
    if (FileKind(data.Stream()) == StreamKind::Plain)
        return read(source.path, source.offset, source.length);
    if (FileKind(data.Stream()) == StreamKind::Packed) {
        // Data unpacked here runs to the end of its stream; a part of a compressed stream has the source's length.
        const MemArray<uint8_t> bytes = Unpack(data.Stream(), data.IsUnpacked() ? 0 : source.length);
        return bytes ? readInMemory(std::span<const uint8_t>(bytes.Span())) : Result{};
    }
    if (CopyHolds(source)) {
        if (auto result = read(copy.name, 0, 0))
            return result;
    }
    return MakeCopy(source, data) ? read(copy.name, 0, 0) : Result{};
}

}  // namespace

bool ImgLibInit() {
    return ImagingStart();
}

void ImgLibExit() {
    ImagingStop();
}

ScopedImage ImgOpenFile(const RasterSource& source, SIZE within) {
    return ReadPlainly(
        source,
        [&](const char* path, uint32_t offset, uint32_t length) { return ImageOpenFile(path, offset, length, within); },
        [&](std::span<const uint8_t> file) { return ImageOpenInMemory(file, within); });
}

std::optional<ImageInfo> ImgReadInfo(const RasterSource& source) {
    return ReadPlainly(source, ImageReadInfo, ImageReadInfoInMemory);
}

void PctDeleteTempFile() {
    if (copy.name[0] != '\0')
        FileDelete(copy.name);
    copy = {};
}
