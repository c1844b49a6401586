/*
 * Ties page objects to designs through their block and design index, their item key and the
 * FromLayout flag. DsnMakePlain, DsnSetDesignKeys and DsnRemapItemKeys walk the whole tree of a
 * group, so its members change with it. An item key counts from 1, and 0 means no item;
 * DsnItemIndexOf turns it into an index only after testing its range and kind. DsnDestroyObject
 * takes the views off an object before it goes. The page functions at the end work out how many
 * pages the designs need and add them.
 */
#include "designs/model/design_objects.h"

#include <algorithm>

#include "designs/cells.h"
#include "document/doc_view.h"
#include "document/document.h"
#include "objects/editing/selection.h"
#include "objects/frames/navigation.h"
#include "objects/object_layout.h"

namespace {

// An item of class Text asks for a text effect here; a text frame fits only the kinds of the
// default case.
bool CanShow(ObjectType type, ItemKind kind) {
    switch (DsnItemClass(kind)) {
    case ItemKind::Text: return type == ObjectType::TextEffect;
    case ItemKind::Object: return type == ObjectType::Picture;
    default: return type == ObjectType::TextFrame || type == ObjectType::TextEffect;
    }
}

// Climbs from the part through its groups, so an object holds itself and whatever is nested in it
// at any depth. A null part gives false.
bool Holds(const PageObject& object, const PageObject* part) {
    while (part && part != &object)
        part = GroupOf(part);
    return part != nullptr;
}

// Tells whether the object still is part of the layout.
bool DsnRemapItemKey(DesignRecord& design, PageObject& object) {
    // This also vouches for blockIndex, which indexes design.blocks below.
    if (!DsnFindCell(design, object.blockIndex, object.designIndex))
        return false;
    if (object.designSlot <= 0) {
        DsnSetItemKey(object, object.designSlot);
        return true;
    }
    const DesignBlock& block = design.blocks[object.blockIndex];
    // The slot counts from 1 and the map holds indexes from 0: slot 3 with itemMap[2] equal to 4
    // becomes key 5. A slot beyond the map becomes 0, which the next test rejects.
    DsnSetItemKey(object, object.designSlot <= CountOf(block.itemMap) ? block.itemMap[object.designSlot - 1] + 1 : 0);
    return DsnItemIndexOf(block.items, object) != kNoItemIndex;
}

}  // namespace

ObjectChain DsnMembersOf(const PageObject& object) {
    const auto* group = As<GroupObject>(&object);
    return ObjectChain(group ? group->firstMember : nullptr);
}

PageObject* DsnFirstOnPage(const Document& document, int page) {
    return page >= 0 && page < document.pageCount ? document.pages[page].first : nullptr;
}

// Tests only the page's own chain; members of a group are reached through the group.
std::vector<PageObject*> DsnObjectsOf(const Document& document, int page, int block, int index) {
    std::vector<PageObject*> objects;
    for (PageObject& object : ObjectChain(DsnFirstOnPage(document, page))) {
        if (DsnBelongsTo(object, block, index))
            objects.push_back(&object);
    }
    return objects;
}

int DsnItemKeyOf(const PageObject& object) {
    const auto* frame = As<TextFrame>(&object);
    return frame && frame->flow ? frame->flow->itemKey : object.designSlot;
}

void DsnSetItemKey(PageObject& object, int key) {
    object.designSlot = key;
    if (auto* frame = As<TextFrame>(&object); frame && frame->flow)
        frame->flow->itemKey = key;
}

int DsnItemIndexOf(std::span<const DesignItem> items, const PageObject& object) {
    const int key = DsnItemKeyOf(object);
    // The range is tested before the table is read. With 5 items, key 3 gives index 2, while 0 and
    // 6 give kNoItemIndex.
    return key >= 1 && key <= CountOf(items) && CanShow(object.type, items[key - 1].kind) ? key - 1 : kNoItemIndex;
}

void DsnMakePlain(PageObject& object) {
    DsnVisitTree(object, [](PageObject& part) {
        DsnSetItemKey(part, 0);
        part.objectFlags.Clear(DesignFlag::FromLayout);
    });
}

void DsnSetDesignKeys(PageObject& object, int block, int index) {
    DsnVisitTree(object, [&](PageObject& part) {
        part.blockIndex = block;
        part.designIndex = index;
    });
}

bool DsnMoveObject(Document& document, PageObject& object, POINT by, int page) {
    object.x += by.x;
    object.y += by.y;
    return ObjUpdateLayout(document, object, page, {ObjectUpdate::Reflow, ObjectUpdate::Group});
}

void DsnReleaseFromViews(Document& document, const PageObject& object) {
    for (DocView* view = document.views; view; view = view->nextInDocument) {
        if (view->activeFlow && Holds(object, view->activeFlow->owner))
            TfrActivateFlow(document.mainFlow, *view);
        if (view->findFlow && Holds(object, view->findFlow->owner))
            view->findFlow = nullptr;
        // The selected state belongs to the object and not to a view, so when it is set each view
        // drops its selection.
        if (object.state.selected || Holds(object, view->currentObject))
            ObjSelect(*view, nullptr);
    }
}

void DsnDestroyObject(Document& document, PageObject& object) {
    DsnReleaseFromViews(document, object);
    // Text that flowed around it has the room again.
    ObjReflowAround(document, object);
    ObjUnlinkFromPage(document, object);
    ObjDestroy(document, object);
}

void DsnRemapItemKeys(DesignRecord& design, PageObject* first) {
    for (PageObject& object : ObjectChain(first)) {
        DsnVisitTree(object, [&](PageObject& part) {
            // Without variation no key is looked up: each part falls through and loses its key and
            // its flag.
            if (design.Varies() && DsnRemapItemKey(design, part))
                return;
            // A group with a member that the template no longer knows cannot be generated again either.
            DsnSetItemKey(part, 0);
            for (PageObject* owner = &part; owner; owner = GroupOf(owner))
                owner->objectFlags.Clear(DesignFlag::FromLayout);
        });
    }
}

// Never removes pages: asking for 4 when there are 6 succeeds and changes nothing.
bool DsnEnsurePages(Document& document, int count) {
    return count <= document.pageCount || DsnResizePages(document, document.views, count - document.pageCount);
}

int DsnPagesInUse(const DesignRecord& design) {
    int pages = 1;
    for (const DesignBlock& block : design.Blocks())
        pages = std::max(pages, DsnPagesNeeded(design.sheet, block.geometry, block.designCount));
    return pages;
}
