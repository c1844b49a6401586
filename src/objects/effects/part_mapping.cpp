/*
 * Turns a text's points into device pixels for one part of a shape. TfxSetupPart picks an envelope
 * or a path mapping and stores it with the rotation and the origin in a state, which the other
 * functions only read. A point is shifted by the pen, taken into the mapping's own space, bent
 * onto the shape, turned and then rounded to a pixel. Edges go through TfxMapLine, which adds
 * points where the shape bends.
 */
#include "objects/effects/part_mapping.h"

#include <cmath>
#include <numbers>

#include "foundation/util.h"

namespace {

double Radians(int angle) {
    return angle * std::numbers::pi / kHalfTurn;
}

Fixed TfxCos16(int angle) {
    return std::llround(std::cos(Radians(angle)) * kFixedOne);
}

// The ratio makes up for pixels that are not square: with extents of 600 by 300, a height of 10
// pixels is as long as 20 pixels across.
Fixed TfxSinRatio16(int angle, int numerator, int denominator) {
    return std::llround(std::sin(Radians(angle)) * numerator / denominator * kFixedOne);
}

// With y upwards a positive angle turns clockwise: for square pixels a quarter turn takes (1, 0)
// to (0, -1).
FinePoint TfxRotatePoint(const EnvelopeState& state, FinePoint point) {
    return {FixedMul(point.x, state.cosine) + FixedMul(point.y, state.sineAcross),
            FixedMul(point.y, state.cosine) - FixedMul(point.x, state.sineDown)};
}

// The two steps of a mapping. Only the second one bends, and only at certain values of x.

FixedPoint IntoOwnSpace(const EnvelopeState& state, FixedPoint point) {
    point = {point.x + state.pen.x, point.y + state.pen.y};
    const auto* path = std::get_if<PathMapping>(&state.bending);
    return path ? TfxMapPathPoint(*path, point) : TfxMapEnvelopePoint(std::get<EnvelopeMapping>(state.bending), point);
}

FinePoint OntoShape(const EnvelopeState& state, FixedPoint point) {
    const auto* path = std::get_if<PathMapping>(&state.bending);
    return TfxRotatePoint(
        state, path ? TfxMapPath(*path, point) : TfxMapEnvelope(std::get<EnvelopeMapping>(state.bending), point));
}

std::span<const Fixed> Bends(const EnvelopeState& state) {
    if (const auto* path = std::get_if<PathMapping>(&state.bending))
        return path->Longer().Bends();
    const auto& envelope = std::get<EnvelopeMapping>(state.bending);
    return std::span(envelope.starts).subspan(1, envelope.count - 1);
}

template <typename Mapping>
std::optional<EnvelopeState> StateFor(const std::optional<Mapping>& mapping, const EffectBox& box) {
    if (!mapping)
        return std::nullopt;
    EnvelopeState state;
    state.bending = *mapping;
    state.cosine = TfxCos16(box.angle);
    state.sineAcross = TfxSinRatio16(box.angle, box.extents.cx, box.extents.cy);
    state.sineDown = TfxSinRatio16(box.angle, box.extents.cy, box.extents.cx);
    // The origin is still zero while TfxDevicePoint reads it here, and the cosine and sines must
    // be set already. Unturned, a box 100 pixels high gets the origin (0, -100), so that height
    // 100 falls on row 0.
    state.origin = TfxDevicePoint(state, TfxRotatePoint(state, {kFineOne / 2, box.size.cy * kFineOne + kFineOne / 2}));
    return state;
}

}  // namespace

int EnvelopeState::AvailableWidth() const {
    return std::visit([](const auto& mapping) { return mapping.availableWidth; }, bending);
}

std::optional<EnvelopeState> TfxSetupPart(const EnvelopePart& part, const EffectBox& box, const RECT& text,
                                          const RECT& shapeBounds) {
    switch (part.kind) {
    case PartKind::Envelope:
    case PartKind::TurnedEnvelope: return StateFor(TfxSetupEnvelope(part, box.size, text, shapeBounds), box);
    case PartKind::Path: return StateFor(TfxSetupPath(part, box.size, text, shapeBounds), box);
    default: return std::nullopt;
    }
}

FinePoint TfxMapPoint(const EnvelopeState& state, FixedPoint point) {
    return OntoShape(state, IntoOwnSpace(state, point));
}

POINT TfxDevicePoint(const EnvelopeState& state, FinePoint mapped) {
    return {static_cast<int>((mapped.x >> kFineBits) - state.origin.x),
            static_cast<int>(-(mapped.y >> kFineBits) - state.origin.y)};
}

bool TfxMapLine(GlyphPolygons& polygons, FixedPoint from, FixedPoint to, const EnvelopeState& state) {
    const auto push = [&](FixedPoint point) {
        return TfxPushPoint(polygons, TfxDevicePoint(state, OntoShape(state, point)));
    };
    from = IntoOwnSpace(state, from);
    to = IntoOwnSpace(state, to);
    const std::span<const Fixed> bends = Bends(state);
    // A bend at the smaller x is left out and one at the larger x is kept: with bends at 10, 20
    // and 30, an edge from 10 to 30 crosses 20 and 30. An upright edge crosses none, so the
    // division below never meets a zero width.
    const std::span crossed(std::ranges::upper_bound(bends, std::min(from.x, to.x)),
                            std::ranges::upper_bound(bends, std::max(from.x, to.x)));
    for (size_t i = 0; i < crossed.size(); ++i) {
        // Bends are stored in ascending order, so an edge that runs to the left takes them from
        // the back.
        const Fixed x = crossed[from.x < to.x ? i : crossed.size() - 1 - i];
        const Fixed share = ToFixed(x - from.x) / (to.x - from.x);
        if (!push({x, from.y + FixedMul(to.y - from.y, share)}))
            return false;
    }
    return push(to);
}
