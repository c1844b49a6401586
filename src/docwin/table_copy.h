// Copies of a document's tables, for undo records and the clipboard's private document.
#pragma once

#include <algorithm>

#include "document/document.h"
#include "foundation/memory_heap.h"

/// Replaces `copy` by a copy of `table` in the owner's table heap. Nothing changes when memory runs out.
template <typename Entry>
bool WpvCopyTable(Document& owner, const DocTable<Entry>& table, DocTable<Entry>& copy) {
    Entry* entries = MemHeapAllocArray<Entry>(*owner.tableHeap, table.count);
    if (!entries)
        return false;
    std::ranges::copy(table, entries);
    MemHeapFree(copy.entries);
    copy = {entries, table.count};
    return true;
}
