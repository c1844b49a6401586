// The few strokes from which the controls are drawn, all in stock colours, and the measuring of their texts.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "controls/control_drawing.h"
#include "graphics/brush.h"
#include "graphics/fonts/text_drawing.h"
#include "graphics/pen.h"

inline constexpr TextOptions kOpaqueClipped{TextOption::Opaque, TextOption::Clipped};

/// An empty or inside-out rectangle fills nothing.
void Fill(DrawContext& context, const RECT& rect, StockBrush brush);

/// A one-pixel outline inside `rect`.
void Outline(DrawContext& context, const RECT& rect, StockBrush brush);

/// A one-pixel outline in two colours. The corners where they meet go to the bottom and right edges.
void Edges(DrawContext& context, const RECT& rect, StockBrush topLeft, StockBrush bottomRight);

/// Mirrors in the diagonal, so that the horizontal and the vertical form of a control share their geometry.
constexpr RECT Transposed(const RECT& rect) {
    return {rect.top, rect.left, rect.bottom, rect.right};
}

/// Draws a strip image, or its disabled look; `substitute` stands in for that on systems without one.
void DrawImage(DrawContext& context, int x, int y, int image, bool enabled, int substitute);

/// Sets a font (null for the dialog font), and puts the font and both text colours back when the scope ends.
class TextStyleScope : NonCopyable {
public:
    TextStyleScope(DrawContext& context, FontRecord* font);
    ~TextStyleScope();

    void SetColours(COLORREF text, COLORREF background);
    void SetSystemColours(int textIndex, int backgroundIndex);

private:
    DrawContext& context_;
    FontRecord* font_;
    COLORREF text_;
    COLORREF background_;
};

/// The size of a text in the context's current font, every character counted as it stands.
SIZE TextSize(DrawContext& context, std::string_view text);

/// The metrics of a font, or of the dialog font for null; all zero when they cannot be had.
FontMetrics MetricsOf(DrawContext& context, FontRecord* font);

/// The advance of every character code in one font.
struct CharWidths {
    std::array<int16_t, kCharacterCodes> advances{};

    int Of(char character) const { return advances[static_cast<uint8_t>(character)]; }
    int Of(std::string_view text) const;
};

/// Line breaks take no room.
CharWidths WidthsOf(DrawContext& context, FontRecord* font);

/// Removes the first line from `text` and gives it: up to a line feed, or the words that fit into `width`.
std::string_view TakeWrappedLine(std::string_view& text, const CharWidths& widths, int width);

/// A caption as it reads on the screen.
struct PlainCaption {
    std::string text;
    std::vector<size_t> mnemonics;  ///< Places in `text`.
};
PlainCaption StripMnemonics(std::string_view caption);
