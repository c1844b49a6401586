#include "objects/allocation.h"

#include "document/document.h"
#include "docwin/alerts.h"
#include "foundation/memory_heap.h"
#include "res/foundation.h"

namespace {

void* Reported(void* block) {
    if (!block)
        WpvError(GetFocus(), str::OutOfMemory);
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
