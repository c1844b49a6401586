/*
 * Loads and replaces small files whole, and gives streams a reader and a writer whose failures
 * stick. Reads and writes pass through the two Bytes methods, which do nothing to the stream once
 * a failure is noted, so callers can check Ok() after a run of fields. Require reports a damaged
 * file, while Track only notes a failure.
 */
#include "designs/files/file_io.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "docwin/alerts.h"
#include "foundation/container.h"
#include "foundation/file_stream.h"
#include "foundation/file_system.h"
#include "foundation/memory_heap.h"
#include "foundation/path.h"
#include "foundation/temp_names.h"
#include "objects/allocation.h"
#include "res/foundation.h"

std::optional<MemArray<uint8_t>> DsnLoadFile(const char* path) {
    const ScopedFile file(FileOpen(path, FileMode::Read));
    const int32_t length = file ? FileLength(*file) : kFileFailed;
    if (length < 0)
        return std::nullopt;
    MemArray<uint8_t> bytes(length);
    if (!bytes || !FileReadAll(*file, bytes))
        return std::nullopt;
    return bytes;
}

// The new contents go to a temporary file in the target's own folder, which then takes the
// target's place.
bool DsnReplaceFile(const char* path, std::span<const uint8_t> bytes) {
    char folder[kPathSize];
    PathFolder(path, folder);
    TempNameClaim claim;
    if (!claim.Make(folder))
        return false;
    const char* temporary = claim.Path();
    ScopedFile file(FileOpen(temporary, FileMode::Write));
    const bool written = file && FileWriteAll(*file, bytes);
    // FileClose stands first so that the file is closed even after a failed write; it must be
    // closed before it is moved or deleted.
    if (FileClose(file.Release()) && written && FileReplace(temporary, path))
        return true;
    FileDelete(temporary);
    return false;
}

bool FieldReader::Require(bool condition) {
    // Looking at ok_ first keeps later failures quiet after one has been noted.
    if (ok_ && !condition)
        RecReportFailure(str::ReadError);
    return Track(condition);
}

bool FieldReader::Track(bool succeeded) {
    ok_ = ok_ && succeeded;
    return ok_;
}

// A failed or partial read is overwritten with zeros, so the callers' uninitialised buffers are
// set either way.
bool FieldReader::Bytes(std::span<uint8_t> bytes) {
    if (!Track(ok_ && (bytes.empty() || RecRead(stream_, bytes))))
        std::ranges::fill(bytes, 0);
    return ok_;
}

int FieldReader::U8() {
    uint8_t byte;
    Bytes({&byte, 1});
    return byte;
}

int FieldReader::U16() {
    std::array<uint8_t, 2> bytes;
    Bytes(bytes);
    return ByteReader(bytes).U16();
}

uint32_t FieldReader::U32() {
    std::array<uint8_t, 4> bytes;
    Bytes(bytes);
    return ByteReader(bytes).U32();
}

int32_t FieldReader::Position() const {
    return FileTell(stream_);
}

// The 64-bit position is checked before it is narrowed, so a damaged offset cannot wrap into the
// file. The very end is allowed.
bool FieldReader::Seek(int64_t position) {
    return ok_ && Require(position >= 0 && position <= FileLength(stream_) &&
                          FileSeek(stream_, static_cast<int32_t>(position)));
}

// The length is held against the rest of the file before memory is asked for. Bytes fills `length`
// bytes and leaves the extra one as the terminator.
char* FieldReader::Text(Document& document, int length) {
    auto* text =
        Require(length >= 0) && Fits(length, 1) ? static_cast<uint8_t*>(Allocate(document, length + 1)) : nullptr;
    return text && Bytes({text, static_cast<size_t>(length)}) ? reinterpret_cast<char*>(text) : nullptr;
}

bool FieldReader::Fits(int count, size_t storedSize) {
    return ok_ && (storedSize == 0 || Track(RecCountFits(stream_, count, storedSize)));
}

void* FieldReader::Allocate(Document& document, size_t size) {
    // A table that no heap could hold comes from a damaged count, not from a lack of memory.
    void* block = Require(size <= kMemHeapMaxBlock) ? ObjAlloc(document, size) : nullptr;
    // Makes a full heap stick as a failure too, without calling the file damaged.
    Track(block != nullptr);
    return block;
}

bool FieldWriter::Track(bool succeeded) {
    ok_ = ok_ && succeeded;
    return ok_;
}

void FieldWriter::Bytes(std::span<const uint8_t> bytes) {
    Track(ok_ && RecWrite(stream_, bytes));
}

void FieldWriter::U8(uint32_t value) {
    const auto byte = static_cast<uint8_t>(value);
    Bytes({&byte, 1});
}

void FieldWriter::U16(uint32_t value) {
    std::array<uint8_t, 2> bytes;
    ByteWriter(bytes).U16(value);
    Bytes(bytes);
}

void FieldWriter::U32(uint32_t value) {
    std::array<uint8_t, 4> bytes;
    ByteWriter(bytes).U32(value);
    Bytes(bytes);
}

// "ab" is stored as the number 3 followed by three bytes.
void FieldWriter::CountedText(const char* text) {
    const size_t size = std::strlen(text) + 1;
    U16(static_cast<uint32_t>(size));
    Bytes(AsBytes({text, size}));
}

int32_t FieldWriter::Position() const {
    return FileTell(stream_);
}

void FieldWriter::Seek(int32_t position) {
    Track(ok_ && FileSeek(stream_, position));
}

// Stops at the first entry that cannot be read, so the list may be shorter than `count`; the
// caller learns of it from the reader.
std::vector<DirectoryEntry> DsnReadDirectory(FieldReader& in, int count, ByteOrder order) {
    std::vector<DirectoryEntry> directory;
    for (std::array<uint8_t, kDirectoryEntrySize> bytes; count-- > 0 && in.Bytes(bytes);) {
        ByteReader entry(bytes, order);
        directory.push_back({entry.U16(), entry.U16(), entry.U32()});
    }
    return directory;
}
