// The stored form, little-endian:
//
//     header:     82 bytes, magic, 2 bytes, offset of the directory
//     directory:  for each of the 15 types: 2 bytes, number of records, offset of the type's index
//     index:      for each record: 8 bytes, id, offset of the record

#include "foundation/resource_file.h"

#include <algorithm>
#include <array>

#include "foundation/path.h"
#include "platform/base/bytes.h"
#include "platform/base/text.h"

namespace {

constexpr std::string_view kMagic = "jklm";
constexpr size_t kMagicOffset = 82;
// The 82 bytes before the magic, 4 of magic, 2 skipped and 4 of directory offset.
constexpr size_t kHeaderSize = 92;
constexpr size_t kTypeCount = 15;
constexpr size_t kDirectoryEntrySize = 8;
// 8 bytes that are skipped, a 16-bit id at offset 8 and a 32-bit record offset at 10.
constexpr size_t kIndexEntrySize = 14;
constexpr size_t kIndexIdOffset = 8;

struct TypeEntry {
    int count;
    int32_t indexOffset;
};

struct ResourceFile {
    char path[kPathSize];
    FileStream* stream;
    std::array<TypeEntry, kTypeCount> types;
};

std::array<ResourceFile, 2> files;

/// The index last used. Records of one type tend to be looked up together.
struct {
    // Points into `files`, so one address identifies both the file and the type. The addresses
    // stay the same when other files are opened, which is why RsxOpen has to drop the cache.
    const TypeEntry* owner = nullptr;
    MemArray<uint8_t> entries;
} cache;

ResourceFile& FileOf(RsxSource source) {
    return files[static_cast<size_t>(source)];
}

bool ReadDirectory(FileStream& stream, ResourceFile& file) {
    std::array<uint8_t, kHeaderSize> headerBytes;
    if (!FileReadAll(stream, headerBytes))
        return false;
    ByteReader header(headerBytes);
    header.Seek(kMagicOffset);
    if (AsText(header.Bytes(kMagic.size())) != kMagic)
        return false;
    header.Skip(sizeof(uint16_t));

    std::array<uint8_t, kTypeCount * kDirectoryEntrySize> directoryBytes;
    if (!FileSeek(stream, header.I32()) || !FileReadAll(stream, directoryBytes))
        return false;
    ByteReader directory(directoryBytes);
    for (TypeEntry& type : file.types) {
        directory.Skip(sizeof(uint16_t));
        // Braces evaluate their values from left to right, so the count is read before the offset,
        // as they are stored; a call with parentheses would not promise that order.
        type = {directory.I16(), directory.I32()};
    }
    return true;
}

bool OpenResourceFile(ResourceFile& file, const char* pathInFolder, const char* baseName) {
    if (!PathInFolderOf(pathInFolder, file.path, baseName) || !AppendText(file.path, ".RSX"))
        return false;
    // The scoped stream closes the file on a failed read, and `file.stream` is set only after the
    // whole directory has been read.
    ScopedFile stream(FileOpen(file.path, FileMode::Read));
    if (!stream || !ReadDirectory(*stream, file))
        return false;
    file.stream = stream.Release();
    return true;
}

bool CacheIndex(const TypeEntry& type, FileStream& stream) {
    if (cache.owner == &type)
        return true;
    if (type.count <= 0)
        return false;
    // Read into a local array first, so a failure leaves the index cached before intact and still
    // matched to its owner.
    MemArray<uint8_t> entries(type.count * kIndexEntrySize);
    if (!entries || !FileSeek(stream, type.indexOffset) || !FileReadAll(stream, entries))
        return false;
    cache.owner = &type;
    cache.entries = std::move(entries);
    return true;
}

}  // namespace

bool RsxOpen(const char* pathInFolder, const char* baseName) {
    RsxFreeCache();
    // Each entry is emptied as its stream is closed, so after a failed open RsxFile gives null for
    // a file that was not opened.
    for (ResourceFile& file : files)
        FileClose(std::exchange(file, {}).stream);
    return OpenResourceFile(FileOf(RsxSource::Shared), pathInFolder, "SYSTEM") &&
           OpenResourceFile(FileOf(RsxSource::Program), pathInFolder, baseName);
}

void RsxFreeCache() {
    cache.owner = nullptr;
    cache.entries = MemArray<uint8_t>();
}

FileStream* RsxFile(RsxSource source) {
    return FileOf(source).stream;
}

const char* RsxPath(RsxSource source) {
    return FileOf(source).path;
}

bool RsxSeek(RsxSource source, FileStream& stream, int id, RsxType type) {
    // The type's number is its place in the directory: type 7 is described by the bytes 56 to 63.
    const auto typeNumber = static_cast<size_t>(type);
    if (typeNumber >= kTypeCount || !CacheIndex(FileOf(source).types[typeNumber], stream))
        return false;
    // A linear search in which the first entry with the id wins. The cached size is a multiple of
    // 14, so the reader runs out exactly at the end of an entry.
    for (ByteReader index(cache.entries); index.Remaining() > 0;) {
        index.Skip(kIndexIdOffset);
        const uint16_t entryId = index.U16();
        const int32_t offset = index.I32();
        // Ids are compared as 16 bits, so -1 finds the entry stored as 65535.
        if (entryId == static_cast<uint16_t>(id))
            return FileSeek(stream, offset);
    }
    return false;
}

MemArray<uint8_t> RsxLoadRecord(RsxSource source, int id, RsxType type) {
    FileStream* stream = RsxFile(source);
    std::array<uint8_t, kRsxRecordHeadSize> headBytes;
    if (!stream || !RsxSeek(source, *stream, id, type) || !FileReadAll(*stream, headBytes))
        return {};
    ByteReader head(headBytes);
    // The head repeats the type, so an index offset that leads to a record of another type is
    // refused here. The body follows at once, and the stream already stands on it.
    if (head.I16() != static_cast<int>(type))
        return {};
    MemArray<uint8_t> body(head.U16());
    if (!body || !FileReadAll(*stream, body))
        return {};
    return body;
}

// The record holds a text count, the size of the text area, the texts, and then a 32-bit offset
// for each text. The result is one block, pointers first and the copied texts behind them, so a
// single free releases both. For "Yes" and "No" the area has 7 bytes, the offsets are 0 and 4, and
// with 4-byte pointers the block takes 15 bytes.
const char** RsxLoadStringList(RsxSource source, int id, int& count) {
    const MemArray<uint8_t> record = RsxLoadRecord(source, id, RsxType::StringList);
    ByteReader reader(record);
    const int textCount = reader.I16();
    const std::string_view texts = AsText(reader.Bytes(reader.U16()));
    // With a zero at the very end, every offset inside the area starts a terminated text. An empty
    // area fails too, even with a count of 0.
    if (textCount < 0 || !texts.ends_with('\0'))
        return nullptr;

    ScopedMem<const char*> list(static_cast<const char**>(MemAllocGlobal(textCount * sizeof(char*) + texts.size())));
    if (!list)
        return nullptr;
    const std::span<const char*> pointers(list.Get(), textCount);
    char* textArea = reinterpret_cast<char*>(list.Get() + textCount);
    std::ranges::copy(texts, textArea);
    for (const char*& pointer : pointers) {
        const uint32_t offset = reader.U32();
        if (!reader.Ok() || offset >= texts.size())
            return nullptr;
        pointer = textArea + offset;
    }
    count = textCount;
    return list.Release();
}

int16_t* RsxLoadShorts(RsxSource source, int id, int& count) {
    const MemArray<uint8_t> record = RsxLoadRecord(source, id, RsxType::Shorts);
    ByteReader reader(record);
    const int valueCount = reader.I16();
    if (valueCount <= 0)
        return nullptr;
    MemArray<int16_t> values(valueCount);
    std::ranges::generate(values, [&] { return reader.I16(); });
    // One check after the loop covers every read, so a record shorter than its count is refused as
    // a whole.
    if (!values || !reader.Ok())
        return nullptr;
    count = valueCount;
    return values.Release();
}

uint8_t* RsxLoadBlock(RsxSource source, int id) {
    MemArray<uint8_t> record = RsxLoadRecord(source, id, RsxType::Block);
    return record.size() > 0 ? record.Release() : nullptr;
}
