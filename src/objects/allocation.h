// Zeroed blocks from a document's heaps. A failure shows "Out of memory" and gives null.
#pragma once

#include <cstddef>

struct Document;

/// From the object heap. The two are the same.
void* ObjAlloc(Document& doc, size_t size);
void* ObjAllocRecord(Document& doc, size_t size);

/// From the table heap.
void* ObjAllocTable(Document& doc, size_t size);

/// Resizes a block of any of the heaps. After a failure the old block is still valid.
void* ObjRealloc(void* block, size_t size);

/// Null is allowed.
void ObjFreeBlock(void* block);

/// Zeroed records from the object heap.
template <typename Record>
Record* ObjNew(Document& doc, size_t count = 1) {
    return static_cast<Record*>(ObjAllocRecord(doc, count * sizeof(Record)));
}
