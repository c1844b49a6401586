/*
 * Builds, compares and interns sets of tab stops, and finds where a tab leads. A free-standing set
 * starts in TabSetCopy as one block with its stops behind the header, grows through TabInsert and
 * enters the document's table through TabSetIntern, which copies the stops to the document's heap.
 * TabMergeParagraphs and TabApplyChange keep their working set in a ScopedTabSet, which frees it
 * when a step fails. Stops are expected in rising order of position, on which TabNextStop relies.
 */
#include "text/tab_sets.h"

#include <cstdlib>

#include "document/doc_table.h"

namespace {

/// Stops that are no further apart than this count as one.
constexpr int kNear = 12;

using ScopedTabSet = ScopedMem<TabSet>;

size_t BlockSize(int count) {
    return sizeof(TabSet) + count * sizeof(TabStop);
}

TabStop* StopsBehind(TabSet* set) {
    return reinterpret_cast<TabStop*>(set + 1);
}

TabStop* FindNear(const TabSet& set, int position, int tolerance) {
    for (TabStop& stop : set.Stops()) {
        // The first stop within reach wins, not the nearest: with stops at 100 and 120 and a
        // tolerance of 12, position 112 gives 100.
        if (std::abs(stop.position - position) <= tolerance)
            return &stop;
    }
    return nullptr;
}

bool SameKind(const TabStop& a, const TabStop& b) {
    return a.type == b.type && a.leader == b.leader;
}

bool Insert(ScopedTabSet& set, const TabStop& stop, TabInsertMode mode) {
    TabSet* grown = TabInsert(set.Get(), stop, mode);
    if (!grown)
        return false;
    // The old block may be gone after growing, or be the very one returned, so it is let go
    // without being freed. On failure the holder still has it.
    set.Release();
    set.Reset(grown);
    return true;
}

bool IsCleared(const TabStop& stop, const int* clearList) {
    for (; clearList && *clearList != kNoTabStop; ++clearList) {
        if (*clearList == kClearAllTabs || std::abs(*clearList - stop.position) < kNear)
            return true;
    }
    return false;
}

/// An index in the document's table, or -1.
int TabSetFind(const Document& doc, const TabSet& set) {
    return TableFind(doc.tabSets, [&](const TabSet& entry) { return !entry.free && TabSetEqual(entry, set); });
}

}  // namespace

TabSet* TabSetCopy(const TabSet* set) {
    // The mixed interval stands for no choice; TabApplyChange puts the old interval in its place.
    const TabSet source = set ? *set : TabSet{0, kMixedShort, nullptr};
    auto* copy = static_cast<TabSet*>(MemAlloc(BlockSize(source.count)));
    if (!copy)
        return nullptr;
    *copy = {source.count, source.defaultInterval, StopsBehind(copy)};
    std::ranges::copy(source.Stops(), copy->stops);
    return copy;
}

TabSet* TabInsert(TabSet* set, const TabStop& stop, TabInsertMode mode) {
    TabStop added = stop;
    if (TabStop* old = FindNear(*set, added.position, kNear)) {
        if (mode == TabInsertMode::Replace)
            *old = added;
        else if (mode == TabInsertMode::Merge && !SameKind(*old, added))
            old->notCommon = true;
        return set;
    }

    set = static_cast<TabSet*>(MemRealloc(set, BlockSize(set->count + 1)));
    if (!set)
        return nullptr;
    // The block may have moved, and the pointer taken over with it would still lead to the old
    // place.
    set->stops = StopsBehind(set);
    // In a merge, a stop without a near one in the set is missing from the paragraphs merged
    // before.
    added.notCommon |= mode == TabInsertMode::Merge;
    int place = set->count++;
    // Shifts from the end to keep the order: adding 200 to 100 and 300 moves 300 to index 2 and
    // leaves index 1 free.
    for (; place > 0 && set->stops[place - 1].position > added.position; --place)
        set->stops[place] = set->stops[place - 1];
    set->stops[place] = added;
    return set;
}

int TabRemoveNear(TabSet& set, int position, int tolerance, TabType& type, TabLeader& leader) {
    TabStop* stop = FindNear(set, position, tolerance);
    if (!stop)
        return kNoTabStop;
    // Copied first, because closing the gap overwrites the entry. When no stop is found, type and
    // leader are left untouched.
    const TabStop removed = *stop;
    std::copy(stop + 1, set.stops + set.count, stop);
    --set.count;
    type = removed.type;
    leader = removed.leader;
    return removed.position;
}

bool TabSetEqual(const TabSet& a, const TabSet& b) {
    return a.free == b.free && a.defaultInterval == b.defaultInterval && std::ranges::equal(a.Stops(), b.Stops());
}

int TabSetIntern(Document& doc, const TabSet& set) {
    if (const int index = TabSetFind(doc, set); index >= 0)
        return index;

    ScopedHeapBlock<TabStop> stops;
    if (set.count > 0) {
        // The entry needs stops of its own, as the caller's set is freed independently of the
        // document. An empty set has a null pointer.
        stops.Reset(MemHeapAllocArray<TabStop>(*doc.tableHeap, set.count));
        if (!stops)
            return -1;
        std::ranges::copy(set.Stops(), stops.Get());
    }
    const TabSet entry = {set.count, set.defaultInterval, stops.Get()};
    int index = TableFind(doc.tabSets, [](const TabSet& old) { return old.free; });
    // The exchange puts the new set in the free entry and hands back the stops that it still held,
    // to be freed.
    if (index >= 0)
        MemHeapFree(std::exchange(doc.tabSets[index], entry).stops);
    else
        index = TableAppend(doc, doc.tabSets, entry);
    // Only a stored entry takes over the stops; otherwise the scoped block frees them.
    if (index >= 0)
        stops.Release();
    return index;
}

TabSet* TabMergeParagraphs(const Document& doc, const Paragraph& first, const Paragraph* last) {
    const auto setOf = [&](const Paragraph& paragraph) {
        return &doc.tabSets[doc.paraFormats[paragraph.format].tabSet];
    };
    ScopedTabSet merged(TabSetCopy(setOf(first)));
    if (!merged)
        return nullptr;

    for (const Paragraph* paragraph = &first; paragraph != last && paragraph->next; paragraph = paragraph->next) {
        const TabSet* next = setOf(*paragraph->next);
        // Neighbours that share a table entry add nothing new.
        if (next == setOf(*paragraph))
            continue;
        for (const TabStop& stop : next->Stops()) {
            if (!Insert(merged, stop, TabInsertMode::Merge))
                return nullptr;
        }
        // The other half of the comparison: with 100 and 200 merged with 100 and 300, the
        // insertion marks 300 and this loop marks 200.
        for (TabStop& stop : merged->Stops())
            stop.notCommon |= !FindNear(*next, stop.position, kNear);
    }
    return merged.Release();
}

int TabApplyChange(Document& doc, int index, const TabSet& set, const int* clearList) {
    // Starts from the new stops, so that with KeepOld an old stop near one of them is dropped.
    ScopedTabSet result(TabSetCopy(&set));
    if (!result)
        return -1;
    const TabSet& old = doc.tabSets[index];
    for (const TabStop& stop : old.Stops()) {
        if (!IsCleared(stop, clearList) && !Insert(result, stop, TabInsertMode::KeepOld))
            return -1;
    }
    if (IsMixed(result->defaultInterval))
        result->defaultInterval = old.defaultInterval;
    return TabSetIntern(doc, *result);
}

void TabFillDefault(const TabSet& base, TabSet& partial) {
    ApplyValue(base.defaultInterval, partial.defaultInterval);
}

int TabNextStop(const Document& doc, int tabSet, int x, int originX, int leftIndent, TabType& type, TabLeader& leader) {
    const TabSet& set = doc.tabSets[tabSet];
    const int distance = x - originX;
    type = TabType::Left;
    leader = TabLeader::None;

    for (const TabStop& stop : set.Stops()) {
        if (stop.position <= distance)
            continue;
        // The indent comes before this stop: at distance 50 with an indent of 100 and a stop at
        // 150, the result is the indent, as a plain left tab. A stop exactly at the indent is used
        // itself.
        if (distance < leftIndent && leftIndent < stop.position)
            break;
        type = stop.type;
        leader = stop.leader;
        return originX + stop.position;
    }
    if (distance < leftIndent)
        return originX + leftIndent;

    const int interval = set.defaultInterval;
    // Without a positive interval there is no next default stop, and the division below would not
    // be possible for zero.
    if (interval <= 0)
        return x;
    // Division rounds towards zero, so the two sides differ. With an interval of 720, distances 0
    // and 719 give 1 and 720 gives 2, while -1 and -720 give 0 and -721 gives -1.
    const int multiple = distance < 0 ? (distance + 1) / interval : distance / interval + 1;
    return std::min(originX + multiple * interval, INT16_MAX);
}
