// The numbers in which letters are bent. Both kinds are 64 bits wide: on a printer, a line of text seen in
// perspective is far longer than 32767 pixels.
#pragma once

#include <cstdint>

#include "foundation/util.h"

/// Pixels with 16 bits of fraction.
using Fixed = int64_t;
inline constexpr int kFixedBits = kFixedPointBits;
inline constexpr Fixed kFixedOne = kFixedPointOne;
inline constexpr Fixed kFixedHalf = kFixedOne / 2;

/// Pixels with 6 bits of fraction.
using Fine = int64_t;
inline constexpr int kFineBits = 6;
inline constexpr Fine kFineOne = Fine{1} << kFineBits;

/// Both have y upwards.
struct FixedPoint {
    Fixed x = 0, y = 0;
    bool operator==(const FixedPoint&) const = default;
};

struct FinePoint {
    Fine x = 0, y = 0;
};

constexpr Fixed ToFixed(int64_t whole) {
    return whole * kFixedOne;
}

constexpr Fine ToFine(Fixed value) {
    return value >> (kFixedBits - kFineBits);
}

/// Divides by a power of two, to the nearest.
constexpr int64_t ShiftRounded(int64_t value, int bits) {
    return (value + ((int64_t{1} << bits) >> 1)) >> bits;
}

/// Rounds down.
constexpr int64_t FixedMul(int64_t value, Fixed factor) {
    return (value * factor) >> kFixedBits;
}

/// a * b / c with halves rounded away from zero, for a positive c.
constexpr int64_t WideMulDiv(int64_t a, int64_t b, int64_t c) {
    const int64_t product = a * b;
    return (product < 0 ? product - c / 2 : product + c / 2) / c;
}
