/*
 * Places blocks in a segment by first fit over a chain of headers, where each size leads to the
 * next header and an end marker stops the walk. A request starts at the rover, merges free
 * neighbours as it passes them and splits the block it takes; a release only rewrites the header
 * and moves the rover there. Any change to a block must leave the sizes without gaps, freeBytes
 * equal to the sum of the free blocks, and the rover on a header that still exists. In the checked
 * build free bodies hold poison and used ones end in a guard.
 */
#include "foundation/heap_segment.h"

#include <algorithm>
#include <cstring>

#include "foundation/memory_heap.h"
#include "foundation/system_memory.h"

namespace {

// The size counts the header too. Being a multiple of 8, it leaves the lowest bit for the use
// flag: a used block of 24 bytes is stored as 25. The offset leads from a bare data pointer back
// to the segment.
struct HeapBlockHeader {
    static constexpr uint16_t kInUse = 1;

    uint16_t sizeAndUse;
    uint16_t offset;  ///< From the start of the segment.

    size_t Size() const { return sizeAndUse & ~kInUse; }
    bool InUse() const { return (sizeAndUse & kInUse) != 0; }
    bool IsEndMarker() const { return Size() == 0; }
};

constexpr size_t AlignUp(size_t size) {
    return (size + kMemAlignment - 1) / kMemAlignment * kMemAlignment;
}

constexpr size_t kHeaderSize = sizeof(HeapBlockHeader);
// The first header is pushed to 4 bytes short of a multiple of 8. With a HeapSegment of 20 bytes,
// 20 + 4 is already 24 and the block starts at 20; with one of 32 bytes, 36 is rounded up to 40
// and the block starts at 36.
constexpr size_t kFirstBlock = AlignUp(sizeof(HeapSegment) + kHeaderSize) - kHeaderSize;
constexpr size_t kOverhead = kFirstBlock + kHeaderSize;
// Keeps the whole segment within kMemMaxBlock, so that its sizes and offsets fit in 16 bits.
constexpr size_t kMaxCapacity = (kMemMaxBlock - kOverhead) / kMemAlignment * kMemAlignment;

// In the checked build the data is followed by guard bytes, of which the last one holds their number.
constexpr size_t kMinGuardSize = kMemChecked ? 8 : 0;
constexpr uint8_t kGuardByte = 0xFD;
constexpr uint8_t kPoisonByte = 0xDD;

// The largest heap block has to fit in a segment of full capacity, or even a fresh segment could
// not serve it.
static_assert(AlignUp(kHeaderSize + kMemHeapMaxBlock + kMinGuardSize) <= kMaxCapacity);

uint8_t* BytesOf(HeapBlockHeader& block) {
    return reinterpret_cast<uint8_t*>(&block);
}

HeapBlockHeader& BlockAt(HeapSegment& segment, size_t offset) {
    return *reinterpret_cast<HeapBlockHeader*>(reinterpret_cast<uint8_t*>(&segment) + offset);
}

HeapSegment& SegmentOf(HeapBlockHeader& block) {
    return *reinterpret_cast<HeapSegment*>(BytesOf(block) - block.offset);
}

HeapBlockHeader& Following(HeapBlockHeader& block) {
    return *reinterpret_cast<HeapBlockHeader*>(BytesOf(block) + block.Size());
}

/// All of a block but its header.
std::span<uint8_t> BodyOf(HeapBlockHeader& block) {
    return {BytesOf(block) + kHeaderSize, block.Size() - kHeaderSize};
}

bool IsFilledWith(std::span<const uint8_t> bytes, uint8_t value) {
    // Comparing the bytes with themselves, shifted by one, is as fast as the library can go.
    return bytes.empty() || (bytes[0] == value && std::memcmp(bytes.data(), bytes.data() + 1, bytes.size() - 1) == 0);
}

void Poison(std::span<uint8_t> bytes) {
    if (kMemChecked)
        std::memset(bytes.data(), kPoisonByte, bytes.size());
}

void VerifyPoison(std::span<const uint8_t> bytes) {
    if (kMemChecked)
        MemVerify(IsFilledWith(bytes, kPoisonByte), "heap block written after it was freed");
}

// The length in the last byte is checked before it is used, since a length of 0 or one beyond the
// body would make the spans invalid.
void VerifyGuard(HeapBlockHeader& block) {
    const std::span<uint8_t> body = BodyOf(block);
    const size_t guardSize = body.back();
    MemVerify(guardSize >= kMinGuardSize && guardSize <= body.size() &&
                  IsFilledWith(body.last(guardSize).first(guardSize - 1), kGuardByte),
              "heap block written past its end");
}

// Poison read as a header gives the size 0xDDDC, which leaves 4 when divided by 8. The size test
// is what catches it, because the use bit of poison is set.
HeapBlockHeader& HeaderOf(const void* data) {
    HeapBlockHeader& block = static_cast<HeapBlockHeader*>(const_cast<void*>(data))[-1];
    if (kMemChecked) {
        // A header that was merged into a free neighbour is poison, which is no valid size.
        MemVerify(block.Size() % kMemAlignment == 0 && block.InUse(), "not a heap block, or one that was freed");
        VerifyGuard(block);
    }
    return block;
}

// Without guards the requested size is not recorded, so the whole body counts: 10 bytes asked for
// are reported as 12. The checked build subtracts the guard and gives 10.
size_t DataSizeOf(HeapBlockHeader& block) {
    const std::span<uint8_t> body = BodyOf(block);
    return body.size() - (kMemChecked ? body.back() : 0);
}

HeapBlockHeader& MakeFreeBlock(HeapSegment& segment, size_t offset, size_t size) {
    return BlockAt(segment, offset) = {static_cast<uint16_t>(size), static_cast<uint16_t>(offset)};
}

/// Puts `block` in use for `dataSize` bytes out of the `room` from its start; what is left over becomes a free block.
/// The first `keptSize` bytes of data stay, and the rest are zeroed.
void Occupy(HeapBlockHeader& block, size_t room, size_t dataSize, size_t keptSize) {
    const size_t size = HeapBlockFootprint(dataSize);
    block.sizeAndUse = static_cast<uint16_t>(size | HeapBlockHeader::kInUse);
    // The rest gets only a header here. Its body is poison already if it was free before; after
    // shrinking a block, the caller has to poison it.
    if (room > size)
        MakeFreeBlock(SegmentOf(block), block.offset + size, room - size);

    const std::span<uint8_t> body = BodyOf(block);
    // Starting right after the kept data also wipes the old guard of a block that grows.
    std::memset(body.data() + keptSize, 0, body.size() - keptSize);
    if (kMemChecked) {
        std::ranges::fill(body.subspan(dataSize), kGuardByte);
        // For 10 bytes of data in the checked build the footprint is 24 and the body 20, so the
        // guard is 10 bytes long and its last byte holds 10.
        body.back() = static_cast<uint8_t>(body.size() - dataSize);
    }
}

void MergeFreeFollowers(HeapSegment& segment, HeapBlockHeader& block) {
    while (!Following(block).InUse()) {
        HeapBlockHeader& follower = Following(block);
        // Neither block has the use bit set, so the plain sum is the merged size.
        block.sizeAndUse += follower.sizeAndUse;
        // The old header now lies inside a free body, which VerifyPoison expects to be poison
        // throughout.
        Poison({BytesOf(follower), kHeaderSize});
        segment.rover = block.offset;  // It may have stood on the follower.
    }
}

// Merging on the way lets a run of small free blocks serve a request that none of them could
// alone. A start on the end marker gives null at once.
HeapBlockHeader* FindFreeBlock(HeapSegment& segment, size_t fromOffset, size_t size) {
    for (auto* block = &BlockAt(segment, fromOffset); !block->IsEndMarker(); block = &Following(*block)) {
        if (block->InUse())
            continue;
        MergeFreeFollowers(segment, *block);
        if (block->Size() >= size)
            return block;
    }
    return nullptr;
}

}  // namespace

size_t HeapBlockFootprint(size_t dataSize) {
    return AlignUp(kHeaderSize + dataSize + kMinGuardSize);
}

HeapSegment* HeapSegmentCreate(MemHeap& heap, size_t capacity) {
    capacity = std::min(AlignUp(capacity), kMaxCapacity);
    void* memory = MemAllocGlobal(kOverhead + capacity);
    if (!memory)
        return nullptr;
    auto* segment = new (memory) HeapSegment{
        .totalSize = static_cast<uint16_t>(kOverhead + capacity),
        .dedicated = false,
        .freeBytes = static_cast<uint16_t>(capacity),
        .rover = kFirstBlock,
        .next = nullptr,
        .previous = nullptr,
        .heap = &heap,
    };
    HeapBlockHeader& block = MakeFreeBlock(*segment, kFirstBlock, capacity);
    Poison(BodyOf(block));
    // The marker has size 0 but counts as in use, so merging and growing stop at it. It needs its
    // true offset because the rover may come to stand on it.
    Following(block) = {HeapBlockHeader::kInUse, static_cast<uint16_t>(kFirstBlock + capacity)};
    return segment;
}

// Holds even while the free space is in several pieces, since merging does not change freeBytes.
bool HeapSegmentIsEmpty(const HeapSegment& segment) {
    return segment.freeBytes == segment.totalSize - kOverhead;
}

void HeapSegmentVerify(HeapSegment& segment) {
    if (!kMemChecked)
        return;
    for (auto* block = &BlockAt(segment, kFirstBlock); !block->IsEndMarker(); block = &Following(*block)) {
        if (block->InUse())
            VerifyGuard(*block);
        else
            VerifyPoison(BodyOf(*block));
    }
}

void* MemHeapTakeFromSegment(HeapSegment& segment, size_t dataSize) {
    const size_t size = HeapBlockFootprint(dataSize);
    // Only a quick first test: two separate free blocks of 16 bytes pass it for a footprint of 24,
    // yet the search then finds no room.
    if (segment.freeBytes < size)
        return nullptr;
    HeapBlockHeader* block = FindFreeBlock(segment, segment.rover, size);
    // The second pass reaches the blocks before the rover, and can join a free run that the rover
    // split in two.
    if (!block)
        block = FindFreeBlock(segment, kFirstBlock, size);
    if (!block)
        return nullptr;

    VerifyPoison(BodyOf(*block).first(size - kHeaderSize));
    Occupy(*block, block->Size(), dataSize, 0);
    segment.freeBytes -= size;
    segment.rover = Following(*block).offset;
    return BodyOf(*block).data();
}

bool MemHeapResizeInPlace(void* data, size_t dataSize) {
    HeapBlockHeader& block = HeaderOf(data);
    HeapSegment& segment = SegmentOf(block);
    const size_t oldSize = block.Size();
    const size_t newSize = HeapBlockFootprint(dataSize);

    size_t room = oldSize;
    // This loop only measures, so a refusal leaves the block and its followers untouched.
    while (room < newSize) {
        const HeapBlockHeader& follower = BlockAt(segment, block.offset + room);
        if (follower.InUse())
            return false;
        room += follower.Size();
    }

    // The old data size is taken before Occupy rewrites the header and the guard from which it is
    // read.
    Occupy(block, room, dataSize, std::min(dataSize, DataSizeOf(block)));
    if (newSize < oldSize)
        Poison(BodyOf(Following(block)));
    segment.freeBytes = static_cast<uint16_t>(segment.freeBytes + oldSize - newSize);
    // Headers of absorbed blocks are gone, so a rover on one of them moves on. For a block at 20
    // with a room of 48 and a new size of 40, a rover at 36 goes to 60.
    if (segment.rover > block.offset && segment.rover < block.offset + room)
        segment.rover = Following(block).offset;
    return true;
}

void HeapBlockRelease(void* data) {
    HeapBlockHeader& block = HeaderOf(data);
    HeapSegment& segment = SegmentOf(block);
    // The same size and offset are written back without the use bit. The next search starts here
    // and merges the free blocks that follow.
    Poison(BodyOf(MakeFreeBlock(segment, block.offset, block.Size())));
    segment.freeBytes += block.Size();
    segment.rover = block.offset;
}

size_t HeapBlockDataSize(const void* data) {
    return DataSizeOf(HeaderOf(data));
}

HeapSegment& HeapBlockSegment(const void* data) {
    return SegmentOf(HeaderOf(data));
}
