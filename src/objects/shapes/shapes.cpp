/*
 * Creates shapes from a finished drag, copies them, and turns a line's stored form into its two
 * ends and back. A line is stored as an ordered outer box, grown by the pen, with two flags for
 * its direction. ObjSetLineEnds and ObjLineEnds are inverses as long as the pen width stays the
 * same, and hit testing and dragging work on the ends. New records and copies belong to a scoped
 * block until they are complete, and are released from it only on success.
 */
#include "objects/shapes/shapes.h"

#include <cstdlib>

#include "document/document.h"
#include "docwin/module.h"
#include "docwin/object_copy.h"
#include "foundation/memory_heap.h"
#include "foundation/util.h"
#include "graphics/geometry.h"
#include "objects/allocation.h"
#include "objects/editing/drag_rect.h"
#include "objects/geometry.h"
#include "objects/object_layout.h"

namespace {

constexpr int kLineSlackPixels = 2;

RECT Flipped(RECT rect, bool flipX, bool flipY) {
    if (flipX)
        std::swap(rect.left, rect.right);
    if (flipY)
        std::swap(rect.top, rect.bottom);
    return rect;
}

PageObject* NewLine(Document& doc, const RECT& ends) {
    auto* line = MemHeapNew<LineObject>(*doc.objectHeap);
    if (!line)
        return nullptr;
    line->type = ObjectType::Line;
    // Set before the ends, because ObjSetLineEnds reads it.
    line->penWidth = WpvModule().defaultLine.firstWidth;
    ObjSetLineEnds(*line, ends);
    return line;
}

PageObject* NewShape(Document& doc, Tool tool, const RECT& box) {
    auto* shape = MemHeapNew<ShapeObject>(*doc.objectHeap);
    if (!shape)
        return nullptr;
    ObjInitShape(tool == Tool::Ellipse ? ObjectType::Ellipse : ObjectType::Rectangle, *shape, box, kNoPage);
    shape->outline = WpvModule().defaultLine;
    shape->fill = WpvModule().defaultShade;
    if (tool == Tool::RoundedRectangle)
        shape->corner = kDefaultCorner;
    return shape;
}

// Measured across the axis along which the line runs further.
int DistanceFromLine(const RECT& ends, POINT point) {
    // For ends (0, 0) and (100, 50) and the point (40, 30), the line is at height 20, so the
    // distance is 10. The strict comparison rules out a width of 0 here; below, a height of 0
    // means that both ends coincide.
    if (std::abs(Height(ends)) < std::abs(Width(ends)))
        return std::abs(ends.top + UtilMulDiv(point.x - ends.left, Height(ends), Width(ends)) - point.y);
    const int run = Height(ends) == 0 ? 0 : UtilMulDiv(point.y - ends.top, Width(ends), Height(ends));
    return std::abs(ends.left + run - point.x);
}

bool RemapColours(const Document& source, Document& target, LineObject& line) {
    return WpvRemapColors(source, target, &line.colour, 1);
}

bool RemapColours(const Document& source, Document& target, ShapeObject& shape) {
    return WpvRemapShadeColors(source, target, &shape.fill, 1) && WpvRemapEdgeColors(source, target, &shape.outline, 1);
}

template <typename Record>
Record* CopyRecord(const Document& source, Document& target, const Record& record) {
    ScopedHeapBlock<Record> copy(ObjNew<Record>(target));
    if (!copy)
        return nullptr;
    *copy = record;
    // The assignment takes over the whole record, so the copy has to be detached from what the
    // original belongs to.
    ObjDetachCopy(*copy);
    // Within one document the colour numbers stay valid. For another they must be remapped, and if
    // that fails the copy is given up.
    return &source == &target || RemapColours(source, target, *copy) ? copy.Release() : nullptr;
}

}  // namespace

bool ObjCreateShape(Document& doc, DocView& view, Tool tool, bool flipX, bool flipY) {
    const RECT rect = objDrag.tracked;
    // A drag that is flat in one direction still counts, so level and upright lines can be drawn.
    if (Width(rect) < 1 && Height(rect) < 1)
        return false;
    ScopedHeapBlock<PageObject> shape(tool == Tool::Line ? NewLine(doc, Flipped(rect, flipX, flipY))
                                                         : NewShape(doc, tool, rect));
    if (!shape || !ObjLinkToPage(doc, *shape, nullptr, WpvMouseTrack().dragPage))
        return false;

    ObjTakeDesignKeys(*shape, view);
    doc.modified = true;
    // From here on the page's list holds the shape, so the block must let go of it.
    ObjIntroduce(view, *shape.Release());
    return true;
}

RECT ObjLineEnds(const LineObject& line) {
    const int pen = line.penWidth;
    return Flipped(RectAt(line.x + pen / 2, line.y + pen / 2, line.width - pen, line.height - pen),
                   line.flags.Has(ObjectFlag::LineFlippedX), line.flags.Has(ObjectFlag::LineFlippedY));
}

// With a pen of 10, ends (200, 50) and (100, 80) give an outer box at (95, 45) of 110 by 40,
// flipped in x.
void ObjSetLineEnds(LineObject& line, const RECT& ends) {
    line.flags.Assign(ObjectFlag::LineFlippedX, ends.right < ends.left);
    line.flags.Assign(ObjectFlag::LineFlippedY, ends.bottom < ends.top);
    const RECT span = GfxOrderCorners(ends);
    const int pen = line.penWidth;
    line.SetOuter(RectAt(span.left - pen / 2, span.top - pen / 2, Width(span) + pen, Height(span) + pen));
}

HitCode ObjHitLine(const DocView& view, const LineObject& line, POINT point) {
    const int slack = ObjTolerance(view, kLineSlackPixels).cx;
    const int reach = line.penWidth + 2 * slack;
    const RECT ends = ObjLineEnds(line);
    // DistanceFromLine treats the line as endless; the test of the box is what stops it near its
    // ends.
    if (!ObjRectHolds(Inflated(line.Outer(), slack, slack), point) || DistanceFromLine(ends, point) >= reach)
        return HitCode::None;

    const auto isNear = [&](int x, int y) { return std::abs(point.x - x) < reach && std::abs(point.y - y) < reach; };
    // On a line so short that the point is near both ends, the start wins.
    if (isNear(ends.left, ends.top))
        return HitCode::LineStart;
    return isNear(ends.right, ends.bottom) ? HitCode::LineEnd : HitCode::Body;
}

void ObjLineDragStart(DocView& view, const LineObject& line) {
    const RECT& ends = objDrag.tracked = ObjLineEnds(line);
    objDrag.angle = 0;
    objDrag.proportions = Proportions::Free;
    if (!IsSizeHandle(objDrag.hitCode)) {
        ObjComputeDragLimits(view, DragZone::Page);
        return;
    }
    // An end may go anywhere on the page, also past the other one.
    const RECT& page = view.document->mainFlow.areas[WpvMouseTrack().dragPage].rect;
    const POINT end = objDrag.hitCode == HitCode::LineStart ? TopLeft(ends) : POINT{ends.right, ends.bottom};
    // The empty rectangle stands for the dragged end alone, so the line's extent does not narrow
    // the limits.
    objDrag.limits = ObjLimitsWithin({0, 0, page.right, page.bottom}, RectAt(end.x, end.y, 0, 0));
}

PageObject* ObjCopyShape(Document& source, Document& target, const PageObject& object) {
    if (const auto* line = As<LineObject>(&object))
        return CopyRecord(source, target, *line);
    const auto* shape = As<ShapeObject>(&object);
    return shape ? CopyRecord(source, target, *shape) : nullptr;
}
