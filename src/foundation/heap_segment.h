// One segment of a heap, and the placing of blocks within it. Private to the memory layer.
//
//     | HeapSegment | header, data | header, data | ... | end marker |
//
// The blocks cover the segment without gaps. Free neighbours are only merged when a search passes over them, so freeing
// takes constant time. Sizes are multiples of 8 and each header lies 4 bytes short of one, which aligns the data.
#pragma once

#include <cstddef>
#include <cstdint>

struct MemHeap;

struct HeapSegment {
    uint16_t totalSize;
    bool dedicated;      ///< No further blocks are placed here.
    uint16_t freeBytes;  ///< Headers included.
    uint16_t rover;      ///< Offset of the block at which the next search starts.
    HeapSegment* next;
    HeapSegment* previous;
    MemHeap* heap;
};

/// The bytes of a segment that a block with so much data takes up.
size_t HeapBlockFootprint(size_t dataSize);

/// A segment whose blocks can take up `capacity` bytes, or as many as a segment can have. It is freed with MemFree.
HeapSegment* HeapSegmentCreate(MemHeap& heap, size_t capacity);

bool HeapSegmentIsEmpty(const HeapSegment& segment);

/// In the checked build, stops the program when a block has been overrun or a freed one written to.
void HeapSegmentVerify(HeapSegment& segment);

/// The first fit from the rover on, or null.
void* MemHeapTakeFromSegment(HeapSegment& segment, size_t dataSize);

/// Shrinks a block, or grows it into the free blocks that follow. False, with nothing changed, when they are too few.
bool MemHeapResizeInPlace(void* data, size_t dataSize);

void HeapBlockRelease(void* data);
size_t HeapBlockDataSize(const void* data);
HeapSegment& HeapBlockSegment(const void* data);
