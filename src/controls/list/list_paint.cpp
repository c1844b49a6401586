/*
 * Paints a list box and its focus frame, and the picture cells that a combo box shares. LbxPaint
 * draws the rows, then the border, the frame and the scroll bar, each over what came before. The
 * frame is made by inversion: drawing it again removes it, so LbxShowFocusFrame and LbxPaint must
 * agree on whether it is on the screen. All lists share one check mark image, which
 * LbxLoadCheckMark must fetch before a list with check marks is painted.
 */
#include "controls/list/list_gadget.h"
#include "controls/painting.h"
#include "graphics/bevel.h"
#include "graphics/feedback.h"
#include "graphics/shapes.h"
#include "graphics/strip_drawing.h"
#include "res/controls.h"

namespace {

constexpr int kTextIndent = 2;
// In a list with check marks the texts start 2 + 10 = 12 to the right of the row's left edge, and
// the mark starts at 2.
constexpr int kCheckColumnWidth = 10;
constexpr int kBevelMargin = 3;

// Zero while no image is loaded.
int checkMarkImage = 0;

bool IsMarked(const ListGadget& list, int index) {
    // The item states count only where several items can be selected. Elsewhere the selection
    // index alone decides.
    return list.SelectsSeveral() ? list.items[index]->state != 0 : index == list.selection;
}

void DrawPictureRow(const ListGadget& list, DrawContext& context, int index) {
    FlagSet<CellLook> look;
    look.Assign(CellLook::Pressed, index == list.selection);
    look.Assign(CellLook::Look3d, list.Is3d());
    look.Assign(CellLook::Flat, list.HasStyle(list_style::FlatPictures));
    look.Assign(CellLook::Disabled, !list.Enabled());
    // Only the low word of the caller's value is the image number; the list gives the high word no
    // meaning here.
    LbxDrawPictureCell(context, list.RowRect(index), look, LOWORD(list.items[index]->value));
}

void DrawRowByOwner(ListGadget& list, DrawContext& context, int index) {
    GadgetDrawItem request{.controlType = OwnerDrawType::ListBox,
                           .controlId = static_cast<int>(list.id),
                           .item = index,
                           .action = DrawAction::Entire,
                           .window = list.host->window,
                           .context = &context,
                           .rect = list.RowRect(index)};
    request.state.Assign(DrawItemState::Selected, IsMarked(list, index));
    request.state.Assign(DrawItemState::Focused, list.SelectsSeveral() && index == list.selection);
    request.state.Assign(DrawItemState::Disabled, !list.Enabled());

    TextStyleScope style(context, list.font);
    style.SetSystemColours(COLOR_WINDOWTEXT, COLOR_WINDOW);
    // The narrower clipping keeps the owner's drawing inside its row, and ends with this scope.
    ScopedDrawState saved(context);
    GfxIntersectClipRect(context, request.rect);
    // The focus frame is drawn by inversion, so it must always find a fresh row.
    Fill(context, request.rect, StockBrush::Window);
    // The request lives on the stack, so the owner may use its address only during this call.
    list.Notify(msg::DrawItem, list.id, AsParam(&request));
}

void DrawTextRow(const ListGadget& list, DrawContext& context, int index) {
    const bool checkMarks = list.HasStyle(list_style::CheckMarks);
    const bool marked = IsMarked(list, index);
    TextStyleScope style(context, list.font);
    // With check marks the highlight shows the caret and the mark shows the state. Without them
    // the highlight shows the state. A disabled list highlights nothing.
    if (list.Enabled() && (checkMarks ? index == list.caret : marked))
        style.SetSystemColours(COLOR_HIGHLIGHTTEXT, COLOR_HIGHLIGHT);
    else if (list.HasStyle(list_style::MenuLook))
        style.SetSystemColours(COLOR_MENUTEXT, COLOR_MENU);
    else
        style.SetSystemColours(COLOR_WINDOWTEXT, COLOR_WINDOW);
    if (!list.Enabled())
        GfxSetTextColour(context, kLightGrey);

    const RECT row = list.RowRect(index);
    const int left = row.left + kTextIndent;
    GfxDrawText(context, checkMarks ? left + kCheckColumnWidth : left, row.top, kOpaqueClipped, &row,
                list.TextOf(*list.items[index]));
    // The mark comes after the text, whose rectangle covers the whole row, the check column
    // included.
    if (checkMarks && marked)
        GfxDrawStripImage(context, left, row.top, checkMarkImage);
}

void DrawRows(ListGadget& list, DrawContext& context) {
    ScopedDrawState saved(context);
    GfxIntersectClipRect(context, list.itemRect);
    RECT rest = list.itemRect;
    // `rest` is the area below the rows handled so far. At a height of 50 with rows of 16, four
    // rows are drawn, the last one cut by the clipping. With only two items, the part from 32 to
    // 50 is left for the fill at the end.
    for (int index = list.top; list.HasItem(index) && rest.top < rest.bottom; ++index) {
        // Advanced before the visibility test, so a skipped row still counts as covered.
        rest.top += list.itemHeight;
        if (!GfxRectVisible(context, list.RowRect(index)))
            continue;
        if (list.HasPictures())
            DrawPictureRow(list, context, index);
        else if (list.HasStyle(list_style::OwnerDrawn))
            DrawRowByOwner(list, context, index);
        else
            DrawTextRow(list, context, index);
    }
    Fill(context, rest, list.HasStyle(list_style::MenuLook) ? StockBrush::Menu : StockBrush::Window);
}

void DrawBorder(const ListGadget& list, DrawContext& context) {
    const RECT& rect = list.rect;
    if (!list.Is3d()) {
        Outline(context, rect, StockBrush::WindowFrame);
    } else if (list.HasStyle(list_style::MenuLook)) {
        Edges(context, rect, StockBrush::ButtonFace, StockBrush::WindowFrame);
        Edges(context, Inflated(rect, -1, -1), StockBrush::ButtonHighlight, StockBrush::ButtonShadow);
    } else {
        // A RECT excludes its right and bottom edges, so the last line and column lie one before
        // them.
        DlgDrawSunkenFrame(context, rect.left, rect.top, rect.right - 1, rect.bottom - 1);
    }
}

void InvertFocusFrame(const ListGadget& list, DrawContext& context) {
    // Without a caret the frame goes to the first row. InvalidateItem makes the same substitution,
    // and the two must stay alike.
    const RECT row = list.RowRect(std::max(list.caret, 0));
    // A row that shows only in part gets no frame, and neither does a press handed over by a combo
    // box whose pointer has not reached the rows.
    if (!list.handedOver && row.top >= list.itemRect.top && row.bottom <= list.itemRect.bottom)
        GfxDrawTrackingFrame(context, row);
}

}  // namespace

void LbxPaint(ListGadget& list, DrawContext& context) {
    if (!list.redraw)
        return;
    // The item that the program made current always counts as part of an extended selection.
    if (list.HasStyle(list_style::Extended) && list.HasItem(list.selection))
        list.items[list.selection]->state = true;

    // The rows erase any earlier frame, so the inversion further down starts from a clean picture.
    DrawRows(list, context);
    if (list.HasStyle(gadget_style::Border))
        DrawBorder(list, context);
    if (list.focusFrame != FocusFrame::None)
        InvertFocusFrame(list, context);
    // Painted last because the bar overlaps the inner line of a border.
    if (list.scrollBar)
        CtlCallHandler(*list.host, *list.scrollBar, WM_PAINT, AsParam(&context));
}

void LbxShowFocusFrame(ListGadget& list, FocusFrame frame) {
    // Focus and Tracking look the same, so a change between them draws nothing; a second inversion
    // would erase the frame. If the list does not draw now, the new value is still kept for the
    // next LbxPaint.
    const bool changed = (list.focusFrame == FocusFrame::None) != (frame == FocusFrame::None);
    list.focusFrame = frame;
    if (DrawContext* context = changed && list.Draws() ? CtlHostDC(*list.host) : nullptr)
        InvertFocusFrame(list, *context);
}

void LbxDrawPictureCell(DrawContext& context, const RECT& cell, FlagSet<CellLook> look, int image) {
    const bool pressed = look.Has(CellLook::Pressed);
    // A flat picture sits one below the top of its cell, pressed or not.
    POINT offset{0, 1};
    if (look.Has(CellLook::Flat)) {
        Fill(context, cell, pressed ? StockBrush::ButtonHighlight : StockBrush::ButtonFace);
    } else {
        Fill(context, cell, look.Has(CellLook::Look3d) ? StockBrush::ButtonFace : StockBrush::Window);
        offset = {kBevelMargin, kBevelMargin};
        if (!look.Has(CellLook::NoBevel)) {
            FlagSet<BevelFlag> bevel = BevelFlag::SquareCorners;
            bevel.Assign(BevelFlag::Sunken, pressed);
            GfxDrawBevel(context, cell, bevel);
            // `pressed` counts as 1, so the picture moves from 3 to 4 both ways and sinks with the
            // bevel.
            offset = {kBevelMargin + pressed, kBevelMargin + pressed};
        }
    }
    // Image 0 leaves only the background and the bevel.
    if (image)
        DrawImage(context, cell.left + offset.x, cell.top + offset.y, image, !look.Has(CellLook::Disabled), image);
}

bool LbxLoadCheckMark() {
    checkMarkImage = AppStripImageIndex(nullptr, image::CheckMark);
    return checkMarkImage != 0;
}

void LbxFreeCheckMark() {
    // The number is cleared as it is handed over, so a second call frees nothing.
    if (checkMarkImage)
        AppFreeStripImage(std::exchange(checkMarkImage, 0));
}
