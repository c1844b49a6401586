// The page objects of a design document, seen as parts of designs.
//
// Their keys may come from a file or from another design, so no key indexes a table except through these functions.
#pragma once

#include <vector>

#include "designs/design.h"
#include "document/page_object.h"
#include "objects/page_lists.h"

inline bool DsnIsFromLayout(const PageObject& object) {
    return object.objectFlags.Has(DesignFlag::FromLayout);
}

/// Either number may stand for all.
inline bool DsnBelongsTo(const PageObject& object, int block, int index) {
    return (block == kAllBlocks || object.blockIndex == block) && (index == kAllDesigns || object.designIndex == index);
}

/// Empty for anything but a group.
ObjectChain DsnMembersOf(const PageObject& object);

/// Calls `visit` for an object and then, if it is a group, for all that it holds.
template <typename Visit>
void DsnVisitTree(PageObject& object, Visit&& visit) {
    visit(object);
    for (PageObject& member : DsnMembersOf(object))
        DsnVisitTree(member, visit);
}

/// Null also for a page that the document does not have.
PageObject* DsnFirstOnPage(const Document& document, int page);

/// The objects of a design on one page, front to back, for a caller that is going to relink them.
std::vector<PageObject*> DsnObjectsOf(const Document& document, int page, int block, int index);

/// A text frame has its item key in its flow too, and that one counts.
int DsnItemKeyOf(const PageObject& object);
void DsnSetItemKey(PageObject& object, int key);

inline constexpr int kNoItemIndex = -1;

/// The item that an object shows: none when its key names no item, or one of a kind that it cannot show.
int DsnItemIndexOf(std::span<const DesignItem> items, const PageObject& object);

/// Cuts an object, with all its members, loose from the template.
void DsnMakePlain(PageObject& object);

/// Gives an object and its members to a design.
void DsnSetDesignKeys(PageObject& object, int block, int index);

/// Shifts an object and lays it out on a page; when that is another, in front of what is there.
bool DsnMoveObject(Document& document, PageObject& object, POINT by, int page);

/// Takes the caret and the selection of every view off an object that is about to go.
void DsnReleaseFromViews(Document& document, const PageObject& object);

/// Takes an object off its page and destroys it.
void DsnDestroyObject(Document& document, PageObject& object);

/// Brings the item keys of a chain that was read from a file in line with the template's items.
void DsnRemapItemKeys(DesignRecord& design, PageObject* first);

/// Adds pages until the document has so many.
bool DsnEnsurePages(Document& document, int count);

/// The pages that the designs of all blocks need.
int DsnPagesInUse(const DesignRecord& design);
