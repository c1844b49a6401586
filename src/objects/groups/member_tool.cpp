/*
 * Lets the user pick a member of a group and tie one of its edges to an edge or centre by two
 * clicks. The first click selects the member and remembers the grabbed edge; mouse moves then
 * stretch a band from it, and the second click writes the link into the group's table and has the
 * group solved again. Between the clicks the state is split: the edge and band are shared by all
 * views, while the member is the view's current object, which therefore has to survive every
 * change of selection here.
 */
#include "objects/groups/member_tool.h"

#include <cstdlib>

#include "document/document.h"
#include "docwin/module.h"
#include "docwin/text_hit.h"
#include "objects/allocation.h"
#include "objects/editing/hit_test.h"
#include "objects/editing/selection.h"
#include "objects/geometry.h"
#include "objects/groups/group.h"
#include "objects/object_layout.h"
#include "objects/painting/handles.h"
#include "objects/painting/object_painter.h"
#include "objects/painting/page_mapping.h"
#include "res/docwin.h"

namespace {

// Both distances are screen pixels, which ObjTolerance turns into page units, so the catch feels
// the same at every zoom.
constexpr int kEdgePixels = 3;
constexpr int kCentrePixels = 10;

// The link that is being drawn from an edge of the current object.
struct {
    // None while no link is being drawn. Only the edge is kept; the member it belongs to is the
    // view's current object.
    MemberEdge edge = MemberEdge::None;
    RECT band = {};  ///< From that edge to the mouse.

    bool IsActive() const { return edge != MemberEdge::None; }
} linking;

constexpr bool IsMemberTool(Tool tool) {
    return tool == Tool::GroupSelect || tool == Tool::GroupLink;
}

// Whether the edge is an x coordinate.
constexpr bool IsX(MemberEdge edge) {
    // Relies on x and y edges alternating in MemberEdge. KindOf and the cursor choice in
    // GrpTrackCursor depend on the order of its values too.
    return static_cast<int>(edge) % 2 != 0;
}

constexpr bool IsSide(MemberEdge edge) {
    return edge >= MemberEdge::Left && edge <= MemberEdge::Bottom;
}

constexpr LinkKind KindOf(MemberEdge edge) {
    if (edge >= MemberEdge::CentreX)
        return LinkKind::ToCentre;
    return edge >= MemberEdge::Right ? LinkKind::ToEnd : LinkKind::ToStart;
}

// The way back from KindOf and IsX. Kinds that name no edge of a target give None, which
// GrpGetLink takes as no link.
constexpr MemberEdge EdgeOf(LinkKind kind, bool x) {
    switch (kind) {
    case LinkKind::ToStart: return x ? MemberEdge::Left : MemberEdge::Top;
    case LinkKind::ToCentre: return x ? MemberEdge::CentreX : MemberEdge::CentreY;
    case LinkKind::ToEnd: return x ? MemberEdge::Right : MemberEdge::Bottom;
    default: return MemberEdge::None;
    }
}

// Meant for the four sides only: CentreX would come out as Left, so callers check IsSide first.
constexpr MemberEdge Opposite(MemberEdge side) {
    return EdgeOf(KindOf(side) == LinkKind::ToStart ? LinkKind::ToEnd : LinkKind::ToStart, IsX(side));
}

// An edge is grabbed from just outside, which leaves the inside for picking the member.
MemberEdge HitOnAxis(const DocView& view, const PageObject& member, POINT point, bool x) {
    const RECT box = ObjGetRect(member);
    const bool alongside =
        x ? point.y >= box.top && point.y <= box.bottom : point.x >= box.left && point.x <= box.right;
    // While a link is drawn, only edges of the same axis count, since an x coordinate cannot
    // follow a y coordinate.
    if (!alongside || (linking.IsActive() && IsX(linking.edge) != x))
        return MemberEdge::None;

    const auto reach = [&](int pixels) { return x ? ObjTolerance(view, pixels).cx : ObjTolerance(view, pixels).cy; };
    const int at = x ? point.x : point.y;
    const int start = x ? box.left : box.top;
    const int end = x ? box.right : box.bottom;
    if (at <= start && at >= start - reach(kEdgePixels))
        return EdgeOf(LinkKind::ToStart, x);
    if (at >= end && at <= end + reach(kEdgePixels))
        return EdgeOf(LinkKind::ToEnd, x);
    // A centre can only be a target, and not for the member's own edges, which GrpSetLink would
    // refuse.
    if (linking.IsActive() && &member != view.currentObject && std::abs(at - (start + end) / 2) <= reach(kCentrePixels))
        return EdgeOf(LinkKind::ToCentre, x);
    return MemberEdge::None;
}

POINT MiddleOf(const RECT& box, MemberEdge edge) {
    const POINT centre = {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    switch (edge) {
    case MemberEdge::Left: return {box.left, centre.y};
    case MemberEdge::Top: return {centre.x, box.top};
    case MemberEdge::Right: return {box.right, centre.y};
    case MemberEdge::Bottom: return {centre.x, box.bottom};
    default: return centre;
    }
}

// The first member with an edge at the point, which then moves to the middle of that edge.
MemberHit GrpHitEdge(const DocView& view, PageObject* firstMember, POINT& point) {
    for (PageObject& member : ObjectChain(firstMember)) {
        // Exactly on a corner both axes hit, and x wins: the top left corner counts as Left.
        for (const bool x : {true, false}) {
            if (const MemberEdge edge = HitOnAxis(view, member, point, x); edge != MemberEdge::None) {
                point = MiddleOf(ObjGetRect(member), edge);
                return {&member, edge};
            }
        }
    }
    return {};
}

// Also gives the point in page units, moved onto the edge that it hits.
MemberHit GrpHitMemberEdge(DocView& view, POINT windowPoint, POINT& point) {
    const GroupObject* group = GroupOf(view.currentObject);
    const std::optional<POINT> mapped =
        group ? WpvWindowToPage(view.document->mainFlow, view, group->page, windowPoint) : std::nullopt;
    if (!mapped)
        return {};
    point = *mapped;
    return GrpHitEdge(view, group->firstMember, point);
}

MemberHit FindTarget(DocView& view, POINT windowPoint, POINT& point) {
    // Edges of the current group come first, because their catch area lies outside the members,
    // where another object may be found. The fallback picks a member without an edge.
    if (const MemberHit hit = GrpHitMemberEdge(view, windowPoint, point); hit.member)
        return hit;
    Document& doc = *view.document;
    const int page = WpvPageAtY(view, windowPoint.y);
    const std::optional<POINT> mapped = WpvWindowToPage(doc.mainFlow, view, page, windowPoint);
    if (!mapped)
        return {};
    point = *mapped;
    PageObject* object = ObjFindOnPage(doc, view, page, point, SeeThrough::Nothing);
    return {GroupOf(object) ? object : nullptr};
}

// Drawing the same band twice removes it, so the band may change only between two calls: one with
// the old ends and one with the new.
void InvertBand(DocView& view) {
    if (const MappedPage dc{view, view.currentPage})
        RndXorSegment(*dc, linking.band);
}

// Leaves only the current member selected.
void ClearEdgeMarks(DocView& view) {
    PageObject* current = view.currentObject;
    if (!GroupOf(current))
        return;
    for (PageObject& member : ObjSelectionScope(view)) {
        // The handles are taken away while the marks that they were drawn with are still set.
        if (member.state.selected)
            ObjDrawHandles(view, member, false);
        // Extend on a selected object takes it out of the selection.
        if (member.state.selected && &member != current)
            ObjSelect(view, &member, Selecting::Extend);
        member.state.grabbedEdge = member.state.partnerEdge = MemberEdge::None;
    }
    // The calls above may have made another member current.
    view.currentObject = current;
}

// Shows the edge, and what it is linked to so far.
void PickMember(DocView& view, const MemberHit& target) {
    const MemberHit partner = GrpGetLink(*target.member, target.edge);
    target.member->state.grabbedEdge = target.edge;
    if (partner.member)
        partner.member->state.partnerEdge = partner.edge;

    ObjSelect(view, target.member);
    // An edge that keeps the size has the member itself as partner, and a second selection would
    // deselect it.
    if (partner.member && partner.member != target.member)
        ObjSelect(view, partner.member, Selecting::Extend);
    // The partner must not stay current, because the next click links from the current object.
    view.currentObject = target.member;
    ObjDrawHandles(view, *target.member, true);
}

void EndLinking(DocView& view) {
    // Erased before the reset, which forgets where the band was drawn.
    if (linking.IsActive())
        InvertBand(view);
    linking = {};
    ClearEdgeMarks(view);
}

GroupMemberEntry* EntryOf(GroupObject* group, const PageObject* member) {
    const int index = group ? GrpFindMember(group->table, group->memberCount, member) : -1;
    return index < 0 ? nullptr : &group->table[index];
}

bool EnsureTable(Document& doc, GroupObject& group) {
    // The table is made with the first link. Its initial links change nothing, so the other
    // members stay where they are.
    if (!group.table && (group.table = ObjNew<GroupMemberEntry>(doc, group.memberCount)))
        GrpFillMemberTable(group, group.table, group.memberCount);
    return group.table != nullptr;
}

// Links `edge` of `member` to an edge of another member, or to one of its own.
bool GrpSetLink(DocView& view, PageObject* target, MemberEdge targetEdge, PageObject& member, MemberEdge edge) {
    Document& doc = *view.document;
    GroupObject* group = GroupOf(&member);
    if (!group || GroupOf(target) != group || !IsSide(edge) || targetEdge == MemberEdge::None)
        return false;
    const bool toItself = target == &member;
    // Of its own edges, a member may name the same one, which fixes it, or the opposite one, which
    // keeps the size. The table comes last in the test, so that a refused link does not create
    // one.
    if ((toItself && targetEdge != edge && targetEdge != Opposite(edge)) || !EnsureTable(doc, *group))
        return false;
    GroupMemberEntry* entry = EntryOf(group, &member);
    const int targetIndex = GrpFindMember(group->table, group->memberCount, target);
    if (!entry || targetIndex < 0)
        return false;

    const LinkKind ownKind = targetEdge == edge ? LinkKind::Fixed : LinkKind::KeepsSize;
    entry->Link(edge) = {toItself ? ownKind : KindOf(targetEdge), targetIndex, 0};
    // Invalidated before and after, since solving can change the group's box and both areas need
    // painting.
    ObjInvalidate(view, *group);
    GrpUpdateBounds(doc, *group);
    ObjInvalidate(view, *group);
    doc.modified = true;
    return true;
}

}  // namespace

void GrpSelectOwner(DocView& view) {
    if (GroupObject* group = GrpOutermostGroup(view.currentObject))
        ObjSelect(view, group);
}

void GrpMouseDown(DocView& view, POINT windowPoint) {
    const ViewDc dc(view);
    if (!dc)
        return;
    POINT point = {};
    // Must come before EndLinking: the hit test offers centres, and limits itself to one axis,
    // only while a link is active. The grabbed edge is saved for the same reason.
    const MemberHit target = FindTarget(view, windowPoint, point);
    const MemberEdge grabbed = linking.edge;
    EndLinking(view);

    // The second click ends the drawing even if it hits no usable edge; the link is then simply
    // dropped.
    if (grabbed != MemberEdge::None) {
        if (view.currentObject)
            GrpSetLink(view, target.member, target.edge, *view.currentObject, grabbed);
        SetCursor(WpvCursor(cursor::GroupLinkTool));
    } else if (target.member) {
        PickMember(view, target);
        // A click inside a member gives the edge None, so the member is picked but no link begins.
        linking = {target.edge, RectAt(point.x, point.y, 0, 0)};
        if (linking.IsActive())
            SetCursor(WpvCursor(cursor::Linking));
    }
}

void GrpTrackCursor(DocView& view, POINT windowPoint) {
    const ViewDc dc(view);
    if (!dc)
        return;
    POINT point = {};
    const MemberHit hit = GrpHitMemberEdge(view, windowPoint, point);
    // The cursors follow the order of MemberEdge, with Left at 0. Without a hit the value is not
    // used.
    const int byEdge = static_cast<int>(hit.edge) - static_cast<int>(MemberEdge::Left);
    if (!linking.IsActive()) {
        SetCursor(WpvCursor(hit.member ? cursor::LinkFromLeft + byEdge : cursor::GroupLinkTool));
        return;
    }
    SetCursor(WpvCursor(hit.member ? cursor::LinkToLeft + byEdge : cursor::Linking));
    InvertBand(view);
    linking.band.right = point.x;
    linking.band.bottom = point.y;
    InvertBand(view);
}

void GrpToolChanged(DocView& view, Tool oldTool, Tool newTool) {
    if (!IsMemberTool(oldTool)) {
        // A link that was begun in another view cannot be finished here.
        linking = {};
        // The tools work on members, so a selected group hands over to its first one; any other
        // selection is cleared.
        if (const auto* group = As<GroupObject>(view.currentObject); group && IsMemberTool(newTool))
            ObjSelect(view, group->firstMember);
        else if (IsMemberTool(newTool))
            ObjSelect(view, nullptr);
        return;
    }
    // Also runs on a change between the two member tools, so a half-drawn link does not carry
    // over.
    EndLinking(view);
}

MemberHit GrpGetLink(PageObject& member, MemberEdge edge) {
    GroupObject* group = GroupOf(&member);
    GroupMemberEntry* entry = EntryOf(group, &member);
    if (!entry || !IsSide(edge))
        return {};
    const MemberLink& link = entry->Link(edge);
    // Shown as a link to the member's own opposite edge, the same pair of clicks that creates it
    // in GrpSetLink.
    if (link.kind == LinkKind::KeepsSize)
        return {&member, Opposite(edge)};
    const MemberEdge targetEdge = EdgeOf(link.kind, IsX(edge));
    if (targetEdge == MemberEdge::None || link.target < 0 || link.target >= group->memberCount)
        return {};
    // The entry may have lost its member, so callers test the result for null.
    return {group->table[link.target].member, targetEdge};
}
