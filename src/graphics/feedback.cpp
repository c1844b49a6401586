#include "graphics/feedback.h"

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

/// The upright strips run over the corners too, which are therefore inverted twice.
void DrawGreyOutline(DrawContext& context, const RECT& r) {
    Brush* grey = BrushGetStock(StockBrush::HalfGrey);
    if (Width(r) > 1) {
        GfxFillRect(context, {r.left, r.top, r.right, r.top + 1}, grey);
        if (Height(r) > 1)
            GfxFillRect(context, {r.left, r.bottom - 1, r.right, r.bottom}, grey);
    }
    if (Height(r) > 1) {
        GfxFillRect(context, {r.left, r.top, r.left + 1, r.bottom}, grey);
        if (Width(r) > 1)
            GfxFillRect(context, {r.right - 1, r.top, r.right, r.bottom}, grey);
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
