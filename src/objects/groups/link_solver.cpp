// Places the members of a group where the links between their edges want them.
#include <algorithm>

#include "graphics/geometry.h"
#include "objects/editing/resize.h"
#include "objects/geometry.h"
#include "objects/groups/group.h"
#include "objects/shapes/shapes.h"

namespace {

struct Span {
    int start, end;
};

Span SpanOf(const RECT& box, bool horizontal) {
    return horizontal ? Span{box.left, box.right} : Span{box.top, box.bottom};
}

// A line keeps its direction.
RECT LineEndsIn(const LineObject& line, const RECT& box) {
    LineObject placed = line;
    // The box includes the pen, so it cannot be thinner than that: a flat line with a pen of 4
    // gets a height of 4.
    placed.SetOuter(
        RectAt(box.left, box.top, std::max(Width(box), line.penWidth), std::max(Height(box), line.penWidth)));
    return ObjLineEnds(placed);
}

void PlaceMember(Document& doc, PageObject& member, RECT box) {
    const RECT before = ObjGetRect(member);
    if (box == before)
        return;
    if (const auto* line = As<LineObject>(&member))
        box = LineEndsIn(*line, box);
    else if (ObjIsSlanted(ObjGetAngle(member)))
        // Its box is only the bounds of a turned one, whose size they cannot decide.
        box = Moved(ObjGetInnerBox(member), box.left - before.left, box.top - before.top);
    ObjApplyBox(doc, member, box, kNoKeys, false);
}

// Solves depth first: an edge linked to another member has that member placed before its position
// is read, so without cycles the order of the table does not matter. If A hangs on B and B on A, A
// is marked first, B is placed by A's old box, and A then by B's new one.
class LinkSolver {
public:
    LinkSolver(Document& doc, GroupObject& group) : doc_(doc), table_(group.table, group.memberCount) {}

    void SolveAll() {
        // All marks must be cleared before the first member is solved, because solving one entry
        // can reach any other.
        for (GroupMemberEntry& entry : table_)
            entry.resolved = false;
        for (GroupMemberEntry& entry : table_)
            GrpSolveMember(entry);
    }

private:
    // A member is solved after those that it depends on. The marks cut cycles.
    void GrpSolveMember(GroupMemberEntry& entry) {
        if (std::exchange(entry.resolved, true) || !entry.member)
            return;
        const RECT box = ObjGetRect(*entry.member);
        const Span x = SolveAxis(entry.Link(MemberEdge::Left), entry.Link(MemberEdge::Right), box, true);
        const Span y = SolveAxis(entry.Link(MemberEdge::Top), entry.Link(MemberEdge::Bottom), box, false);
        // The two edges of an axis are solved apart and may cross, for example a start of 300 with
        // an end of 200.
        PlaceMember(doc_, *entry.member, GfxOrderCorners({x.start, y.start, x.end, y.end}));
    }

    Span SolveAxis(MemberLink first, MemberLink second, const RECT& box, bool horizontal) {
        first = Usable(first);
        second = Usable(second);
        const Span now = SpanOf(box, horizontal);
        const int size = now.end - now.start;
        Span span = {LinkedEdge(first, now.start, -(size / 2), horizontal),
                     LinkedEdge(second, now.end, size / 2, horizontal)};
        // A member at 100 to 160 whose left edge lands on 200 and whose right edge keeps the size
        // ends at 260. If both edges keep the size, the start decides.
        if (second.kind == LinkKind::KeepsSize)
            span.end = span.start + size;
        else if (first.kind == LinkKind::KeepsSize)
            span.start = span.end - size;
        return span;
    }

    // Removing the first member leaves the links to it without a target.
    MemberLink Usable(const MemberLink& link) const {
        // As KeepsSize, the edge follows the opposite one instead. Kinds below ToStart pass
        // unchanged, since they need no target.
        const bool hasTarget = link.target >= 0 && link.target < std::ssize(table_) && table_[link.target].member;
        return hasTarget || link.kind < LinkKind::ToStart ? link : MemberLink{LinkKind::KeepsSize};
    }

    int LinkedEdge(const MemberLink& link, int edge, int fromCentre, bool horizontal) {
        if (link.kind < LinkKind::ToStart || link.kind > LinkKind::ToEnd)
            return edge + link.offset;
        GroupMemberEntry& target = table_[link.target];
        GrpSolveMember(target);
        const Span span = SpanOf(ObjGetRect(*target.member), horizontal);
        // For a target at 200 to 300 and no offset, the edges of a member 60 wide land on 220 and
        // 280.
        if (link.kind == LinkKind::ToCentre)
            return (span.start + span.end) / 2 + fromCentre + link.offset;
        return (link.kind == LinkKind::ToStart ? span.start : span.end) + link.offset;
    }

    Document& doc_;
    std::span<GroupMemberEntry> table_;
};

}  // namespace

void GrpSolveLinks(Document& doc, GroupObject& group) {
    if (group.table)
        LinkSolver(doc, group).SolveAll();
}
