#include "graphics/feedback.h"

#include <algorithm>

#include "graphics/geometry.h"
#include "graphics/shapes.h"

namespace {

SIZE FrameThickness(FrameWeight weight) {
    return weight == FrameWeight::Thick ? SIZE{GetSystemMetrics(SM_CXFRAME), GetSystemMetrics(SM_CYFRAME)} : SIZE{1, 1};
}

void DrawDottedOutline(DrawContext& context, const RECT& rect) {
    const ScopedPen pen(PenCreateSimple(PS_DOT, 0, kBlack));
    GfxFillRotatedRect(context, rect, nullptr, pen.Get());
}

/// The upright strips run over the corners too, which are therefore inverted twice. The strips are a logical unit
/// thick, but never thinner than a pixel, so that the outline shows also where a unit is smaller, as on a page.
void DrawGreyOutline(DrawContext& context, const RECT& rect) {
    Brush* grey = BrushGetStock(StockBrush::HalfGrey);
    const RECT r = GfxOrderCorners(GfxLogToDevRect(context, rect));
    const int across = std::max(1, GfxLogToDevCx(context, 1));
    const int down = std::max(1, GfxLogToDevCy(context, 1));
    if (Width(r) > across) {
        GfxFillDevRect(context, {r.left, r.top, r.right, r.top + down}, grey);
        if (Height(r) > down)
            GfxFillDevRect(context, {r.left, r.bottom - down, r.right, r.bottom}, grey);
    }
    if (Height(r) > down) {
        GfxFillDevRect(context, {r.left, r.top, r.left + across, r.bottom}, grey);
        if (Width(r) > across)
            GfxFillDevRect(context, {r.right - across, r.top, r.right, r.bottom}, grey);
    }
}

}  // namespace

bool GfxInvertRect(DrawContext& context, const RECT& rect) {
    const RECT device = GfxOrderCorners(GfxLogToDevRect(context, rect));
    return InvertRect(context.dc, &device);
}

void GfxDrawTrackingFrame(DrawContext& context, const RECT& rect) {
    GfxSetRop(context, RasterCode::Xor);
    if (context.freeAngle || context.quarterTurns) {
        // Black changes nothing under XOR: it is the gaps between the dots that show, in the background colour.
        GfxApplyBackColour(context, kWhite);
        DrawDottedOutline(context, rect);
    } else {
        DrawGreyOutline(context, rect);
    }
    GfxSetRop(context, RasterCode::Copy);
}

void GfxXorWindowFrame(DrawContext& context, const RECT& rect, FrameWeight weight) {
    const SIZE thickness = FrameThickness(weight);
    GfxSetRop(context, RasterCode::Xor);
    GfxFrameRect(context, rect, thickness.cx, thickness.cy, BrushGetStock(StockBrush::HalfGrey));
    GfxSetRop(context, RasterCode::Copy);
}

bool GfxInvalidateFrame(HWND window, const RECT& rect, FrameWeight weight) {
    const SIZE thickness = FrameThickness(weight);
    bool invalidated = false;
    for (const RECT& strip : GfxFrameStrips(rect, thickness.cx, thickness.cy))
        invalidated = InvalidateRect(window, &strip, FALSE);
    return invalidated;
}
