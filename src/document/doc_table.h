// Adding entries to the tables of a document.
#pragma once

#include <algorithm>
#include <functional>

#include "document/document.h"
#include "foundation/memory_heap.h"

/// The index of the first entry that satisfies `test`, or -1.
template <typename Entry, typename Test>
int TableFind(const DocTable<Entry>& table, Test test) {
    const Entry* found = std::find_if(table.begin(), table.end(), test);
    return found == table.end() ? -1 : static_cast<int>(found - table.begin());
}

/// Gives the new entry's index, or -1 with the table as it was. `slack` is the room, in bytes, to take in advance.
template <typename Entry>
int TableAppend(Document& doc, DocTable<Entry>& table, Entry entry, size_t slack = 0) {
    if (!MemHeapEnsureArray(*doc.tableHeap, table.entries, table.count + 1, slack))
        return -1;
    table[table.count] = entry;
    return table.count++;
}

/// Stores the entry in place of the first one that `isFree`, or else at the end.
template <typename Entry, typename IsFree>
int TableStore(Document& doc, DocTable<Entry>& table, Entry entry, IsFree isFree, size_t slack = 0) {
    const int index = TableFind(table, isFree);
    if (index < 0)
        return TableAppend(doc, table, entry, slack);
    table[index] = entry;
    return index;
}
