/*
 * Finds a vector's angle from a table of arc tangents for slopes of at most 45 degrees, mirrored
 * into its quadrant, and wraps the Windows calls for letter case.
 */
#include "foundation/util.h"

#include <array>
#include <cmath>
#include <cstring>
#include <numbers>

#include "platform/base/win32.h"

namespace {

constexpr int kSlopeSteps = 100;

/// The angle of a slope of at most 1, which is taken to the nearest hundredth.
int ShallowAngle(uint32_t rise, uint32_t run) {
    static const auto angles = [] {
        std::array<int16_t, kSlopeSteps + 1> table;
        for (int step = 0; step <= kSlopeSteps; ++step) {
            const double radians = std::atan2(step, kSlopeSteps);
            table[step] = static_cast<int16_t>(std::lround(radians * kHalfTurn / std::numbers::pi));
        }
        return table;
    }();
    return angles[UtilMulDivU(rise, kSlopeSteps, run)];
}

// Widens first, because the magnitude of INT_MIN does not fit an int.
uint32_t Magnitude(int value) {
    return static_cast<uint32_t>(std::abs(int64_t{value}));
}

}  // namespace

int UtilVectorAngle(int a, int b) {
    const uint32_t across = Magnitude(a);
    const uint32_t along = Magnitude(b);
    // The shorter side is the rise, so the table index never passes 100. Vector (1, 1) gives index
    // 100 and angle 4500; for (0, 0) UtilMulDivU turns the zero divisor into index 0.
    const int fromAxis = across <= along ? ShallowAngle(across, along) : kQuarterTurn - ShallowAngle(along, across);
    if (b < 0)
        return a < 0 ? kHalfTurn + fromAxis : kHalfTurn - fromAxis;
    // The remainder matters when the angle from the axis rounds to 0: (-1, 1000) gives 0, not
    // 36000.
    return a < 0 ? (kFullTurn - fromAxis) % kFullTurn : fromAxis;
}

void GfxStrLower(char* text) {
    CharLowerBuffA(text, static_cast<DWORD>(std::strlen(text)));
}

int GfxCompareNoCase(const char* a, const char* b, int length) {
    if (length <= 0)
        return 0;
    const auto lengthOf = [&](const char* text) { return static_cast<int>(strnlen(text, length)); };
    return CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a, lengthOf(a), b, lengthOf(b)) - CSTR_EQUAL;
}
