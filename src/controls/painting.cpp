/*
 * Draws the fills, edges and images that controls are made of, and measures and breaks their text.
 * Drawing goes through the context that is passed in, and TextStyleScope brackets changes to its
 * font and colours. Where a font is null, the dialog font takes its place.
 */
#include "controls/painting.h"

#include "controls/upcalls.h"
#include "graphics/shapes.h"
#include "graphics/strip_drawing.h"

void Fill(DrawContext& context, const RECT& rect, StockBrush brush) {
    if (Width(rect) > 0 && Height(rect) > 0)
        GfxFillRect(context, rect, BrushGetStock(brush));
}

void Outline(DrawContext& context, const RECT& rect, StockBrush brush) {
    Edges(context, rect, brush, brush);
}

void Edges(DrawContext& context, const RECT& rect, StockBrush topLeft, StockBrush bottomRight) {
    const auto [left, top, right, bottom] = rect;
    // In a rectangle from 0,0 to 10,8 the top strip covers x 0 to 8 and the right strip x 9 at
    // full height, so no pixel is painted in both colours.
    Fill(context, {left, top, right - 1, top + 1}, topLeft);
    Fill(context, {left, top, left + 1, bottom - 1}, topLeft);
    Fill(context, {left, bottom - 1, right, bottom}, bottomRight);
    Fill(context, {right - 1, top, right, bottom}, bottomRight);
}

void DrawImage(DrawContext& context, int x, int y, int image, bool enabled, int substitute) {
    if (enabled)
        GfxDrawStripImage(context, x, y, image);
    else
        GfxDrawStripImageState(context, x, y, image, substitute);
}

TextStyleScope::TextStyleScope(DrawContext& context, FontRecord* font)
    : context_(context),
      font_(FontSetCurrent(context, font ? font : DlgGetFont())),
      text_(context.textColour),
      background_(context.backColour) {}

TextStyleScope::~TextStyleScope() {
    SetColours(text_, background_);
    FontSetCurrent(context_, font_);
}

void TextStyleScope::SetColours(COLORREF text, COLORREF background) {
    GfxSetTextColour(context_, text);
    GfxSetBackColour(context_, background);
}

void TextStyleScope::SetSystemColours(int textIndex, int backgroundIndex) {
    SetColours(AppGetSysColor(textIndex), AppGetSysColor(backgroundIndex));
}

SIZE TextSize(DrawContext& context, std::string_view text) {
    SIZE size{};
    GfxGetTextExtent(context, text, size);
    return size;
}

FontMetrics MetricsOf(DrawContext& context, FontRecord* font) {
    FontMetrics metrics;
    if (font || (font = DlgGetFont()))
        FontGetMetrics(context, *font, &metrics);
    return metrics;
}

int CharWidths::Of(std::string_view text) const {
    int width = 0;
    for (char character : text)
        width += Of(character);
    return width;
}

CharWidths WidthsOf(DrawContext& context, FontRecord* font) {
    CharWidths widths;
    if (!font)
        font = DlgGetFont();
    // Without a table the advances stay 0, and TakeWrappedLine then breaks at line feeds alone for
    // any width from 0 up.
    if (const int* table = font ? FontGetCharWidths(context, *font) : nullptr) {
        for (int code = 0; code < kCharacterCodes; ++code)
            widths.advances[code] = static_cast<int16_t>(table[FontCharIndex(font->metrics, code)]);
    }
    // Comes after the loop, which would otherwise put the font's own advances back.
    widths.advances['\r'] = widths.advances['\n'] = 0;
    return widths;
}

std::string_view TakeWrappedLine(std::string_view& text, const CharWidths& widths, int width) {
    // `dropped` counts the separator that belongs to neither the line nor the rest.
    const auto take = [&](size_t length, size_t dropped) {
        const std::string_view line = text.substr(0, length);
        text.remove_prefix(length + dropped);
        return line;
    };

    int used = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n')
            return take(i, 1);
        used += widths.Of(text[i]);
        // At one unit a character and width 5, "one two six" overflows at the w; the last space
        // before it gives "one" and leaves "two six". A word without a space is cut where it
        // overflows. At least one character is taken even if it is too wide, so a caller's loop
        // moves on.
        if (used > width && i > 0) {
            const size_t space = text.rfind(' ', i);
            return space != text.npos && space > 0 ? take(space, 1) : take(i, 0);
        }
    }
    return take(text.size(), 0);
}

PlainCaption StripMnemonics(std::string_view caption) {
    PlainCaption plain;
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') {
            // A single ampersand at the end is dropped.
            if (++i == caption.size())
                break;
            // "&Save && Exit" becomes "Save & Exit" with one mnemonic at place 0; the doubled
            // ampersand stays as a plain one.
            if (caption[i] != '&')
                plain.mnemonics.push_back(plain.text.size());
        }
        plain.text += caption[i];
    }
    return plain;
}
