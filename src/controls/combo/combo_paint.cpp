/*
 * Paints a combo box from its record, either as a spin, one raised button with an arrow at each
 * end, or as a box with a drop button. CboPaint picks the look and then lets the edit and a simple
 * list paint over it in the same context; a list in the popup is not painted from here. The old
 * look's two arrow images are shared by all combo boxes, so CboLoadImages has to run before that
 * look is drawn. CboFormatSpinText stands apart and works on strings alone.
 */
#include "controls/combo/combo_gadget.h"
#include "controls/painting.h"
#include "controls/scroll_bar.h"
#include "graphics/bevel.h"
#include "graphics/feedback.h"
#include "res/controls.h"
#include "runtime/strip_images.h"
#include "runtime/system_flags.h"

namespace {

constexpr size_t kMaxSpinTextLength = 127;
constexpr int kOldArrowInset = 4;

int oldDropArrow = 0;
int oldDropArrowDisabled = 0;

bool IsHighlighted(const ComboGadget& combo) {
    // While the list is open the box is not highlighted. A simple combo box counts as always open,
    // so it never is.
    return combo.focused && !combo.dropped;
}

// The spin look

void DrawSpinFace(DrawContext& context, const RECT& face, bool sunken) {
    if (sunken) {
        Outline(context, face, StockBrush::ButtonShadow);
        Fill(context, Inflated(face, -1, -1), StockBrush::ButtonFace);
        return;
    }
    // The raised face has two layers of edges, one inside the other, so the fill starts two pixels
    // in; the sunken one has a single outline and starts at one.
    Edges(context, face, StockBrush::ButtonHighlight, StockBrush::WindowFrame);
    Edges(context, Inflated(face, -1, -1), StockBrush::ButtonFace, StockBrush::ButtonShadow);
    Fill(context, Inflated(face, -2, -2), StockBrush::ButtonFace);
}

void DrawSpinArrow(const ComboGadget& combo, DrawContext& context, const RECT& cell, int step) {
    const bool held = combo.heldArrow == step;
    // With 5 items, item 0 greys the left arrow and item 4 the right one, as 4 + 1 is not below 5.
    // An empty list greys both.
    const bool canStep = step < 0 ? combo.list->selection > 0 : combo.list->selection + 1 < combo.list->count;
    if (held && combo.pressed)
        DrawSpinFace(context, cell, true);
    // A held arrow keeps its enabled look even when its last step has reached the end of the list.
    ScbDrawGlyph(context, cell, combo.dropped || (held && combo.pressed), combo.Enabled() && (canStep || held),
                 step < 0 ? ArrowDirection::Left : ArrowDirection::Right);
}

/// How light the eye finds a colour, from 0 to 255: red, green and blue weighed in percent.
int Lightness(COLORREF colour) {
    // The weights add up to 100, so white gives 255 and pure green 150.
    return (GetRValue(colour) * 30 + GetGValue(colour) * 59 + GetBValue(colour) * 11) / 100;
}

/// The dark behind the spin look's light text: the window frame's colour, unless the system's scheme makes it too light
/// for that text to be read on it; then the button text's.
COLORREF SpinTextBackground() {
    const COLORREF frame = AppGetSysColor(COLOR_WINDOWFRAME);
    // The frame must be less than half as light as the text. Against white text, a lightness of
    // 100 passes, since 200 is below 255, but 128 does not.
    const bool readable = Lightness(frame) * 2 < Lightness(AppGetSysColor(COLOR_BTNHIGHLIGHT));
    return readable ? frame : AppGetSysColor(COLOR_BTNTEXT);
}

void DrawSpinText(const ComboGadget& combo, DrawContext& context, const RECT& cell) {
    // DrawSpin calls this only when there is a text, and it must, because a std::string cannot be
    // built from a null pointer.
    std::string text = combo.text;
    // The place counts from 1: the first item is shown as 1, and no current item as 0.
    if (combo.format)
        text = CboFormatSpinText(combo.format, combo.text, combo.list->selection + 1, combo.list->count);
    // The cut comes after formatting, so the limit covers the whole string with its numbers.
    text = text.substr(0, kMaxSpinTextLength);

    TextStyleScope style(context, nullptr);
    style.SetColours(AppGetSysColor(COLOR_BTNHIGHLIGHT), SpinTextBackground());
    const SIZE size = TextSize(context, text);
    // The text is centred, but one that is too big starts at the cell's edge: 80 pixels in a cell
    // of 60 would give -10, which becomes 0, so the end is clipped and not the beginning.
    const RECT place = RectAt(cell.left + std::max<int>(0, (Width(cell) - size.cx) / 2),
                              cell.top + std::max<int>(0, (Height(cell) - size.cy) / 2), size.cx, size.cy);
    GfxDrawText(context, place.left, place.top, kOpaqueClipped, &cell, text);
    // The focus frame stands two pixels outside the text and is cut to the cell. Nothing is drawn
    // if no part of it remains.
    if (RECT frame = Inflated(place, 2, 2); IsHighlighted(combo) && IntersectRect(&frame, &frame, &cell))
        GfxDrawTrackingFrame(context, frame);
}

void DrawSpin(const ComboGadget& combo, DrawContext& context) {
    const RECT& rect = combo.rect;
    const RECT middle = combo.SpinMiddle();
    const RECT leftCell{rect.left, rect.top, middle.left, rect.bottom};
    const RECT rightCell = combo.DropButton();

    // The control is one button, from which a pressed arrow breaks away.
    RECT face = rect;
    if (combo.pressed && combo.heldArrow < 0)
        face.left = middle.left;
    if (combo.pressed && combo.heldArrow > 0)
        face.right = middle.right;
    // The face is filled before the arrows are drawn, or it would cover them. A pressed arrow's
    // cell has been left out of it and gets its own sunken face in DrawSpinArrow.
    DrawSpinFace(context, face, combo.dropped);
    DrawSpinArrow(combo, context, leftCell, -1);
    DrawSpinArrow(combo, context, rightCell, 1);

    const RECT cell{middle.left + 2, middle.top + 2, middle.right - 2, middle.bottom - 3};
    // With the list open the text moves one pixel right and down, to go with the sunken face.
    if (combo.text)
        DrawSpinText(combo, context, combo.dropped ? Moved(cell, 1, 1) : cell);
}

// The other looks

void DrawDropButton(const ComboGadget& combo, DrawContext& context, const RECT& inner) {
    // The button reaches one pixel further left than its width. With a right edge of 100 and a
    // width of 16 it runs from 83 to 100, or to 99 in the new look.
    RECT button{inner.right - combo.buttonWidth - 1, inner.top, inner.right, inner.bottom};
    if (AppHasNewLook())
        button = {button.left, button.top + 1, button.right - 1, button.bottom - 1};
    FlagSet<BevelFlag> bevel{BevelFlag::SquareCorners, BevelFlag::SwapInnerColours};
    bevel.Assign(BevelFlag::Pushed, combo.dropped);
    GfxDrawBevel(context, button, bevel);

    if (AppHasNewLook()) {
        ScbDrawGlyph(context, button, combo.dropped, combo.Enabled(), ArrowDirection::Down);
        return;
    }
    // `dropped` counts as 0 or 1 here, so the arrow is inset by 4, or by 5 while the list is open.
    const int inset = kOldArrowInset + combo.dropped;
    DrawImage(context, inner.right - combo.buttonWidth + inset, inner.top + inset, oldDropArrow, combo.Enabled(),
              oldDropArrowDisabled);
}

void DrawPictureBox(const ComboGadget& combo, DrawContext& context, const RECT& area) {
    const bool flat = !combo.HasStyle(combo_style::PictureButton);
    FlagSet<CellLook> look;
    look.Assign(CellLook::Pressed, combo.pressed);
    look.Assign(CellLook::NoBevel, combo.dropped);
    look.Assign(CellLook::Look3d, combo.Is3d());
    look.Assign(CellLook::Flat, flat);
    look.Assign(CellLook::Disabled, !combo.Enabled());
    // Only the low 16 bits of the picture value are passed on.
    LbxDrawPictureCell(context, flat ? area : Inflated(area, -1, 0), look, LOWORD(combo.picture));
}

void AskOwnerToDraw(ComboGadget& combo, DrawContext& context) {
    // The request lives on the stack, so the owner may use its address only while it handles the
    // notification. `item` is kNoItem when nothing is current.
    GadgetDrawItem request{.controlType = OwnerDrawType::ComboBox,
                           .controlId = static_cast<int>(combo.id),
                           .item = combo.list->selection,
                           .action = DrawAction::Entire,
                           .window = combo.host->window,
                           .context = &context,
                           .rect = Inflated(combo.box, -3, -2)};
    request.state.Assign(DrawItemState::Selected, IsHighlighted(combo));
    request.state.Assign(DrawItemState::Disabled, !combo.Enabled());
    combo.Notify(msg::DrawItem, 0, AsParam(&request));
}

void DrawTextBox(ComboGadget& combo, DrawContext& context, const RECT& area) {
    Fill(context, area, StockBrush::Window);
    TextStyleScope style(context, nullptr);
    // A disabled box keeps the grey text on the window colour even if it has the focus.
    if (combo.Enabled() && IsHighlighted(combo))
        style.SetSystemColours(COLOR_HIGHLIGHTTEXT, COLOR_HIGHLIGHT);
    else
        style.SetSystemColours(combo.Enabled() ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT, COLOR_WINDOW);

    const RECT cell = Inflated(area, -2, -1);
    // The background is filled and the colours are chosen before the owner is asked, so an
    // owner-drawn box starts from the same ground as a text box.
    if (combo.HasStyle(combo_style::OwnerDrawn))
        AskOwnerToDraw(combo, context);
    else if (combo.text)
        GfxDrawText(context, cell.left + 1, cell.top + 1, kOpaqueClipped, &cell, combo.text);
}

void DrawBox(ComboGadget& combo, DrawContext& context) {
    const bool framedBox = combo.HasStyle(combo_style::DropList | combo_style::PictureFlat);
    // `inner` shrinks when a sunken frame is drawn, and the button is placed by it too, so button
    // and frame do not overlap at the top.
    RECT inner = combo.rect;
    if (combo.Is3d() && (framedBox || (combo.edit && !combo.IsSimple() && AppHasNewLook()))) {
        DlgDrawSunkenFrame(context, inner.left, inner.top, inner.right, inner.bottom);
        inner = {inner.left + 1, inner.top + 1, inner.right, inner.bottom};
    }

    RECT area = framedBox && combo.Is3d() ? Inflated(inner, -1, -1) : inner;
    area.right -= combo.buttonWidth;
    // The last branch is for an edit that shares the frame: it ends above the frame's lower edge,
    // and the rows between them would otherwise stay unpainted.
    if (combo.HasPictures())
        DrawPictureBox(combo, context, area);
    else if (combo.IsDropList())
        DrawTextBox(combo, context, area);
    else if (combo.edit && !combo.edit->HasStyle(gadget_style::Border))
        Fill(context, {combo.box.left, combo.box.bottom, combo.box.right, inner.bottom - 1}, StockBrush::Window);
    if (framedBox && !combo.Is3d())
        Outline(context, area, StockBrush::WindowFrame);

    if (!combo.IsSimple())
        DrawDropButton(combo, context, inner);
}

}  // namespace

void CboPaint(ComboGadget& combo, DrawContext& context) {
    if (combo.IsSpin())
        DrawSpin(combo, context);
    else
        DrawBox(combo, context);
    if (combo.edit)
        combo.edit->Send(WM_PAINT, AsParam(&context));
    if (combo.IsSimple())
        combo.list->Send(WM_PAINT, AsParam(&context));
}

void CboLoadImages() {
    oldDropArrow = AppStripImageIndex(nullptr, image::OldDropArrow);
    oldDropArrowDisabled = AppStripImageIndex(nullptr, image::OldDropArrowDisabled);
}

void CboFreeImages() {
    // Each index is set to 0 as its image is freed, so no freed image can be drawn by a stale
    // number.
    AppFreeStripImage(std::exchange(oldDropArrow, 0));
    AppFreeStripImage(std::exchange(oldDropArrowDisabled, 0));
}

std::string CboFormatSpinText(std::string_view format, std::string_view text, int place, int count) {
    std::string result;
    // Two different positions mean at least two %d. Then "%s (%d/%d)" with "Arial", 3 and 12 gives
    // "Arial (3/12)", while "%d items" gives "12 items".
    bool placeWanted = format.find("%d") != format.rfind("%d");
    while (!format.empty()) {
        const std::string_view mark = format.substr(0, 2);
        const bool isField = mark == "%s" || mark == "%d" || mark == "%%";
        // Only the format is scanned, so a percent sign within `text` is copied as it is.
        if (mark == "%s")
            result += text;
        else if (mark == "%d")
            result += std::to_string(std::exchange(placeWanted, false) ? place : count);
        else
            result += format.front();
        // For "%%" one sign was added and both are skipped here. Any other character, a lone
        // percent sign included, is copied and passed one at a time.
        format.remove_prefix(isField ? 2 : 1);
    }
    return result;
}
