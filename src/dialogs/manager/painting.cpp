/*
 * Paints a dialog in layers: first the background, then the gadgets that meet the clip box. The
 * background comes from the region kept in the record, which leaves out what gadgets cover
 * themselves, or from the whole clip box when there is no region. On the old shell the frame and
 * caption are drawn separately, from the system's metrics and in coordinates that start at the
 * window's corner.
 */
#include "dialogs/manager/painting.h"

#include "dialogs/manager/record.h"
#include "graphics/shapes.h"
#include "runtime/system_flags.h"

namespace {

constexpr int kCaptionTextSize = 100;

// Edges count as inside, so rectangles that only share one, such as 0 to 10 and 10 to 20, still
// touch. The test may let a gadget paint needlessly but does not drop one that is needed.
bool Touches(const RECT& a, const RECT& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

void Fill(DrawContext& context, const RECT& rect, StockBrush brush) {
    GfxFillRect(context, rect, BrushGetStock(brush));
}

/// One-pixel lines just inside a rectangle.
void PaintEdges(DrawContext& context, const RECT& r, StockBrush topLeft, StockBrush bottomRight) {
    Fill(context, {r.left, r.top, r.right, r.top + 1}, topLeft);
    Fill(context, {r.left, r.top, r.left + 1, r.bottom}, topLeft);
    // Drawn second, so the top right and bottom left corner pixels take this colour.
    Fill(context, {r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
    Fill(context, {r.right - 1, r.top, r.right, r.bottom}, bottomRight);
}

void PaintBorder(DrawContext& context, SIZE size, int captionBottom) {
    const int band = GetSystemMetrics(SM_CYDLGFRAME) + 1;
    const RECT all{0, 0, size.cx, size.cy};
    for (const RECT& side : {RECT{0, 0, band, size.cy}, RECT{0, 0, size.cx, captionBottom + 1},
                             RECT{size.cx - band, 0, size.cx, size.cy}, RECT{0, size.cy - band, size.cx, size.cy}})
        Fill(context, side, StockBrush::LightGrey);
    // The two rings go over the grey bands, so they must come after them.
    PaintEdges(context, all, StockBrush::DarkGrey, StockBrush::Black);
    PaintEdges(context, Inflated(all, -1, -1), StockBrush::White, StockBrush::DarkGrey);
}

/// The raised dash of the system-menu box.
void PaintMenuGlyph(DrawContext& context, const RECT& caption, SIZE box) {
    // With a box 18 high this is (18 - 4) / 2 + 1 = 8 below the caption's top, for a dash 3 high.
    const int top = caption.top + (box.cy - 4) / 2 + 1;
    const RECT dash{caption.left + 3, top, caption.left + box.cx - 2, top + 3};
    Fill(context, dash, StockBrush::DarkGrey);
    // The black copy sits one pixel up and left, so the grey stays visible as a shadow at the
    // right and bottom. The white core then leaves a black outline one pixel wide.
    Fill(context, Moved(dash, -1, -1), StockBrush::Black);
    Fill(context, {dash.left, dash.top, dash.right - 2, dash.bottom - 2}, StockBrush::White);
}

}  // namespace

Brush* DlgBackgroundBrush() {
    return BrushGetStock(DlgGet3dLook() ? StockBrush::ButtonFace : StockBrush::Window);
}

void DlgFillBackground(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    if (const ScopedContext context{GfxGetWindowContext(window)})
        GfxFillRect(*context, client, DlgBackgroundBrush());
}

void DlgPaint(DialogRecord& record, DrawContext& context) {
    RECT clip;
    GfxGetClipBox(context, clip);

    // Without the 3-D look, a window class with a brush of its own counts as having erased the
    // background already.
    const bool erasedByClass = !DlgGet3dLook() && GetClassLongPtr(record.window, GCLP_HBRBACKGROUND);
    if (!erasedByClass && !(GetWindowLong(record.window, GWL_STYLE) & dialog_style::NoBackground)) {
        if (record.background)
            GfxFillRegion(context, record.background, DlgBackgroundBrush());
        else
            GfxFillRect(context, clip, DlgBackgroundBrush());
    }
    for (int i = 0; i < record.itemCount; ++i) {
        // Items that are child windows have no gadget and are passed over here. Where gadgets
        // overlap, the higher index paints last and ends on top.
        const DialogItem& item = record.items[i];
        if (item.gadget && item.IsVisible() && Touches(item.rect, clip))
            DlgSendToItem(record, i, WM_PAINT, AsParam(&context));
    }
}

bool DlgPaintFrame3d(HWND window, bool active) {
    if (AppHasNewLook())
        return false;
    const ScopedContext context(GfxGetWindowFrameContext(window));
    if (!context)
        return false;

    RECT outer;
    GetWindowRect(window, &outer);
    const SIZE box{GetSystemMetrics(SM_CXSIZE), GetSystemMetrics(SM_CYSIZE)};
    const int borderX = GetSystemMetrics(SM_CXBORDER);
    const int left = GetSystemMetrics(SM_CXDLGFRAME) + borderX;
    const int top = GetSystemMetrics(SM_CYDLGFRAME);
    // With a frame of 3, a border of 1 and a box of 18, the caption runs from y = 3 to 3 + 2 + 18
    // = 23 and starts at x = 4.
    RECT caption{left, top, Width(outer) - left, top + 2 * GetSystemMetrics(SM_CYBORDER) + box.cy};

    PaintBorder(*context, {Width(outer), Height(outer)}, caption.bottom);
    PaintEdges(*context, caption, StockBrush::DarkGrey, StockBrush::White);
    Fill(*context, RectAt(caption.left + box.cx + borderX, caption.top + 1, 1, Height(caption) - 2), StockBrush::Black);

    caption = Inflated(caption, -1, -1);
    PaintMenuGlyph(*context, caption, box);
    // Skips the menu box and the black line beside it, so that the text starts to the right of
    // both.
    caption.left += box.cx + 1;
    char text[kCaptionTextSize] = "";
    GetWindowText(window, text, sizeof text);
    GfxDrawCaption(*context, caption, text, active && IsWindowEnabled(window));
    return true;
}
