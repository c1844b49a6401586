#include "dialogs/colours/colour_picker.h"

#include <algorithm>

#include "controls/button.h"
#include "dialogs/manager/items.h"
#include "dialogs/manager/painting.h"
#include "dialogs/manager/record.h"
#include "foundation/busy.h"
#include "graphics/blit.h"
#include "graphics/shapes.h"
#include "runtime/resources.h"
#include "runtime/window_creation.h"

namespace {

constexpr char kPickerClass[] = "QVEDCOLOR";
constexpr int kPickerWord = 0;

constexpr int kMarkerReach = 10;
constexpr int kMarkerGap = 4;

/// The luminance window reaches this far above and below its bar, to hold the arrow at either end.
constexpr int kBarMargin = 4;
constexpr int kArrowStripWidth = 8;
constexpr int kArrowHalfHeight = 3;
constexpr int kLuminanceSteps = 64;

RECT ClientRect(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return client;
}

RECT ArrowStrip(const RECT& client) {
    return {client.right - kArrowStripWidth, client.top, client.right, client.bottom};
}

/// A distance along `length` pixels on the scale of hue, saturation and luminance.
int Scaled(int distance, int length) {
    return UtilMulDiv(std::clamp(distance, 0, std::max(length, 0)), kHlsMax, length);
}

LRESULT CALLBACK ClrFieldWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* picker = PointerFrom<ColourPicker>(GetWindowLongPtr(window, kPickerWord));
    return picker && picker->Handle(window, message, lParam) ? 0 : DefWindowProc(window, message, wParam, lParam);
}

}  // namespace

bool ClrRegisterPickerClass() {
    static bool registered = false;
    registered = registered || DlgRegisterHostClass(kPickerClass, 0, ClrFieldWndProc, AppMainModule);
    return registered;
}

void ClrFillRect(DrawContext& context, const RECT& rect, const BrushDesc& fill) {
    const ScopedBrush brush(BrushCreate(fill));
    GfxFillRect(context, rect, brush.Get());
}

void ClrFrame(DrawContext& context, const RECT& rect) {
    GfxFrameRect(context, rect, 1, 1, BrushGetStock(StockBrush::Black));
}

void ColourPicker::Attach(HWND dialog, int spectrumId, int luminanceId) {
    spectrumWindow_ = GetDlgItem(dialog, spectrumId);
    luminanceWindow_ = GetDlgItem(dialog, luminanceId);
    if (const ScopedContext screen{GfxGetWindowContext(nullptr)}) {
        const BusyScope busy(dialog);
        const RECT inside = Inflated(ClientRect(spectrumWindow_), -1, -1);
        spectrum_.Reset(GfxMakeSpectrumContext(*screen, Width(inside), Height(inside)));
    }
    if (RECT bar; DgiGetRect(dialog, luminanceId, bar))
        DgiMove(dialog, luminanceId, Inflated(bar, 0, kBarMargin));
    for (HWND window : {spectrumWindow_, luminanceWindow_})
        SetWindowLongPtr(window, kPickerWord, AsParam(this));
}

POINT ColourPicker::MarkerPoint(const RECT& field) const {
    return {field.left + UtilMulDiv(markers_.hue, Width(field) - 2, kHlsMax),
            field.top + UtilMulDiv(kHlsMax - markers_.saturation, Height(field) - 2, kHlsMax)};
}

void ColourPicker::ClrDlgInvalidateMarker() const {
    const POINT centre = MarkerPoint(ClientRect(spectrumWindow_));
    const RECT area = Inflated(RectAt(centre.x, centre.y, 0, 0), kMarkerReach, kMarkerReach);
    InvalidateRect(spectrumWindow_, &area, FALSE);
}

void ColourPicker::MoveMarkers(const Hls& colour) {
    const bool sameShade = colour.hue == markers_.hue && colour.saturation == markers_.saturation;
    if (spectrumWindow_ && !sameShade)
        ClrDlgInvalidateMarker();
    const bool changed = std::exchange(markers_, colour) != colour;
    if (!spectrumWindow_ || !changed)
        return;
    ClrDlgInvalidateMarker();
    if (sameShade)
        ClrDlgInvalidateArrow();
    else
        InvalidateRect(luminanceWindow_, nullptr, FALSE);
}

void ColourPicker::ClrDlgInvalidateArrow() const {
    const RECT arrow = ArrowStrip(ClientRect(luminanceWindow_));
    InvalidateRect(luminanceWindow_, &arrow, FALSE);
}

void ColourPicker::ClrPaintSpectrum(DrawContext& context, const RECT& rect) const {
    const RECT inside = Inflated(rect, -1, -1);
    if (spectrum_)
        GfxBlitContext(context, inside.left, inside.top, Width(inside), Height(inside), *spectrum_, 0, 0);
    const auto [x, y] = MarkerPoint(rect);
    for (const RECT& arm :
         {RECT{x - 1, y - kMarkerReach, x + 1, y - kMarkerGap}, RECT{x - 1, y + kMarkerGap, x + 1, y + kMarkerReach},
          RECT{x - kMarkerReach, y - 1, x - kMarkerGap, y + 2}, RECT{x + kMarkerGap, y - 1, x + kMarkerReach, y + 2}})
        GfxFillRect(context, arm, BrushGetStock(StockBrush::Black));
    ClrFrame(context, rect);
}

void ColourPicker::ClrPaintLuminanceBar(DrawContext& context, const RECT& rect) const {
    const RECT bar{rect.left, rect.top + kBarMargin, rect.right - kArrowStripWidth, rect.bottom - kBarMargin};
    const RECT inside = Inflated(bar, -1, -1);
    const auto row = [&](int part, int whole) { return inside.top + UtilMulDiv(part, Height(inside), whole); };

    for (int step = 0; step < kLuminanceSteps && GfxRectVisible(context, inside); ++step) {
        const int luminance = UtilMulDiv(kLuminanceSteps - 1 - step, kHlsMax, kLuminanceSteps - 1);
        ClrFillRect(
            context, {inside.left, row(step, kLuminanceSteps), inside.right, row(step + 1, kLuminanceSteps)},
            {.style = BrushStyle::ExactSolid, .colour = ClrHlsToRgb(markers_.hue, luminance, markers_.saturation)});
    }
    for (const RECT& margin : {RECT{rect.left, rect.top, bar.right, bar.top},
                               RECT{rect.left, bar.bottom, bar.right, rect.bottom}, ArrowStrip(rect)})
        GfxFillRect(context, margin, DlgBackgroundBrush());
    ClrFrame(context, bar);

    const LONG y = row(kHlsMax - markers_.luminance, kHlsMax);
    const POINT arrow[] = {
        {bar.right, y}, {rect.right - 2, y - kArrowHalfHeight}, {rect.right - 2, y + kArrowHalfHeight}};
    GfxPolygon(context, arrow, PenGetStock(StockPen::Black), BrushGetStock(StockBrush::White));
}

void ColourPicker::ClrSpectrumDrag(HWND window, POINT point) {
    const RECT area = Inflated(ClientRect(window), -1, -1);
    picked_ = markers_;
    picked_.hue = Scaled(point.x - area.left, Width(area));
    picked_.saturation = Scaled(area.bottom - point.y, Height(area));
    Report(window);
}

void ColourPicker::ClrLuminanceDrag(HWND window, int y) {
    const RECT area = Inflated(ClientRect(window), 0, -kBarMargin);
    picked_ = markers_;
    picked_.luminance = Scaled(area.bottom - y, Height(area));
    Report(window);
}

void ColourPicker::Report(HWND window) const {
    AppSendToParent(window, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window), button_code::Clicked), AsParam(window));
    UpdateWindow(window);
}

void ColourPicker::Paint(HWND window) const {
    if (const ScopedPaint paint{window}; paint && window == spectrumWindow_)
        ClrPaintSpectrum(*paint, ClientRect(window));
    else if (paint)
        ClrPaintLuminanceBar(*paint, ClientRect(window));
}

void ColourPicker::Track(HWND window, POINT point) {
    SetCursor(AppArrowCursor());
    if (tracking_ && window == spectrumWindow_)
        ClrSpectrumDrag(window, point);
    else if (tracking_)
        ClrLuminanceDrag(window, point.y);
}

bool ColourPicker::Handle(HWND window, UINT message, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: Paint(window); return true;
    case WM_LBUTTONDOWN:
        SetCapture(window);
        tracking_ = true;
        [[fallthrough]];
    case WM_MOUSEMOVE: Track(window, PointFrom(lParam)); return true;
    case WM_LBUTTONUP: ReleaseCapture(); return true;
    case WM_CAPTURECHANGED: tracking_ = false; return true;
    default: return false;
    }
}
