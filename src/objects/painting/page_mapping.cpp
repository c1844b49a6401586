/*
 * Sets and queries the mapping between a flow's areas and the pixels of a view. RndMapPage leaves
 * its origins and rotation in the context, while the scoped classes change the same settings and
 * restore them in their destructors, so scopes must end in the reverse order of their creation.
 * The conversion helpers use whatever mapping the context holds at the time, so a page has to be
 * mapped before they are called.
 */
#include "objects/painting/page_mapping.h"

#include <algorithm>
#include <cstdlib>

#include "document/document.h"
#include "docwin/scrolling.h"
#include "foundation/util.h"
#include "graphics/context.h"
#include "graphics/geometry.h"
#include "objects/frames/flows.h"
#include "objects/geometry.h"

namespace {

// GDI coordinates are only dependable within 16 bits.
constexpr int kFarthestPixel = INT16_MAX - 1;

// Both steps of the lookup are checked, from area to page number and from page number to entry, so
// callers need only test for null. If the main flow has 3 areas, page numbers -1 and 3 both give
// null.
const PageEntry* PageOfArea(const TextFlow& flow, int area) {
    if (area < 0 || area >= flow.areaCount)
        return nullptr;
    // While the main flow is being laid out it can have more pages than the document has counted.
    const Document& doc = *flow.document;
    const int page = flow.areas[area].page;
    return page >= 0 && page < doc.mainFlow.areaCount ? &doc.pages[page] : nullptr;
}

}  // namespace

bool RndMapPage(const TextFlow& flow, const DocView& view, int area, DrawContext& dc) {
    const PageEntry* page = PageOfArea(flow, area);
    if (!page)
        return false;
    const RECT& rect = flow.areas[area].rect;
    const int y = WpvPixelsY(view, page->top - view.originY);
    // Top and bottom are tested before the context is touched, so a failure changes nothing. A
    // page that starts at pixel 32000 and is 1000 pixels high would end at 33000, past the limit
    // of 32766, and is refused.
    if (std::abs(y) > kFarthestPixel || y + WpvPixelsY(view, rect.bottom) > kFarthestPixel)
        return false;

    // The context subtracts its origin, so a negative one moves the drawing forwards: with
    // rect.left at 100, logical x 0 lands at 0 - (-100) = 100.
    GfxSetLogicalOrigin(dc, -rect.left, -rect.top);
    GfxSetRotation(dc, flow.QuarterTurns() * kQuarterTurn);
    GfxSetDeviceOrigin(dc, -WpvPixelsX(view, view.originX), y);
    return true;
}

// dc_ is declared before mapped_ and so is built first, which lets the second initializer use it.
// Without a window or a context the chain stops before anything is mapped.
MappedPage::MappedPage(DocView& view, int page)
    : dc_(view), mapped_(view.window && dc_ && RndMapPage(view.document->mainFlow, view, page, *dc_)) {}

ScopedAxes::ScopedAxes(DrawContext& dc, POINT corner, int angle) : dc_(dc), angle_(GfxGetRotation(dc)) {
    // The context turns a point before it subtracts its origin.
    GfxRotatePoint(dc, corner);
    // With no rotation, an origin of (0, 0) and a corner of (200, 100) give an origin of (-200,
    // -100), so that logical (0, 0) falls on the corner. The former origin is kept in origin_ for
    // the destructor.
    GfxOffsetLogicalOrigin(dc, -corner.x, -corner.y, &origin_);
    // The angle adds to the one in force, so scopes can nest. Three quarter turns plus two more
    // wrap round to one.
    GfxSetRotation(dc, (angle_ + angle) % kFullTurn);
}

// Restores the saved values outright instead of undoing the offset, so changes made to the origin
// or rotation inside the scope are dropped too.
ScopedAxes::~ScopedAxes() {
    GfxSetRotation(dc_, angle_);
    GfxSetLogicalOrigin(dc_, origin_.x, origin_.y);
}

// Turning rotation off, equating the logical resolution with the device's and zeroing both origins
// makes one unit one pixel. Each setter hands back the old value for the destructor.
ScopedPixels::ScopedPixels(DrawContext& dc) : dc_(dc), angle_(GfxSetRotation(dc, 0)) {
    const POINT device = GfxGetDeviceResolution(dc);
    GfxSetLogicalResolution(dc, device.x, device.y, &resolution_);
    GfxSetLogicalOrigin(dc, 0, 0, &logicalOrigin_);
    GfxSetDeviceOrigin(dc, 0, 0, &deviceOrigin_);
}

ScopedPixels::~ScopedPixels() {
    GfxSetLogicalResolution(dc_, resolution_.x, resolution_.y);
    GfxSetLogicalOrigin(dc_, logicalOrigin_.x, logicalOrigin_.y);
    GfxSetDeviceOrigin(dc_, deviceOrigin_.x, deviceOrigin_.y);
    GfxSetRotation(dc_, angle_);
}

SIZE RndPixels(const DrawContext& dc, int pixels) {
    return {GfxDevToLogCx(dc, pixels), GfxDevToLogCy(dc, pixels)};
}

// The length goes to pixels, is raised to at least one, and comes back. At 15 units to the pixel,
// a length of 5 becomes 0 pixels, then 1, and returns as 15.
int RndMinDevExtent(const DrawContext& dc, int length, bool vertical) {
    return vertical ? GfxDevToLogCy(dc, std::max(1, GfxLogToDevCy(dc, length)))
                    : GfxDevToLogCx(dc, std::max(1, GfxLogToDevCx(dc, length)));
}

RECT RndInflatedByPixels(const DrawContext& dc, const RECT& rect, int pixels) {
    const SIZE by = RndPixels(dc, pixels);
    return Inflated(rect, by.cx, by.cy);
}

POINT RndSnapPoint(const DrawContext& dc, POINT point) {
    return GfxDevToLogPoint(dc, GfxLogToDevPoint(dc, point));
}

void RndInvalidateRect(const DocView& view, const DrawContext& dc, const RECT& rect, int margin) {
    const RECT pixels = Inflated(GfxOrderCorners(GfxLogToDevRect(dc, rect)), margin, margin);
    // InvalidateRect with a null window would invalidate every window on the screen.
    if (view.window)
        InvalidateRect(view.window, &pixels, TRUE);
}

RECT RndGetPageRect(const TextFlow& flow, int area) {
    return flow.areas[area].rect;
}

RECT RndFlowAreaRect(const TextFlow& flow, int area, bool useLayoutWidth) {
    const FlowArea& record = flow.areas[area];
    const TextFrame* frame = TfrFlowOwner(flow);
    // In these cases the text is clipped to the frame's whole box instead of the area's own
    // rectangle, and useLayoutWidth has no effect.
    const bool largerThanFrame =
        frame && (frame->options.horizontalFit == FrameFit::AtMaximum || flow.Alignment() == VerticalAlignment::Spread);
    if (!largerThanFrame)
        return {0, 0, useLayoutWidth ? record.layoutWidth : Width(record.rect), Height(record.rect)};

    const RECT box = frame->Box();
    const int turns = ObjQuarterTurns(frame->angle);
    // The starting corner depends on the quarter turns: left top for 0, right top for 1, right
    // bottom for 2, left bottom for 3. Odd turns also swap the sides, so a box 300 wide and 100
    // high gives a rectangle 100 wide and 300 high.
    const int x = (turns == 1 || turns == 2 ? box.right : box.left) - record.rect.left;
    const int y = (turns >= 2 ? box.bottom : box.top) - record.rect.top;
    return turns % 2 == 0 ? RectAt(x, y, Width(box), Height(box)) : RectAt(x, y, Height(box), Width(box));
}

AreaVisibility RndIsPageVisible(const TextFlow& flow, const DocView& view, int area) {
    if (!view.window)
        return AreaVisibility::Below;
    const PageEntry* page = PageOfArea(flow, area);
    if (!page)
        return AreaVisibility::NoPage;

    // The area's rectangle is in the flow's own axes, so it is turned into page axes before its
    // top and bottom are compared with the view. An area that just touches either edge counts as
    // visible.
    const RECT onPage = ObjTurnedBounds(flow.areas[area].rect, flow.QuarterTurns() * kQuarterTurn);
    if (page->top + onPage.bottom < view.originY)
        return AreaVisibility::Above;
    const int visibleBottom = view.originY + WpvUnitsY(view, WpvClientRect(view).bottom);
    return page->top + onPage.top <= visibleBottom ? AreaVisibility::Visible : AreaVisibility::Below;
}
