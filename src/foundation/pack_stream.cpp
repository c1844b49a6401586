// The stored form, all numbers 32 bits and little-endian:
//
//     header:  magic, raw length, bytes of all chunks, largest raw chunk, largest packed chunk
//     chunk:   raw length, packed length, a complete zlib stream

#include "foundation/pack_stream.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <optional>

#include "foundation/memory.h"
#include "foundation/stream_device.h"
#include "foundation/util.h"
#include "platform/base/bytes.h"

namespace {

constexpr uint32_t kMagic = 0x38105247;
constexpr int kHeaderSize = 20;
constexpr int kChunkHeaderSize = 8;

struct ChunkLengths {
    uint32_t raw;
    uint32_t packed;
};

struct PackState {
    FileStream* under;
    int32_t start;  ///< Of the header, in the underlying stream.
    uint32_t length;
    uint32_t position;
    ChunkLengths largest;
    std::span<uint8_t> raw;
    std::span<uint8_t> packed;

    uint32_t rawUsed;      ///< Bytes of the chunk that is being filled, or of the one that is loaded.
    uint32_t chunkStart;   ///< Reading: the position of the loaded chunk's first byte.
    uint32_t nextChunkAt;  ///< Reading: where the chunk after it is stored, counted from the end of the header.
    bool failed;           ///< A chunk could not be written, or the last read met a bad one.
};

/// Both buffers lie in one block, which begins with the raw one.
bool AllocateBuffers(PackState& pack, ChunkLengths sizes) {
    uint8_t* block = MemAllocGlobalArray<uint8_t>(sizes.raw + sizes.packed);
    if (!block)
        return false;
    pack.raw = {block, sizes.raw};
    pack.packed = {block + sizes.raw, sizes.packed};
    return true;
}

// Writing

/// Leaves room in the packed buffer for data that grows when it is compressed.
uint32_t RawChunkSize(uint32_t packedSize) {
    constexpr uint32_t kZlibOverhead = 40;
    return UtilMulDivU(packedSize, 10, 11) - kZlibOverhead;
}

bool FilePackFlushChunk(PackState& pack) {
    uLongf packedLength = pack.packed.size();
    const bool compressed = compress(pack.packed.data(), &packedLength, pack.raw.data(), pack.rawUsed) == Z_OK;

    std::array<uint8_t, kChunkHeaderSize> header;
    ByteWriter writer(header);
    writer.U32(pack.rawUsed);
    writer.U32(packedLength);
    if (pack.failed || !compressed || !FileWriteAll(*pack.under, header) ||
        !FileWriteAll(*pack.under, pack.packed.first(packedLength))) {
        pack.failed = true;
        return false;
    }
    pack.largest.raw = std::max(pack.largest.raw, pack.rawUsed);
    pack.largest.packed = std::max<uint32_t>(pack.largest.packed, packedLength);
    pack.rawUsed = 0;
    return true;
}

int FilePackWrite(PackState& pack, std::span<const uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size() && (pack.rawUsed < pack.raw.size() || FilePackFlushChunk(pack))) {
        const size_t count = std::min(bytes.size() - done, pack.raw.size() - pack.rawUsed);
        std::ranges::copy(bytes.subspan(done, count), pack.raw.begin() + pack.rawUsed);
        pack.rawUsed += count;
        done += count;
    }
    pack.position = pack.length += done;
    return static_cast<int>(done);
}

/// Writes the last chunk, and the header in place of the zeros that have stood for it.
bool FilePackClose(PackState& pack) {
    FileStream& under = *pack.under;
    if (pack.rawUsed > 0 && !FilePackFlushChunk(pack))
        return false;
    const int32_t end = FileTell(under);

    std::array<uint8_t, kHeaderSize> header;
    ByteWriter writer(header);
    writer.U32(kMagic);
    writer.U32(pack.length);
    writer.U32(end - pack.start - kHeaderSize);
    writer.U32(pack.largest.raw);
    writer.U32(pack.largest.packed);
    return FileSeek(under, pack.start) && FileWriteAll(under, header) && FileFlush(under) && FileSeek(under, end);
}

// Reading

bool ReadHeader(PackState& pack) {
    std::array<uint8_t, kHeaderSize> header;
    ByteReader reader(header);
    if (!FileReadAll(*pack.under, header) || reader.U32() != kMagic)
        return false;
    pack.length = reader.U32();
    reader.Skip(sizeof(uint32_t));  // The chunks are found through their own headers.
    pack.largest = {reader.U32(), reader.U32()};

    const auto fitsBuffer = [](uint32_t length) { return length > 0 && length <= kPackMaxBufferSize; };
    return pack.length <= INT32_MAX && fitsBuffer(pack.largest.raw) && fitsBuffer(pack.largest.packed);
}

/// Reads the header of the chunk after the loaded one.
std::optional<ChunkLengths> FilePackNextChunk(PackState& pack) {
    const int64_t at = int64_t{pack.start} + kHeaderSize + pack.nextChunkAt;
    std::array<uint8_t, kChunkHeaderSize> header;
    if (at > INT32_MAX || !FileSeek(*pack.under, static_cast<int32_t>(at)) || !FileReadAll(*pack.under, header))
        return std::nullopt;
    ByteReader reader(header);
    const ChunkLengths chunk{reader.U32(), reader.U32()};
    if (chunk.raw == 0 || chunk.raw > pack.largest.raw || chunk.packed > pack.largest.packed)
        return std::nullopt;
    return chunk;
}

bool FilePackLoadChunk(PackState& pack, ChunkLengths chunk) {
    uLongf rawLength = chunk.raw;
    return FileReadAll(*pack.under, pack.packed.first(chunk.packed)) &&
           uncompress(pack.raw.data(), &rawLength, pack.packed.data(), chunk.packed) == Z_OK && rawLength == chunk.raw;
}

/// Has the chunk loaded that holds the position. Those on the way are skipped by their headers.
bool FilePackLocate(PackState& pack) {
    if (pack.position < pack.chunkStart)
        pack.chunkStart = pack.rawUsed = pack.nextChunkAt = 0;
    while (pack.position >= pack.chunkStart + pack.rawUsed) {
        pack.chunkStart += std::exchange(pack.rawUsed, 0);
        const std::optional<ChunkLengths> chunk = FilePackNextChunk(pack);
        if (!chunk)
            return false;
        if (pack.position >= pack.chunkStart + chunk->raw)
            pack.chunkStart += chunk->raw;
        else if (FilePackLoadChunk(pack, *chunk))
            pack.rawUsed = chunk->raw;
        else
            return false;
        pack.nextChunkAt += kChunkHeaderSize + chunk->packed;
    }
    return true;
}

int FilePackRead(PackState& pack, std::span<uint8_t> bytes) {
    const size_t wanted = std::min<size_t>(bytes.size(), pack.length - pack.position);
    size_t done = 0;
    while (done < wanted && FilePackLocate(pack)) {
        const size_t index = pack.position - pack.chunkStart;
        const size_t count = std::min(wanted - done, pack.rawUsed - index);
        std::ranges::copy(pack.raw.subspan(index, count), bytes.begin() + done);
        pack.position += count;
        done += count;
    }
    pack.failed = done < wanted;
    return static_cast<int>(done);
}

bool FilePackSeek(PackState& pack, int32_t offset, SeekOrigin origin) {
    const int64_t base = origin == SeekOrigin::Start ? 0 : origin == SeekOrigin::Current ? pack.position : pack.length;
    if (base + offset < 0 || base + offset > pack.length)
        return false;
    pack.position = static_cast<uint32_t>(base + offset);
    return true;
}

struct PackDevice final : StreamDevice {
    StreamKind Kind() const override { return StreamKind::Packed; }
    int Read(std::span<uint8_t> bytes) override { return writing ? 0 : FilePackRead(pack, bytes); }
    int Write(std::span<const uint8_t> bytes) override { return writing ? FilePackWrite(pack, bytes) : 0; }
    bool Seek(int32_t offset, SeekOrigin origin) override { return !writing && FilePackSeek(pack, offset, origin); }
    int32_t Tell() override { return static_cast<int32_t>(pack.position); }
    bool HasError() const override { return pack.failed; }

    bool Close() override {
        const bool finished = !writing || FilePackClose(pack);
        MemFree(pack.raw.data());
        return finished;
    }

    PackState pack{};
    bool writing = false;
};

ScopedMem<PackDevice> NewDevice(FileStream& under) {
    ScopedMem<PackDevice> device(MemNew<PackDevice>());
    if (device) {
        device->pack.under = &under;
        device->pack.start = FileTell(under);
    }
    return device;
}

}  // namespace

FileStream* FilePackOpenWrite(FileStream& under, size_t bufferSize) {
    if (bufferSize < kPackMinBufferSize || bufferSize > kPackMaxBufferSize)
        return nullptr;
    const auto packedSize = static_cast<uint32_t>(bufferSize);
    ScopedMem<PackDevice> owner = NewDevice(under);
    if (!owner || !AllocateBuffers(owner->pack, {RawChunkSize(packedSize), packedSize}))
        return nullptr;

    PackDevice& device = *owner.Release();
    ScopedFile stream(FileLinkStream(device, ""));
    if (!stream || !FileWriteAll(under, std::array<uint8_t, kHeaderSize>{}))
        return nullptr;
    device.writing = true;  // Only now has closing anything to finish.
    return stream.Release();
}

FileStream* FilePackOpenRead(FileStream& under) {
    ScopedMem<PackDevice> device = NewDevice(under);
    if (!device)
        return nullptr;
    const int32_t start = device->pack.start;
    const bool ready = ReadHeader(device->pack) && AllocateBuffers(device->pack, device->pack.largest);
    FileStream* stream = ready ? FileLinkStream(*device.Release(), "") : nullptr;
    if (!stream)
        FileSeek(under, start);
    return stream;
}
