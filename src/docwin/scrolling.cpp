/*
 * Keeps a view's origin, the document position at the window's top left corner, in step with the
 * scroll bars, the pixels on screen and the rulers. WpvSetScrollRanges derives the ranges from the
 * pages, the limits and the zoom, and the scrolling functions clamp against what it stored, so it
 * has to run again when one of these changes. Vertical commands and WpvScrollRectIntoView end in
 * WpvScrollTo, while WpvHScroll moves the pixels itself. Origins are in document units; pixels
 * matter only for shifting the window's contents.
 */
#include "docwin/scrolling.h"

#include <algorithm>
#include <cstdlib>

#include "document/document.h"
#include "document/upcalls.h"
#include "docwin/format_strip.h"
#include "docwin/module.h"
#include "docwin/rulers/ruler.h"
#include "docwin/selection.h"
#include "docwin/text_hit.h"
#include "docwin/view.h"
#include "foundation/util.h"
#include "graphics/geometry.h"
#include "objects/editing/selection.h"
#include "runtime/window_creation.h"
#include "text/layout.h"

namespace {

/// The plane is too tall for a scroll bar's positions, so the vertical bar counts thousandths of it.
constexpr int kThumbRange = 1000;

// One inch of room that can be scrolled to on either side of the pages.
constexpr int kSideRoom = 1200;
constexpr int kLineStepX = 1200;
constexpr int kLineStepY = 200;

/// Following the caret sideways moves in steps of about this, so that typing does not scroll at every character.
constexpr int kFollowStep = 300;

/// Fill patterns repeat after so many pixels.
constexpr int kPatternSize = 8;

SIZE VisibleSize(const DocView& view) {
    const RECT client = WpvClientRect(view);
    return {WpvUnitsX(view, client.right), WpvUnitsY(view, client.bottom)};
}

// Takes the main flow's area of the same index as the page, with its rectangle relative to the
// page's top.
int PageBottom(const Document& document, int page) {
    return document.pages[page].top + document.mainFlow.areas[page].rect.bottom;
}

// The scroll bars belong to the parent window, not to the view's own.
void SetThumb(const DocView& view, int bar, int position) {
    if (view.window)
        SetScrollPos(GetParent(view.window), bar, position, TRUE);
}

/// Open limits lie so far below zero that they have no upper end.
int WithinLimits(int position, int minimum, int range) {
    position = std::max(position, minimum);
    // From 0 with a range of 5000, 6000 becomes 5000. From -100000 with a range of 3000 the sum is
    // negative, so only the lower limit counts.
    return minimum + range >= 0 ? std::min(position, minimum + std::max(range, 0)) : position;
}

// The distances are the old origin minus the new one, so scrolling down gives a negative dy and
// moves the contents up.
void MovePixels(const DocView& view, int dx, int dy) {
    if (!view.window)
        return;
    if (view.flags.Has(ViewFlag::RepaintOnScroll))
        WpvRepaint(view);
    else
        ScrollWindow(view.window, dx, dy, nullptr, nullptr);
}

void SetHorizontalRange(DocView& view, int visibleWidth) {
    int widest = 0;
    for (const PageLayout& layout : view.document->pageLayouts)
        widest = std::max<int>(widest, layout.page.right);
    view.hMin = std::max(view.scrollLimits.minX, -kSideRoom);
    // hMax is the right end of what can be seen, not the greatest origin. With a widest page of
    // 10200 and 8000 visible, it is 11400 and the origin goes up to 3400. It is never less than
    // the visible width, so that last cannot fall below 0.
    view.hMax = std::max(std::min(widest + kSideRoom, view.scrollLimits.maxX), visibleWidth);

    const HWND host = GetParent(view.window);
    const int last = view.hMax - visibleWidth;
    if (view.hMin >= last && view.flags.Has(ViewFlag::HideIdleScrollBars)) {
        view.hRange = 0;
        AppSetScrollRange(host, SB_HORZ, 0, 0, 0, false);
    } else {
        // An empty range would remove the bar.
        const int end = view.hMin == last ? last + 1 : last;
        view.hRange = end - view.hMin;
        AppSetScrollRange(host, SB_HORZ, view.hMin, end, visibleWidth, false);
    }
    SetThumb(view, SB_HORZ, view.originX);
}

void SetVerticalRange(DocView& view, int visibleHeight) {
    const Document& document = *view.document;
    const int planeBottom = PageBottom(document, document.pageCount - 1) + 2 * document.firstPageTop;
    const int top = std::max(view.scrollLimits.minY, 0);
    const int bottom = std::min(planeBottom, view.scrollLimits.maxY);
    // The length is compared first, so that only a short plane is converted to pixels.
    const bool fits = bottom - top < INT16_MAX && WpvPixelsY(view, bottom - top) <= WpvClientRect(view).bottom;
    const int resolution = WpvModule().screen.pixelsPerInch.cy;
    view.vMin = WpvRoundToDevice(top, resolution, view.zoom);
    // A plane that fits ends where the window does, which leaves nothing to scroll.
    view.vMax = WpvRoundToDevice(fits ? top + visibleHeight : bottom, resolution, view.zoom);

    const HWND host = GetParent(view.window);
    const int height = view.vMax - view.vMin;
    if (fits && view.flags.Has(ViewFlag::HideIdleScrollBars)) {
        view.vRange = 0;
        AppSetScrollRange(host, SB_VERT, 0, 0, 0, false);
    } else {
        view.vRange = height - visibleHeight;
        // The thumb covers the visible share: 6000 of 24000 units make a page of 250, and the bar
        // then runs from 0 to 750, the last position that still fills the window.
        const int page = height == 0 ? kThumbRange : UtilMulDiv(visibleHeight, kThumbRange, height);
        AppSetScrollRange(host, SB_VERT, 0, kThumbRange - page, page, false);
    }
    WpvSetVScrollPos(view, view.originY);
}

/// Where a scroll code leads from `position`.
int Scrolled(int position, int code, int amount, int line, int page) {
    // A thumb position is absolute and has to be in document units already; kScrollBy is relative.
    // Other codes leave the position as it is.
    switch (code) {
    case SB_LINEUP: return position - line;
    case SB_LINEDOWN: return position + line;
    case SB_PAGEUP: return position - page;
    case SB_PAGEDOWN: return position + page;
    case SB_THUMBPOSITION: return amount;
    case kScrollBy: return position + amount;
    default: return position;
    }
}

/// A sideways distance rounded away from zero to whole steps.
int InFollowSteps(const DocView& view, int distance) {
    // Whole multiples of the pattern size keep fill patterns aligned after the shift, and the
    // least factor of 1 prevents a division by zero when zoomed far out. At 24 pixels a step, a
    // distance of 32 pixels becomes 48.
    const int step = std::max(1, (WpvPixelsX(view, kFollowStep) + kPatternSize - 1) / kPatternSize) * kPatternSize;
    const int steps = (WpvPixelsX(view, std::abs(distance)) + step - 1) / step;
    return WpvUnitsX(view, steps * step) * (distance < 0 ? -1 : 1);
}

}  // namespace

// The zoom is the number of document units in one screen inch, so a larger value shows a smaller
// picture. At 1200, 96 pixels of a 96-pixel inch are 1200 units.
int WpvUnitsX(const DocView& view, int pixels) {
    return UtilMulDiv64(pixels, view.zoom, WpvModule().screen.pixelsPerInch.cx);
}

int WpvUnitsY(const DocView& view, int pixels) {
    return UtilMulDiv64(pixels, view.zoom, WpvModule().screen.pixelsPerInch.cy);
}

int WpvPixelsX(const DocView& view, int units) {
    return UtilMulDiv64(units, WpvModule().screen.pixelsPerInch.cx, view.zoom);
}

int WpvPixelsY(const DocView& view, int units) {
    return UtilMulDiv64(units, WpvModule().screen.pixelsPerInch.cy, view.zoom);
}

void WpvSetScrollRanges(DocView& view) {
    // The vertical range reads the last page, so there has to be one.
    if (!view.window || view.document->pageCount == 0)
        return;
    SetHorizontalRange(view, VisibleSize(view).cx);
    // The size is measured again, since setting the horizontal bar may have changed it.
    SetVerticalRange(view, VisibleSize(view).cy);
    // Scrolling by nothing still clamps, which brings the origin back into the new range.
    WpvHScroll(*view.document, view, kScrollBy, 0);
}

void WpvResized(DocView& view) {
    WpvSetScrollRanges(view);
    switch (view.zoomMode) {
    case ZoomMode::FitPage: BrdZoomFitPage(view, false); break;
    case ZoomMode::FitWidth: BrdZoomFitWidth(view, false); break;
    case ZoomMode::Host: BrdZoomNone(view, false); break;
    case ZoomMode::Explicit: break;
    }
}

void WpvScrollTo(DocView& view, int x, int y, bool update) {
    x = WithinLimits(x, view.scrollLimits.minX, view.hRange);
    y = WithinLimits(y, view.scrollLimits.minY, view.vRange);
    // An unchanged position ends here, without a repaint or layout even if update is set.
    if (x == view.originX && y == view.originY)
        return;

    // Less than a window's height away, part of the picture can be kept and shifted; farther away
    // nothing of it remains in view.
    if (std::abs(view.originY - y) < VisibleSize(view).cy) {
        // Both origins are converted to pixels before subtracting, and the new one is then set
        // back to the units of its whole pixel. What is painted later thus lines up with what was
        // shifted.
        const POINT pixels{WpvPixelsX(view, x), WpvPixelsY(view, y)};
        const int dy = WpvPixelsY(view, view.originY) - pixels.y;
        MovePixels(view, WpvPixelsX(view, view.originX) - pixels.x, dy);
        view.bandTop = std::max(0, view.bandTop + dy);
        x = WpvUnitsX(view, pixels.x);
        y = WpvUnitsY(view, pixels.y);
    } else {
        WpvRepaint(view);
        view.bandTop = WpvClientRect(view).bottom;
    }
    WpvSetVScrollPos(view, y);
    if (std::exchange(view.originX, x) != x)
        SetThumb(view, SB_HORZ, x);

    // Pending text is laid out as far as the new position needs before UpdateWindow paints it at
    // once.
    if (update && view.window) {
        TextFlow& mainFlow = view.document->mainFlow;
        if (mainFlow.IsPending())
            LayFormatUntil(mainFlow, view, WpvPageAtViewOffset(view, y) + 1, LayoutStatus::Shown);
        UpdateWindow(view.window);
    }
    WpvShowCaret(view);
}

void WpvHScroll(Document&, DocView& view, int code, int amount) {
    const int width = VisibleSize(view).cx;
    const int last = std::max(view.hMax - width, view.hMin);
    // Keeps the origin within 16 bits, whatever amount comes in.
    int x = std::clamp(Scrolled(view.originX, code, amount, kLineStepX, width), -INT16_MAX, +INT16_MAX);
    // A move to the right may start left of hMin without being pulled there. Past the right end,
    // with last at 3400, a step from 3000 to 4200 stops at 3400, but an origin that was already
    // beyond it, say 5000, returns to 0.
    if (x <= view.originX && x < view.hMin)
        x = view.hMin;
    else if (x > last)
        x = last < view.originX ? 0 : last;
    x = WithinLimits(x, view.scrollLimits.minX, view.hRange);
    if (x == view.originX)
        return;

    MovePixels(view, WpvPixelsX(view, view.originX) - WpvPixelsX(view, x), 0);
    view.originX = x;
    SetThumb(view, SB_HORZ, x);
    FmtRulerSyncLineMark(view);
    ObjUpdateRulerMarks(view);
}

void WpvVScroll(Document&, DocView& view, int code, int amount, bool update) {
    const int height = VisibleSize(view).cy;
    // The bar reports thousandths of the plane, which Scrolled would take for document units.
    if (code == SB_THUMBPOSITION)
        amount = WpvThumbToOffset(view, amount);
    const int y = Scrolled(view.originY, code, amount, kLineStepY, height);
    // The lower bound is applied last, so vMin wins when the plane is shorter than the window.
    WpvScrollTo(view, view.originX, std::max(std::min(y, view.vMax - height), view.vMin), update);
    // Comes after the scrolling because it looks up the page from the new origin.
    WpvUpdateVRulerPage(view);
    ObjUpdateRulerMarks(view);
}

void WpvScrollHome(DocView& view) {
    WpvScrollTo(view, 0, view.document->firstPageTop, false);
}

void WpvScrollEnd(DocView& view) {
    WpvScrollTo(view, 0, view.vMax - VisibleSize(view).cy, false);
}

// Turns the area's rectangle into plane coordinates and scrolls only as far as needed to show it.
// A nonzero maxHeight makes it fit into that much of the window's height.
void WpvScrollRectIntoView(TextFlow& flow, DocView& view, int area, int x, int y, int width, int height, int maxHeight,
                           ScrollAlign align, bool update) {
    DsnObjectActivated(view, flow);
    SIZE visible = VisibleSize(view);
    if (maxHeight != 0)
        visible.cy = std::min<int>(visible.cy, maxHeight);

    // Two opposite corners are enough, but a turned flow can swap them, so they are put in order
    // again afterwards.
    POINT corners[] = {{x, y}, {x + width, y + height}};
    WpvAreaToPage(flow, area, corners);
    const RECT rect = Moved(GfxOrderCorners({corners[0].x, corners[0].y, corners[1].x, corners[1].y}), 0,
                            WpvAreaPageOffset(flow, area));

    const int withBottomAtEdge = rect.bottom - visible.cy;
    int top = view.originY;
    if (rect.top < top)
        top = align == ScrollAlign::Bottom ? withBottomAtEdge : rect.top;
    // With the origin at 1000 and 6000 visible, a rectangle from 8000 to 8200 moves the top to
    // 2200, or to 8000 with ScrollAlign::Top. This test also follows an upward move, so a
    // rectangle taller than the window shows its bottom unless aligned to the top.
    if (withBottomAtEdge >= top)
        top = align == ScrollAlign::Top ? rect.top : withBottomAtEdge;

    // When both sides stick out, the left one decides.
    int dx = 0;
    if (rect.left < view.originX)
        dx = rect.left - view.originX;
    else if (rect.right > view.originX + visible.cx)
        dx = rect.right - visible.cx - view.originX;
    WpvScrollTo(view, view.originX + InFollowSteps(view, dx), top, update);
}

void WpvSetVScrollPos(DocView& view, int y) {
    view.originY = y;
    // Only the thumb is rounded to thousandths; originY keeps the exact position.
    SetThumb(view, SB_VERT, UtilMulDiv64(std::max(0, y - view.vMin), kThumbRange, view.vMax - view.vMin));
}

int WpvThumbToOffset(const DocView& view, int thumb) {
    return view.vMin + UtilMulDiv64(thumb, view.vMax - view.vMin, kThumbRange);
}

// Finds the first page whose bottom is not above the origin, so in the gap between two pages it is
// the lower one.
int WpvTopPageIndex(const DocView& view) {
    int page = 0;
    while (page + 1 < view.document->pageCount && PageBottom(*view.document, page) < view.originY)
        ++page;
    return page;
}

void WpvUpdateVRulerPage(DocView& view) {
    if (!view.vRuler)
        return;
    const Document& document = *view.document;
    const int page = WpvTopPageIndex(view);
    // The page's top is negative once it has scrolled out above. It is sent together with its page
    // number, as the ruler places other pages from the two.
    RulVControl(view.vRuler, RulerCommand::SetPage, document.pages[page].top - view.originY,
                MAKELONG(document.mainFlow.areas[page].rect.bottom, kRulerPageGap));
    RulVControl(view.vRuler, RulerCommand::SetReferencePage, page);
}

void WpvAreaToPage(const TextFlow& flow, int area, std::span<POINT> points) {
    const RECT& rect = flow.areas[area].rect;
    for (POINT& point : points) {
        // Each turn takes (x, y) to (-y, x) about the area's origin, so (100, 20) becomes (-20,
        // 100). The shift to the page must come after the turns, or it would be turned as well.
        for (int turn = 0; turn < flow.QuarterTurns(); ++turn)
            point = {-point.y, point.x};
        point = {rect.left + point.x, rect.top + point.y};
    }
}

// An area whose page number lies outside the document gets no offset.
int WpvAreaPageOffset(const TextFlow& flow, int area) {
    const int page = flow.areas[area].page;
    return page >= 0 && page < flow.document->pageCount ? flow.document->pages[page].top : 0;
}
