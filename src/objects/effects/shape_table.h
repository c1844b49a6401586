// The shapes onto which a text effect bends its text. Files store a shape as its row in this table, so the rows never
// change places. Points are in units of their own, with y upwards; only their proportions matter.
#pragma once

#include <algorithm>
#include <array>
#include <span>

#include "document/page_object.h"

inline constexpr int kShapeRowCount = 43;

/// Values of `EffectData::fitMode`.
namespace fit_mode {
inline constexpr uint8_t Natural = 0;      ///< No perspective; on a path the letters keep their proportions.
inline constexpr uint8_t Perspective = 1;  ///< On a path, the same as `Stretched`.
inline constexpr uint8_t Stretched = 2;    ///< The text fills the whole path.
}  // namespace fit_mode

constexpr bool TfxFillsPath(int fitMode) {
    return fitMode == fit_mode::Perspective || fitMode == fit_mode::Stretched;
}

enum class PartKind : uint8_t {
    Decoration,      ///< Carries no text. These come first in a row, and are then all that is drawn as its shape.
    Envelope,        ///< The text is stretched between the two polylines, which have their points at the same x.
    TurnedEnvelope,  ///< The same, standing on end.
    Path,            ///< The text runs along the two polylines.
};

struct EnvelopePart {
    PartKind kind = PartKind::Decoration;
    std::span<const POINT> upper, lower;
    int value = 0;  ///< An envelope's depth of perspective in box widths, or a path's text size; 0 for none.

    bool operator==(const EnvelopePart& other) const {
        return kind == other.kind && value == other.value && std::ranges::equal(upper, other.upper) &&
               std::ranges::equal(lower, other.lower);
    }
};

/// A row as one effect uses it. The points are the table's, and last as long as the program.
struct EffectShape {
    std::array<EnvelopePart, 4> parts;
    int partCount = 0;
    EffectAlignment alignment = EffectAlignment::Left;

    std::span<const EnvelopePart> Parts() const { return std::span(parts).first(partCount); }
    std::span<const EnvelopePart> Decorations() const;
    std::span<const EnvelopePart> TextParts() const { return Parts().subspan(Decorations().size()); }
    bool operator==(const EffectShape&) const = default;
};

/// Any row that the table does not have is read as its last.
constexpr int TfxValidRow(int row) {
    return row >= 0 && row < kShapeRowCount ? row : kShapeRowCount - 1;
}

EffectShape TfxApplyShapeRow(int row, int fitMode, EffectAlignment alignment);

/// The kind of the row's parts that carry text. `value` gets what the fit mode may hand to them.
PartKind TfxRowKind(int row, int* value = nullptr);

/// `top` is the smallest y, and so the lower edge.
RECT TfxShapeBounds(const EffectShape& shape);

/// Where a point of a shape lies when the shape's bounds have this size, from their lower left corner.
POINT TfxScaleShapePoint(POINT point, const RECT& bounds, SIZE size);
