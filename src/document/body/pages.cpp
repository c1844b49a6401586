// The stored form of pages and of page layouts with their master pages.
#include "document/body/body.h"
#include "document/body/content.h"
#include "foundation/memory.h"
#include "objects/allocation.h"
#include "objects/page_lists.h"

namespace {

// A page head has 4 bytes for the top and 2 for each of the three counts and the layout. The older
// one ends before the layout.
constexpr size_t kPageHeadSize = 12;
constexpr size_t kOldPageHeadSize = 10;
constexpr int kRevisionPageWithoutLayout = 93;

constexpr size_t kLayoutSize = 38;
constexpr size_t kOldLayoutSize = 26;
constexpr size_t kLayoutUnusedSize = 6;
constexpr int kRevisionShortLayout = 87;
constexpr int kMaxMasters = 2;

// The counts are wider here than the 16 bits in which they are stored, so WritePage can count past
// the limit and notice it.
struct PageHead {
    int top;
    int objectCount;
    int horizontalGuides;
    int verticalGuides;
    int layout;
};

void TransferPageHead(RecordIo& io, PageHead& head) {
    io.I32(head.top);
    io.U16(head.objectCount);
    io.U16(head.horizontalGuides);
    io.U16(head.verticalGuides);
    io.StopSwapping();
    io.U16(head.layout);
}

void TransferLayout(RecordIo& io, PageLayout& layout) {
    io.Sides(layout.page);
    io.Sides(layout.margins);
    io.U16(layout.options);
    io.I16(layout.gutter, layout.pagesWithoutMasters, layout.firstPageNumber, layout.masterCount);
    io.StopSwapping();
    io.I16(layout.ordinal);
    io.U16(layout.flags);
    io.I16(layout.firstPage);
    io.Skip(kLayoutUnusedSize);
    // The older record ends after the number of masters, 26 bytes in, so the ordinal and the flags
    // get fixed values here.
    if (io.Old(kRevisionShortLayout)) {
        layout.ordinal = 1;
        layout.flags = PageLayoutFlag::StartsOnAnyPage;
    }
}

void TransferGuide(RecordIo& io, int16_t& position) {
    io.I16(position);
}

// With a count of 0 the list stays null, and WritePage turns a null list back into a count of 0.
bool ReadGuides(Document& doc, GuideList*& guides, int count, FileStream& stream) {
    if (count == 0)
        return true;
    if (!RecCountFits(stream, count, sizeof(int16_t)))
        return false;
    guides = static_cast<GuideList*>(ObjAlloc(doc, GuideList::SizeFor(count)));
    if (!guides)
        return false;
    // Set before the loop, because Positions() has nothing else to take its length from.
    guides->count = static_cast<int16_t>(count);
    return std::ranges::all_of(guides->Positions(), [&](int16_t& position) {
        return RecReadRecord(stream, sizeof position, position, TransferGuide);
    });
}

bool WriteGuides(const GuideList* guides, FileStream& stream) {
    return !guides || std::ranges::all_of(guides->Positions(), [&](int16_t position) {
        return RecWriteRecord(stream, position, TransferGuide);
    });
}

bool ReadPage(Document& doc, PageEntry& page, FileStream& stream, const char* path) {
    PageHead head = {};
    if (!RecReadRecord(stream, RecIsOld(kRevisionPageWithoutLayout) ? kOldPageHeadSize : kPageHeadSize, head,
                       TransferPageHead))
        return false;
    page.top = head.top;
    page.layout = head.layout;

    PageObject* last = nullptr;
    for (int index = 0; index < head.objectCount; ++index) {
        PageObject* object = RecHasMemory() ? RecReadObject(doc, nullptr, stream, path) : nullptr;
        if (!object)
            return false;
        // Linked here and not by RecReadObject, which would look for the end of the list again for
        // every object.
        object->prev = last;
        (last ? last->next : page.first) = object;
        last = object;
    }
    return ReadGuides(doc, page.horizontalGuides, head.horizontalGuides, stream) &&
           ReadGuides(doc, page.verticalGuides, head.verticalGuides, stream);
}

/// Null on failure.
PageEntry* ReadPageArray(Document& doc, int count, FileStream& stream, const char* path) {
    // The older head is the shortest form that a page can have, so the test suits files of either
    // kind: 5 pages need at least 50 bytes. It keeps a wrong count from taking memory.
    PageEntry* pages = RecCountFits(stream, count, kOldPageHeadSize) ? ObjNew<PageEntry>(doc, count) : nullptr;
    const auto read = [&](PageEntry& page) { return ReadPage(doc, page, stream, path); };
    return pages && std::all_of(pages, pages + count, read) ? pages : nullptr;
}

bool WritePage(Document& doc, const PageEntry& page, FileStream& stream) {
    PageHead head = {page.top, 0, page.horizontalGuides ? page.horizontalGuides->count : 0,
                     page.verticalGuides ? page.verticalGuides->count : 0, page.layout};
    // The count stands in the head, before the objects, so the chain is walked once to count them
    // and again to write them.
    for (const PageObject* object = page.first; object; object = object->next)
        ++head.objectCount;
    // In 16 bits a count of 65536 would be stored as 0, and a reader would take the objects' bytes
    // for something else.
    if (head.objectCount > UINT16_MAX)
        return RecWriteFailed();
    if (!RecWriteRecord(stream, head, TransferPageHead))
        return false;
    for (PageObject& object : ObjectChain(page.first)) {
        if (!RecWriteObject(doc, object, stream))
            return false;
    }
    return WriteGuides(page.horizontalGuides, stream) && WriteGuides(page.verticalGuides, stream);
}

bool WritePageArray(Document& doc, const PageEntry* pages, int count, FileStream& stream) {
    return std::all_of(pages, pages + count, [&](const PageEntry& page) { return WritePage(doc, page, stream); });
}

}  // namespace

// The document gets the pages only when all have been read; after a failure its earlier pages and
// count stand.
bool RecReadPages(Document& doc, int count, FileStream& stream, const char* path) {
    if (count <= 0)
        return RecReadFailed();
    PageEntry* pages = ReadPageArray(doc, count, stream, path);
    if (!pages)
        return false;
    doc.pages = pages;
    doc.pageCount = count;
    return true;
}

// The number of pages is that of the main flow's areas, not doc.pageCount. 0 means failure, or
// that there was nothing to write.
int RecWritePages(Document& doc, FileStream& stream) {
    const int count = doc.mainFlow.areaCount;
    return WritePageArray(doc, doc.pages, count, stream) ? count : 0;
}

bool RecReadAreas(Document& doc, int count, FileStream& stream, const char* path) {
    if (count <= 0)
        return RecReadFailed();
    if (!RecCountFits(stream, count, kOldLayoutSize))
        return false;
    auto* layouts = static_cast<PageLayout*>(ObjAllocTable(doc, MemArraySize<PageLayout>(count)));
    if (!layouts)
        return false;
    for (PageLayout& layout : std::span(layouts, count)) {
        if (!RecReadRecord(stream, RecIsOld(kRevisionShortLayout) ? kOldLayoutSize : kLayoutSize, layout,
                           TransferLayout))
            return false;
        // Checked before it is used as the length of an array. It is stored with a sign, so it can
        // also be negative.
        if (layout.masterCount < 0 || layout.masterCount > kMaxMasters)
            return RecReadFailed();
        // Not in the record, so it starts out as -1, which is no index.
        layout.previousLayout = -1;
        if (layout.masterCount > 0 && !(layout.masters = ReadPageArray(doc, layout.masterCount, stream, path)))
            return false;
    }
    doc.pageLayouts = {layouts, count};
    return true;
}

// Each layout is followed directly by its master pages, as RecReadAreas takes them. Gives the
// number of layouts, or 0 on failure.
int RecWriteAreas(Document& doc, FileStream& stream) {
    const auto write = [&](const PageLayout& layout) {
        return RecWriteRecord(stream, layout, TransferLayout) &&
               WritePageArray(doc, layout.masters, layout.masterCount, stream);
    };
    return std::ranges::all_of(doc.pageLayouts, write) ? doc.pageLayouts.count : 0;
}
