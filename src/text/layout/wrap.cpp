// Letting text flow around page objects.
#include "objects/page_lists.h"
#include "text/layout/state.h"

namespace {

bool IsInTheWay(const PageObject& object, const TextFlow& flow) {
    // A frame's text never flows around the frame itself, nor around a group that holds it.
    if (object.Wrapping() == WrapMode::None || (flow.owner && LiesWithin(flow.owner, object)))
        return false;
    // The objects of all the designs in a file share their pages.
    return !flow.owner || object.IsAnchored() ||
           (object.designIndex == flow.owner->designIndex && object.blockIndex == flow.owner->blockIndex);
}

/// The list from its first object that is in the way on, or null.
const PageObject* FirstInTheWay(const PageObject* object, const TextFlow& flow) {
    while (object && !IsInTheWay(*object, flow))
        object = object->next;
    return object;
}

/// Takes the stretch from `left` to `right` out of the segments, and tells whether it touched any.
bool Cut(LineSegments& segments, int left, int right) {
    LineSegments rest = {};
    bool touched = false;
    // What a line has no room to note stays free of text.
    const auto keep = [&](int from, int to) {
        if (from < to && rest.count < std::ssize(rest.items))
            rest.items[rest.count++] = {from, to};
    };
    for (const LineSegment& segment : segments.All()) {
        if (left >= segment.right || right <= segment.left) {
            keep(segment.left, segment.right);
            continue;
        }
        touched = true;
        keep(segment.left, left);
        keep(right, segment.right);
    }
    segments = rest;
    return touched;
}

/// Cuts the objects of one list out of the line, and lowers `retryY` to the first bottom among them.
void CutObjects(LineSegments& segments, const TextFlow& flow, const PageObject* first, POINT origin, int top,
                int bottom, std::optional<int>& retryY) {
    for (const PageObject* object = first; object; object = FirstInTheWay(object->next, flow)) {
        const RECT rect = Moved(object->Outer(), -origin.x, -origin.y);
        if (rect.top >= bottom || rect.bottom <= top || !Cut(segments, rect.left, rect.right))
            continue;
        if (object->Wrapping() == WrapMode::AboveAndBelow)
            segments.count = 0;
        retryY = std::min<int>(rect.bottom, retryY.value_or(INT_MAX));
    }
}

/// Drops the segments at either end that the indents leave nothing of.
void ApplyIndents(LineSegments& segments, int leftIndent, int rightIndent) {
    if (segments.count == 0)
        return;
    LineSegment& last = segments.All().back();
    last.right -= rightIndent;
    if (last.right <= last.left)
        --segments.count;
    while (segments.count > 0 && segments.items[0].right - segments.items[0].left <= leftIndent) {
        std::shift_left(segments.items.begin(), segments.items.end(), 1);
        --segments.count;
    }
}

}  // namespace

void LayCollectWrapObjects(TextFlow& flow) {
    if (&flow != layout.flow)
        return;
    Document& doc = *flow.document;
    layout.wrap = {FirstInTheWay(flow.areas[layout.area].anchored, flow), nullptr, nullptr};

    const bool onMaster = flow.flags.Has(FlowFlag::Master);
    const int page = flow.owner ? flow.owner->page : layout.area;
    if (page < 0 || page >= doc.mainFlow.areaCount)
        return;
    if (flow.owner && (flow.owner->IsAnchored() || !(onMaster || flow.owner->flags.Has(ObjectFlag::FlowsAround))))
        return;

    if (!onMaster)
        layout.wrap.page = FirstInTheWay(doc.pages[page].first, flow);
    if (onMaster || doc.pageLayouts[doc.pages[page].layout].ShowsMastersOn(page))
        layout.wrap.master = FirstInTheWay(ObjFirstOnMaster(doc, page), flow);
}

LineSegments LayWrapSegments(const TextFlow& flow, int& y, int height, std::optional<int>& retryY, int leftIndent,
                             int rightIndent) {
    const LineSegments whole = LineSegments::Whole(layout.box.left, layout.box.wrapRight);
    const POINT origin = TopLeft(flow.areas[layout.area].rect);
    for (;; y = *retryY) {
        LineSegments segments = whole;
        retryY.reset();
        CutObjects(segments, flow, layout.wrap.anchored, {}, y, y + height, retryY);
        CutObjects(segments, flow, layout.wrap.page, origin, y, y + height, retryY);
        CutObjects(segments, flow, layout.wrap.master, origin, y, y + height, retryY);
        if (retryY > INT16_MAX)
            retryY.reset();
        layout.segments = segments;
        ApplyIndents(segments, leftIndent, rightIndent);
        if (segments.count > 0)
            return segments;
        if (!retryY)
            return layout.segments = whole;
    }
}

std::span<const LineSegment> LayLineSegments() {
    return layout.segments.All();
}
