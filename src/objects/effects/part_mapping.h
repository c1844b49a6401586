// Carries the points of letters onto one part of a shape, and turns them by the effect's angle.
#pragma once

#include <variant>

#include "objects/effects/envelope_mapping.h"
#include "objects/effects/glyph_polygons.h"
#include "objects/effects/path_mapping.h"

/// The box of an effect on a device.
struct EffectBox {
    SIZE size = {};  ///< In pixels, before turning.
    int angle = 0;
    SIZE extents = {1, 1};  ///< What one and the same length measures across and down.
};

struct EnvelopeState {
    std::variant<EnvelopeMapping, PathMapping> bending;
    Fixed cosine = kFixedOne, sineAcross = 0, sineDown = 0;
    POINT origin = {};  ///< Where the box's first corner is mapped to.
    FixedPoint pen;     ///< From which the points of the next letter count.

    /// The room for the text, in its own pixels. On a path it can be more than the text needs.
    int AvailableWidth() const;
};

/// `text` is the box around the part's lines, with y downwards from the first baseline. Neither it nor the effect's box
/// may be empty. Nothing for a part that cannot carry text.
std::optional<EnvelopeState> TfxSetupPart(const EnvelopePart& part, const EffectBox& box, const RECT& text,
                                          const RECT& shapeBounds);

FinePoint TfxMapPoint(const EnvelopeState& state, FixedPoint point);

/// The pixel of a mapped point, from the box's first corner and with y downwards.
POINT TfxDevicePoint(const EnvelopeState& state, FinePoint mapped);

/// Pushes a straight edge without its start: a point wherever the shape bends it, and its end.
bool TfxMapLine(GlyphPolygons& polygons, FixedPoint from, FixedPoint to, const EnvelopeState& state);
