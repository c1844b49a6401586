/*
 * Serves small blocks out of a doubly linked list of segments and frees a segment as soon as its
 * last block goes. An allocation searches the list as a ring from the current segment, and puts a
 * new segment in front when none has room. A resize that cannot be done in place moves the data to
 * another block of the same heap. Adding or removing a segment also sets `current`, so it never
 * points at one that is gone.
 */
#include "foundation/memory_heap.h"

#include <algorithm>
#include <cstring>

#include "foundation/heap_segment.h"

struct MemHeap {
    MemHeapParams params;
    HeapSegment* first;
    HeapSegment* current;  ///< Where the next search starts; null only while there is no segment.
};

namespace {

/// A block that takes up more than this gets a segment of its own.
size_t SharingLimit(const MemHeapParams& params) {
    return params.largeThreshold > 0 ? std::min(params.segmentSize, params.largeThreshold) : params.segmentSize;
}

// A granularity of 0 counts as 1, which keeps the division defined. With granularity 256 and
// segment size 4000, a footprint of 3900 gives 4096, while one of 300 gives 512 and so yields to
// the 4000.
size_t OrdinaryCapacity(const MemHeapParams& params, size_t footprint) {
    const size_t unit = std::max<size_t>(params.granularity, 1);
    return std::max<size_t>(params.segmentSize, (footprint + unit - 1) / unit * unit);
}

HeapSegment* MemHeapNewSegment(MemHeap& heap, size_t capacity) {
    HeapSegment* segment = HeapSegmentCreate(heap, capacity);
    if (!segment)
        return nullptr;
    // `previous` is not set here and must arrive null, since RemoveSegment takes a null one for
    // the head of the list.
    segment->next = heap.first;
    if (heap.first)
        heap.first->previous = segment;
    heap.first = heap.current = segment;
    return segment;
}

void RemoveSegment(HeapSegment& segment) {
    MemHeap& heap = *segment.heap;
    (segment.previous ? segment.previous->next : heap.first) = segment.next;
    if (segment.next)
        segment.next->previous = segment.previous;
    // The removed segment may have been the current one. After the last segment this is null,
    // which MemHeapFindSpace checks first.
    heap.current = heap.first;
    HeapSegmentVerify(segment);
    MemFree(&segment);
}

/// Tries each segment once, from the current one on. The one that serves becomes current.
void* MemHeapFindSpace(MemHeap& heap, size_t size) {
    HeapSegment* segment = heap.current;
    if (!segment)
        return nullptr;
    do {
        if (void* block = segment->dedicated ? nullptr : MemHeapTakeFromSegment(*segment, size)) {
            heap.current = segment;
            return block;
        }
        segment = segment->next ? segment->next : heap.first;
    } while (segment != heap.current);
    return nullptr;
}

}  // namespace

MemHeap* MemHeapCreate(const MemHeapParams& params) {
    MemHeap* heap = MemNew<MemHeap>();
    if (heap)
        heap->params = params;
    return heap;
}

void MemHeapDestroy(MemHeap* heap) {
    while (heap && heap->first)
        RemoveSegment(*heap->first);
    MemFree(heap);
}

void* MemHeapAlloc(MemHeap& heap, size_t size) {
    if (size > kMemHeapMaxBlock)
        return MemRefuse();
    size = std::max<size_t>(size, 1);
    const size_t footprint = HeapBlockFootprint(size);
    const size_t limit = SharingLimit(heap.params);
    const bool large = footprint > limit;

    void* block = large ? nullptr : MemHeapFindSpace(heap, size);
    if (!block) {
        HeapSegment* segment = MemHeapNewSegment(heap, large ? footprint : OrdinaryCapacity(heap.params, footprint));
        if (!segment)
            return nullptr;
        block = MemHeapTakeFromSegment(*segment, size);
    }
    // On both paths above, the current segment is the one that holds the block. A footprint equal
    // to the limit closes it to later searches as well.
    if (footprint >= limit)
        heap.current->dedicated = true;
    return block;
}

void* MemHeapRealloc(void* block, size_t size) {
    if (size > kMemHeapMaxBlock)
        return MemRefuse();
    size = std::max<size_t>(size, 1);
    if (MemHeapResizeInPlace(block, size))
        return block;

    void* moved = MemHeapAlloc(*HeapBlockSegment(block).heap, size);
    if (moved) {
        // Must come before the freeing, which can take the block's whole segment with it.
        std::memcpy(moved, block, std::min(size, MemHeapBlockSize(block)));
        MemHeapFree(block);
    }
    return moved;
}

void* MemHeapEnsure(void* block, size_t size, size_t slack) {
    if (size > kMemHeapMaxBlock)
        return MemRefuse();
    if (MemHeapBlockSize(block) >= size)
        return block;
    // The slack is cut so that the sum stays within the limit: size 65000 with slack 1000 asks for
    // 65280. The check above keeps the subtraction from wrapping.
    return MemHeapRealloc(block, size + std::min(slack, kMemHeapMaxBlock - size));
}

void MemHeapFree(const void* block) {
    if (!block)
        return;
    HeapSegment& segment = HeapBlockSegment(block);
    HeapBlockRelease(const_cast<void*>(block));
    if (HeapSegmentIsEmpty(segment))
        RemoveSegment(segment);
}

size_t MemHeapBlockSize(const void* block) {
    return block ? HeapBlockDataSize(block) : 0;
}
