// Stretches a text over an envelope: a chain of strips between an upper and a lower polyline. A strip is linear, or,
// where its two edges meet within the envelope's depth, seen in perspective towards that point.
//
// The text is first scaled into the envelope's own space, in which it is as high as the box and each strip has the
// length that it would have without foreshortening.
#pragma once

#include <array>
#include <optional>

#include "objects/effects/fixed_point.h"
#include "objects/effects/shape_table.h"

inline constexpr int kMaxEnvelopeSegments = 32;

struct EnvelopeSegment {
    enum class Type { TowardsRight, TowardsLeft, Linear };

    Type type = Type::Linear;
    int64_t length = 0;  ///< In the envelope's own space.
    POINT corner = {};   ///< The lower corner at the near end; at the left for a linear strip.
    int height = 0;      ///< At that corner.

    Fixed lowerSlope = 0, heightSlope = 0;  ///< Linear only.

    int meetingDistance = 0;  ///< Perspective only: from the corner to where the edges meet.
    Fine meetingHeight = 0;
};

struct EnvelopeMapping {
    std::array<EnvelopeSegment, kMaxEnvelopeSegments> segments;
    std::array<Fixed, kMaxEnvelopeSegments + 1> starts;  ///< With the end of the last segment.
    int count = 0;
    int64_t depth = 0;
    int height = 0;
    bool turned = false;
    FixedPoint scale;
    Fixed yShift = 0;
    int availableWidth = 0;
};

/// `box` is in pixels; `text` is what is to fill it, with y downwards from the first baseline. Neither may be empty.
/// Nothing when the envelope's edges cross.
std::optional<EnvelopeMapping> TfxSetupEnvelope(const EnvelopePart& part, SIZE box, const RECT& text,
                                                const RECT& shapeBounds);

/// From the text into the envelope's own space, and from there into the box.
FixedPoint TfxMapEnvelopePoint(const EnvelopeMapping& envelope, FixedPoint point);
FinePoint TfxMapEnvelope(const EnvelopeMapping& envelope, FixedPoint point);
