/*
 * Takes a group apart into objects of its page and puts it together again, passing one undo record
 * between the two. Each replay reuses the record it is given and installs it under the partner
 * action. The record's slots change meaning on the way: they hold predecessors while the group is
 * whole, and the former members while it is apart. The group leaves its page only after its
 * members are back, and returns to it before they are taken in.
 */
#include "objects/groups/grouping.h"

#include "document/document.h"
#include "docwin/view.h"
#include "objects/editing/selection.h"
#include "objects/groups/group.h"
#include "objects/object_layout.h"

namespace {

PageList ListOf(const GroupObject& group) {
    return group.IsOnMaster() ? PageList::Master : PageList::Own;
}

// The members leave in the reverse of the order in which they were taken in, so each finds its neighbour in place.
void ReleaseMembers(DocView& view, GroupObject& group, std::span<PageObject*> slots) {
    Document& doc = *view.document;
    const SelectionBatch batch(view);
    ObjSelect(view, nullptr);
    // Members were added at the head of the chain, so the first one was taken in last. From A, B,
    // C with B and C selected, both slots hold A and the chain is C, B. Now C goes behind A, then
    // B goes behind A, which gives A, B, C again.
    for (auto slot = slots.rbegin(); slot != slots.rend() && group.firstMember; ++slot) {
        PageObject& member = *group.firstMember;
        GrpRemoveMember(group, member, false);
        ObjLinkToPage(doc, member, std::exchange(*slot, &member), group.page, ListOf(group));
        // Extend would drop a member that still counted as selected.
        member.state = {};
        ObjSelect(view, &member, Selecting::Extend);
        ObjReflowAround(doc, member);
    }
}

int TakeInSelection(DocView& view, GroupObject& group, std::span<PageObject*> slots) {
    int count = 0;
    for (PageObject* next = ObjSelectionScope(view).First(); next && count < std::ssize(slots);) {
        PageObject& object = *std::exchange(next, next->next);
        if (!object.state.selected)
            continue;
        // Read before unlinking. Selected objects in front have already left the list, so no slot
        // names another member.
        slots[count++] = object.prev;
        ObjUnlinkFromPage(*view.document, object);
        GrpAddMember(group, object, nullptr);
    }
    view.currentObject = nullptr;
    view.selectedCount = 0;
    return count;
}

// Leaves the record in the undo slot under `action`.
bool GrpRegroup(DocView& view, UndoAction action, GroupUndoRecord& record, int page) {
    Document& doc = *view.document;
    GroupObject& group = *record.group;
    if (!ObjLinkToPage(doc, group, nullptr, page, ListOf(group)))
        return false;

    WpvSetSelectionShown(view, false);
    // The old count still sizes the slots while they are filled; then both counts become what was
    // really taken in.
    group.memberCount = record.memberCount = TakeInSelection(view, group, record.Slots());
    UndInstall(action, &record);
    ObjSelect(view, &group);
    ObjReflowAround(doc, group);
    doc.modified = true;
    WpvSetSelectionShown(view, true);
    return true;
}

// Leaves its record in the undo slot under `action`. Without `record`, a new one is made.
bool GrpUngroup(DocView& view, GroupObject& group, UndoAction action, GroupUndoRecord* record) {
    Document& doc = *view.document;
    // Only a group that lies on a page has a list for its members to go to.
    if (group.IsMember() || group.IsAnchored() || !ObjEntryOf(doc, group))
        return false;
    if (!record) {
        record = UndNewRecord<GroupUndoRecord>(view, group.memberCount * sizeof(PageObject*));
        if (!record)
            return false;
        record->memberCount = group.memberCount;
    }
    // Taken anew each time, since the group may have changed pages while it was whole.
    record->page = group.page;
    record->group = &group;

    ObjReflowAround(doc, group);
    ReleaseMembers(view, group, record->Slots());
    ObjUnlinkFromPage(doc, group);
    UndInstall(action, record);
    doc.modified = true;
    return true;
}

}  // namespace

bool GrpUngroupCurrent(DocView& view) {
    auto* group = As<GroupObject>(view.currentObject);
    return group && GrpUngroup(view, *group, UndoAction::Ungroup, nullptr);
}

void GrpReplayUndo(DocView& view, GroupUndoRecord& record, UndoAction action) {
    const SelectionBatch batch(view);
    ObjSelect(view, nullptr);
    for (PageObject* member : record.Slots()) {
        if (member)
            ObjSelect(view, member, Selecting::Extend);
    }
    if (!GrpRegroup(view, UndPartner(action), record, record.page))
        UndFreeRecord(action, &record);
}

void GrpReplayUngroup(DocView& view, GroupUndoRecord& record, UndoAction action) {
    if (!GrpUngroup(view, *record.group, UndPartner(action), &record))
        UndFreeRecord(action, &record);
}
