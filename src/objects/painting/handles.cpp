/*
 * Draws and removes the marks on selected objects and on the members of a selected group. The two
 * entry points that map a page save the draw state and clip to the page before they paint, one for
 * a single object, the other for the whole selection. Both end in ObjPaintHandles, which recolours
 * a line object and puts frames or side marks round others. Removal mostly overpaints the marks
 * and invalidates their place, so the full picture returns with a later paint.
 */
#include "objects/painting/handles.h"

#include "document/document.h"
#include "document/preferences.h"
#include "docwin/module.h"
#include "graphics/shapes.h"
#include "objects/editing/selection.h"
#include "objects/geometry.h"
#include "objects/painting/object_painter.h"
#include "objects/painting/page_mapping.h"
#include "objects/shapes/shapes.h"

namespace {

const ModuleBrushes& Brushes() {
    return WpvModule().brushes;
}

// The four edges are invalidated one by one, so that the inside of a large frame need not be
// painted again.
void ObjInvalidateFrameEdges(const DocView& view, const DrawContext& dc, const RECT& rect) {
    const auto [left, top, right, bottom] = rect;
    for (const RECT& edge : {RECT{left, top, right, top}, RECT{left, bottom, right, bottom},
                             RECT{left, top, left, bottom}, RECT{right, top, right, bottom}})
        RndInvalidateRect(view, dc, edge, 1);
}

// A mark is removed by drawing it in white at once; what lay under it comes back with the next paint.
void MarkFrame(const DocView& view, DrawContext& dc, const RECT& rect, Brush* brush, bool draw) {
    const SIZE pixel = RndPixels(dc, 1);
    GfxFrameRect(dc, rect, pixel.cx, pixel.cy, draw ? brush : Brushes().basic[kWhiteIndex]);
    if (!draw)
        ObjInvalidateFrameEdges(view, dc, rect);
}

// The right and bottom marks are moved in by their own thickness to stay inside the rectangle:
// with right = 500 and a pixel of 15 units, the mark covers 485 to 500. The default case would
// also take None, so the caller sorts that out first.
RECT SideMarkRect(const RECT& rect, MemberEdge edge, SIZE pixel) {
    const auto column = [&](int x) { return RectAt(x, rect.top, pixel.cx, Height(rect)); };
    const auto row = [&](int y) { return RectAt(rect.left, y, Width(rect), pixel.cy); };
    switch (edge) {
    case MemberEdge::Left: return column(rect.left);
    case MemberEdge::Top: return row(rect.top);
    case MemberEdge::Right: return column(rect.right - pixel.cx);
    case MemberEdge::Bottom: return row(rect.bottom - pixel.cy);
    case MemberEdge::CentreX: return column((rect.left + rect.right) / 2);
    default: return row((rect.top + rect.bottom) / 2);
    }
}

void ObjPaintSideMark(const DocView& view, DrawContext& dc, const RECT& rect, MemberEdge edge, bool draw) {
    if (edge == MemberEdge::None)
        return;
    const RECT mark = SideMarkRect(rect, edge, RndPixels(dc, 1));
    // Depends on the order of MemberEdge, where the outer edges come before CentreX. A mark on an
    // outer edge lies on the member's dark cyan frame and is removed by restoring that colour. A
    // centre mark has no frame under it, so it is whitened and invalidated.
    if (draw || edge < MemberEdge::CentreX) {
        GfxFillRect(dc, mark, draw ? Brushes().red : Brushes().darkCyan);
    } else {
        GfxFillRect(dc, mark, Brushes().basic[kWhiteIndex]);
        RndInvalidateRect(view, dc, mark, 0);
    }
}

void ObjPaintHandleFrames(const DocView& view, const PageObject& object, DrawContext& dc, bool memberMarks, bool draw) {
    const RECT outer = RndInflatedByPixels(dc, ObjGetRect(object, ObjectRect::OuterOnPage), 1);
    if (!object.IsMember() && !AppPrefs().docFlags.Has(DocPref::HideWrapOutlines))
        MarkFrame(view, dc, RndInflatedByPixels(dc, outer, 1), Brushes().darkRed, draw);

    const RECT box = Inset(outer, object.wrap);
    Brush* brush = Brushes().red;
    if (object.IsMember()) {
        // While group members are being linked, only the grabbed edge and its partner are marked,
        // and the member's frame is left alone.
        if (!memberMarks && view.tool == Tool::GroupLink) {
            ObjPaintSideMark(view, dc, box, object.state.grabbedEdge, draw);
            ObjPaintSideMark(view, dc, box, object.state.partnerEdge, draw);
            return;
        }
        // A member that is deselected keeps the frame that all members have.
        if (memberMarks || !draw)
            brush = Brushes().darkCyan;
        // Taking away a member's own selection marks thus turns into drawing: memberMarks false
        // and draw false give draw true, with the dark cyan brush. Only memberMarks true with draw
        // false really erases the frame.
        draw = draw || !memberMarks;
    }

    // The turned outline is XORed, so the same call shows it and takes it away, and `draw` plays
    // no part.
    if (const int angle = ObjGetAngle(object); ObjIsSlanted(angle))
        RndXorTurnedRect(dc, ObjGetInnerBox(object), angle, Brushes().guidePen);
    else
        MarkFrame(view, dc, box, brush, draw);
}

void RndDrawLineMarked(const LineObject& line, DrawContext& dc) {
    RndDrawSegment(dc, ObjLineEnds(line), Brushes().basicPens[kRedIndex]);
}

}  // namespace

void ObjDrawHandles(DocView& view, const PageObject& object, bool draw) {
    const MappedPage dc(view, object.page);
    if (!dc)
        return;
    const ScopedDrawState saved(*dc);
    const SIZE pixel = RndPixels(*dc, 1);
    GfxIntersectClipRect(*dc, Outset(RndGetPageRect(view.document->mainFlow, object.page), {pixel.cx, pixel.cy, 0, 0}));
    ObjPaintHandles(view, object, *dc, false, draw);
}

void ObjDrawAllHandles(DocView& view, bool draw) {
    const MappedPage dc(view, view.currentPage);
    if (!dc)
        return;
    const ScopedDrawState saved(*dc);
    GfxIntersectClipRect(*dc, RndGetPageRect(view.document->mainFlow, view.currentPage));
    ObjDrawSelectedHandles(view, *dc, draw);
}

void ObjDrawSelectedHandles(DocView& view, DrawContext& dc, bool draw) {
    const ObjectChain scope = ObjSelectionScope(view);
    const auto paintMarks = [&](bool memberMarks) {
        for (const PageObject& object : scope) {
            if (memberMarks ? object.IsMember() : object.state.selected)
                ObjPaintHandles(view, object, dc, memberMarks, draw);
        }
    };
    // Removing goes in the reverse order, since a member that loses its selection marks gets its member's frame back.
    paintMarks(draw);
    paintMarks(!draw);
}

void ObjPaintHandles(DocView& view, const PageObject& object, DrawContext& dc, bool memberMarks, bool draw) {
    if (view.flags.Has(ViewFlag::NoHandles) || object.IsAnchored())
        return;
    // A line has no frame. It is marked by drawing it in red, and unmarked by drawing it again in
    // its normal look.
    const auto* line = As<LineObject>(&object);
    if (!line)
        ObjPaintHandleFrames(view, object, dc, memberMarks, draw);
    else if (draw)
        RndDrawLineMarked(*line, dc);
    else
        RndDrawLine(*line, &view, dc, Medium::Screen);
}
