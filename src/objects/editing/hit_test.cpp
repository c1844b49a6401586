/*
 * Finds what lies under a point: which part of an object, as a hit code, or which object.
 * ObjHitRect divides a rectangle into handles and body, ObjHitTest applies that to one object,
 * ObjPointTest decides whether the object counts as found, and the ObjFind functions walk the
 * lists with it. ObjFindAt asks the current object first, then the active text, the page and at
 * last its master page. Tolerances start as pixels and are converted for the view, while the
 * points tested are in page units. The cursor functions turn the resulting code into a cursor and
 * a status text.
 */
#include "objects/editing/hit_test.h"

#include "document/document.h"
#include "document/preferences.h"
#include "docwin/module.h"
#include "docwin/scrolling.h"
#include "docwin/status_bar.h"
#include "docwin/text_hit.h"
#include "foundation/util.h"
#include "objects/editing/drag.h"
#include "objects/geometry.h"
#include "objects/painting/page_mapping.h"
#include "objects/shapes/shapes.h"
#include "res/docwin.h"
#include "res/objects.h"
#include "text/positions.h"

namespace {

// The full width of the band around an edge, half of it on either side.
constexpr int kHandlePixels = 5;
// How far outside its box a group or a seen-through text frame is still considered.
constexpr int kBorderPixels = 3;
constexpr int kEighthTurn = kFullTurn / kHandleCount;

// 0 the first edge, 1 between the edges, 2 the second edge; -1 outside.
int ZoneOf(int value, int first, int second, int tolerance) {
    // The bands are centred on the edges. With edges at 100 and 200 and a tolerance of 10, 95 to
    // 104 is the first edge, 105 to 194 the middle and 195 to 204 the second edge. The first edge
    // is tested first, so a box without any width has only that one.
    first -= tolerance >> 1;
    second += tolerance >> 1;
    if (value < first)
        return -1;
    if (value < first + tolerance)
        return 0;
    if (value < second - tolerance)
        return 1;
    return value < second ? 2 : -1;
}

// The wrap outline lies outside the box and is tried first; a point inside it that is on none of
// its handles goes on to the box. Members of a group have no outline of their own here.
HitCode HitOutsideText(const PageObject& object, POINT point, SIZE tolerance) {
    if (!object.IsMember() && !AppPrefs().docFlags.Has(DocPref::HideWrapOutlines)) {
        const HitCode outer = ObjHitRect(point, object.Outer(), tolerance);
        // Relies on the wrap codes standing in the same order as the size codes.
        if (IsSizeHandle(outer))
            return static_cast<HitCode>(static_cast<int>(HitCode::WrapTopLeft) + HandleIndex(outer));
        if (outer == HitCode::None)
            return outer;
    }
    const int angle = ObjGetAngle(object);
    const HitCode code = ObjIsSlanted(angle) ? ObjHitInnerRotated(object, point, tolerance, angle)
                                             : ObjHitRect(point, object.Box(), tolerance);
    // A group is not resized by its handles, so they count as its body and move it. Its wrap
    // handles still work.
    return object.type == ObjectType::Group && IsSizeHandle(code) ? HitCode::Body : code;
}

// Such a frame lets points through its inside, but ObjPointTest still finds it by its border.
bool IsSeenThrough(const PageObject& object, SeeThrough mask) {
    return mask == SeeThrough::TextFrames && object.type == ObjectType::TextFrame;
}

// The last member lies in front.
PageObject* GrpFindMemberAt(const DocView& view, const GroupObject& group, POINT point, SeeThrough mask) {
    PageObject* found = nullptr;
    // The chain is walked to its end and a later hit replaces an earlier one, unlike
    // ObjFindInList, which stops at the first. A nested group is tested through its own members,
    // but it is the nested group that is returned.
    for (PageObject& member : ObjectChain(group.firstMember)) {
        if (ObjPointTest(view, member, point, mask))
            found = &member;
    }
    return found;
}

bool GrpPointTest(const DocView& view, const GroupObject& group, POINT point, SeeThrough mask) {
    return GrpFindMemberAt(view, group, point, mask) != nullptr;
}

// Lets the handles of the selected object win over an object in front of it. With several objects
// selected this applies only to object selection in a text tool.
bool CurrentObjectComesFirst(const DocView& view, int page) {
    const PageObject* current = view.currentObject;
    const bool objectsInTextTool = IsTextTool(view.tool) && view.selectionMode == SelectionMode::Objects;
    return current && !current->IsMember() && current->page == page && (view.selectedCount < 2 || objectsInTextTool);
}

PageObject* FindInActiveText(DocView& view, POINT point, int page, SeeThrough mask) {
    TextFlow* flow = view.activeFlow;
    // The main flow has its areas numbered by page; of another flow only the first area is looked
    // at, and only if it lies on this page.
    const int area = flow && flow->IsMain() ? page : 0;
    if (!flow || area >= flow->areaCount || flow->areas[area].page != page)
        return nullptr;
    PageObject* found = ObjFindAnchoredAt(*flow, view, area, point);
    return found && !IsSeenThrough(*found, mask) ? found : nullptr;
}

// The front-most object of the list at the point; with `descend`, the member rather than its group.
PageObject* ObjFindInList(const DocView& view, PageObject* first, POINT point, bool descend, SeeThrough mask) {
    for (PageObject& object : ObjectChain(first)) {
        // An object that is not in the view's design is passed over, so one behind it can be
        // found.
        if (!ObjInViewDesign(object, view) || !ObjPointTest(view, object, point, mask))
            continue;
        const auto* group = As<GroupObject>(&object);
        // The group passed the point test because one of its members did, so the member search
        // finds one too.
        return group && descend ? GrpFindMemberAt(view, *group, point, mask) : &object;
    }
    return nullptr;
}

PageObject* ObjFindInArea(const DocView& view, const TextFlow& flow, int areaIndex, POINT point) {
    return ObjFindInList(view, flow.areas[areaIndex].anchored, point, false, SeeThrough::Nothing);
}

}  // namespace

// Converted separately for each axis, as a pixel may cover different distances across and down.
SIZE ObjTolerance(const DocView& view, int pixels) {
    return {WpvUnitsX(view, pixels), WpvUnitsY(view, pixels)};
}

int ObjTurnedHandleIndex(HitCode code, int angle) {
    // Half an eighth is added to round to the nearest eighth: a turn of 50 degrees counts as one,
    // and handle 7 becomes handle 0. The mask below wraps the index and needs a handle count that
    // is a power of two.
    const int eighths = ObjIsSlanted(angle) ? (angle + kEighthTurn / 2) / kEighthTurn : 0;
    return (HandleIndex(code) + eighths) & (kHandleCount - 1);
}

HitCode ObjHitRect(POINT point, const RECT& rect, SIZE tolerance) {
    using enum HitCode;
    constexpr HitCode kZones[3][3] = {{TopLeft, Top, TopRight}, {Left, Body, Right}, {BottomLeft, Bottom, BottomRight}};
    const int column = ZoneOf(point.x, rect.left, rect.right, tolerance.cx);
    const int row = ZoneOf(point.y, rect.top, rect.bottom, tolerance.cy);
    // A corner is where an edge zone of both axes meets; outside on one axis is outside
    // altogether.
    return column < 0 || row < 0 ? None : kZones[row][column];
}

HitCode ObjHitInnerRotated(const PageObject& object, POINT point, SIZE tolerance, int angle) {
    if (!TurnableObject::Holds(object.type))
        return HitCode::None;
    const RECT inner = ObjGetInnerBox(object);
    // The object is turned about the top left of its inner box, so the point is taken relative to
    // that corner, turned back, and tested against an upright rectangle that starts at zero.
    const POINT unturned = ObjUnturnVector({point.x - inner.left, point.y - inner.top}, angle);
    return ObjHitRect(unturned, {0, 0, Width(inner), Height(inner)}, tolerance);
}

HitCode ObjHitHandles(const DocView& view, const PageObject& object, POINT point) {
    const SIZE tolerance = ObjTolerance(view, kHandlePixels);
    // Lines and anchored objects are tested upright against their box on the page, with no wrap
    // outline. The body of an anchored object gets its own code, so that callers can tell it from
    // one that stands free.
    if (object.type != ObjectType::Line && !object.IsAnchored())
        return HitOutsideText(object, point, tolerance);
    const HitCode code = ObjHitRect(point, ObjGetRect(object, ObjectRect::BoxOnPage), tolerance);
    return code == HitCode::Body && object.type != ObjectType::Line ? HitCode::AnchoredBody : code;
}

HitCode ObjHitTest(const DocView& view, const PageObject& object, POINT point) {
    const auto* line = As<LineObject>(&object);
    return line ? ObjHitLine(view, *line, point) : ObjHitHandles(view, object, point);
}

bool ObjPointTest(const DocView& view, const PageObject& object, POINT point, SeeThrough mask) {
    const RECT box = ObjGetRect(object, ObjectRect::BoxOnPage);
    const auto* group = As<GroupObject>(&object);
    // An ordinary object must be hit inside its box, so the outer half of its handles and its wrap
    // margins do not count when objects are searched. The box of a line can be flat, and PtInRect
    // would find nothing in it, so a line goes straight to the hit test.
    if (!group && !IsSeenThrough(object, mask))
        return (object.type == ObjectType::Line || PtInRect(&box, point)) &&
               ObjHitTest(view, object, point) != HitCode::None;

    // The enlarged box is a quick refusal before the members of a group are walked.
    const SIZE border = ObjTolerance(view, kBorderPixels);
    if (!ObjRectHolds(Inflated(box, border.cx, border.cy), point))
        return false;
    // A seen-through frame counts on its border alone. For one from 100 to 200 both ways with a
    // border of 3 units, the point (98, 150) hits and (150, 150) goes through.
    return group ? GrpPointTest(view, *group, point, mask) : !ObjRectHolds(Inflated(box, -1, -1), point);
}

PageObject* ObjFindOnPage(Document& doc, const DocView& view, int page, POINT point, SeeThrough mask) {
    const PageEntry* entry = ObjPageEntry(doc, page);
    if (!entry)
        return nullptr;
    // Only the two group tools reach inside a group, and only on the page itself; from the master
    // page a group comes back whole.
    const bool descend = view.tool == Tool::GroupSelect || view.tool == Tool::GroupLink;
    if (PageObject* found = ObjFindInList(view, entry->first, point, descend, mask))
        return found;
    // The master page lies behind, so it is searched only when the page has nothing at the point.
    const PageEntry* master = doc.flags2.Has(DocFlag2::NoMasterHits) ? nullptr : ObjShownMasterList(doc, page);
    return master ? ObjFindInList(view, master->first, point, false, mask) : nullptr;
}

PageObject* ObjFindAnchoredAt(TextFlow& flow, DocView& view, int areaIndex, POINT point) {
    // Objects anchored to the area are tried first; only then is the text searched, and the text
    // position it yields is not used.
    PageObject* found = ObjFindInArea(view, flow, areaIndex, point);
    if (!found) {
        TextPos position{};
        found = PosFromPoint(flow, view, position, areaIndex, point.x, point.y, EndParagraph::Exclude, nullptr);
    }
    // Both searches must pass this check: an object whose outer rectangle does not hold the point
    // is dropped.
    return found && ObjRectHolds(ObjGetRect(*found, ObjectRect::OuterOnPage), point) ? found : nullptr;
}

PageObject* ObjFindAt(DocView& view, POINT point, int page, SeeThrough mask) {
    // Uses ObjHitTest rather than ObjPointTest, so that handles reaching outside the box can be
    // grabbed as well.
    if (CurrentObjectComesFirst(view, page) && ObjHitTest(view, *view.currentObject, point) != HitCode::None)
        return view.currentObject;
    PageObject* found = FindInActiveText(view, point, page, mask);
    // Searching the text may have laid it out, and so mapped its area.
    const MappedPage remapped(view, page);
    // `remapped` has to live until this search is over, because the page is searched through that
    // mapping.
    return found ? found : ObjFindOnPage(*view.document, view, page, point, mask);
}

PageObject* ObjFindAtPoint(DocView& view, POINT windowPoint, SeeThrough mask) {
    // The context is held for the whole search, so that the page stays mapped.
    const ViewDc dc(view);
    const int page = WpvPageAtY(view, windowPoint.y);
    // Empty when the window point cannot be mapped to the page, and then nothing is found.
    const std::optional<POINT> point = WpvWindowToPage(view.document->mainFlow, view, page, windowPoint);
    return point ? ObjFindAt(view, *point, page, mask) : nullptr;
}

PageObject& ObjFindGroupMemberAt(PageObject& object) {
    const auto* group = As<GroupObject>(&object);
    // The search uses the point where the mouse was pressed, so it makes sense only after a press
    // that hit something; otherwise the group itself is returned.
    if (!group || objDrag.hitCode <= HitCode::None)
        return object;
    PageObject* found = &object;
    for (PageObject& member : ObjectChain(group->firstMember)) {
        if (!ObjRectHolds(ObjGetRect(member), WpvMouseTrack().start))
            continue;
        // Nested groups are searched down to a member that is no group. A nested group without one
        // at the point is skipped, and if nothing else fits, the outer group is returned. Later
        // members replace earlier ones, as they lie in front.
        if (PageObject& inner = ObjFindGroupMemberAt(member); inner.type != ObjectType::Group)
            found = &inner;
    }
    return *found;
}

void ObjSetHandleCursor(DocView& view, const PageObject* object, HitCode code) {
    // Opposite handles share their cursor.
    constexpr int kSizeCursors[] = {cursor::SizeFalling, cursor::SizeVertical, cursor::SizeRising,
                                    cursor::SizeHorizontal};
    constexpr int kWrapCursors[] = {cursor::WrapFalling, cursor::WrapVertical, cursor::WrapRising,
                                    cursor::WrapHorizontal};
    if (code == HitCode::Body) {
        SetCursor(WpvCursor(cursor::Move));
        WpvShowStatus(str::MoveObjectsHelp);
    } else if (IsSizeHandle(code)) {
        // The index is turned with the object, so that the arrows follow the direction in which
        // the handle now pulls. Handles 0 and 4 both end at the first cursor.
        const int handle = ObjTurnedHandleIndex(code, object ? ObjGetAngle(*object) : 0);
        SetCursor(WpvCursor(kSizeCursors[handle % std::size(kSizeCursors)]));
        WpvShowStatus(str::SizeObjectHelp);
    } else if (IsWrapHandle(code)) {
        // Not turned, because the wrap outline stays upright around a turned object.
        SetCursor(WpvCursor(kWrapCursors[HandleIndex(code) % std::size(kWrapCursors)]));
        WpvShowStatus(str::WrapMarginsHelp);
    } else {
        // The tool's cursor returns only when nothing is hit; for other codes, such as an anchored
        // body, the cursor is left as it is. A text tool shows the select cursor here.
        if (code <= HitCode::None)
            SetCursor(WpvToolCursor(IsTextTool(view.tool) ? Tool::Select : view.tool));
        WpvShowStatus(str::SelectToolHelp);
    }
}

HitCode ObjHoverCursor(DocView& view, const PageObject& object, POINT point) {
    // The code is returned too, so the caller need not repeat the test to learn what the cursor
    // stands for.
    const HitCode code = ObjHitTest(view, object, point);
    ObjSetHandleCursor(view, &object, code);
    return code;
}
