/*
 * Checks the general allocator and the heaps built on top of it: size limits, the reserve, reuse
 * of freed space and the detection of misuse. Refusals are provoked with MemSimulateFailures, and
 * MemBlockCount shows when a heap takes or returns a segment. The reserve is state shared between
 * tests, so those that depend on it set it up first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "foundation/memory_heap.h"

namespace {

bool AllAre(const void* block, size_t from, size_t to, uint8_t value) {
    const auto* bytes = static_cast<const uint8_t*>(block);
    return std::all_of(bytes + from, bytes + to, [&](uint8_t byte) { return byte == value; });
}

// The volatile access keeps the compiler from dropping a write that nothing reads afterwards.
void Poke(void* block, size_t offset) {
    static_cast<volatile uint8_t*>(block)[offset] = 1;
}

}  // namespace

TEST(Memory, RefusesSizesBeyondItsLimitsInsteadOfWrapping) {
    ASSERT_TRUE(MemSetReserve());
    const ScopedHeap heap(MemHeapCreate(heap_params::Control));
    const ScopedMem<uint8_t> block(MemAllocArray<uint8_t>(kMemMaxBlock));
    void* heapBlock = MemHeapAlloc(*heap, 0);
    ASSERT_TRUE(block && heapBlock);

    // Cut to 16 bits, 65536 would become 0 and 65540 would become 4, while SIZE_MAX wraps once
    // anything is added. Each round reuses both blocks, so a refused resize must leave them valid.
    for (const size_t size : {size_t{65536}, size_t{65540}, SIZE_MAX}) {
        EXPECT_EQ(MemAlloc(size), nullptr);
        EXPECT_EQ(MemRealloc(block.Get(), size), nullptr);
        EXPECT_EQ(MemHeapAlloc(*heap, size), nullptr);
        EXPECT_EQ(MemHeapRealloc(heapBlock, size), nullptr);
    }
    EXPECT_EQ(MemAlloc(0), nullptr);
    // With a 64-bit SIZE_MAX this is 2^61 + 1 elements, whose size in bytes would wrap round to 8.
    EXPECT_EQ(MemAllocGlobalArray<uint64_t>(SIZE_MAX / 8 + 2), nullptr);
    EXPECT_EQ(MemHeapEnsure(heapBlock, kMemHeapMaxBlock + 1, 1), nullptr);
    EXPECT_EQ(MemHeapBlockSize(MemHeapEnsure(heapBlock, 65000, 5000)) / 8, kMemHeapMaxBlock / 8);
    EXPECT_FALSE(MemReserveGone());
}

TEST(Memory, TheReserveCoversOneRefusalAndFailureKeepsTheOldBlock) {
    ASSERT_TRUE(MemSetReserve());
    // The one refusal is made good by giving up the reserve, so the array is still allocated. With
    // the reserve gone, the next refusal reaches the caller.
    MemSimulateFailures(1);
    MemArray<int> numbers(2);
    ASSERT_TRUE(numbers);
    EXPECT_TRUE(MemReserveGone());

    numbers[1] = 7;
    MemSimulateFailures(1);
    EXPECT_FALSE(numbers.Resize(100000));
    ASSERT_TRUE(numbers.Resize(100000));
    EXPECT_EQ(numbers[1], 7);
    // Every element but numbers[1] is zero, both the untouched first one and those added by
    // growing.
    EXPECT_EQ(std::ranges::count(numbers, 0), 99999);

    EXPECT_TRUE(MemSetReserve());
    EXPECT_FALSE(MemReserveGone());
}

TEST(MemoryHeap, ReusesSpaceBeforeAskingForMore) {
    const ScopedHeap heap(MemHeapCreate(heap_params::Control));
    const int before = MemBlockCount();
    void* blocks[5];
    for (void*& block : blocks)
        block = MemHeapAlloc(*heap, 400);

    MemHeapFree(blocks[2]);
    MemHeapFree(blocks[1]);
    // The two freed blocks of 400 lie side by side, so 800 bytes fit only if they were joined.
    EXPECT_EQ(MemHeapAlloc(*heap, 800), blocks[1]) << "freed neighbours are merged";
    EXPECT_EQ(MemHeapRealloc(blocks[3], 10), blocks[3]);
    EXPECT_EQ(MemHeapRealloc(blocks[3], 400), blocks[3]);
    EXPECT_EQ(MemBlockCount(), before + 1);

    void* large = MemHeapAlloc(*heap, 1001);
    EXPECT_EQ(MemBlockCount(), before + 2) << "a large block has its own segment";
    MemSimulateFailures(1);
    EXPECT_EQ(MemHeapRealloc(large, 2000), nullptr);
    MemHeapFree(large);
    EXPECT_EQ(MemBlockCount(), before + 1);
}

TEST(MemoryHeap, BlocksStayAlignedZeroedAndApartUnderRandomUse) {
    struct Slot {
        uint8_t* block;
        size_t size;
    };
    for (const MemHeapParams& params : {heap_params::List, heap_params::DatabaseTable, heap_params::DocumentSecond}) {
        const ScopedHeap heap(MemHeapCreate(params));
        const int before = MemBlockCount();
        std::vector<Slot> slots(200);
        std::mt19937 random(1);
        for (int step = 0; step < 20000; ++step) {
            // Marks run from 1 to 200: they fit a byte, differ for each slot, and are never the
            // zero expected in newly added bytes.
            const auto mark = static_cast<uint8_t>(1 + random() % slots.size());
            Slot& slot = slots[mark - 1];
            ASSERT_TRUE(AllAre(slot.block, 0, slot.size, mark)) << step;
            if (random() % 3 == 0) {
                // Emptying the slot as well makes its next check cover no bytes and its next
                // resize start from null.
                MemHeapFree(std::exchange(slot, {}).block);
                continue;
            }
            const size_t size = 1 + random() % (step % 20 == 0 ? 5000 : 150);
            const size_t kept = std::min(size, slot.size);
            ASSERT_TRUE(MemHeapResizeArray(*heap, slot.block, size));
            ASSERT_EQ(reinterpret_cast<uintptr_t>(slot.block) % 8, 0u);
            ASSERT_TRUE(AllAre(slot.block, 0, kept, mark) && AllAre(slot.block, kept, size, 0)) << step;
            std::fill_n(slot.block, slot.size = size, mark);
        }
        for (const Slot& slot : slots)
            MemHeapFree(slot.block);
        EXPECT_EQ(MemBlockCount(), before) << "empty segments go back to the system";
    }
}

TEST(CheckedMemoryDeathTest, StopsMisuseOfGeneralBlocks) {
    void* block = MemAlloc(13);
    // Each death statement runs in a child process, so the block here stays intact. Offset 16
    // stops at the write itself, whereas offset 13 lies in the rounding up to 16 and is noticed
    // only by MemFree.
    EXPECT_DEATH(Poke(block, 16), "");
    EXPECT_DEATH((Poke(block, 13), MemFree(block)), "past its end");
    MemFree(block);
    EXPECT_DEATH(Poke(block, 0), "");
}

TEST(CheckedMemoryDeathTest, StopsMisuseOfHeapBlocks) {
    const ScopedHeap heap(MemHeapCreate(heap_params::Control));
    void* kept = MemHeapAlloc(*heap, 13);
    void* freed = MemHeapAlloc(*heap, 13);
    MemHeapFree(freed);
    EXPECT_DEATH((Poke(kept, 13), MemHeapFree(kept)), "past its end");
    // The write into the freed block comes to light when its neighbour is freed.
    EXPECT_DEATH((Poke(freed, 0), MemHeapFree(kept)), "after it was freed");
    EXPECT_DEATH(MemHeapFree(freed), "one that was freed");
}
