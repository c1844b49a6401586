// How this area's files are read and written: small ones whole, and those that embed a document's records field by
// field from the stream. Everything is little-endian, whatever the byte order of the records in between.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "foundation/memory.h"
#include "platform/base/bytes.h"

struct Document;
struct FileStream;

/// Nothing when the file cannot be opened or read. These two report nothing.
std::optional<MemArray<uint8_t>> DsnLoadFile(const char* path);

/// The old contents stay until the new ones are complete.
bool DsnReplaceFile(const char* path, std::span<const uint8_t> bytes);

/// Failure is sticky and told to the user once: from then on all reads give zeros, so straight lines of reads need only
/// one check at their end.
class FieldReader {
public:
    explicit FieldReader(FileStream& stream) : stream_(stream) {}

    bool Ok() const { return ok_; }
    FileStream& Stream() const { return stream_; }

    /// Fails as a damaged file unless the condition holds. Both give `Ok()`.
    bool Require(bool condition);

    /// Takes in the result of a function that reports its own failures.
    bool Track(bool succeeded);

    int U8();
    int U16();
    int I16() { return static_cast<int16_t>(U16()); }
    uint32_t U32();
    bool Bytes(std::span<uint8_t> bytes);

    int32_t Position() const;
    bool Seek(int64_t position);
    bool Skip(int64_t count) { return Seek(Position() + count); }

    /// A terminated text of `length` stored bytes in the document's object heap; null on failure.
    char* Text(Document& document, int length);

    /// Zeroed elements in the document's object heap; none on failure, and for a count of 0. Each element takes at
    /// least `storedSize` bytes of what follows in the file, so a count that the rest of the file cannot hold is
    /// damage. A size of 0 is for elements that are stored elsewhere, whose count is known to be small.
    template <MemStorable T>
    std::span<T> NewTable(Document& document, int count, size_t storedSize) {
        void* block = Require(count >= 0) && count > 0 && Fits(count, storedSize)
                          ? Allocate(document, MemArraySize<T>(count))
                          : nullptr;
        return {static_cast<T*>(block), block ? static_cast<size_t>(count) : 0};
    }

private:
    bool Fits(int count, size_t storedSize);
    void* Allocate(Document& document, size_t size);

    FileStream& stream_;
    bool ok_ = true;
};

/// The counterpart for writing.
class FieldWriter {
public:
    explicit FieldWriter(FileStream& stream) : stream_(stream) {}

    bool Ok() const { return ok_; }
    FileStream& Stream() const { return stream_; }
    bool Track(bool succeeded);

    void U8(uint32_t value);
    void U16(uint32_t value);
    void U32(uint32_t value);
    void Bytes(std::span<const uint8_t> bytes);

    /// Its length with the terminator, then the text and the terminator.
    void CountedText(const char* text);

    int32_t Position() const;
    void Seek(int32_t position);

private:
    FileStream& stream_;
    bool ok_ = true;
};

/// Templates and design files list their records in the same way.
struct DirectoryEntry {
    uint16_t type;
    uint16_t length;
    uint32_t offset;
};

inline constexpr size_t kDirectoryEntrySize = 8;

std::vector<DirectoryEntry> DsnReadDirectory(FieldReader& in, int count, ByteOrder order);
