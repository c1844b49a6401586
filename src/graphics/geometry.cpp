#include "graphics/geometry.h"

#include <cstdint>

#include "foundation/util.h"

namespace {

/// The whole part of `kTrigScale` x sine, for 0 to 90 degrees.
constexpr int16_t kSines[] = {
    0,     285,   571,   857,   1142,  1427,  1712,  1996,  2280,  2563,  2845,  3126,  3406,  3685,  3963,  4240,
    4516,  4790,  5062,  5334,  5603,  5871,  6137,  6401,  6663,  6924,  7182,  7438,  7691,  7943,  8192,  8438,
    8682,  8923,  9161,  9397,  9630,  9860,  10086, 10310, 10531, 10748, 10963, 11173, 11381, 11585, 11785, 11982,
    12175, 12365, 12550, 12732, 12910, 13084, 13254, 13420, 13582, 13740, 13894, 14043, 14188, 14329, 14466, 14598,
    14725, 14848, 14967, 15081, 15190, 15295, 15395, 15491, 15582, 15668, 15749, 15825, 15897, 15964, 16025, 16082,
    16135, 16182, 16224, 16261, 16294, 16321, 16344, 16361, 16374, 16381, 16384};

constexpr unsigned kRightAngle = 90;
constexpr unsigned kHalfCircle = 180;
constexpr unsigned kCircle = 360;

/// Rounded. Anything beyond a full circle counts as none.
unsigned WholeDegrees(unsigned angle) {
    const unsigned degrees = UtilMulDivU(angle, kRightAngle, kQuarterTurn);
    return degrees > kCircle ? 0 : degrees;
}

int SineOfDegrees(unsigned degrees) {
    const unsigned withinHalf = degrees % kHalfCircle;
    const int magnitude = kSines[std::min(withinHalf, kHalfCircle - withinHalf)];
    return degrees % kCircle < kHalfCircle ? magnitude : -magnitude;
}

}  // namespace

int GfxSin(unsigned angle) {
    return SineOfDegrees(WholeDegrees(angle));
}

int GfxCos(unsigned angle) {
    return SineOfDegrees(WholeDegrees(angle) + kRightAngle);
}

RECT GfxRotatedBounds(int x, int y, int width, int height, int angle) {
    // The bounds for the angle within its quadrant, which whole quarter turns then carry round exactly.
    const int quarterTurns = std::clamp((angle - 1) / kQuarterTurn, 0, 3);
    const int reduced = angle - quarterTurns * kQuarterTurn;
    const auto bySine = [&](int length) { return UtilMulDiv(length, GfxSin(reduced), kTrigScale); };
    const auto byCosine = [&](int length) { return UtilMulDiv(length, GfxCos(reduced), kTrigScale); };
    const POINT first = GfxQuarterTurned({-bySine(height), 0}, quarterTurns);
    const POINT second = GfxQuarterTurned({byCosine(width), byCosine(height) + bySine(width)}, quarterTurns);
    return Moved(GfxOrderCorners({first.x, first.y, second.x, second.y}), x, y);
}
