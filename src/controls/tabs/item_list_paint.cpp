#include "controls/painting.h"
#include "controls/tabs/item_list_gadget.h"
#include "controls/upcalls.h"
#include "graphics/feedback.h"
#include "graphics/shapes.h"
#include "runtime/system_flags.h"

namespace {

constexpr int kNewLookRaise = 2;
constexpr int kOldLookCorner = 4;
constexpr int kNewLookCorner = 2;
/// How much wider and higher than its text the focus frame is, on each side.
constexpr SIZE kFocusMargin{2, 1};

/// Draws shapes that open downwards; for a column of items it turns them to open to the right.
class TabPainter {
public:
    TabPainter(DrawContext& context, bool column) : context_(context), column_(column) {}

    RECT Turned(const RECT& rect) const { return column_ ? Transposed(rect) : rect; }
    void Area(const RECT& rect, StockBrush brush) const { Fill(context_, Turned(rect), brush); }
    void Dot(int x, int y, StockBrush brush) const { Area(RectAt(x, y, 1, 1), brush); }

    /// The left, top and right edges of `box`, with the top corners cut off by `corner` pixels.
    void Arch(const RECT& box, int corner, StockBrush leftAndTop, StockBrush right) const {
        Area({box.left, box.top + corner, box.left + 1, box.bottom}, leftAndTop);
        Area({box.left + corner, box.top, box.right - corner, box.top + 1}, leftAndTop);
        Area({box.right - 1, box.top + corner, box.right, box.bottom}, right);
        for (int step = 1; step < corner; ++step) {
            Dot(box.left + step, box.top + corner - step, leftAndTop);
            Dot(box.right - 1 - step, box.top + corner - step, right);
        }
    }

private:
    DrawContext& context_;
    bool column_;
};

StockBrush LitEdge() {
    return DlgGet3dLook() ? StockBrush::ButtonHighlight : StockBrush::WindowFrame;
}

StockBrush ShadedEdge() {
    return DlgGet3dLook() ? StockBrush::ButtonShadow : StockBrush::WindowFrame;
}

void DrawFlatItem(const TabPainter& painter, const RECT& box, bool current) {
    if (current)
        painter.Arch(box, 0, LitEdge(), ShadedEdge());
    else if (DlgGet3dLook())
        painter.Area(box, StockBrush::ButtonShadow);
}

void DrawNewLookTab(const TabPainter& painter, const RECT& box) {
    painter.Arch(box, kNewLookCorner, StockBrush::ButtonHighlight, StockBrush::WindowFrame);
    painter.Area({box.right - 2, box.top + kNewLookCorner, box.right - 1, box.bottom}, StockBrush::ButtonShadow);
    painter.Dot(box.right - 1, box.bottom - 1, StockBrush::ButtonHighlight);
}

void DrawOldLookTab(const TabPainter& painter, RECT box, bool current) {
    if (DlgGet3dLook()) {
        // The last row lies on the page's inner highlight, into which the current tab's own edges run.
        const RECT inside{box.left + 1, box.top + 1, box.right - 1, box.bottom};
        --box.bottom;
        if (current) {
            painter.Arch(inside, kOldLookCorner - 1, StockBrush::ButtonHighlight, StockBrush::ButtonShadow);
            painter.Dot(box.left, box.bottom, StockBrush::ButtonHighlight);
            painter.Dot(box.right - 1, box.bottom, StockBrush::ButtonHighlight);
        } else {
            for (int cut = 0; cut < kOldLookCorner; ++cut) {
                painter.Area({box.left + cut, box.top + kOldLookCorner - cut, box.right - cut, box.bottom},
                             StockBrush::ButtonShadow);
            }
        }
    }
    painter.Arch(box, kOldLookCorner, StockBrush::WindowFrame, StockBrush::WindowFrame);
}

RECT TextBox(const ItemListGadget& list, int index) {
    const RECT box = ItlItemBox(list, index);
    const SIZE size = list.items[index].textSize;
    return RectAt((box.left + box.right - size.cx) / 2, (box.top + box.bottom - size.cy) / 2, size.cx, size.cy);
}

void DrawItemText(const ItemListGadget& list, DrawContext& context, int index) {
    const TabItem& item = list.items[index];
    const RECT box = ItlItemBox(list, index);
    const POINT origin = TopLeft(TextBox(list, index));
    if (!item.enabled) {
        GfxSetTextColour(context, kNoColour);
        GfxDrawText(context, origin.x, origin.y, TextOption::Clipped, &box, StripMnemonics(item.text).text);
        return;
    }
    COLORREF colour = item.systemColour ? AppGetSysColor(static_cast<int>(item.colour)) : item.colour;
    if (!list.Enabled())
        colour = AppGetSysColor(COLOR_GRAYTEXT);
    const ScopedPen underline(PenCreateSimple(PS_SOLID, 0, colour));
    GfxSetTextColour(context, colour);
    CtlDrawMnemonicText(context, origin.x, origin.y, &box, item.text, underline.Get());
}

void DrawItem(const ItemListGadget& list, DrawContext& context, int index) {
    const RECT box = ItlItemBox(list, index);
    if (IsRectEmpty(&box) || !GfxRectVisible(context, box))
        return;
    const TabPainter painter(context, list.Vertical());
    const bool current = index == list.current;
    if (!list.HasStyle(item_list_style::TabLook))
        DrawFlatItem(painter, painter.Turned(box), current);
    else if (AppHasNewLook())
        DrawNewLookTab(painter, painter.Turned(box));
    else
        DrawOldLookTab(painter, painter.Turned(box), current);
    DrawItemText(list, context, index);
}

void DrawPageFrame(const ItemListGadget& list, DrawContext& context) {
    const RECT& page = list.page;
    if (!list.HasStyle(item_list_style::TabLook)) {
        Edges(context, page, LitEdge(), ShadedEdge());
    } else if (AppHasNewLook()) {
        const RECT frame{page.left, page.top, page.right - 1, page.bottom - 1};
        Edges(context, frame, StockBrush::ButtonHighlight, StockBrush::WindowFrame);
        Edges(context, Inflated(frame, -1, -1), StockBrush::ButtonFace, StockBrush::ButtonShadow);
    } else {
        const StockBrush background = DlgGet3dLook() ? StockBrush::ButtonFace : StockBrush::Window;
        Outline(context, page, StockBrush::WindowFrame);
        for (int x : {page.left, page.right - 1}) {
            for (int y : {page.top, page.bottom - 1})
                Fill(context, RectAt(x, y, 1, 1), background);
        }
        if (DlgGet3dLook())
            Edges(context, Inflated(page, -1, -1), StockBrush::ButtonHighlight, StockBrush::ButtonShadow);
    }
}

}  // namespace

int ItlRaise() {
    return AppHasNewLook() ? kNewLookRaise : 0;
}

RECT ItlItemBox(const ItemListGadget& list, int index) {
    const TabItem* item = list.ItemAt(index);
    if (!item || IsRectEmpty(&item->rect))
        return {};
    RECT box = item->rect;
    if (index == list.current) {
        box.left -= ItlRaise();
        box.top -= ItlRaise();
    }
    return box;
}

void ItlDrawFocusFrame(const ItemListGadget& list, DrawContext& context) {
    const RECT box = ItlItemBox(list, list.current);
    if (list.HasStyle(item_list_style::TakesFocus) && !IsRectEmpty(&box))
        GfxDrawTrackingFrame(context, Inflated(TextBox(list, list.current), kFocusMargin.cx, kFocusMargin.cy));
}

void ItlPaint(const ItemListGadget& list, DrawContext& context) {
    Fill(context, list.rect, DlgGet3dLook() ? StockBrush::ButtonFace : StockBrush::Window);
    TextStyleScope style(context, list.font);
    GfxSetBackColour(context, kTransparent);
    DrawItem(list, context, list.current);
    if (list.focus != TabFocus::None)
        ItlDrawFocusFrame(list, context);

    // Keeping everything else out of the current item is what raises it and joins it to the page.
    ScopedDrawState saved(context);
    GfxExcludeClipRect(context, ItlItemBox(list, list.current));
    for (int index = 0; index < list.count; ++index) {
        if (index != list.current)
            DrawItem(list, context, index);
    }
    DrawPageFrame(list, context);
}
