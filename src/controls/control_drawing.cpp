#include "controls/control_drawing.h"

#include "controls/painting.h"
#include "graphics/shapes.h"
#include "runtime/system_flags.h"

namespace {

void Underline(DrawContext& context, int x, int y, std::string_view text, size_t place) {
    const int left = x + TextSize(context, text.substr(0, place)).cx;
    const SIZE character = TextSize(context, text.substr(place, 1));
    GfxMoveTo(context, place == 0 ? left : left - 1, y + character.cy - 1);
    GfxLineTo(context, left + character.cx, y + character.cy - 1);
}

}  // namespace

SIZE CtlTextExtent(DrawContext& context, std::string_view text) {
    return TextSize(context, StripMnemonics(text).text);
}

void CtlDrawMnemonicText(DrawContext& context, int x, int y, const RECT* clip, std::string_view text, Pen* pen) {
    // The system's state drawing takes a length of 0 to mean "up to the terminator".
    if (text.empty())
        return;
    const TextOptions options = clip ? TextOption::Clipped : TextOptions{};
    if (AppHasNewLook()) {
        GfxDrawText(context, x, y, options | TextOption::Mnemonic, clip, text);
        return;
    }

    const PlainCaption plain = StripMnemonics(text);
    GfxDrawText(context, x, y, options, clip, plain.text);
    Pen* previous = GfxSetLinePen(context, pen);
    for (size_t place : plain.mnemonics)
        Underline(context, x, y, plain.text, place);
    GfxSetLinePen(context, previous);
}

void DlgDrawSunkenFrame(DrawContext& context, int left, int top, int right, int bottom) {
    Edges(context, {left, top, right + 1, bottom + 1}, StockBrush::ButtonShadow, StockBrush::ButtonHighlight);
    Edges(context, {left + 1, top + 1, right, bottom}, StockBrush::WindowFrame, StockBrush::ButtonFace);
}
