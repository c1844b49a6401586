// Measures and draws text in a context's current font. A font with a reference context is placed character by
// character from its widths there, so that it stands on the screen where it will stand on paper.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "graphics/fonts/font.h"

enum class TextOption : uint16_t {
    Opaque = ETO_OPAQUE,    ///< Fill the rectangle with the background colour.
    Clipped = ETO_CLIPPED,  ///< Clip to the rectangle.
    /// Underline and strike-through take their baseline from the rectangle's bottom and their height from its top.
    DecorateOnRect = 0x1000,
    Mnemonic = 0x2000,        ///< Underline the character after '&' (with the new shell).
    Justify = 0x4000,         ///< Widen the blanks until the text is as wide as the rectangle.
    DecorateToEdge = 0x8000,  ///< Plain underline and strike-through run on to the end of the rectangle.
};
using TextOptions = FlagSet<TextOption>;

/// Draws at (x, y) as the device's text alignment reads it; the text colour `kNoColour` gives the disabled look.
/// `widths`, when given, holds a logical advance for each character.
bool GfxDrawText(DrawContext& context, int x, int y, TextOptions options, const RECT* rect, std::string_view text,
                 const int* widths = nullptr);

/// In logical units.
bool GfxGetTextExtent(DrawContext& context, std::string_view text, SIZE& size);

/// The logical advances of the characters from `record.metrics.firstChar` on, with spacing and capitals applied, or
/// null. Look a character up with `FontCharIndex`.
const int* FontGetCharWidths(DrawContext& context, FontRecord& record);

/// A character's place in the width table. One that the font lacks stands for its default character.
inline int FontCharIndex(const FontMetrics& metrics, uint8_t character) {
    for (int code : {static_cast<int>(character), metrics.defaultChar}) {
        if (code >= metrics.firstChar && code < metrics.firstChar + metrics.charCount)
            return code - metrics.firstChar;
    }
    return 0;
}

/// Device widths of the characters from `first` on in the device's font, less the overhang.
void FontGetCharWidthsDev(HDC dc, int first, int overhang, std::span<int> widths);

/// What each blank must grow by, in 16.16 fixed point, for the text to be `targetWidth` wide.
int64_t FontJustifyExtra(std::string_view text, const int* widths, const FontMetrics& metrics, int targetWidth);
