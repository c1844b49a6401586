// The band that a creating tool drags out.
#include <cstdlib>

#include "document/document.h"
#include "docwin/module.h"
#include "docwin/rulers/ruler.h"
#include "docwin/text_hit.h"
#include "docwin/tools.h"
#include "graphics/feedback.h"
#include "graphics/geometry.h"
#include "graphics/pen.h"
#include "graphics/shapes.h"
#include "objects/editing/drag_rect.h"
#include "objects/editing/selection.h"
#include "objects/editing/snap.h"
#include "objects/painting/object_painter.h"
#include "objects/painting/page_mapping.h"

namespace {

// The zoom tool may start and end its band outside the design, at any coordinate from 0 up to the
// 16-bit maximum.
constexpr RECT kAnywhere = {0, 0, INT16_MAX, INT16_MAX};

// Relies on the order of the Tool values: whatever stands from Rectangle to Ellipse is drawn
// square with Shift.
bool MakesSquares(Tool tool) {
    return tool >= Tool::Rectangle && tool <= Tool::Ellipse;
}

POINT Snapped(const DrawContext& dc, Document& doc, POINT point) {
    const int page = WpvMouseTrack().dragPage;
    return {SnapDragX(dc, doc, page, point.x), SnapDragY(dc, doc, page, point.y)};
}

// For squares the width decides, and the height gives only the direction: from (10, 10) to (40, 0)
// the vector (30, -10) becomes (30, -30), so the corner lands at (40, -20). Tools that draw
// neither lines nor squares keep the corner as it is.
POINT ConstrainedCorner(POINT first, POINT corner, Tool tool) {
    POINT vector = {corner.x - first.x, corner.y - first.y};
    if (tool == Tool::Line)
        vector = ObjConstrain45(vector);
    else if (MakesSquares(tool))
        vector.y = vector.y < 0 ? -std::abs(vector.x) : std::abs(vector.x);
    return {first.x + vector.x, first.y + vector.y};
}

bool StartBand(Document& doc, DocView& view, POINT windowPoint) {
    const ViewDc dc(view);
    const RECT client = WpvClientRect(view);
    if (!dc || !PtInRect(&client, windowPoint))
        return false;
    // The page has to be stored first, since Snapped reads it from the mouse track.
    const int page = WpvMouseTrack().dragPage = WpvPageAtY(view, windowPoint.y);
    const std::optional<POINT> mapped = ObjDragPoint(view, windowPoint);
    const RECT bounds =
        view.tool == Tool::ZoomArea ? kAnywhere : ObjGetDesignBounds(view, page, DesignFocus::UnderMouse).rect;
    if (!mapped || !PtInRect(&bounds, *mapped))
        return false;
    const POINT point = *mapped;

    const POINT corner = Snapped(*dc, doc, point);
    // The first corner stays in left and top, and the moving one goes to right and bottom. The
    // band may therefore be inverted until it is drawn.
    objDrag.tracked = RectAt(corner.x, corner.y, 0, 0);
    objDrag.bounds = bounds;
    // These limits are the bounds themselves, so ObjClampDelta here clamps the corner's position
    // and not a distance moved.
    objDrag.limits = {bounds.left, bounds.right, bounds.top, bounds.bottom};
    objDrag.proportions = MakesSquares(view.tool) ? Proportions::SquareWithShift : Proportions::Free;
    return true;
}

}  // namespace

void ObjBeginDrag(Document& doc, DocView& view, POINT windowPoint) {
    if (StartBand(doc, view, windowPoint))
        return;
    WpvLeaveCreatingTool(view);
    WpvMouseTrack().state = DragState::Idle;
}

void ObjTrackDrag(Document& doc, DocView& view, POINT windowPoint, UINT keys, Tool tool) {
    SetCursor(WpvToolCursor(tool));
    const MouseTrack& track = WpvMouseTrack();
    if (track.state == DragState::Idle) {
        ObjShowOnRulers(view, {windowPoint.x, windowPoint.y, kNoRulerMark, kNoRulerMark}, kWindowCoordinates);
        return;
    }
    const MappedPage dc(view, track.dragPage);
    const std::optional<POINT> point = dc ? ObjDragPoint(view, windowPoint) : std::nullopt;
    if (!point)
        return;

    RECT& band = objDrag.tracked;
    POINT corner = Snapped(*dc, doc, *point);
    if (keys & MK_SHIFT)
        corner = ConstrainedCorner(TopLeft(band), corner, tool);
    // Clamping comes last, so the bounds win over both the snapping and the Shift shape: at the
    // edge of the page a square may end up as an oblong.
    corner = ObjClampDelta(corner);
    if (corner == POINT{band.right, band.bottom})
        return;

    // Inverting the unchanged band once more erases it, so this must happen before its corner
    // moves.
    ObjDrawRubberBand(*dc, tool);
    band.right = corner.x;
    band.bottom = corner.y;
    ObjDrawRubberBand(*dc, tool);
    ObjShowOnRulers(view, band, track.dragPage);
}

void ObjDrawRubberBand(DrawContext& dc, Tool tool) {
    if (tool == Tool::Line)
        RndXorSegment(dc, objDrag.tracked);
    else
        ObjDrawBandRect(dc, objDrag.tracked);
}

void ObjDrawBandRect(DrawContext& dc, const RECT& rect) {
    const RECT band = GfxOrderCorners(rect);
    const SIZE pixel = RndPixels(dc, 1);
    // A band without width or height is drawn as a line one pixel thick. One with neither, as at
    // the start of a drag, inverts an empty rectangle and leaves no mark.
    if (Width(band) == 0) {
        GfxInvertRect(dc, RectAt(band.left, band.top, pixel.cx, Height(band)));
    } else if (Height(band) == 0) {
        GfxInvertRect(dc, RectAt(band.left, band.top, Width(band), pixel.cy));
    } else {
        const ScopedXor inverting(dc);
        GfxFrameRect(dc, band, pixel.cx, pixel.cy, WpvModule().brushes.white);
    }
}

// Inverts what lies beneath, so the same rectangle and angle drawn again restore the page; the
// rotate tool depends on this.
void ObjDrawRotatedOutline(DrawContext& dc, const RECT& rect, int angle) {
    RndXorTurnedRect(dc, rect, angle, PenGetStock(StockPen::White));
}
