// The cache of screen renderings: a fixed number of slots, given up in the order of their last use.

#include <algorithm>
#include <array>

#include "graphics/pictures/picture.h"
#include "graphics/pictures/rendering.h"
#include "graphics/upcalls.h"

namespace {

constexpr int kSlotCount = 64;

/// So many renderings stay whatever they cost, or a page of large pictures would render them in turn at every paint.
constexpr int kAlwaysKept = 10;
constexpr uint32_t kInitialBudget = 256 * 1024;

// An empty slot has stamp 0, while used ones start at 1, so the search for the oldest stamp takes
// empty slots first.
struct RenderCacheSlot {
    RenderKind kind = RenderKind::None;
    uint32_t stamp = 0;
    uint32_t charge = 0;
    void* object = nullptr;
};

std::array<RenderCacheSlot, kSlotCount> slots;
uint32_t useCounter = 0;
uint32_t budget = kInitialBudget;

bool PicCacheKeyEquals(RenderKind kind, const RenderCacheSlot& slot, const void* key) {
    // The kind has to agree before anything else, as it alone tells what the two untyped pointers
    // point to. It also keeps empty slots, whose object is null, from being read.
    if (slot.kind != kind)
        return false;
    if (kind == RenderKind::Picture)
        return PicRenderKeyEquals(*static_cast<const PictureRenderKey*>(key),
                                  *static_cast<const RenderedPicture*>(slot.object));
    return TfxCacheKeyEquals(*static_cast<const EffectRenderKey*>(key),
                             *static_cast<const EffectRenderKey*>(slot.object));
}

void* CreateObject(RenderKind kind, const void* key) {
    if (kind == RenderKind::Picture)
        return PicRenderCreate(*static_cast<const PictureRenderKey*>(key));
    return TfxCacheKeyCopy(*static_cast<const EffectRenderKey*>(key));
}

void PicCacheFreeSlot(RenderCacheSlot& slot) {
    if (slot.kind == RenderKind::Picture)
        PctFreeRendered(static_cast<RenderedPicture*>(slot.object));
    else if (slot.kind == RenderKind::TextEffect)
        TfxCacheFree(static_cast<EffectRenderKey*>(slot.object));
    // The reset clears stamp and charge as well, which makes the slot the first to be reused and
    // takes its cost out of the total.
    slot = {};
}

RenderCacheSlot* SlotOf(const void* object) {
    const auto found = std::ranges::find(slots, object, &RenderCacheSlot::object);
    // Without the test for null, a null object would match the first empty slot.
    return object && found != slots.end() ? &*found : nullptr;
}

/// Null when too few others are left.
RenderCacheSlot* PicCacheFindLru(const RenderCacheSlot& except) {
    RenderCacheSlot* oldest = nullptr;
    int others = 0;
    for (RenderCacheSlot& slot : slots) {
        if (!slot.object || &slot == &except)
            continue;
        ++others;
        if (!oldest || slot.stamp <= oldest->stamp)
            oldest = &slot;
    }
    // The excepted slot is not counted. With eleven objects there are ten others and one may go;
    // with ten there are nine others and eviction ends, so ten stay.
    return others >= kAlwaysKept ? oldest : nullptr;
}

}  // namespace

void* PicCacheLookup(RenderKind kind, const void* key, int& hint) {
    const auto matches = [&](const RenderCacheSlot& slot) { return PicCacheKeyEquals(kind, slot, key); };
    // The hint is only a guess: a slot that was reused since fails the match and leads to a full
    // search, and a number out of range starts at slot 0.
    auto slot = slots.begin() + (hint >= 0 && hint < kSlotCount ? hint : 0);
    if (!matches(*slot))
        slot = std::ranges::find_if(slots, matches);
    if (slot == slots.end()) {
        slot = std::ranges::min_element(slots, {}, &RenderCacheSlot::stamp);
        // The old object goes before the new one is made, so a failed creation leaves an empty
        // slot behind, with its kind still None.
        PicCacheFreeSlot(*slot);
        slot->object = CreateObject(kind, key);
        if (!slot->object)
            return nullptr;
        slot->kind = kind;
    }
    slot->stamp = ++useCounter;
    hint = static_cast<int>(slot - slots.begin());
    return slot->object;
}

void PicCacheAccount(const void* object, uint32_t bytes) {
    RenderCacheSlot* charged = SlotOf(object);
    if (!charged)
        return;
    // Charges add up until PicCacheForgetSize or the freeing of the slot clears them.
    charged->charge += bytes;

    uint64_t total = 0;
    for (const RenderCacheSlot& slot : slots)
        total += slot.charge;
    // One rendering that is larger than the budget is no reason to give up the others.
    if (budget == 0 || total - std::ranges::max(slots, {}, &RenderCacheSlot::charge).charge <= budget)
        return;
    // Unlike the test above, this counts the largest charge too, so once eviction begins it goes
    // on until everything fits or too few others are left. The object being charged is spared,
    // because its caller is still working with it.
    while (total > budget) {
        RenderCacheSlot* oldest = PicCacheFindLru(*charged);
        if (!oldest)
            break;
        // The charge has to be subtracted first, since freeing the slot sets it to 0.
        total -= oldest->charge;
        PicCacheFreeSlot(*oldest);
    }
}

bool PicCacheForgetSize(const void* object) {
    RenderCacheSlot* slot = SlotOf(object);
    // Only the charge is dropped; the object stays cached and keeps its place in the order of use.
    if (slot)
        slot->charge = 0;
    return slot != nullptr;
}

void PicCacheSetBudget(uint32_t bytes) {
    // Nothing is evicted here. A smaller budget takes effect at the next charge.
    budget = bytes;
}

void PicCacheFlush() {
    std::ranges::for_each(slots, PicCacheFreeSlot);
}

void PicFlushCache() {
    PicCacheFlush();
}
