/*
 * Allocations and resizes meet in MemResizeGlobal, which asks the system and, if refused, gives up
 * the reserve and asks once more. Counters record failures and shortages along the way. Once
 * spent, the reserve stays gone until MemSetReserve is called.
 */
#include "foundation/memory.h"

#include <utility>

#include "foundation/simulated_refusals.h"
#include "foundation/system_memory.h"

namespace {

constexpr const SystemMemory& kSystem = kMemChecked ? kGuardedMemory : kGlobalMemory;

/// Never used: its only purpose is to be given back.
void* reserve;
// Leaves out the reserve, which is obtained and released without passing through the counting
// functions.
int blockCount;
int failureCount;

/// The times that the system refused memory though no request failed: the reserve answered, or was itself refused.
int unfailedShortages;

SimulatedRefusals simulated;

/// Whether a request has been refused since the reserve was last set aside.
bool ranShort = false;

void* AskSystem(void* block, size_t size) {
    // Simulated refusals take the same path as real ones: while a reserve is held, a single one is
    // absorbed by the second attempt, and two in a row make the request fail.
    void* granted = simulated.Refuse() ? nullptr : block ? kSystem.resize(block, size) : kSystem.allocate(size);
    ranShort = ranShort || !granted;
    return granted;
}

bool ReleaseReserve() {
    if (!reserve)
        return false;
    kSystem.release(std::exchange(reserve, nullptr));
    return true;
}

}  // namespace

void* MemAlloc(size_t size) {
    return MemRealloc(nullptr, size);
}

void* MemRealloc(void* block, size_t size) {
    return size <= kMemMaxBlock ? MemResizeGlobal(block, size) : MemRefuse();
}

void* MemAllocGlobal(size_t size) {
    return MemResizeGlobal(nullptr, size);
}

void* MemResizeGlobal(void* block, size_t size) {
    void* result = nullptr;
    // Other sizes never reach the system, so they cost no reserve. An old block passed with size 0
    // is not freed.
    if (size > 0 && size <= kMemMaxGlobalBlock) {
        result = AskSystem(block, size);
        if (!result && ReleaseReserve()) {
            ++unfailedShortages;
            result = AskSystem(block, size);
        }
    }
    if (result && !block)
        ++blockCount;
    failureCount += result || size == 0 ? 0 : 1;
    return result;
}

void MemFree(const void* block) {
    if (!block)
        return;
    kSystem.release(const_cast<void*>(block));
    --blockCount;
}

size_t MemSize(const void* block) {
    return block ? kSystem.sizeOf(const_cast<void*>(block)) : 0;
}

bool MemSetReserve(size_t size) {
    // Released first, so that its memory can serve the new reserve. If that is refused, none is
    // held.
    ReleaseReserve();
    if (size <= kMemMaxGlobalBlock)
        reserve = AskSystem(nullptr, size > 0 ? size : kMemDefaultReserve);
    ranShort = reserve == nullptr;
    unfailedShortages += ranShort ? 1 : 0;
    return reserve != nullptr;
}

bool MemRanShort() {
    return ranShort;
}

bool MemReserveGone() {
    return reserve == nullptr;
}

int MemSimulateFailures(int count, int granted) {
    return std::exchange(simulated, {granted, count}).refused;
}

void* MemRefuse() {
    ++failureCount;
    return nullptr;
}

int MemFailureCount() {
    return failureCount;
}

int MemShortageCount() {
    return failureCount + unfailedShortages;
}

int MemBlockCount() {
    return blockCount;
}
