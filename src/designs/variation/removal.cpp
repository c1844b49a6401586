// Taking out of a freshly built design what the user had taken out of it before.
#include "designs/model/design_objects.h"
#include "designs/variation/variants.h"
#include "document/document.h"
#include "objects/groups/group.h"
#include "objects/object_layout.h"

namespace {

// A group goes when all its members do. Gives the object's mark.
bool MarkEmptiedGroups(PageObject& object) {
    bool allMarked = DsnMembersOf(object).First() != nullptr;
    for (PageObject& member : DsnMembersOf(object))
        allMarked &= MarkEmptiedGroups(member);
    object.excluded |= allMarked;
    return object.excluded;
}

bool IsHorizontal(MemberEdge edge) {
    return edge == MemberEdge::Left || edge == MemberEdge::Right;
}

void TakePlace(PageObject& member, const PageObject& leaving, bool horizontal) {
    auto* frame = As<TextFrame>(&member);
    const auto* leavingFrame = As<TextFrame>(&leaving);
    if (horizontal) {
        member.x = leaving.x;
        member.width = leaving.width;
        if (frame && leavingFrame)
            frame->options.horizontalFit = leavingFrame->options.horizontalFit;
    } else {
        member.y = leaving.y;
        member.height = leaving.height;
        if (frame && leavingFrame)
            frame->options.verticalFit = leavingFrame->options.verticalFit;
    }
}

// Whatever hung on the leaving member hangs on what that one hung on, or moves into its place.
void RepairLinks(GroupObject& group, const PageObject& leaving) {
    const int gone = group.table ? GrpFindMember(group.table, group.memberCount, &leaving) : -1;
    for (int index = 0; gone >= 0 && index < group.memberCount; ++index) {
        GroupMemberEntry& entry = group.table[index];
        // The left edge comes twice, since the link that it takes over may itself name the leaving member.
        for (MemberEdge edge :
             {MemberEdge::Left, MemberEdge::Right, MemberEdge::Top, MemberEdge::Bottom, MemberEdge::Left}) {
            MemberLink& link = entry.Link(edge);
            if (index == gone || link.kind < LinkKind::ToStart || link.target != gone)
                continue;
            if (const MemberLink& inherited = group.table[gone].Link(edge); inherited.kind == link.kind) {
                link = inherited;
            } else {
                TakePlace(*entry.member, leaving, IsHorizontal(edge));
                link = {LinkKind::KeepsSize, index, 0};
            }
        }
    }
}

// Tells whether anything went from the chain or from the groups in it.
bool RemoveMarked(Document& document, DocView& view, PageObject* first) {
    bool removed = false;
    for (PageObject *object = first, *next; object; object = next) {
        next = object->next;
        if (object->excluded) {
            if (GroupObject* group = GroupOf(object)) {
                DsnReleaseFromViews(document, *object);
                RepairLinks(*group, *object);
                GrpRemoveMember(*group, *object, true);
                ObjDestroy(document, *object);
            } else {
                DsnDestroyObject(document, *object);
            }
            removed = true;
        } else if (auto* group = As<GroupObject>(object); group && RemoveMarked(document, view, group->firstMember)) {
            GrpUpdateBounds(document, *group);
            GrpMoveMembers(document, *group, group->page, false);
            ObjInvalidate(view, *group);
            ObjReflowAround(document, *group);
            removed = true;
        }
    }
    return removed;
}

}  // namespace

void VarRemoveMarkedObjects(Document& document, DocView& view, int page) {
    for (PageObject& object : ObjectChain(DsnFirstOnPage(document, page)))
        MarkEmptiedGroups(object);
    RemoveMarked(document, view, DsnFirstOnPage(document, page));
}
