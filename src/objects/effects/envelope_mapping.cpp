/*
 * Finds where a point of a text lies in a box whose upper and lower edges are polylines.
 * TfxSetupEnvelope cuts the envelope into strips, lays them end to end in `starts`, and derives
 * the scale that fits the text to them. After that a point takes two steps: TfxMapEnvelopePoint
 * scales it, and TfxMapEnvelope picks its strip and bends it. For a turned envelope the setup and
 * the first step swap the axes, and the last step swaps them back.
 */
#include "objects/effects/envelope_mapping.h"

#include <cstdlib>

namespace {

using enum EnvelopeSegment::Type;

// In pixels of the box, with y upwards.
struct Strip {
    POINT lowerLeft, lowerRight;
    int leftHeight, rightHeight;

    int Width() const { return lowerRight.x - lowerLeft.x; }
};

// Slopes are Fixed pixels per pixel of width: a lower edge that rises 10 pixels over 40 gives
// 16384, a quarter. The width must not be 0, which TfxBuildEnvelope ensures by skipping such
// strips.
EnvelopeSegment TfxLinearSegment(const Strip& strip) {
    return {.length = strip.Width(),
            .corner = strip.lowerLeft,
            .height = strip.leftHeight,
            .lowerSlope = ToFixed(strip.lowerRight.y - strip.lowerLeft.y) / strip.Width(),
            .heightSlope = ToFixed(strip.rightHeight - strip.leftHeight) / strip.Width()};
}

std::optional<EnvelopeSegment> TfxEnvelopeSegment(const Strip& strip, int64_t depth) {
    if (depth == 0 || strip.leftHeight == strip.rightHeight)
        return TfxLinearSegment(strip);
    if (strip.leftHeight < 0 || strip.rightHeight < 0)
        return std::nullopt;

    const bool towardsRight = strip.rightHeight < strip.leftHeight;
    const POINT nearCorner = towardsRight ? strip.lowerLeft : strip.lowerRight;
    const POINT farCorner = towardsRight ? strip.lowerRight : strip.lowerLeft;
    const int nearHeight = std::max(strip.leftHeight, strip.rightHeight);
    // With heights of 100 and 50, a width of 200 and a depth of 1000, the edges meet 2 widths or
    // 400 pixels from the higher side, 200 beyond the strip. The length becomes 1000 * 200 / 200 =
    // 1000, and MapPerspectiveSegment takes 1000 back to 400 * 1000 / (1000 + 1000) = 200, the
    // strip's far side.
    const double widthsToMeeting = static_cast<double>(nearHeight) / std::abs(strip.leftHeight - strip.rightHeight);
    const double distance = widthsToMeeting * strip.Width();
    const int beyondStrip = static_cast<int>(distance) - strip.Width();

    // A strip that ends in a point, as happens in a very low box, would be infinitely long.
    if (distance > static_cast<double>(depth) || beyondStrip == 0)
        return TfxLinearSegment(strip);
    return EnvelopeSegment{
        .type = towardsRight ? TowardsRight : TowardsLeft,
        .length = depth * strip.Width() / beyondStrip,
        .corner = nearCorner,
        .height = nearHeight,
        .meetingDistance = static_cast<int>(towardsRight ? distance : -distance),
        .meetingHeight = static_cast<Fine>(widthsToMeeting * (farCorner.y - nearCorner.y) * kFineOne)};
}

bool TfxBuildEnvelope(EnvelopeMapping& envelope, const EnvelopePart& part, SIZE box, const RECT& shapeBounds) {
    const auto inBox = [&](POINT point) { return TfxScaleShapePoint(point, shapeBounds, box); };
    for (size_t i = 0; i + 1 < part.lower.size(); ++i) {
        const POINT left = inBox(part.lower[i]);
        const POINT right = inBox(part.lower[i + 1]);
        if (left.x == right.x)
            continue;
        const Strip strip = {left, right, inBox(part.upper[i]).y - left.y, inBox(part.upper[i + 1]).y - right.y};
        const std::optional<EnvelopeSegment> segment = TfxEnvelopeSegment(strip, envelope.depth);
        if (!segment || envelope.count == kMaxEnvelopeSegments)
            return false;
        envelope.starts[envelope.count + 1] = envelope.starts[envelope.count] + ToFixed(segment->length);
        envelope.segments[envelope.count++] = *segment;
    }
    return envelope.count > 0;
}

// The first and the last segment also serve what lies beyond them.
int TfxEnvelopeSegmentAt(const EnvelopeMapping& envelope, Fixed x) {
    // Only the boundaries between segments are searched, and a boundary belongs to the segment on
    // its right. With starts of 0, 100 and 400, an x of 100 or 900 gives 1, and -5 gives 0. The
    // count must be at least 1.
    const auto inner = std::span(envelope.starts).subspan(1, envelope.count - 1);
    return static_cast<int>(std::ranges::upper_bound(inner, x) - inner.begin());
}

// In these two, x counts from the segment's corner. Half a pixel is added, since the result will be rounded down.
FinePoint TfxMapLinearSegment(const EnvelopeMapping& envelope, const EnvelopeSegment& segment, FixedPoint point) {
    const Fixed heightScale = (FixedMul(point.x, segment.heightSlope) + ToFixed(segment.height)) / envelope.height;
    const Fixed y = FixedMul(point.x, segment.lowerSlope) + FixedMul(point.y, heightScale);
    return {ToFine(point.x + ToFixed(segment.corner.x) + kFixedHalf),
            ToFine(y + ToFixed(segment.corner.y) + kFixedHalf)};
}

FinePoint MapPerspectiveSegment(const EnvelopeMapping& envelope, const EnvelopeSegment& segment, FixedPoint point) {
    const Fine along = ToFine(point.x);
    const Fine nearY = segment.height * ToFine(point.y) / envelope.height;
    // A point before the segment's near end has a negative `along`; the lower limit of 1 keeps the
    // divisor positive.
    const int64_t fromEye = std::max<int64_t>(envelope.depth + (along >> kFineBits), 1);
    const Fine x = WideMulDiv(segment.meetingDistance, along, fromEye);
    const Fine y = (nearY - segment.meetingHeight) * envelope.depth / fromEye + segment.meetingHeight;
    return {x + segment.corner.x * kFineOne + kFineOne / 2, y + segment.corner.y * kFineOne + kFineOne / 2};
}

}  // namespace

std::optional<EnvelopeMapping> TfxSetupEnvelope(const EnvelopePart& part, SIZE box, const RECT& text,
                                                const RECT& shapeBounds) {
    EnvelopeMapping envelope{};
    envelope.turned = part.kind == PartKind::TurnedEnvelope;
    envelope.availableWidth = Width(text);
    const RECT laid = envelope.turned ? RECT{-text.bottom, text.left, -text.top, text.right} : text;
    // The depth is a multiple of the side along which the text runs, so the sides must be swapped
    // first.
    if (envelope.turned)
        std::swap(box.cx, box.cy);
    envelope.depth = int64_t{part.value} * box.cx;
    envelope.height = box.cy;
    if (!TfxBuildEnvelope(envelope, part, box, shapeBounds))
        return std::nullopt;

    const Fixed length = envelope.starts[envelope.count];
    envelope.scale = {length / Width(laid), ToFixed(box.cy) / Height(laid)};
    // Brings the text's lowest edge to 0: with a bottom of 20, a text height of 100 and a box
    // height of 200, the shift is -40 pixels, and y = -20 becomes -40 + 40.
    envelope.yShift = -ToFixed(WideMulDiv(laid.bottom, box.cy, Height(laid)));
    // The text's left edge is to fall on the envelope's left end.
    const Fixed firstStart = ToFixed(WideMulDiv(laid.left, length >> kFixedBits, Width(laid)));
    for (Fixed& start : envelope.starts)
        start += firstStart;
    return envelope;
}

FixedPoint TfxMapEnvelopePoint(const EnvelopeMapping& envelope, FixedPoint point) {
    if (envelope.turned)
        point = {point.y, -point.x};
    return {FixedMul(point.x, envelope.scale.x), FixedMul(point.y, envelope.scale.y) - envelope.yShift};
}

FinePoint TfxMapEnvelope(const EnvelopeMapping& envelope, FixedPoint point) {
    const int index = TfxEnvelopeSegmentAt(envelope, point.x);
    const EnvelopeSegment& segment = envelope.segments[index];
    // A strip that narrows to the left has its near corner at the right, so x is counted back from
    // the strip's end.
    point.x = segment.type == TowardsLeft ? envelope.starts[index + 1] - point.x : point.x - envelope.starts[index];
    const FinePoint mapped = segment.type == Linear ? TfxMapLinearSegment(envelope, segment, point)
                                                    : MapPerspectiveSegment(envelope, segment, point);
    // mapped.y already holds the added half pixel; taking it from height + 1 leaves height - y
    // plus a half.
    return envelope.turned ? FinePoint{(envelope.height + 1) * kFineOne - mapped.y, mapped.x} : mapped;
}
