#include "graphics/shapes.h"

#include <algorithm>

#include "foundation/memory.h"
#include "graphics/fonts/text_drawing.h"
#include "graphics/geometry.h"
#include "graphics/gradient.h"
#include "graphics/printed_pattern.h"

namespace {

constexpr DWORD kPatternAnd = 0x00A000C9;
constexpr DWORD kPatternOr = 0x00FA0089;
constexpr LONG kClipLimit = 32767;

RECT OrderedDevRect(const DrawContext& context, const RECT& rect) {
    const RECT device = GfxLogToDevRect(context, rect);
    return context.quarterTurns ? GfxOrderCorners(device) : device;
}

/// Windows get the gradient of the rectangle, cut to the shape by a region. False when that cannot be done.
bool ShadeThroughRegion(GradientShape shape, DrawContext& context, const RECT& r, SIZE corner, const Brush& brush) {
    if (context.kind != ContextKind::Window)
        return false;
    const ScopedGdi<HRGN> region(shape == GradientShape::Ellipse
                                     ? CreateEllipticRgnIndirect(&r)
                                     : CreateRoundRectRgn(r.left, r.top, r.right, r.bottom, corner.cx, corner.cy));
    if (!region)
        return false;
    const ScopedDcState state(context.dc);
    if (ExtSelectClipRgn(context.dc, region.Get(), RGN_AND) != ERROR)
        GfxGradientFillRect(context, r, brush);
    return true;
}

bool PrintPatternedShape(GradientShape shape, DrawContext& context, const RECT& r, SIZE corner, const Brush* brush) {
    return GfxPrintPattern(context, brush, r, [&] { GfxDrawDevShape(shape, context.dc, r, corner); });
}

bool DrawDevPolygon(DrawContext& context, std::span<const POINT> points, Pen* pen, Brush* brush) {
    const auto draw = [&] { return Polygon(context.dc, points.data(), static_cast<int>(points.size())) != FALSE; };
    GfxSelectBrush(context, GfxPrintPattern(context, brush, GfxPolygonBounds(points), draw) ? nullptr : brush);
    GfxSelectPen(context, pen);
    return draw();
}

bool DrawRoundShape(GradientShape shape, DrawContext& context, const RECT& rect, SIZE corner, Pen* pen, Brush* brush) {
    const RECT device = OrderedDevRect(context, rect);
    if (IsGradient(brush) && !ShadeThroughRegion(shape, context, device, corner, *brush))
        GfxGradientFill(shape, context, device, corner.cx, corner.cy, *brush);
    const bool filled = IsGradient(brush) || PrintPatternedShape(shape, context, device, corner, brush);
    GfxSelectBrush(context, filled ? nullptr : brush);
    GfxSelectPen(context, pen);
    return GfxDrawDevShape(shape, context.dc, device, corner);
}

}  // namespace

void GfxFillRect(DrawContext& context, const RECT& rect, Brush* brush) {
    if (context.freeAngle)
        GfxFillRotatedRect(context, rect, brush, nullptr);
    else
        GfxFillDevRect(context, OrderedDevRect(context, rect), brush);
}

bool GfxFillDevRect(DrawContext& context, const RECT& deviceRect, Brush* brush) {
    if (!brush)
        return true;
    if (IsGradient(brush)) {
        GfxGradientFillRect(context, deviceRect, *brush);
        return true;
    }
    if (context.rasterCode == RasterCode::Copy &&
        PrintPatternedShape(GradientShape::Rectangle, context, deviceRect, {}, brush))
        return true;
    constexpr DWORD kOperations[] = {PATCOPY, kPatternAnd, kPatternOr, PATINVERT};
    return GfxSelectBrush(context, brush) &&
           PatBlt(context.dc, deviceRect.left, deviceRect.top, Width(deviceRect), Height(deviceRect),
                  kOperations[static_cast<int>(context.rasterCode)]);
}

void GfxFillRectDev(DrawContext& context, int left, int top, int right, int bottom, Brush* brush) {
    GfxFillDevRect(context, {left, top, right, bottom}, brush);
}

bool GfxFrameRect(DrawContext& context, const RECT& rect, int thicknessX, int thicknessY, Brush* brush) {
    if (context.freeAngle) {
        bool drawn = true;
        for (const RECT& strip : GfxFrameStrips(rect, thicknessX, thicknessY))
            drawn = GfxFillRotatedRect(context, strip, brush, nullptr) && drawn;
        return drawn;
    }
    const RECT device = OrderedDevRect(context, rect);
    const int stripWidth = std::min(std::max(1, GfxLogToDevCx(context, thicknessX)), Width(device));
    const int stripHeight = std::min(std::max(1, GfxLogToDevCy(context, thicknessY)), Height(device));
    bool drawn = true;
    for (const RECT& strip : GfxFrameStrips(device, stripWidth, stripHeight))
        drawn = GfxFillDevRect(context, strip, brush) && drawn;
    return drawn;
}

bool GfxRectangle(DrawContext& context, const RECT& rect) {
    Brush* brush = context.fillBrush;
    if (context.freeAngle)
        return GfxFillRotatedRect(context, rect, brush, context.linePen);
    const RECT device = OrderedDevRect(context, rect);
    if (IsGradient(brush))
        GfxGradientFillRect(context, device, *brush);
    const bool filled = IsGradient(brush) || PrintPatternedShape(GradientShape::Rectangle, context, device, {}, brush);
    GfxSelectBrush(context, filled ? nullptr : brush);
    GfxSelectPen(context, context.linePen);
    return GfxDrawDevShape(GradientShape::Rectangle, context.dc, device, {});
}

bool GfxEllipse(DrawContext& context, const RECT& rect, Pen* pen, Brush* brush) {
    return DrawRoundShape(GradientShape::Ellipse, context, rect, {}, pen, brush);
}

bool GfxRoundRect(DrawContext& context, const RECT& rect, int cornerWidth, int cornerHeight, Pen* pen, Brush* brush) {
    const SIZE corner{GfxLogToDevCx(context, cornerWidth), GfxLogToDevCy(context, cornerHeight)};
    return DrawRoundShape(GradientShape::RoundRect, context, rect, corner, pen, brush);
}

bool GfxPolygon(DrawContext& context, std::span<const POINT> points, Pen* pen, Brush* brush) {
    MemArray<POINT> device(points.size());
    if (!device)
        return false;
    std::ranges::copy(points, device.begin());
    GfxLogToDevPoints(context, device);
    return DrawDevPolygon(context, device, pen, brush);
}

std::array<POINT, 5> GfxRectToPolygon(const DrawContext& context, const RECT& rect) {
    std::array<POINT, 5> points{
        {TopLeft(rect), {rect.right, rect.top}, {rect.right, rect.bottom}, {rect.left, rect.bottom}, TopLeft(rect)}};
    GfxLogToDevPoints(context, points);
    return points;
}

bool GfxFillRotatedRect(DrawContext& context, const RECT& rect, Brush* brush, Pen* pen) {
    const auto points = GfxRectToPolygon(context, rect);
    if (IsGradient(brush))
        GfxGradientPolygon(context, *std::exchange(brush, nullptr), points);
    return !(brush || pen) || DrawDevPolygon(context, points, pen, brush);
}

void GfxMoveTo(DrawContext& context, int x, int y) {
    const POINT point = GfxLogToDevPoint(context, {x, y});
    MoveToEx(context.dc, point.x, point.y, nullptr);
}

bool GfxLineTo(DrawContext& context, int x, int y) {
    const POINT point = GfxLogToDevPoint(context, {x, y});
    GfxSelectPen(context, context.linePen);
    return LineTo(context.dc, point.x, point.y);
}

COLORREF GfxSetPixel(DrawContext& context, int x, int y, COLORREF colour) {
    const POINT point = GfxLogToDevPoint(context, {x, y});
    return SetPixel(context.dc, point.x, point.y, colour);
}

bool GfxFillRegion(DrawContext& context, HRGN region, Brush* brush) {
    return GfxSelectBrush(context, brush) && FillRgn(context.dc, region, BrushDeviceHandle(context, brush));
}

int GfxSelectClipRegion(DrawContext& context, HRGN region) {
    return SelectClipRgn(context.dc, region);
}

int GfxIntersectClipRect(DrawContext& context, const RECT& rect) {
    const RECT device = GfxOrderCorners(GfxLogToDevRect(context, rect));
    const auto limited = [](LONG value) { return std::clamp(value, -kClipLimit, kClipLimit); };
    return IntersectClipRect(context.dc, limited(device.left), limited(device.top), limited(device.right),
                             limited(device.bottom));
}

int GfxExcludeClipRect(DrawContext& context, const RECT& rect) {
    const RECT device = OrderedDevRect(context, rect);
    return ExcludeClipRect(context.dc, device.left, device.top, device.right, device.bottom);
}

bool GfxRectVisible(const DrawContext& context, const RECT& rect) {
    const RECT device = OrderedDevRect(context, rect);
    return RectVisible(context.dc, &device);
}

void GfxDrawCaption(DrawContext& context, const RECT& rect, std::string_view text, bool active) {
    GfxFillRect(context, rect, BrushGetStock(active ? StockBrush::ActiveCaption : StockBrush::InactiveCaption));
    GfxSetTextColour(context, AppGetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    GfxSetBackColour(context, kTransparent);
    SIZE size{};
    GfxGetTextExtent(context, text, size);
    GfxDrawText(context, std::max(0L, (rect.right - size.cx) / 2), rect.top, TextOption::Clipped, &rect, text);
}
