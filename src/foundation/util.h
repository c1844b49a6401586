// Scaling, angles and letter case. Every conversion between document units, pixels and percentages goes through the
// scaling functions, so their rounding is part of how the program draws and measures.
#pragma once

#include <cstdint>

/// Lengths in documents are in 1/1200 inch.
inline constexpr int kUnitsPerInch = 1200;

/// Type sizes are in points, 72 to the inch.
inline constexpr int kPointsPerInch = 72;

/// Angles are in 1/100 degree.
inline constexpr int kQuarterTurn = 9000;
inline constexpr int kHalfTurn = 2 * kQuarterTurn;
inline constexpr int kFullTurn = 4 * kQuarterTurn;

/// a * b / c with halves rounded away from zero. The product cannot overflow; a divisor of 0 gives 0.
constexpr int UtilMulDiv(int a, int b, int c) {
    if (c == 0)
        return 0;
    const int64_t product = int64_t{a} * b;
    const int64_t half = (c < 0 ? -int64_t{c} : c) / 2;
    return static_cast<int>((product < 0 ? product - half : product + half) / c);
}

constexpr uint32_t UtilMulDivU(uint32_t a, uint32_t b, uint32_t c) {
    return c == 0 ? 0 : static_cast<uint32_t>((uint64_t{a} * b + c / 2) / c);
}

/// The same two, for callers that want to say that their product is beyond 32 bits.
constexpr int UtilMulDiv64(int a, int b, int c) {
    return UtilMulDiv(a, b, c);
}

constexpr uint32_t UtilMulDiv64U(uint32_t a, uint32_t b, uint32_t c) {
    return UtilMulDivU(a, b, c);
}

/// Numbers in 16.16 fixed point, such as grid steps and line spreads, have this many bits of fraction.
inline constexpr int kFixedPointBits = 16;
inline constexpr int64_t kFixedPointOne = int64_t{1} << kFixedPointBits;

/// The product of two 16.16 fixed-point numbers, rounded down.
constexpr int32_t UtilFixMul(int32_t a, int32_t b) {
    return static_cast<int32_t>((int64_t{a} * b) >> kFixedPointBits);
}

/// The angle of the vector (a, b), from the positive b axis towards the positive a axis: 0 up to a full turn.
int UtilVectorAngle(int a, int b);

/// Puts a text into lower case, accented letters included.
void GfxStrLower(char* text);

/// Orders the first `length` characters of two texts as the user's language does, ignoring case: below, at or above 0.
int GfxCompareNoCase(const char* a, const char* b, int length);
