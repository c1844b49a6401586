/*
 * Paints a button from the state in its record, without changing that state. BtnPaint selects the
 * font and branches by type: ordinary buttons are built up as background, mark or bevel, image and
 * caption, each over the one before, while an owner-drawn button sends its owner a request. The
 * focus mark goes on last. It can also be toggled alone, between paintings, so it finds the
 * caption through the same CaptionOrigin as the body does; the two must keep sharing that
 * calculation.
 */
#include "controls/button/button_gadget.h"
#include "controls/painting.h"
#include "graphics/bevel.h"
#include "graphics/blit.h"
#include "graphics/feedback.h"
#include "graphics/shapes.h"
#include "graphics/strip_drawing.h"
#include "runtime/system_flags.h"

namespace {

constexpr int kImageGap = 4;     // Between the image and the caption.
constexpr int kBevelMargin = 3;  // Between the edge of a push button and its image.
constexpr int kGroupCaptionIndent = 6;
constexpr int kGroupCaptionGap = 2;

struct CaptionInk {
    StockPen underline;
    COLORREF colour;
};

StockBrush Background(const ButtonGadget& button) {
    return button.Is3d() ? StockBrush::ButtonFace : StockBrush::Window;
}

// Has to name the same colour as Background(), because images are drawn with this one onto an area
// filled with that brush.
COLORREF BackgroundColour(const ButtonGadget& button) {
    return AppGetSysColor(button.Is3d() ? COLOR_BTNFACE : COLOR_WINDOW);
}

CaptionInk InkOf(const ButtonGadget& button) {
    if (button.Enabled()) {
        return button.HasPushLook() ? CaptionInk{StockPen::ButtonText, AppGetSysColor(COLOR_BTNTEXT)}
                                    : CaptionInk{StockPen::WindowText, AppGetSysColor(COLOR_WINDOWTEXT)};
    }
    // The system's grey can be the face colour itself, so on that a darker one is used.
    const COLORREF grey = AppGetSysColor(COLOR_GRAYTEXT);
    if (!button.HasPushLook() && !button.Is3d())
        return {StockPen::GreyText, grey};
    // A system grey of kNoColour is passed on as it is instead of being replaced.
    return {StockPen::DarkGrey, grey == kNoColour ? kNoColour : kDarkGrey};
}

void DrawCaption(const ButtonGadget& button, DrawContext& context, int x, int y) {
    const CaptionInk ink = InkOf(button);
    GfxSetTextColour(context, ink.colour);
    GfxSetBackColour(context, kTransparent);
    CtlDrawMnemonicText(context, x, y, nullptr, button.Caption(), PenGetStock(ink.underline));
}

intptr_t ImageInSlot(const ButtonGadget& button, int slot) {
    // A slot beyond slotCount gives 0, no image. An empty slot within it falls back on the normal
    // image, so a push button given a single image shows that one while pressed too.
    if (slot >= button.slotCount)
        return 0;
    return button.slots[slot] ? button.slots[slot] : button.slots[button_slot::Normal];
}

intptr_t DisabledImage(const ButtonGadget& button) {
    return ImageInSlot(button, button.IsPush() ? button_slot::PushDisabled : button_slot::Disabled);
}

intptr_t CurrentImage(const ButtonGadget& button) {
    // A strip image is greyed as it is drawn; a bitmap needs a disabled form of its own.
    if (!button.Enabled())
        return button.HasPushLook() ? ImageInSlot(button, button_slot::Normal) : DisabledImage(button);
    int slot = button_slot::Normal;
    // Push buttons skip this, since slot 2 is their disabled image and not a checked one.
    if (!button.IsPush() && button.check != BST_UNCHECKED)
        slot = button.check == BST_CHECKED ? button_slot::Checked : button_slot::Mixed;
    // Relies on each pressed form following its state: Normal 0 and 1, Checked 2 and 3, Mixed 5
    // and 6.
    return ImageInSlot(button, button.pressed ? slot + 1 : slot);
}

RECT StripImageRect(intptr_t image) {
    // Starts out empty, so the rectangle has no size if the call below does not fill it.
    RECT rect{};
    GfxGetStripImageRect(static_cast<int>(image), rect);
    return rect;
}

int PressShift(const ButtonGadget& button) {
    if (!button.pressed || !button.HasPushLook())
        return 0;
    return AppHasNewLook() ? 1 : 2;
}

/// How far right and down the bevel moves the image and the caption.
int ContentOffset(const ButtonGadget& button) {
    if (!button.HasPushLook())
        return 0;
    if (!button.HasImageArea())
        return PressShift(button);

    const bool centred = button.HasStyle(button_style::CentreImage);
    // An image that is not centred hangs from the top left corner and is kept clear of the bevel
    // by 3 pixels, or by 4 on a default button in the old look, whose frame takes one more.
    int offset = centred ? 0 : kBevelMargin;
    if (button.Type() == button_style::DefaultPush && !button.HasStyle(button_style::NoFocus) && !AppHasNewLook())
        ++offset;
    // An image that is not centred stays still under a press, and the caption beside it too.
    // Otherwise the content moves by 1 or 2 pixels while pressed, and by 1 while checked but not
    // pressed.
    if (centred || !CurrentImage(button))
        offset += button.pressed ? PressShift(button) : button.check == BST_CHECKED;
    return offset;
}

/// The width of the image area. A button that was not told takes its image's, so that the caption stays clear of it.
int ImageWidth(const ButtonGadget& button) {
    if (button.imageSize.cx == 0 && button.HasPushLook())
        return StripImageRect(CurrentImage(button)).right;
    return button.imageSize.cx;
}

POINT CaptionOrigin(const ButtonGadget& button, SIZE caption) {
    const RECT& rect = button.rect;
    const int offset = ContentOffset(button);
    const bool besideImage = button.mark != ButtonMark::None || CurrentImage(button);
    // With a mark 14 pixels wide on a button that starts at 10, the caption starts at 10 + 14 + 4
    // = 28. Without a mark or image it is centred.
    const int x = besideImage ? rect.left + ImageWidth(button) + kImageGap : (rect.left + rect.right - caption.cx) / 2;
    // The bevel's margin places an image, which hangs from the top; the caption is centred as it is.
    const bool hasMargin = button.HasPushLook() && button.HasImageArea() && !button.HasStyle(button_style::CentreImage);
    // A default button in the old look with an offset of 4 moves its caption 4 pixels right but
    // only 4 - 3 = 1 down.
    return {x + offset, (rect.top + rect.bottom - caption.cy) / 2 + (hasMargin ? offset - kBevelMargin : offset)};
}

void DrawBevel(const ButtonGadget& button, DrawContext& context) {
    FlagSet<BevelFlag> flags;
    flags.Assign(BevelFlag::Sunken, button.pressed);
    flags.Assign(BevelFlag::Latched, button.check == BST_CHECKED);
    flags.Assign(BevelFlag::Framed, button.Type() == button_style::DefaultPush);
    flags.Assign(BevelFlag::SquareCorners, button.HasStyle(button_style::SquareCorners));
    flags.Assign(BevelFlag::Disabled, !button.Enabled());
    GfxDrawBevel(context, button.rect, flags);
}

void DrawStateImage(const ButtonGadget& button, DrawContext& context, intptr_t image) {
    const RECT& rect = button.rect;
    const SIZE size = button.imageSize;
    // Without a known height the image hangs from the top edge.
    POINT at{rect.left, size.cy > 0 ? (rect.top + rect.bottom - size.cy) / 2 : rect.top};
    // In GDI a monochrome bitmap takes its two colours from the text and background colours of the
    // context, so both are set before the blit.
    GfxSetTextColour(context, InkOf(button).colour & kRgbMask);
    GfxSetBackColour(context, BackgroundColour(button));
    if (!button.HasPushLook()) {
        GfxBlitBitmap(context, at.x, at.y, size.cx, size.cy, reinterpret_cast<HBITMAP>(image));
        return;
    }

    if (button.HasStyle(button_style::CentreImage)) {
        const RECT visible = StripImageRect(image);
        // Centres the visible part and not the cell around it. On a button 40 wide, an image that
        // covers 2 to 18 is placed at (40 - 16) / 2 - 2 = 10, so that its pixels run from 12 to
        // 28.
        at = {rect.left + (Width(rect) - Width(visible)) / 2 - visible.left,
              rect.top + (Height(rect) - Height(visible)) / 2 - visible.top};
    }
    const int offset = ContentOffset(button);
    DrawImage(context, at.x + offset, at.y + offset, static_cast<int>(image), button.Enabled(),
              static_cast<int>(DisabledImage(button)));
}

void DrawBody(const ButtonGadget& button, DrawContext& context) {
    const RECT& rect = button.rect;
    // Covers the whole button, with the old caption and focus mark. That is why a change of image
    // or check state can be invalidated without erasing.
    Fill(context, rect, Background(button));
    if (button.mark != ButtonMark::None)
        BtnDrawMark(button, context, {rect.left, (rect.top + rect.bottom - kMarkSize) / 2});
    if (button.HasPushLook())
        DrawBevel(button, context);
    if (const intptr_t image = CurrentImage(button))
        DrawStateImage(button, context, image);
    const POINT origin = CaptionOrigin(button, CtlTextExtent(context, button.Caption()));
    DrawCaption(button, context, origin.x, origin.y);
}

void DrawFocusFrame(const ButtonGadget& button, DrawContext& context) {
    if (button.Caption().empty()) {
        // There is no text to surround, so the frame follows the button's edge, two pixels inside
        // it.
        GfxDrawTrackingFrame(context, Inflated(button.rect, -2, -2));
        return;
    }
    const SIZE caption = CtlTextExtent(context, button.Caption());
    const POINT origin = CaptionOrigin(button, caption);
    // The frame stays inside the button, where the next repaint wipes it out.
    RECT frame = RectAt(origin.x - 1, origin.y - 1, caption.cx + 4, caption.cy + 2);
    IntersectRect(&frame, &frame, &button.rect);
    GfxDrawTrackingFrame(context, frame);
}

void DrawGroupBox(const ButtonGadget& button, DrawContext& context) {
    const FontMetrics metrics = MetricsOf(context, nullptr);
    RECT frame = button.rect;
    // Lowers the top line so that it runs through the caption: a font 16 high with an internal
    // leading of 3 gives 16 / 8 + 3 = 5 pixels.
    frame.top += metrics.height / 8 + metrics.internalLeading;
    if (button.Is3d()) {
        // A dark outline and a light one, shifted by a pixel, look like a groove. The dark one
        // ends a pixel early so that the light one still fits into the button's rectangle.
        Outline(context, {frame.left, frame.top, frame.right - 1, frame.bottom - 1}, StockBrush::ButtonShadow);
        Outline(context, {frame.left + 1, frame.top + 1, frame.right, frame.bottom}, StockBrush::ButtonHighlight);
    } else {
        Outline(context, frame, StockBrush::WindowFrame);
    }
    if (button.Caption().empty())
        return;

    const SIZE size = CtlTextExtent(context, button.Caption());
    const RECT caption = RectAt(button.rect.left + kGroupCaptionIndent, button.rect.top, size.cx, size.cy);
    // Has to follow the outlines: it opens a gap in the top line, two pixels wider than the
    // caption on either side.
    Fill(context, Inflated(caption, kGroupCaptionGap, 0), Background(button));
    DrawCaption(button, context, caption.left, caption.top);
}

void AskOwnerToDraw(ButtonGadget& button, DrawContext& context, FlagSet<DrawAction> action) {
    // The request lives on this stack frame, so the owner has to be done with its address when
    // Notify returns.
    GadgetDrawItem request{.controlType = OwnerDrawType::Button,
                           .controlId = static_cast<int>(button.id),
                           .action = action,
                           .window = button.host->window,
                           .context = &context,
                           .rect = button.rect};
    request.state.Assign(DrawItemState::Checked, button.check != BST_UNCHECKED && action != DrawAction::Focus);
    request.state.Assign(DrawItemState::Disabled, !button.Enabled());
    request.state.Assign(DrawItemState::Selected, button.pressed);
    request.state.Assign(DrawItemState::Focused, button.focused);
    button.Notify(msg::DrawItem, button.id, AsParam(&request));
}

void DrawByOwner(ButtonGadget& button, DrawContext& context) {
    // The owner may leave the context in any state and may draw past the button; the saved state
    // and the clipping keep both from affecting what is painted next.
    ScopedDrawState saved(context);
    GfxIntersectClipRect(context, button.rect);
    if (!button.HasStyle(button_style::OwnerBackground))
        Fill(context, button.rect, Background(button));
    AskOwnerToDraw(button, context, {DrawAction::Entire, DrawAction::Selection});
}

}  // namespace

void BtnPaint(ButtonGadget& button, DrawContext& context) {
    TextStyleScope style(context, button.font);
    GfxSetBackColour(context, kTransparent);
    switch (button.Type()) {
    case button_style::GroupBox: DrawGroupBox(button, context); break;
    case button_style::OwnerDrawn: DrawByOwner(button, context); break;
    case button_style::Invisible: break;
    default: DrawBody(button, context); break;
    }
    // The body has just been painted over the old mark, so toggling shows it again. An owner-drawn
    // button gets a second request here, for the focus alone.
    if (button.focused)
        BtnToggleFocusMark(button, context);
}

void BtnToggleFocusMark(ButtonGadget& button, DrawContext& context) {
    // Selected here as well because SetFocused calls this without BtnPaint, and the frame is
    // measured with the button's font.
    TextStyleScope style(context, button.font);
    switch (button.Type()) {
    case button_style::GroupBox:
    case button_style::Invisible: break;
    case button_style::OwnerDrawn: AskOwnerToDraw(button, context, DrawAction::Focus); break;
    default: DrawFocusFrame(button, context); break;
    }
}
