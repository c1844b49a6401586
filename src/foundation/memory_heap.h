// Heaps: many small blocks of one owner, carved out of larger segments and destroyed as a whole.
//
// Blocks are zero-filled and aligned to 8, and so is what a resize adds. A block knows its heap, so only allocating
// needs to name it. Failure gives null and leaves an old block as it was.
//
// In the checked build guard bytes follow each block and freed blocks are poisoned; damage to either, or freeing a
// block twice, stops the program when the heap next touches the block.
#pragma once

#include "foundation/memory.h"

inline constexpr size_t kMemHeapMaxBlock = 65280;

struct MemHeap;

struct MemHeapParams {
    uint16_t ownerWord1;      ///< Kept for the owner; the heap does not use it.
    uint16_t granularity;     ///< Sizes of ordinary segments are multiples of this.
    uint16_t segmentSize;     ///< Usable bytes of an ordinary segment.
    uint16_t largeThreshold;  ///< A larger block gets a segment of its own; 0 for no threshold.
    uint16_t ownerWord2;
};

/// The parameters that suit each kind of owner.
namespace heap_params {
inline constexpr MemHeapParams Control{1, 1, 4000, 1000, 0};  ///< Button, scroll bar, edit, static.
inline constexpr MemHeapParams List{1, 256, 4000, 1000, 0};   ///< Combo box, list box, item list, outline tree.
inline constexpr MemHeapParams Dialog = List;
inline constexpr MemHeapParams Printer{1, 0, 4096, 1000, 0};
inline constexpr MemHeapParams DatabaseTable{1, 0, 4096, 0, 1024};
inline constexpr MemHeapParams Templates{2000, 2000, 16000, 4000, 0};
inline constexpr MemHeapParams DocumentFirst{1024, 1024, 4096, 1024, 0};
inline constexpr MemHeapParams DocumentSecond{2048, 2048, 32768, 2048, 0};
inline constexpr MemHeapParams DocumentThird{1, 0, 4096, 1024, 0};
}  // namespace heap_params

[[nodiscard]] MemHeap* MemHeapCreate(const MemHeapParams& params);

/// Frees the heap with every block that is still in it. Null is ignored.
void MemHeapDestroy(MemHeap* heap);

/// A block of up to kMemHeapMaxBlock bytes; a size of 0 counts as 1.
[[nodiscard]] void* MemHeapAlloc(MemHeap& heap, size_t size);

/// Resizes a block, in place when it can. The block must not be null.
[[nodiscard]] void* MemHeapRealloc(void* block, size_t size);

/// The block itself when it holds `size` bytes; else it grows to that plus as much of `slack` as the limit allows.
[[nodiscard]] void* MemHeapEnsure(void* block, size_t size, size_t slack);

/// Null is ignored.
void MemHeapFree(const void* block);

/// The usable size of a block: at least what was asked for, so no measure of how many elements it was meant to hold.
size_t MemHeapBlockSize(const void* block);

/// A record with its default member values, and zero elsewhere.
template <MemStorable T>
[[nodiscard]] T* MemHeapNew(MemHeap& heap) {
    void* block = MemHeapAlloc(heap, sizeof(T));
    return block ? new (block) T() : nullptr;
}

/// The elements are all zero: default member values are not applied.
template <MemStorable T>
[[nodiscard]] T* MemHeapAllocArray(MemHeap& heap, size_t count) {
    return static_cast<T*>(MemHeapAlloc(heap, MemArraySize<T>(count)));
}

/// Resizes an array, which may be null, and updates the pointer. On failure it stays as it was.
template <MemStorable T>
[[nodiscard]] bool MemHeapResizeArray(MemHeap& heap, T*& array, size_t count) {
    const size_t size = MemArraySize<T>(count);
    return MemKeepResized(array, array ? MemHeapRealloc(array, size) : MemHeapAlloc(heap, size));
}

/// Makes room for at least `count` elements in an array, which may be null. `slack` is in bytes.
template <MemStorable T>
[[nodiscard]] bool MemHeapEnsureArray(MemHeap& heap, T*& array, size_t count, size_t slack) {
    const size_t size = MemArraySize<T>(count);
    return MemKeepResized(array, array ? MemHeapEnsure(array, size, slack) : MemHeapAlloc(heap, size));
}

using ScopedHeap = ScopedHandle<MemHeap*, MemHeapDestroy>;

template <typename T>
using ScopedHeapBlock = ScopedHandle<T*, MemHeapFree>;
