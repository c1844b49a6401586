/*
 * Draws labels, frames, filled rectangles and strip images, chosen by the type bits of the style.
 * StcHandler stores text, font and image, and Paint reads them when the gadget is drawn.
 * TextAreaOf is shared by the frame, the text and the invalidation, so these three agree on where
 * the text lies. Text is kept on the host's heap, while an image may be owned by the label and is
 * then released through StoreImage.
 */
#include "controls/static.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "controls/control_window.h"
#include "controls/hosted_gadget.h"
#include "controls/painting.h"
#include "graphics/strip_drawing.h"
#include "runtime/system_flags.h"

namespace {

constexpr int kLoadedTextSize = 128;
constexpr int kPanelInset = 5;

// Null until StcRegisterClass has run, so string numbers and image ids can be resolved in the
// program's module just after that.
HINSTANCE resourceModule = nullptr;

struct StaticGadget : HostedGadget {
    FontRecord* font = nullptr;
    char* text = nullptr;
    int image = 0;
    // True when this label must free the image, as after loading it from the id in its text.
    bool ownsImage = false;

    uint32_t Type() const { return style & static_style::TypeMask; }
};

/// The inside of a text's frame, and the margin that the text keeps from it.
struct TextArea {
    RECT rect;
    int margin;
};

// The first matching style wins, so a panel ignores the border and sunken bits. A flat border on
// 0,0,100,20 gives the inside 1,1,98,18; DrawTextFrame widens that by one for the outline, which
// ends at 99,19.
TextArea TextAreaOf(const StaticGadget& label) {
    const auto [left, top, right, bottom] = label.rect;
    const bool bordered = label.HasStyle(gadget_style::Border);
    if (label.HasStyle(static_style::Panel))
        return {Inflated(label.rect, -kPanelInset, -kPanelInset), 0};
    if (bordered && !label.Is3d())
        return {{left + 1, top + 1, right - 2, bottom - 2}, 1};
    if (bordered || label.HasStyle(static_style::Sunken))
        return {{left + 2, top + 2, right - 1, bottom - 1}, 2};
    return {label.rect, label.HasStyle(static_style::Inset) ? 2 : 0};
}

void DrawTextFrame(const StaticGadget& label, DrawContext& context) {
    const RECT& rect = label.rect;
    const RECT inside = TextAreaOf(label).rect;
    if (label.HasStyle(static_style::Panel)) {
        Outline(context, rect, StockBrush::WindowFrame);
        Edges(context, Inflated(rect, -1, -1), StockBrush::ButtonHighlight, StockBrush::ButtonShadow);
        Fill(context, Inflated(rect, -2, -2), StockBrush::ButtonFace);
        // One pixel outside the text area, which is four pixels in from the gadget's edge. The
        // raised edge outside and this sunken one leave a band of button face between them.
        Edges(context, Inflated(inside, 1, 1), StockBrush::ButtonShadow, StockBrush::ButtonHighlight);
    } else if (label.HasStyle(gadget_style::Border)) {
        if (label.Is3d())
            DlgDrawSunkenFrame(context, rect.left, rect.top, rect.right, rect.bottom);
        else
            Outline(context, Inflated(inside, 1, 1), StockBrush::WindowFrame);
        Fill(context, inside, StockBrush::Window);
    } else if (label.HasStyle(static_style::Sunken)) {
        Edges(context, rect, StockBrush::ButtonShadow, StockBrush::ButtonHighlight);
    }
}

COLORREF TextColour(const StaticGadget& label) {
    if (label.Enabled())
        return AppGetSysColor(label.HasStyle(static_style::ButtonText) ? COLOR_BTNTEXT : COLOR_WINDOWTEXT);
    return label.Is3d() && !AppHasNewLook() ? kDarkGrey : AppGetSysColor(COLOR_GRAYTEXT);
}

SIZE Measure(const StaticGadget& label, DrawContext& context, std::string_view text) {
    return label.HasStyle(static_style::Sunken) ? TextSize(context, text) : CtlTextExtent(context, text);
}

void DrawLine(const StaticGadget& label, DrawContext& context, const RECT& box, int y, std::string_view line) {
    // Never negative, so a line too long for the box starts at the left edge whatever the
    // alignment. With 40 pixels to spare a centred line moves by 20 and a right-aligned one by 40.
    // Centring wins when both styles are set.
    const int spare = std::max<int>(0, Width(box) - Measure(label, context, line).cx);
    int x = box.left;
    if (label.HasStyle(static_style::Centre))
        x += spare / 2;
    else if (label.HasStyle(static_style::Right))
        x += spare;
    CtlDrawMnemonicText(context, x, y, &box, line,
                        PenGetStock(label.Enabled() ? StockPen::WindowText : StockPen::GreyText));
}

// Needs a text, which Paint checks, because a string_view cannot be made from null.
void DrawWrappedText(const StaticGadget& label, DrawContext& context) {
    // The font goes in before the measuring below, so that the extents are those of the label's
    // own font.
    TextStyleScope style(context, label.font);
    style.SetColours(TextColour(label), kTransparent);

    std::string_view rest = label.text;
    const TextArea area = TextAreaOf(label);
    const RECT box = Inflated(area.rect, -area.margin, 0);
    // The whole text is measured once: its width decides whether to wrap, and its height serves as
    // the line pitch.
    const SIZE size = Measure(label, context, rest);
    const bool wraps = !label.HasStyle(static_style::NoWrap) && (size.cx > Width(box) || rest.find('\n') != rest.npos);
    const CharWidths widths = wraps ? WidthsOf(context, label.font) : CharWidths{};

    // In a box too low for a line the text moves up until its bottom edge fits: height 14 with a
    // 16-pixel line starts 2 pixels above the box. Further lines are drawn as long as they begin
    // inside the box, so the last may be cut off.
    for (int y = std::min(box.top + area.margin, box.bottom - size.cy); !rest.empty() && y < box.bottom; y += size.cy)
        DrawLine(label, context, box, y, TakeWrappedLine(rest, widths, wraps ? Width(box) : INT_MAX));
}

// The one place where an owned image is released. Storing 0 without ownership empties the label.
void StoreImage(StaticGadget& label, int image, bool owned) {
    if (label.ownsImage)
        AppFreeStripImage(label.image);
    label.image = image;
    label.ownsImage = owned;
}

void DrawStaticImage(StaticGadget& label, DrawContext& context) {
    // An image named by the text is loaded at the first paint and belongs to the label. If loading
    // fails, the next paint tries again; once an image is stored, the text is not consulted.
    if (!label.image && label.text) {
        if (const int image = AppStripImageIndex(resourceModule, std::atoi(label.text)))
            StoreImage(label, image, true);
    }
    if (label.image)
        GfxDrawStripImage(context, label.rect.left, label.rect.top, label.image);
}

void DrawBlackFrame(const StaticGadget& label, DrawContext& context) {
    const auto [left, top, right, bottom] = label.rect;
    if (label.Is3d())
        Edges(context, {left, top, right + 1, bottom + 1}, StockBrush::DarkGrey, StockBrush::White);
    else
        Outline(context, label.rect, StockBrush::Black);
}

void Paint(StaticGadget& label, DrawContext& context) {
    switch (label.Type()) {
    case static_style::BlackFrame: DrawBlackFrame(label, context); break;
    case static_style::GreyFrame: Outline(context, label.rect, StockBrush::LightGrey); break;
    case static_style::WhiteFrame: Outline(context, label.rect, StockBrush::White); break;
    case static_style::BlackRect: Fill(context, label.rect, StockBrush::Black); break;
    case static_style::GreyRect: Fill(context, label.rect, StockBrush::LightGrey); break;
    case static_style::WhiteRect: Fill(context, label.rect, StockBrush::White); break;
    case static_style::Image: DrawStaticImage(label, context); break;
    case static_style::Text:
        DrawTextFrame(label, context);
        if (label.text)
            DrawWrappedText(label, context);
        break;
    }
}

void SetText(StaticGadget& label, TextOrId source) {
    char buffer[kLoadedTextSize];
    const std::string_view text = ResolveText(source, resourceModule, buffer);
    // An unchanged text causes no repaint. A label without text accepts even an empty one, and if
    // no memory can be had nothing is invalidated. Just the inside is erased, which leaves the
    // frame undisturbed.
    if ((!label.text || text != label.text) && ReplaceHeapText(*label.host, label.text, text))
        label.Invalidate(TextAreaOf(label).rect, Erase::Yes);
}

void SetImage(StaticGadget& label, int image, bool owned) {
    // On other types the message is ignored, and ownership of the image is not taken over either.
    if (label.Type() != static_style::Image)
        return;
    StoreImage(label, image, owned);
    label.Invalidate(label.rect, Erase::Yes);
}

void Destroy(StaticGadget& label, bool freeRecords) {
    // Runs even when the label goes down with its host, because the image is not part of the
    // records that are left to the host then.
    StoreImage(label, 0, false);
    if (freeRecords) {
        MemHeapFree(label.text);
        MemHeapFree(&label);
    }
}

LRESULT StcHandler(GadgetHost& host, Gadget& gadget, UINT message, WPARAM wParam, LPARAM lParam) {
    auto& label = static_cast<StaticGadget&>(gadget);
    switch (message) {
    case WM_DESTROY: Destroy(label, wParam != kDestroyWithHost); break;
    case WM_ENABLE: return CtlEnable(host, label, wParam != 0);
    case WM_SETTEXT: SetText(label, TextOrId::FromParam(lParam)); break;
    case WM_GETTEXT: return label.text ? CopyTextOut(label.text, wParam, lParam) : 0;
    case WM_PAINT:
        if (DrawContext* context = PaintContext(label, wParam))
            Paint(label, *context);
        break;
    case WM_CHAR: return label.Notify(msg::UnusedChar, wParam, lParam);
    case msg::KeyStroke: return label.Notify(msg::UnusedKey, wParam, lParam);
    // Stores the font without repainting; it shows at the next paint.
    case msg::SetFont: label.font = PointerFrom<FontRecord>(wParam); break;
    case msg::MoveGadget: return CtlMove(host, label, *PointerFrom<RECT>(lParam));
    // The high word of lParam decides ownership, so any non-zero value there hands the image to
    // the label.
    case static_msg::SetImage: SetImage(label, static_cast<int>(wParam), HIWORD(lParam) != 0); break;
    }
    return 0;
}

constexpr MessageRange kForwarded[] = {
    WM_SETTEXT, WM_GETTEXT, WM_CHAR, msg::KeyStroke, msg::SetFont, static_msg::SetImage,
};
constexpr ControlWindowClass kWindowClass{
    .name = kStaticClass, .kind = GadgetKind::Static, .forwarded = kForwarded, .arrowCursor = true};

LRESULT CALLBACK StcWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return CtlWindowProc(kWindowClass, window, message, wParam, lParam);
}

}  // namespace

Gadget* StcCreate(GadgetHost& host, TextOrId text, const RECT& rect, intptr_t id, uint32_t style, Gadget* owner,
                  GadgetProc notify) {
    auto* label = NewGadget<StaticGadget>(host, {GadgetKind::Static, id, rect, style, owner, StcHandler, notify});
    // Creation can fail and yield null. The text is set afterwards, because SetText needs the
    // gadget's host and rectangle.
    if (label && text)
        SetText(*label, text);
    return label;
}

bool StcRegisterClass(HINSTANCE module) {
    resourceModule = module;
    return CtlRegisterWindowClass(kWindowClass, StcWindowProc, module);
}
