#include "foundation/container.h"

#include <algorithm>
#include <array>

#include "foundation/path.h"
#include "foundation/upcalls.h"
#include "foundation/write_refusals.h"
#include "res/foundation.h"

namespace {

constexpr char kDefaultBackupExtension[] = ".BAK";

struct {
    bool swapped;
    int bodyVersion;
    int bodyRevision;
} currentFile;

}  // namespace

bool RecReportFailure(int textId) {
    // The error message counts itself.
    WpvError(GetFocus(), textId);
    return false;
}

std::optional<DocHeader> RecParseHeader(std::span<const uint8_t> bytes) {
    ByteReader reader(bytes);
    const uint32_t magic = reader.U32();
    DocHeader header{
        .swapped = magic == kDocMagicSwapped,
        .headerSize = reader.U16(),
        .type = static_cast<DocType>(reader.U16()),
        .revision = reader.U16(),
        .version = reader.U16(),
    };
    if (!reader.Ok() || (magic != kDocMagic && !header.swapped))
        return std::nullopt;
    if (header.swapped)
        SwapDocHeader(header);
    return header;
}

std::optional<DocHeader> RecReadHeader(FileStream& stream) {
    std::array<uint8_t, kDocHeaderSize> bytes;
    return RecReadRaw(stream, bytes) ? RecParseHeader(bytes) : std::nullopt;
}

bool RecWriteHeader(FileStream& stream, const DocHeader& header) {
    DocHeader stored = header;
    if (header.swapped)
        SwapDocHeader(stored);
    std::array<uint8_t, kDocHeaderSize> bytes;
    ByteWriter writer(bytes);
    writer.U32(header.swapped ? kDocMagicSwapped : kDocMagic);
    writer.U16(stored.headerSize);
    writer.U16(static_cast<uint16_t>(stored.type));
    writer.U16(stored.revision);
    writer.U16(stored.version);
    return RecWrite(stream, bytes);
}

DocType RecProbeType(FileStream& stream) {
    const std::optional<DocHeader> header = FileSeek(stream, 0) ? RecReadHeader(stream) : std::nullopt;
    return header && !header->swapped && header->type == DocType::Database ? DocType::Database : DocType::Design;
}

bool RecCountFits(FileStream& stream, int64_t count, size_t storedSize) {
    if (count < 0)
        return RecReportFailure(str::ReadError);
    const int32_t position = FileTell(stream);
    const int32_t length = position == kFileFailed ? kFileFailed : FileLength(stream);
    if (length == kFileFailed)
        return true;
    const int64_t left = std::max<int64_t>(length - position, 0);
    return count <= left / static_cast<int64_t>(std::max<size_t>(storedSize, 1)) || RecReportFailure(str::ReadError);
}

bool RecReadRaw(FileStream& stream, std::span<uint8_t> bytes) {
    return FileReadAll(stream, bytes);
}

bool RecRead(FileStream& stream, std::span<uint8_t> bytes) {
    return RecReadRaw(stream, bytes) || RecReportFailure(str::ReadError);
}

bool RecWrite(FileStream& stream, std::span<const uint8_t> bytes) {
    return FileWriteAll(stream, bytes) || RecReportFailure(FileWriteFailureText());
}

bool RecBackupName(std::span<char> out, const char* path) {
    char extension[kPathSize];
    const bool loaded = AppLoadText(GetModuleHandleA(nullptr), str::BackupExtension, extension) > 0;
    return PathSetExtension(path, out, loaded ? extension : kDefaultBackupExtension);
}

bool RecSwapped() {
    return currentFile.swapped;
}

void RecSetSwapped(bool swapped) {
    currentFile.swapped = swapped;
}

int RecBodyVersion() {
    return currentFile.bodyVersion;
}

void RecSetBodyVersion(int version) {
    currentFile.bodyVersion = version;
}

int RecBodyRevision() {
    return currentFile.bodyRevision;
}

void RecSetBodyRevision(int revision) {
    currentFile.bodyRevision = revision;
}

ByteOrder RecByteOrder() {
    return currentFile.swapped ? ByteOrder::Big : ByteOrder::Little;
}

void SwapShorts(std::span<uint16_t> values) {
    for (uint16_t& value : values)
        value = __builtin_bswap16(value);
}

void SwapLongs(std::span<uint32_t> values) {
    for (uint32_t& value : values)
        value = __builtin_bswap32(value);
}

void SwapDocHeader(DocHeader& header) {
    uint16_t type = static_cast<uint16_t>(header.type);
    for (uint16_t* field : {&header.headerSize, &type, &header.revision, &header.version})
        SwapShorts({field, 1});
    header.type = static_cast<DocType>(type);
}
