/*
 * Picks a ruler's divisions for a zoom and converts between division numbers and document units.
 * Lengths are kept as whole-number ratios, and each position is worked out from the zero, so
 * rounding errors do not add up from one division to the next. RulSetScale fills a RulerScale,
 * whose methods then work from its fields alone. The snap functions use fixed steps that do not
 * depend on the zoom.
 */
#include "docwin/rulers/scale.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

#include "foundation/util.h"

namespace {

/// So many of something are exactly so long.
struct Ratio {
    int count;
    int length;
};

constexpr Ratio kInches{1, kUnitsPerInch};
// 127 cm are exactly 50 inches, so the ratio needs no fractions.
constexpr Ratio kCentimetres{127, 50 * kUnitsPerInch};

constexpr Ratio SnapSteps(bool metric) {
    return metric ? Ratio{5 * kCentimetres.count, kCentimetres.length} : Ratio{16, kUnitsPerInch};
}

Ratio Divisions(const RulerScale& scale) {
    const Ratio units = scale.metric ? kCentimetres : kInches;
    return {units.count * scale.divisions, units.length};
}

// With a zoom of 1200 on a 96-pixel inch, 1 mm takes about 4 pixels and 2 mm about 7.5, so a
// centimetre gets five divisions.
RulerScale MetricScale(int zoom, int pixelsPerInch) {
    const auto pixels = [&](int millimetres) {
        return UtilMulDiv(UtilMulDiv(millimetres, kCentimetres.length, 10 * kCentimetres.count), pixelsPerInch, zoom);
    };
    constexpr int kLeastFineGap = 6;
    constexpr int kLeastHalfGap = 9;
    if (pixels(1) >= kLeastFineGap)
        return {true, 10, 1, {8, 1, 1, 1, 1, 3, 1, 1, 1, 1}};
    if (pixels(2) >= kLeastFineGap)
        return {true, 5, 1, {8, 1, 1, 1, 1}};
    if (pixels(5) >= kLeastHalfGap)
        return {true, 2, 1, {8, 3}};
    return {true, 1, 2, {8}};
}

RulerScale InchScale(int zoom, int pixelsPerInch) {
    constexpr int kTooClose = 5;
    constexpr int kLongestTick = 16;
    RulerScale scale{.divisions = RulerScale::kMaxDivisions};
    while (scale.divisions > 1 && UtilMulDiv(kUnitsPerInch / scale.divisions, pixelsPerInch, zoom) <= kTooClose)
        scale.divisions /= 2;

    // Each halving of the inch halves the tick.
    const int whole = std::min(2 * scale.divisions, kLongestTick);
    for (int division = 0; division < scale.divisions; ++division) {
        // The lowest set bit tells how coarse a division is, and OR-ing in the count gives
        // division 0 a bit too. Of 16 divisions, number 4 gets a tick of 4 and number 0 the full
        // 16.
        const int part = 1 << std::countr_zero(static_cast<unsigned>(division | scale.divisions));
        scale.tickHeights[division] = static_cast<uint8_t>(std::max(1, whole * part / scale.divisions));
    }
    return scale;
}

}  // namespace

int RulerScale::PositionOf(int division) const {
    return UtilMulDiv(division, Divisions(*this).length, Divisions(*this).count);
}

int RulerScale::DivisionAt(int position) const {
    const int nearest = UtilMulDiv(position, Divisions(*this).count, Divisions(*this).length);
    // With sixteenths, 70 units are 0.93 of a division; rounded to 1, that lies at 75, past the
    // position, so the answer is 0.
    return PositionOf(nearest) > position ? nearest - 1 : nearest;
}

bool RulerScale::IsLabelled(int division) const {
    return division % (divisions * labelStep) == 0;
}

int RulerScale::TickHeight(int division) const {
    // Before the zero the remainder is negative, and it has to serve as an index.
    const int inUnit = std::abs(division % divisions);
    return tickHeights[inUnit] / (inUnit == 0 && !IsLabelled(division) ? 2 : 1);
}

RulerScale RulSetScale(int zoom, int pixelsPerInch, bool metric) {
    return metric ? MetricScale(zoom, pixelsPerInch) : InchScale(zoom, pixelsPerInch);
}

int RulSnapPosition(int position, bool metric) {
    const Ratio steps = SnapSteps(metric);
    return UtilMulDiv(UtilMulDiv(position, steps.count, steps.length), steps.length, steps.count);
}

int RulSnapStep(bool metric) {
    return UtilMulDiv(1, SnapSteps(metric).length, SnapSteps(metric).count);
}
