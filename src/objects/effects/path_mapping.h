// Lets a text run along two polylines: its baseline side follows the lower one and its top the upper one, each by
// its length. In the path's own space x is the distance along the longer polyline, and y the height in the text.
#pragma once

#include <array>
#include <optional>

#include "objects/effects/fixed_point.h"
#include "objects/effects/shape_table.h"

inline constexpr int kMaxPathPoints = 64;

struct PathLine {
    std::array<POINT, kMaxPathPoints> points;   ///< In refined pixels, y upwards.
    std::array<Fixed, kMaxPathPoints> reached;  ///< The length up to each point, in real pixels.
    int count = 0;

    int64_t Length() const { return ShiftRounded(reached[count - 1], kFixedBits); }

    /// The distances at which the line changes its direction.
    std::span<const Fixed> Bends() const { return std::span(reached).subspan(1, count - 2); }
};

struct PathMapping {
    PathLine lower, upper;
    bool longerIsLower = false;
    Fixed ratio = 0;     ///< Of the shorter line's length to the longer one's.
    int refinement = 0;  ///< Points are kept this many bits finer than pixels, so that small arcs stay round.
    RECT text = {};
    Fixed xScale = 0;
    int availableWidth = 0;

    const PathLine& Longer() const { return longerIsLower ? lower : upper; }
};

/// `box` is in pixels; `text` is what is to run along the path, with y downwards from the first baseline. Neither may
/// be empty. Nothing for polylines of too few or too many points.
std::optional<PathMapping> TfxSetupPath(const EnvelopePart& part, SIZE box, const RECT& text, const RECT& shapeBounds);

/// From the text into the path's own space, and from there into the box.
FixedPoint TfxMapPathPoint(const PathMapping& path, FixedPoint point);
FinePoint TfxMapPath(const PathMapping& path, FixedPoint point);
