#include "foundation/system_memory.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "foundation/memory.h"

namespace {

// A guarded block lies at the very end of its pages, and the page after them is never committed:
//
//     | unused | GuardedHeader | data | padding up to the alignment | no access |
struct GuardedHeader {
    void* pages;
    size_t size;
    uintptr_t seal;
};

constexpr size_t kPageSize = 4096;
constexpr uint8_t kPaddingByte = 0xFD;
constexpr uintptr_t kSeal = 0x706C756D;

/// The addresses of this many freed blocks are kept from being used again.
std::array<void*, 2048> quarantine;
size_t nextInQuarantine;

constexpr size_t RoundUp(size_t size, size_t unit) {
    return (size + unit - 1) / unit * unit;
}

std::span<uint8_t> PaddingOf(void* block, size_t size) {
    return {static_cast<uint8_t*>(block) + size, RoundUp(size, kMemAlignment) - size};
}

const GuardedHeader& VerifiedHeader(void* block) {
    const GuardedHeader& header = static_cast<GuardedHeader*>(block)[-1];
    MemVerify(header.seal == kSeal, "not a block of the general allocator, or written before its start");
    MemVerify(std::ranges::all_of(PaddingOf(block, header.size), [](uint8_t byte) { return byte == kPaddingByte; }),
              "block written past its end");
    return header;
}

void* GuardedAllocate(size_t size) {
    const size_t padded = RoundUp(size, kMemAlignment);
    const size_t committed = RoundUp(sizeof(GuardedHeader) + padded, kPageSize);
    void* pages = VirtualAlloc(nullptr, committed + kPageSize, MEM_RESERVE, PAGE_NOACCESS);
    if (!pages)
        return nullptr;
    if (!VirtualAlloc(pages, committed, MEM_COMMIT, PAGE_READWRITE)) {
        VirtualFree(pages, 0, MEM_RELEASE);
        return nullptr;
    }
    void* block = static_cast<uint8_t*>(pages) + committed - padded;
    static_cast<GuardedHeader*>(block)[-1] = {pages, size, kSeal};
    std::ranges::fill(PaddingOf(block, size), kPaddingByte);
    return block;
}

void GuardedRelease(void* block) {
    void* pages = VerifiedHeader(block).pages;
    VirtualFree(pages, 0, MEM_DECOMMIT);
    if (void* oldest = std::exchange(quarantine[nextInQuarantine], pages))
        VirtualFree(oldest, 0, MEM_RELEASE);
    nextInQuarantine = (nextInQuarantine + 1) % quarantine.size();
}

size_t GuardedSize(void* block) {
    return VerifiedHeader(block).size;
}

// Always moves, so that a pointer which was kept across a resize faults.
void* GuardedResize(void* block, size_t size) {
    void* moved = GuardedAllocate(size);
    if (moved) {
        std::memcpy(moved, block, std::min(size, GuardedSize(block)));
        GuardedRelease(block);
    }
    return moved;
}

}  // namespace

// A fixed block is its own handle, and is not counted against the 65536 movable ones that a process may have.
constinit const SystemMemory kGlobalMemory = {
    .allocate = [](size_t size) { return GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, size); },
    .resize = [](void* block, size_t size) { return GlobalReAlloc(block, size, GMEM_MOVEABLE | GMEM_ZEROINIT); },
    .release = [](void* block) { GlobalFree(block); },
    .sizeOf = [](void* block) -> size_t { return GlobalSize(block); },
};

constinit const SystemMemory kGuardedMemory = {GuardedAllocate, GuardedResize, GuardedRelease, GuardedSize};

void MemVerify(bool condition, const char* complaint) {
    if (kMemChecked && !condition) {
        std::fprintf(stderr, "Memory damaged: %s\n", complaint);
        std::fflush(stderr);
        __builtin_trap();
    }
}
