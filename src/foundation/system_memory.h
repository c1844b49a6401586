// Where the general allocator gets its blocks. Private to the memory layer.
#pragma once

#include <cstddef>

#ifdef PLUMTAG_CHECKED
inline constexpr bool kMemChecked = true;
#else
inline constexpr bool kMemChecked = false;
#endif

/// Blocks are zero-filled, and so is what a resize adds. A refusal gives null and leaves an old block as it was.
struct SystemMemory {
    void* (*allocate)(size_t size);
    void* (*resize)(void* block, size_t size);
    void (*release)(void* block);
    size_t (*sizeOf)(void* block);
};

/// The system's global memory.
extern const SystemMemory kGlobalMemory;

/// Blocks with pages of their own, on which every misuse faults: for the checked build.
extern const SystemMemory kGuardedMemory;

/// In the checked build, stops the program with the complaint unless the condition holds.
void MemVerify(bool condition, const char* complaint);
