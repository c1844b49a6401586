// The preset border lines, and how the dialogs show a line.
#include <algorithm>
#include <array>

#include "dialogs/manager/dialog.h"
#include "document/mixed_values.h"
#include "graphics/brush.h"
#include "graphics/colour.h"
#include "graphics/feedback.h"
#include "graphics/fonts/text_drawing.h"
#include "graphics/shapes.h"
#include "objects/painting/colours.h"
#include "res/text.h"
#include "runtime/modules.h"
#include "runtime/resources.h"
#include "text/border_dialogs.h"
#include "text/dialogs/format_fields.h"

namespace {

constexpr int kSampleIndent = 5;
constexpr int kChosenFrame = 2;

// The 3D look takes the darker grey, as DrawNoLine does for its text.
Brush* DisabledBrush() {
    return BrushGetStock(DlgGet3dLook() ? StockBrush::DarkGrey : StockBrush::Grey);
}

void DrawNoLine(DrawContext& dc, const RECT& rect, bool enabled) {
    char text[32];
    AppLoadText(AppMainModule, str::NoLine, text);
    const ScopedDrawState saved(dc);
    FontSetCurrent(dc, DlgGetFont());
    GfxSetTextAlign(dc, TA_TOP | TA_LEFT);
    GfxSetTextColour(dc, enabled ? kBlack : DlgGet3dLook() ? kDarkGrey : kLightGrey);
    // Transparent, so that the words leave what is behind them in place; the old colour is put
    // back at the end.
    const COLORREF background = GfxSetBackColour(dc, kTransparent);
    SIZE size = {};
    GfxGetTextExtent(dc, text, size);
    GfxDrawText(dc, rect.left + (Width(rect) - size.cx) / 2, rect.top + (Height(rect) - size.cy) / 2, {}, nullptr,
                text);
    GfxSetBackColour(dc, background);
}

/// The samples give a pixel to each point, and even the thinnest line one.
int SamplePixels(int width) {
    return width == 0 ? 0 : std::max(FmtToPoints(width), 1);
}

// The height of all parts is centred and the second bar is placed from the bottom up. With 17, 17
// and 17 units each part is 1 pixel, 3 in all: in a box 21 high the bars lie at 9 and 11.
void DrawBars(DrawContext& dc, const RECT& rect, const BorderLine& line, Brush* brush) {
    const auto bar = [&](int top, int height) {
        GfxFillRect(dc, {rect.left + kSampleIndent, top, rect.right - kSampleIndent, top + height}, brush);
    };
    const bool isDouble = line.kind == LineKind::Double;
    const int height =
        SamplePixels(line.firstWidth) + (isDouble ? SamplePixels(line.gap) + SamplePixels(line.secondWidth) : 0);
    const int top = rect.top + (Height(rect) - height) / 2;
    bar(top, SamplePixels(line.firstWidth));
    if (isDouble)
        bar(top + height - SamplePixels(line.secondWidth), SamplePixels(line.secondWidth));
}

}  // namespace

BorderLine BdrPresetLine(int preset) {
    using enum LineKind;
    // One, two and three points are 17, 33 and 50 units.
    constexpr std::array<BorderLine, kPresetLineCount> kPresets = {{
        {None, 0, 17, 33, 50},
        {Single, 0, 17, 33, 50},
        {Single, 0, 33, 33, 50},
        {Single, 0, 50, 33, 50},
        {Double, 0, 17, 17, 17},
        {Double, 0, 33, 33, 33},
        {Double, 0, 17, 33, 50},
        {Double, 0, 50, 33, 17},
    }};
    // A number outside the table gives the first entry, no line.
    return kPresets[preset >= 0 && preset < kPresetLineCount ? preset : 0];
}

// A width counts only if the kind uses it, so a mixed gap does not make a single line mixed.
bool BdrLineMixed(const BorderLine& line) {
    return line.kind == LineKind::Mixed || (line.Present() && IsMixed(line.firstWidth)) ||
           (line.kind == LineKind::Double && (IsMixed(line.gap) || IsMixed(line.secondWidth)));
}

// Compares just the widths that the kind uses: two absent lines are equal whatever widths they
// carry, and a single line ignores its gap and second width. The colour is not compared.
bool BdrLineEqual(const BorderLine& a, const BorderLine& b) {
    if (a.kind != b.kind || !a.Present())
        return a.kind == b.kind;
    return a.firstWidth == b.firstWidth &&
           (a.kind != LineKind::Double || (a.gap == b.gap && a.secondWidth == b.secondWidth));
}

// A disabled line is drawn in grey instead of its own colour. The focus frame is drawn once in
// either case: by DlgDrawItemFrame for a selected sample, and directly for one that is not.
void BdrDrawLineSample(Document& doc, DrawContext& dc, const RECT& rect, const BorderLine& line, bool selected,
                       bool enabled, bool focus) {
    if (line.Present())
        DrawBars(dc, rect, line, enabled ? WpvGetSolidBrush(&doc, line.colour, Medium::Screen) : DisabledBrush());
    else
        DrawNoLine(dc, rect, enabled);

    if (selected)
        DlgDrawItemFrame(dc, rect, kChosenFrame, enabled, focus);
    else if (focus)
        GfxDrawTrackingFrame(dc, rect);
}

// The tracking frame follows the solid one, so it stays visible on top of it.
void DlgDrawItemFrame(DrawContext& dc, const RECT& rect, int thickness, bool enabled, bool focus) {
    GfxFrameRect(dc, rect, thickness, thickness, enabled ? BrushGetStock(StockBrush::Black) : DisabledBrush());
    if (focus)
        GfxDrawTrackingFrame(dc, rect);
}
