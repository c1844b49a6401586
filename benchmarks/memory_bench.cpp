/*
 * Times a heap with 100,000 small blocks, allocated in a row and freed in random order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "figures.h"
#include "foundation/memory_heap.h"

TEST(Memory, SmallHeapBlocks) {
    const ScopedHeap heap(MemHeapCreate(heap_params::DocumentThird));
    // A fixed seed gives the same sizes and the same order of freeing in each run.
    std::mt19937 random(1);
    std::vector<void*> blocks(100000);

    const double allocating = Milliseconds([&] {
        // The remainder is 0 to 55, so blocks have 8 to 63 bytes.
        for (void*& block : blocks)
            block = MemHeapAlloc(*heap, 8 + random() % 56);
    });
    ASSERT_EQ(std::ranges::count(blocks, nullptr), 0);
    std::ranges::shuffle(blocks, random);
    const double freeing = Milliseconds([&] { std::ranges::for_each(blocks, MemHeapFree); });
    ReportFigure("allocate and free 100,000 small heap blocks", allocating + freeing, "ms");
}
