/*
 * Links objects into the lists of pages and master pages, unlinks them, and frees them with what
 * they own. A page number leads to a `PageEntry`, whose layout index leads to the `PageLayout`
 * that holds the master entries, which are made only when a caller asks for that. Linking records
 * the page and the `OnMaster` flag in the object, and `ObjEntryOf` uses both later to find the
 * list again. They must therefore stay true for as long as the object is linked.
 */
#include "objects/page_lists.h"

#include <span>
#include <utility>

#include "document/doc_view.h"
#include "document/document.h"
#include "document/upcalls.h"
#include "objects/allocation.h"
#include "objects/effects/text_effect.h"
#include "objects/frames/flows.h"
#include "objects/groups/group.h"
#include "objects/pictures/picture_object.h"

namespace {

PageLayout* LayoutOf(Document& doc, int page) {
    const PageEntry* entry = ObjPageEntry(doc, page);
    return entry ? &doc.pageLayouts[entry->layout] : nullptr;
}

// Asking for a master list may allocate the layout's master entries, so even a link that is later
// undone can leave empty ones behind.
PageEntry* EntryFor(Document& doc, int page, PageList list) {
    if (list == PageList::Own)
        return ObjPageEntry(doc, page);
    return ObjGetMasterList(doc, page, list == PageList::Master ? MasterMode::Create : MasterMode::CreateFacing);
}

// The flow is shared by its frames, so linking any one of them sets the master flag and the layout
// for the whole flow.
void BindFrame(TextFrame& frame, int layout, bool master) {
    if (!master)
        frame.flags.Clear({ObjectFlag::TopFrame, ObjectFlag::BottomFrame});
    if (frame.flow) {
        frame.flow->flags.Assign(FlowFlag::Master, master);
        frame.flow->pageLayout = layout;
    }
}

// The page is stored again in each group member and in the flow's area for each frame, so all
// these copies have to change together. Groups inside groups are reached by the recursion.
void ArriveOnPage(PageObject& object, int page) {
    object.page = page;
    if (auto* group = As<GroupObject>(&object)) {
        for (PageObject& member : ObjectChain(group->firstMember))
            ArriveOnPage(member, page);
    } else if (auto* frame = As<TextFrame>(&object); frame && frame->flow) {
        frame->flow->areas[frame->areaIndex].page = page;
        TfrRefreshStaleLines(*frame->flow);
    }
}

}  // namespace

void ObjInitShape(ObjectType type, PageObject& object, const RECT& box, int page, const Margins& wrap) {
    object.type = type;
    object.flags.Set(ObjectFlag::WrapBeside);
    object.wrap = wrap;
    object.SetBox(box);
    // This only notes the page. The object is in no list until `ObjLinkToPage` is called.
    object.page = page;
}

void ObjTakeDesignKeys(PageObject& object, const DocView& view) {
    object.designIndex = view.designIndex;
    object.blockIndex = view.blockIndex;
    object.objectFlags = FlagSet<DesignFlag>::FromBits(view.newObjectFlags);
    object.designSlot = 0;
}

bool ObjInViewDesign(const PageObject& object, const DocView& view) {
    return object.designIndex == view.designIndex && object.blockIndex == view.blockIndex;
}

// Only the copy's own links are cleared; the neighbours still point to the original. Pointers that
// belong to a particular type, such as a frame's flow, stay as they were copied.
void ObjDetachCopy(PageObject& copy) {
    copy.page = kNoPage;
    copy.next = copy.prev = nullptr;
    copy.state = {};
    copy.anchorFlow = nullptr;
    copy.anchorParagraph = nullptr;
}

// The data of the particular type goes first, because the record that is freed last holds the
// pointers to it. Nothing is unlinked here, so a neighbour in a list would be left pointing to
// freed memory.
void ObjDestroy(Document& doc, PageObject& object) {
    if (auto* frame = As<TextFrame>(&object))
        TfrReleaseFlow(*frame);
    else if (auto* picture = As<PictureObject>(&object))
        PctFreeObjectData(doc, *picture);
    else if (auto* group = As<GroupObject>(&object))
        GrpDestroy(doc, *group);
    else if (auto* effect = As<EffectObject>(&object))
        TfxFreeData(*effect);
    else if (auto* ole = As<OleObject>(&object))
        OclDeleteObject(doc, *ole);
    ObjFreeBlock(&object);
}

void ObjDestroyList(Document& doc, PageObject* first) {
    // The exchange steps `first` on before the object is freed, so `next` is never read from a
    // dead record.
    while (first)
        ObjDestroy(doc, *std::exchange(first, first->next));
}

void ObjDestroyPageEntry(Document& doc, PageEntry& entry) {
    ObjDestroyList(doc, std::exchange(entry.first, nullptr));
    ObjFreeBlock(std::exchange(entry.horizontalGuides, nullptr));
    ObjFreeBlock(std::exchange(entry.verticalGuides, nullptr));
}

void ObjDestroyPageLists(Document& doc, PageEntry* entries, int count) {
    for (int i = 0; i < count; ++i)
        ObjDestroyPageEntry(doc, entries[i]);
    ObjFreeBlock(entries);
}

bool ObjLinkToPage(Document& doc, PageObject& object, PageObject* after, int page, PageList list) {
    // The entry is looked up before anything is changed, so a failure leaves the object as it was.
    // `after` must already lie in this same list, which is not checked.
    PageEntry* entry = EntryFor(doc, page, list);
    if (!entry)
        return false;

    const bool master = list != PageList::Own;
    object.flags.Assign(ObjectFlag::OnMaster, master);
    if (auto* frame = As<TextFrame>(&object))
        BindFrame(*frame, entry->layout, master);

    // `link` is whichever pointer will lead to the object, so one piece of code serves the front
    // and the middle. With A, B in the list and A as `after`, it is A's `next`: the object takes B
    // as its `next`, and A then points to the object.
    PageObject*& link = after ? after->next : entry->first;
    object.prev = after;
    object.next = std::exchange(link, &object);
    if (object.next)
        object.next->prev = &object;
    ArriveOnPage(object, page);
    return true;
}

void ObjUnlinkFromPage(Document& doc, PageObject& object) {
    // A member's `prev` is its group, whose own links must not be touched.
    if (object.page < 0 || object.IsMember())
        return;
    // Without a `prev` the object should be the head. The comparison matters because `ObjEntryOf`
    // may fall back to a master entry that does not hold the object.
    if (object.prev)
        object.prev->next = object.next;
    else if (PageEntry* entry = ObjEntryOf(doc, object); entry && entry->first == &object)
        entry->first = object.next;
    if (object.next)
        object.next->prev = object.prev;
    // Cleared last, because `ObjEntryOf` still needs the page above.
    object.page = kNoPage;
}

bool ObjMoveToPage(Document& doc, PageObject& object, int page) {
    if (page == object.page || object.IsAnchored() || object.IsMember())
        return true;
    if (object.IsOnMaster()) {
        object.page = page;
        return true;
    }
    // Checked before unlinking, so that a missing page leaves the object in its old list. The link
    // below goes to an existing entry and cannot fail.
    if (!ObjPageEntry(doc, page))
        return false;
    ObjUnlinkFromPage(doc, object);
    return ObjLinkToPage(doc, object, nullptr, page);
}

PageEntry* ObjPageEntry(const Document& doc, int page) {
    return page >= 0 && page < doc.pageCount ? &doc.pages[page] : nullptr;
}

PageObject* ObjFirstOnPage(const DocView& view) {
    const PageEntry* entry = ObjPageEntry(*view.document, view.currentPage);
    return entry ? entry->first : nullptr;
}

PageObject* ObjFirstOnMaster(Document& doc, int page) {
    const PageEntry* entry = ObjGetMasterList(doc, page);
    return entry ? entry->first : nullptr;
}

PageObject* ObjListLast(PageObject* object) {
    while (object && object->next)
        object = object->next;
    return object;
}

PageEntry* ObjEntryOf(Document& doc, const PageObject& object) {
    if (!object.IsOnMaster())
        return ObjPageEntry(doc, object.page);

    // An object that was put on the facing master page is not on the one that its page index names.
    const PageObject* head = &object;
    // A group member's walk passes through its group and so ends at the head of the list in which
    // the group lies.
    while (head->prev)
        head = head->prev;
    for (const PageLayout& layout : doc.pageLayouts) {
        for (PageEntry& master : std::span(layout.masters, layout.masterCount)) {
            if (master.first == head)
                return &master;
        }
    }
    // Reached when the head starts no master list. The result is then the master page that the
    // object's page shows, which is no proof that the object lies there.
    return ObjGetMasterList(doc, object.page);
}

PageEntry* ObjGetMasterList(Document& doc, int page, MasterMode mode) {
    const PageLayout* layout = LayoutOf(doc, page);
    // `masters` is tested last because `ObjMakeMasterList` may just have filled it in.
    if (!layout || (mode != MasterMode::Existing && !ObjMakeMasterList(doc, page)) || !layout->masters)
        return nullptr;
    int side = 0;
    // With facing pages, page 3 shows entry 1 and its facing page entry 0, since (3 + 1) % 2 is 0.
    // A layout with a single master page falls back to entry 0.
    if (layout->flags.Has(PageLayoutFlag::FacingPages))
        side = (mode == MasterMode::CreateFacing ? page + 1 : page) % 2;
    return &layout->masters[side < layout->masterCount ? side : 0];
}

// Frees the array alone, without any objects in it, and for all pages that share the layout.
void ObjDropNewMasterList(Document& doc, int page) {
    if (PageLayout* layout = LayoutOf(doc, page)) {
        ObjFreeBlock(std::exchange(layout->masters, nullptr));
        layout->masterCount = 0;
    }
}

PageEntry* ObjShownMasterList(Document& doc, int page) {
    const PageLayout* layout = LayoutOf(doc, page);
    return layout && layout->ShowsMastersOn(page) ? ObjGetMasterList(doc, page) : nullptr;
}

bool ObjMakeMasterList(Document& doc, int page) {
    PageLayout* layout = LayoutOf(doc, page);
    // Master pages that exist are kept and count as success; only a page without an entry fails
    // here.
    if (!layout || layout->masters)
        return layout != nullptr;

    const int count = layout->flags.Has(PageLayoutFlag::FacingPages) ? 2 : 1;
    layout->masters = ObjNew<PageEntry>(doc, count);
    if (!layout->masters)
        return false;
    layout->masterCount = count;
    // A master entry needs its layout index just as a page entry does, because `ObjLinkToPage`
    // hands it on to the flow of a frame.
    for (PageEntry& master : std::span(layout->masters, count))
        master.layout = doc.pages[page].layout;
    return true;
}
