// Underline and strike-through. The program draws them itself, so that they follow its own character positions and
// join up across runs of different fonts.
#pragma once

#include <span>
#include <string_view>

#include "graphics/fonts/text_drawing.h"

/// Characters as they lie on the device.
struct PlacedRun {
    POINT origin{};
    std::string_view text;
    std::span<const int> advances;  ///< One for each character.
    TextOptions options;
    const RECT* rect = nullptr;  ///< Ordered, in device pixels.
};

/// Advances count in horizontal pixels, which differ from vertical ones on some printers.
inline int FontAdvanceOnDevice(const DrawContext& context, int advance) {
    const bool upright = context.quarterTurns % 2 != 0;
    return upright ? UtilMulDiv(advance, context.deviceResolution.y, context.deviceResolution.x) : advance;
}

inline bool FontHasDecorations(const FontRecord& font) {
    return font.flags.HasAny({FontFlag::Underline, FontFlag::WordUnderline, FontFlag::StrikeThrough});
}

/// `run.origin` is on the baseline. The lines are as thick as suits text of `height` logical units; 0 is the font's.
void FontDrawDecorations(DrawContext& context, const FontRecord& font, const PlacedRun& run, int height);
