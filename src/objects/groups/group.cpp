/*
 * Keeps the members of a group in a singly linked list and, if the group has one, a table of links
 * between them that refers to members by index. GrpUpdateBounds is the centre: it solves the
 * links, fits the group's box to the members, hands the remaining room down to frames and nested
 * groups, and then has the group laid out. GrpMoveMembers works the other way and makes the
 * members follow a box that has moved. Both rely on membersOrigin, the corner at which the members
 * were last known to stand.
 */
#include "objects/groups/group.h"

#include <algorithm>
#include <utility>

#include "docwin/object_copy.h"
#include "objects/allocation.h"
#include "objects/geometry.h"
#include "objects/object_layout.h"

namespace {

// Link targets are table indexes, so they must follow when entries close up: once entry 2 is gone,
// a target of 4 becomes 3.
void GrpLinkTargetShift(std::span<GroupMemberEntry> table, int removed) {
    for (GroupMemberEntry& entry : table) {
        for (MemberLink& link : entry.links) {
            if (link.target >= removed)
                --link.target;
        }
    }
}

void RemoveEntry(GroupObject& group, const PageObject& member) {
    const int index = GrpFindMember(group.table, group.memberCount, &member);
    if (index < 0)
        return;
    // Relies on memberCount still including the member; GrpRemoveMember lowers it afterwards. The
    // last slot is stale after the shift and is left out of the link correction.
    const std::span table(group.table, group.memberCount);
    std::shift_left(table.begin() + index, table.end(), 1);
    GrpLinkTargetShift(table.first(table.size() - 1), index);
}

// Where the box starts on one axis once its size has followed the members'.
int AnchoredStart(GroupAnchor anchor, int start, int size, int membersStart, int membersSize) {
    // For a box at 100 of size 50 whose members now take 30, the centre rule gives 110, the end
    // rule 120, and the default stays at 100.
    switch (anchor) {
    case GroupAnchor::FollowMembers: return membersStart;
    case GroupAnchor::KeepCentre: return start + (size - membersSize) / 2;
    case GroupAnchor::KeepEnd: return start + size - membersSize;
    default: return start;
    }
}

// A member may grow by all the room that the group has left.
void ShareRoom(int& limit, int fit, GroupPlacement placement, int membersSize, int memberSize) {
    // A fit of 0 sets no limit and leaves the member's own. With a fit of 300, members spanning
    // 200 and a member of 80, the limit is 180; if the members already exceed the fit, the member
    // keeps its present size as the limit.
    if (fit != 0)
        limit = placement.fitUnchanged ? fit : memberSize + std::max(0, fit - membersSize);
}

bool CopyMembers(Document& target, Document& source, const GroupObject& group, GroupObject& copy, bool withFlow) {
    if (group.table) {
        copy.table = ObjNew<GroupMemberEntry>(target, group.memberCount);
        if (!copy.table)
            return false;
        // The entries still point to the source's members. Their links are indexes and stay valid,
        // so the loop below has just the member pointers to replace.
        std::copy_n(group.table, group.memberCount, copy.table);
    }
    PageObject* last = nullptr;
    for (PageObject& member : ObjectChain(group.firstMember)) {
        PageObject* memberCopy = WpvCopyObject(target, source, member, withFlow);
        if (!memberCopy)
            return false;
        // Passing the previous copy as the predecessor keeps the members in their original order.
        GrpAddMember(copy, *memberCopy, std::exchange(last, memberCopy));
        if (const int index = GrpFindMember(group.table, group.memberCount, &member); index >= 0)
            copy.table[index].member = memberCopy;
    }
    return true;
}

// Hands the group's fit size down to its frames, as the size to which they may grow.
void GrpFitMembers(GroupObject& group) {
    if (group.fitWidth == 0 && group.fitHeight == 0)
        return;
    const RECT members = ObjListBounds(ObjectChain(group.firstMember), BoundsOf::All);
    for (PageObject& member : ObjectChain(group.firstMember)) {
        const auto share = [&](int& across, int& down) {
            ShareRoom(across, group.fitWidth, group.horizontal, Width(members), Width(member.Box()));
            ShareRoom(down, group.fitHeight, group.vertical, Height(members), Height(member.Box()));
        };
        if (auto* frame = As<TextFrame>(&member)) {
            // The maximum sizes of a frame apply to its unturned box, so an odd number of quarter
            // turns swaps width and height.
            const bool upright = ObjQuarterTurns(frame->angle) % 2 == 0;
            upright ? share(frame->maxWidth, frame->maxHeight) : share(frame->maxHeight, frame->maxWidth);
        } else if (auto* nested = As<GroupObject>(&member)) {
            // The nested group must receive its share first, since the recursion divides exactly
            // that.
            share(nested->fitWidth, nested->fitHeight);
            GrpFitMembers(*nested);
        }
    }
}

}  // namespace

// Links the object behind the predecessor, or at the head without one. In a member, prev holds the
// group and not the neighbour before it. The member count and the table are left to the caller.
void GrpAddMember(GroupObject& group, PageObject& object, PageObject* predecessor) {
    object.next = std::exchange(predecessor ? predecessor->next : group.firstMember, &object);
    object.prev = &group;
    object.flags.Set(ObjectFlag::GroupMember);
    object.state = {};
    object.page = group.page;
}

void GrpRemoveMember(GroupObject& group, PageObject& member, bool withTable) {
    // Walking the links instead of the objects lets the first member be taken out like the others.
    // An object that is not in the list leaves the group unchanged.
    PageObject** link = &group.firstMember;
    while (*link && *link != &member)
        link = &(*link)->next;
    if (!*link)
        return;
    *link = std::exchange(member.next, nullptr);
    member.flags.Clear(ObjectFlag::GroupMember);
    member.prev = nullptr;
    // Without the table, the count stays as it was too.
    if (withTable) {
        RemoveEntry(group, member);
        --group.memberCount;
    }
}

// Null for an object that is in no group.
GroupObject* GrpOutermostGroup(const PageObject* object) {
    GroupObject* outermost = GroupOf(object);
    while (GroupObject* group = GroupOf(outermost))
        outermost = group;
    return outermost;
}

// Gives -1 for a group without a table as well, so callers need not test for one.
int GrpFindMember(const GroupMemberEntry* table, int count, const PageObject* object) {
    for (int i = 0; table && i < count; ++i) {
        if (table[i].member == object)
            return i;
    }
    return -1;
}

void GrpFillMemberTable(const GroupObject& group, GroupMemberEntry* table, int count) {
    PageObject* member = group.firstMember;
    for (int i = 0; i < count && member; ++i, member = member->next) {
        table[i].member = member;
        // Each member is linked to itself at first, with a distance of 0, so no entry refers to
        // another member. If the list is shorter than count, the remaining entries are not
        // written.
        std::ranges::fill(table[i].links, MemberLink{LinkKind::KeepsSize, i, 0});
    }
}

// Reaches into nested groups too. Taking the keys away also resets the design slot.
void GrpSetMemberKeys(GroupObject& group, int designIndex, int blockIndex, FlagSet<DesignFlag> flags, bool set) {
    for (PageObject& member : ObjectChain(group.firstMember)) {
        member.designIndex = designIndex;
        member.blockIndex = blockIndex;
        member.objectFlags.Assign(flags, set);
        if (!set)
            member.designSlot = 0;
        if (auto* nested = As<GroupObject>(&member))
            GrpSetMemberKeys(*nested, designIndex, blockIndex, flags, set);
    }
}

void GrpMoveMembers(Document& doc, GroupObject& group, int page, bool redraw) {
    const POINT origin = TopLeft(group.Box());
    // Members have positions of their own beside the group's, so they are shifted by the distance
    // the box has gone: from (10, 10) to (30, 15) adds 20 and 5. Storing the new origin at once
    // makes a second call without a move shift nothing.
    const POINT previous = std::exchange(group.membersOrigin, origin);
    for (PageObject& member : ObjectChain(group.firstMember)) {
        member.x += origin.x - previous.x;
        member.y += origin.y - previous.y;
        member.page = page;
        ObjUpdateLayout(doc, member, page, redraw ? ObjectUpdates(ObjectUpdate::Redraw) : ObjectUpdates());
    }
}

void GrpUpdateBounds(Document& doc, GroupObject& group) {
    // Solving moves the members, each of which asks for this again.
    if (group.flags.Has(ObjectFlag::GroupUpdating) || !group.firstMember)
        return;
    group.flags.Set(ObjectFlag::GroupUpdating);
    // The links are solved before measuring, because they can change the members' boxes.
    GrpSolveLinks(doc, group);

    const RECT members = ObjListBounds(ObjectChain(group.firstMember), BoundsOf::All);
    const RECT box = group.Box();
    // Records where the members really stand, not where the box is about to go. If the anchor puts
    // the box at 120 while the members start at 100, GrpMoveMembers finds the difference of 20 and
    // shifts them.
    group.membersOrigin = TopLeft(members);
    group.SetBox(RectAt(AnchoredStart(group.horizontal.anchor, box.left, Width(box), members.left, Width(members)),
                        AnchoredStart(group.vertical.anchor, box.top, Height(box), members.top, Height(members)),
                        Width(members), Height(members)));
    GrpFitMembers(group);
    ObjUpdateLayout(doc, group, group.page, ObjectUpdate::Group);
    // Cleared last, so that requests arising from the layout above also return at once.
    group.flags.Clear(ObjectFlag::GroupUpdating);
}

GroupObject* GrpCopy(Document& target, Document& source, const GroupObject& group, bool withFlow) {
    auto* copy = ObjNew<GroupObject>(target);
    if (!copy)
        return nullptr;
    *copy = group;
    ObjDetachCopy(*copy);
    // If the source is copied in the middle of an update, the flag would come along and keep the
    // copy from ever updating its bounds.
    copy->flags.Clear(ObjectFlag::GroupUpdating);
    // The assignment has copied the source's list and table pointers. Both must be emptied before
    // copying can fail, or destroying the unfinished copy would take the source's members with it.
    copy->firstMember = nullptr;
    copy->table = nullptr;
    if (CopyMembers(target, source, group, *copy, withFlow))
        return copy;
    ObjDestroy(target, *copy);
    return nullptr;
}

void GrpDestroy(Document& doc, GroupObject& group) {
    // The group's pointers are emptied before each release, so it never holds on to freed blocks.
    ObjFreeBlock(std::exchange(group.table, nullptr));
    ObjDestroyList(doc, std::exchange(group.firstMember, nullptr));
}
