// The general allocator: one block of system memory for each request, zero-filled and aligned to 8. Many small
// blocks of one owner are better taken from a heap (memory_heap.h).
//
// A request that is too large, or that the system refuses, gives null and leaves an old block as it was; telling the
// user is up to the caller. The first refusal costs the emergency reserve instead, so that the user can still save.
//
// In the checked build a block ends at an inaccessible page and a freed block stays inaccessible, so that an overrun
// or a use after free stops the program at the faulty instruction.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <span>
#include <type_traits>
#include <utility>

#include "platform/base/scoped.h"

inline constexpr size_t kMemMaxBlock = 65535;
inline constexpr size_t kMemMaxGlobalBlock = 0x7FFF0000;
inline constexpr size_t kMemAlignment = 8;
inline constexpr size_t kMemDefaultReserve = 100000;

/// A block of 1 to kMemMaxBlock bytes; null for any other size.
[[nodiscard]] void* MemAlloc(size_t size);

/// Resizes a block, which may move; what is added is zero. A null block is allocated.
[[nodiscard]] void* MemRealloc(void* block, size_t size);

/// The same two for sizes up to kMemMaxGlobalBlock.
[[nodiscard]] void* MemAllocGlobal(size_t size);
[[nodiscard]] void* MemResizeGlobal(void* block, size_t size);

/// Frees a block of any of the four functions above. Null is ignored.
void MemFree(const void* block);

/// The usable size of a block: at least what was asked for.
size_t MemSize(const void* block);

/// Sets the emergency reserve aside, in place of one that is still held. 0 stands for the default size.
bool MemSetReserve(size_t size = kMemDefaultReserve);

/// Whether no reserve is held. Long loaders stop when that is so.
bool MemReserveGone();

/// Whether the system has refused a request since the reserve was last set aside, so that setting it aside again may
/// make room. Whether an operation failed for want of memory is told by the failure count from before it instead: this
/// stays set after the operation that met the refusal, and a request refused for its size does not set it.
bool MemRanShort();

/// How many requests of this level (heap segments included) have failed so far, so that a failure that the caller and
/// the caller's caller both report can be told once. Asking for nothing is no failure.
int MemFailureCount();

/// How many times memory has run short so far: the failed requests, and the times that the system refused a request
/// that the reserve then answered, or refused to set the reserve aside. A loader that stops because the reserve is gone
/// has a shortage to tell, though no request failed.
int MemShortageCount();

/// Refuses a request that no block could serve, such as one beyond the largest size, and counts it as failed. A caller
/// that the system refused something else for want of memory, such as a drawing context, counts it here too, or its
/// "Out of memory" would pass for one already told of an earlier failure.
void* MemRefuse();

/// Makes the system seem to refuse `count` requests after granting `granted` more, to exercise failure paths. Gives the
/// refusals that were still to come from the previous call.
int MemSimulateFailures(int count, int granted = 0);

/// How many blocks are allocated, heap segments included, to show that an operation leaks none.
int MemBlockCount();

/// What may live in a block: it is moved as bytes and freed without a destructor.
template <typename T>
concept MemStorable = std::is_trivially_destructible_v<T> && alignof(T) <= kMemAlignment;

/// The size of an array. One that would wrap, as for a negative count, comes out as a size that no allocator accepts.
template <typename T>
constexpr size_t MemArraySize(size_t count) {
    return count <= kMemMaxGlobalBlock / sizeof(T) ? count * sizeof(T) : SIZE_MAX;
}

/// A record with its default member values, and zero elsewhere.
template <MemStorable T>
[[nodiscard]] T* MemNew() {
    void* block = MemAllocGlobal(sizeof(T));
    return block ? new (block) T() : nullptr;
}

// The elements of an array are all zero: default member values are not applied.
template <MemStorable T>
[[nodiscard]] T* MemAllocArray(size_t count) {
    return static_cast<T*>(MemAlloc(MemArraySize<T>(count)));
}

template <MemStorable T>
[[nodiscard]] T* MemAllocGlobalArray(size_t count) {
    return static_cast<T*>(MemAllocGlobal(MemArraySize<T>(count)));
}

/// Stores the result of a reallocation in `array`, unless it failed.
template <typename T>
[[nodiscard]] bool MemKeepResized(T*& array, void* resized) {
    if (resized)
        array = static_cast<T*>(resized);
    return resized != nullptr;
}

/// Resizes an array, which may be null, and updates the pointer. On failure it stays as it was.
template <MemStorable T>
[[nodiscard]] bool MemResizeArray(T*& array, size_t count) {
    return MemKeepResized(array, MemRealloc(array, MemArraySize<T>(count)));
}

template <MemStorable T>
[[nodiscard]] bool MemResizeGlobalArray(T*& array, size_t count) {
    return MemKeepResized(array, MemResizeGlobal(array, MemArraySize<T>(count)));
}

/// Owns one block: `ScopedMem<Pen> pen(MemNew<Pen>());`
template <typename T>
using ScopedMem = ScopedHandle<T*, MemFree>;

/// Owns a zero-filled array and knows its length; converts to a span. It is not bound by kMemMaxBlock.
///
///     MemArray<uint8_t> bytes(size);
///     if (!bytes || !RecRead(stream, bytes))
///         return false;
template <typename T>
class MemArray {
public:
    MemArray() = default;
    explicit MemArray(size_t count) { static_cast<void>(Resize(count)); }
    MemArray(MemArray&& other) { *this = std::move(other); }
    MemArray& operator=(MemArray&& other) {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        return *this;
    }
    ~MemArray() { MemFree(data_); }

    /// False when the allocation failed or was never made. An array of no elements is valid.
    explicit operator bool() const { return data_ != nullptr; }

    /// Keeps the elements that still fit. On failure nothing changes.
    [[nodiscard]] bool Resize(size_t count) {
        if (!MemResizeGlobalArray(data_, count > 0 ? count : 1))
            return false;
        size_ = count;
        return true;
    }

    /// Hands the block to the caller, who frees it with MemFree.
    [[nodiscard]] T* Release() {
        size_ = 0;
        return std::exchange(data_, nullptr);
    }

    std::span<T> Span() const { return {data_, size_}; }
    T& operator[](size_t index) const { return Span()[index]; }

    // Named as the standard library expects of a range.
    T* data() const { return data_; }
    size_t size() const { return size_; }
    T* begin() const { return data_; }
    T* end() const { return data_ + size_; }

private:
    T* data_ = nullptr;
    size_t size_ = 0;
};
