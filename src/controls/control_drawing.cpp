#include "controls/control_drawing.h"

#include "controls/painting.h"
#include "graphics/shapes.h"
#include "runtime/resources.h"
#include "runtime/system_flags.h"

namespace {

/// A caption without its marks, with the advance of each of its characters.
struct PlacedCaption {
    PlainCaption plain;
    std::vector<int> advances;

    int Offset(size_t place) const {
        int offset = 0;
        for (size_t i = 0; i < place && i < advances.size(); ++i)
            offset += advances[i];
        return offset;
    }
};

// The system may space the glyphs it draws otherwise than the widths it reports (a font's small sizes can come with
// bitmaps of their own), so a caption is drawn at the widths by which it is measured: the underline, the focus frame
// and the room that a layout gives it then agree with the glyphs.
PlacedCaption Placed(DrawContext& context, std::string_view text) {
    PlacedCaption caption{StripMnemonics(text), {}};
    const CharWidths widths = WidthsOf(context, context.font);
    caption.advances.reserve(caption.plain.text.size());
    for (char character : caption.plain.text)
        caption.advances.push_back(widths.Of(character));
    return caption;
}

void DrawLine(DrawContext& context, int x, int y, const PlacedCaption& caption, const RECT* clip, COLORREF colour,
              Pen* pen) {
    GfxSetTextColour(context, colour);
    const TextOptions options = clip ? TextOption::Clipped : TextOptions{};
    GfxDrawText(context, x, y, options, clip, caption.plain.text, caption.advances.data());
    const int height = TextSize(context, caption.plain.text).cy;
    Pen* previous = GfxSetLinePen(context, pen);
    for (size_t place : caption.plain.mnemonics) {
        const int left = x + caption.Offset(place);
        GfxMoveTo(context, place == 0 ? left : left - 1, y + height - 1);
        GfxLineTo(context, left + caption.advances[place], y + height - 1);
    }
    GfxSetLinePen(context, previous);
}

}  // namespace

SIZE CtlTextExtent(DrawContext& context, std::string_view text) {
    const PlacedCaption caption = Placed(context, text);
    return {caption.Offset(caption.advances.size()), TextSize(context, caption.plain.text).cy};
}

void CtlDrawMnemonicText(DrawContext& context, int x, int y, const RECT* clip, std::string_view text, Pen* pen) {
    if (text.empty())
        return;
    const PlacedCaption caption = Placed(context, text);
    const COLORREF colour = context.textColour;
    // The new look's disabled text is engraved: a light copy down and to the right, the shadow over it.
    if (colour == kNoColour && AppHasNewLook()) {
        DrawLine(context, x + 1, y + 1, caption, clip, AppGetSysColor(COLOR_BTNHIGHLIGHT),
                 PenGetStock(StockPen::ButtonHighlight));
        DrawLine(context, x, y, caption, clip, AppGetSysColor(COLOR_BTNSHADOW), PenGetStock(StockPen::ButtonShadow));
    } else {
        DrawLine(context, x, y, caption, clip, colour, pen);
    }
    GfxSetTextColour(context, colour);
}

void DlgDrawSunkenFrame(DrawContext& context, int left, int top, int right, int bottom) {
    Edges(context, {left, top, right + 1, bottom + 1}, StockBrush::ButtonShadow, StockBrush::ButtonHighlight);
    Edges(context, {left + 1, top + 1, right, bottom}, StockBrush::WindowFrame, StockBrush::ButtonFace);
}
