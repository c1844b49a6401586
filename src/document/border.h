// The outlines and fills that paragraphs and page objects share. Lengths are in 1/1200 inch, and colours are indexes
// into the document's colour table.
#pragma once

#include <cstdint>
#include <span>

#include "platform/base/win32.h"

/// Colour indexes with a fixed meaning. Every colour table starts with the eight base colours.
inline constexpr uint8_t kBlackIndex = 0;
inline constexpr uint8_t kBlueIndex = 1;
inline constexpr uint8_t kCyanIndex = 2;
inline constexpr uint8_t kRedIndex = 5;
inline constexpr uint8_t kWhiteIndex = 7;
inline constexpr int kBaseColourCount = 8;
inline constexpr uint8_t kTransparentIndex = 254;
inline constexpr uint8_t kMixedColourIndex = 255;

/// Room on the four sides of a rectangle.
struct Margins {
    int left = 0, top = 0, right = 0, bottom = 0;

    static constexpr Margins All(int margin) { return {margin, margin, margin, margin}; }
    constexpr int Horizontal() const { return left + right; }
    constexpr int Vertical() const { return top + bottom; }
    constexpr bool operator==(const Margins&) const = default;
};

constexpr RECT Inset(const RECT& rect, const Margins& by) {
    return {rect.left + by.left, rect.top + by.top, rect.right - by.right, rect.bottom - by.bottom};
}

constexpr RECT Outset(const RECT& rect, const Margins& by) {
    return {rect.left - by.left, rect.top - by.top, rect.right + by.right, rect.bottom + by.bottom};
}

enum class LineKind : uint8_t { None, Single, Double, Mixed };

/// One edge of a border. The first bar of a double line is the upper or the left one.
struct BorderLine {
    LineKind kind = LineKind::None;
    uint8_t colour = 0;
    int16_t firstWidth = 0;
    int16_t gap = 0;
    int16_t secondWidth = 0;

    constexpr bool Present() const { return kind != LineKind::None; }
    constexpr bool operator==(const BorderLine&) const = default;
};

struct BorderBox {
    BorderLine top, bottom, left, right;
    int16_t spacing = 0;

    constexpr bool operator==(const BorderBox&) const = default;
};

/// Values of `ShadeRecord::kind`.
namespace shade_kind {
inline constexpr uint8_t None = 0;
inline constexpr uint8_t Tint = 1;
inline constexpr uint8_t FirstPattern = 2;
inline constexpr uint8_t LastPattern = 14;
inline constexpr uint8_t FirstGradient = 240;
inline constexpr uint8_t LastGradient = 244;
}  // namespace shade_kind

struct ShadeRecord {
    uint8_t reserved = 0;
    uint8_t kind = shade_kind::None;
    uint8_t firstPercent = 0;  ///< A tint's strength (100 is solid), or the first parameter of a gradient.
    uint8_t secondPercent = 0;
    uint8_t foreground = 0;
    uint8_t background = 0;

    constexpr bool Present() const { return kind != shade_kind::None; }
    constexpr bool operator==(const ShadeRecord&) const = default;
};

/// No line, with the widths that the dialogs offer when one is switched on.
inline constexpr BorderLine kEmptyBorderLine = {LineKind::None, kBlackIndex, 17, 33, 50};

/// Makes each of the lines an empty one.
void WpvInitBorderEdges(std::span<BorderLine* const> lines);

/// No fill; black on white at full strength once one is chosen.
void WpvInitShade(ShadeRecord& shade);

/// Four empty lines and no spacing.
void BdrBorderSetClear(BorderBox& box);

/// The room that a line takes together with its distance from the text; none when there is no line.
int BdrLineExtent(const BorderLine& line, int spacing);

/// Merges one more line into `merged`, and tells whether anything differed.
bool DdlMixBorder(const BorderLine& next, BorderLine& merged);
