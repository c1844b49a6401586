#include "objects/allocation.h"

#include "document/document.h"
#include "foundation/container.h"
#include "foundation/memory_heap.h"
#include "res/foundation.h"

namespace {

// Counted with the failures that readers tell, so that an operation that fails because of it says no more.
void* Reported(void* block) {
    if (!block)
        RecReportFailure(str::OutOfMemory);
    return block;
}

}  // namespace

void* ObjAlloc(Document& doc, size_t size) {
    return Reported(MemHeapAlloc(*doc.objectHeap, size));
}

void* ObjAllocRecord(Document& doc, size_t size) {
    return ObjAlloc(doc, size);
}

void* ObjAllocTable(Document& doc, size_t size) {
    return Reported(MemHeapAlloc(*doc.tableHeap, size));
}

void* ObjRealloc(void* block, size_t size) {
    return Reported(MemHeapRealloc(block, size));
}

void ObjFreeBlock(void* block) {
    MemHeapFree(block);
}
