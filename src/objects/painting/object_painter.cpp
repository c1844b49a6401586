/*
 * Draws one page object into a context in which its page is already mapped. RndDrawObject clips,
 * erases and tests visibility, then DrawByType chooses the drawing function from the object's
 * type. A group sends its members back through RndDrawObject, so nested objects pass the same
 * tests. The outcome returns as a PaintResult, and anything but Done makes a group stop at that
 * member.
 */
#include "objects/painting/object_painter.h"

#include <optional>

#include "document/document.h"
#include "document/upcalls.h"
#include "docwin/module.h"
#include "graphics/brush.h"
#include "graphics/geometry.h"
#include "graphics/shapes.h"
#include "objects/effects/text_effect.h"
#include "objects/geometry.h"
#include "objects/painting/borders.h"
#include "objects/painting/page_mapping.h"
#include "objects/painting/text_painter.h"

namespace {

// The sunken outline's last strip fills column x1 + 2, where x1 is the box's right edge in pixels,
// so a smaller margin could leave traces of it after erasing.
constexpr int kErasedMarginPixels = 3;

void RndDrawFrameOutline(DrawContext& dc, const RECT& box) {
    // One device pixel expressed in logical units, so the outline keeps its thickness at any zoom.
    const SIZE pixel = RndPixels(dc, 1);
    GfxFrameRect(dc, Inflated(box, pixel.cx, pixel.cy), pixel.cx, pixel.cy, WpvModule().brushes.workspace);
}

// The sunken look of a field in a form.
void RndDrawFrame3dOutline(DrawContext& dc, const RECT& box) {
    // A turned context can swap left with right or top with bottom. The strips below count
    // outwards from x0, y0 and x1, y1, so the corners must be in order.
    const auto [x0, y0, x1, y1] = GfxOrderCorners(GfxLogToDevRect(dc, box));
    // The order matters, because later strips paint over earlier ones. The first covers rows y0 -
    // 2 and y0 - 1, and the third then takes row y0 - 1 from x0 - 1 to x1 for the inner line.
    const struct {
        RECT pixels;
        StockBrush brush;
    } strips[] = {
        {{x0 - 2, y0 - 2, x1 + 1, y0 - 1}, StockBrush::ButtonShadow},
        {{x0 - 2, y0 - 1, x0 - 1, y1 + 1}, StockBrush::ButtonShadow},
        {{x0 - 1, y0 - 1, x1, y0}, StockBrush::WindowFrame},
        {{x0 - 1, y0, x0, y1}, StockBrush::WindowFrame},
        {{x0 - 1, y1, x1, y1 + 1}, StockBrush::ButtonFace},
        {{x1, y0 - 1, x1 + 1, y1 + 1}, StockBrush::ButtonFace},
        {{x0 - 2, y1 + 1, x1 + 1, y1 + 2}, StockBrush::ButtonHighlight},
        {{x1 + 1, y0 - 2, x1 + 2, y1 + 2}, StockBrush::ButtonHighlight},
    };
    // The strips include their last row and column.
    for (const auto& strip : strips)
        GfxFillDevRect(dc, Outset(strip.pixels, {0, 0, 1, 1}), BrushGetStock(strip.brush));
}

void RndDrawFrameBox(const Document& doc, const DocView& view, const TextFrame& frame, DrawContext& dc, Medium medium) {
    // The outlines are a screen aid and are not printed. They go down before the box, so the
    // frame's own border and shading end up on top.
    if (medium == Medium::Screen && view.flags.Has(ViewFlag::FrameOutlines)) {
        if (frame.options.outline == FrameOutline::Thin)
            RndDrawFrameOutline(dc, frame.Box());
        else if (frame.options.outline == FrameOutline::Sunken)
            RndDrawFrame3dOutline(dc, frame.Box());
    }
    RndDrawBox(&doc, dc, frame.Box(), frame.border, &frame.shade, medium);
}

PaintResult RndDrawFrame(Document& doc, DocView& view, const TextFrame& frame, int page, DrawContext& dc,
                         PaintFlags flags) {
    RndDrawFrameBox(doc, view, frame, dc, MediumOf(flags));
    if (!frame.flow)
        return PaintResult::Done;
    // The box above is in page coordinates, but the text is drawn from its area's corner along the
    // frame's angle. The scope puts the page's axes back on return, ready for the next object.
    const ScopedAxes axes(dc, TopLeft(frame.flow->areas[frame.areaIndex].rect), frame.angle);
    return RndPaintFlowText(*frame.flow, view, page, frame.areaIndex, dc, frame.flags.Has(ObjectFlag::FlowsAround),
                            &frame, flags);
}

PaintResult RndDrawGroup(Document& doc, DocView& view, const GroupObject& group, DrawContext& dc, PaintFlags flags) {
    // No clip is passed on, since the one given for the group is already set in the context.
    // EraseFirst has been taken out of the flags by now, so a member does not wipe out those drawn
    // before it.
    for (PageObject& member : ObjectChain(group.firstMember)) {
        const PaintResult result = RndDrawObject(doc, view, member, member.page, dc, flags);
        if (result != PaintResult::Done)
            return result;
    }
    return PaintResult::Done;
}

PaintResult DrawByType(Document& doc, DocView& view, PageObject& object, int page, DrawContext& dc, PaintFlags flags) {
    const Medium medium = MediumOf(flags);
    // The drawing functions report in different ways: a bool is translated here, a void function
    // counts as Done, and a PaintResult is passed through as it is.
    const auto resultOf = [](bool drawn) { return drawn ? PaintResult::Done : PaintResult::Failed; };
    switch (object.type) {
    case ObjectType::TextFrame: return RndDrawFrame(doc, view, *As<TextFrame>(&object), page, dc, flags);
    case ObjectType::Picture: return RndDrawPicture(*As<PictureObject>(&object), &view, dc, medium);
    case ObjectType::Line: RndDrawLine(*As<LineObject>(&object), &view, dc, medium); return PaintResult::Done;
    case ObjectType::Rectangle: return resultOf(RndDrawRectangle(*As<ShapeObject>(&object), &view, dc, medium));
    case ObjectType::Ellipse: return resultOf(RndDrawEllipse(*As<ShapeObject>(&object), &view, dc, medium));
    case ObjectType::Group: return RndDrawGroup(doc, view, *As<GroupObject>(&object), dc, flags);
    case ObjectType::TextEffect: return TfxDrawObject(*As<EffectObject>(&object), view, dc, medium);
    case ObjectType::Ole: return OclDraw(view, *As<OleObject>(&object), dc, flags);
    }
    return PaintResult::Failed;
}

}  // namespace

PaintResult RndDrawObject(Document& doc, DocView& view, PageObject& object, int page, DrawContext& dc, PaintFlags flags,
                          const RECT* clip) {
    const RECT outer = object.Outer();
    std::optional<ScopedDrawState> clipped;
    // The state is saved only when the clip would really cut the object. The optional then
    // restores it at whichever return is taken.
    if (clip && !ObjRectInside(*clip, outer)) {
        clipped.emplace(dc);
        GfxIntersectClipRect(dc, *clip);
    }
    // Erasing comes before the visibility test, so the place of an object that this view does not
    // show is still cleared.
    if (flags.Has(PaintFlag::EraseFirst))
        RndEraseObjectArea(doc, object, dc);
    // A hidden object counts as Done, because any other result would make the caller abandon the
    // rest of its list.
    if (!flags.Has(PaintFlag::Printing) && !RndViewShows(doc, view, object))
        return PaintResult::Done;
    return DrawByType(doc, view, object, page, dc, flags.Without(PaintFlag::EraseFirst));
}

bool RndViewShows(const Document& doc, const DocView& view, const PageObject& object) {
    return !doc.design || DsnCanSelectObject(view, object);
}

void RndEraseObjectArea(const Document& doc, const PageObject& object, DrawContext& dc) {
    if (object.type == ObjectType::Line)
        return;
    const RECT place = ObjGetRect(object, ObjectRect::OuterOnPage);
    GfxFillRect(dc, RndInflatedByPixels(dc, place, kErasedMarginPixels), doc.pageBrush);
}
