#include "graphics/pictures/jpeg/idct.h"

#include <algorithm>

namespace {

constexpr int kFractionBits = 10;
constexpr int kSampleLimit = 127;

// cos(pi / 4), and for each k of the others 1 / (2 cos(k pi / 16)).
constexpr int kCos4 = 724;
constexpr int kSecant1 = 522;
constexpr int kSecant2 = 553;
constexpr int kSecant3 = 616;
constexpr int kSecant5 = 922;
constexpr int kSecant6 = 1338;
constexpr int kSecant7 = 2624;

constexpr int Times(int value, int constant) {
    return static_cast<int16_t>(value) * constant >> kFractionBits;
}

/// The four-point transform, to which both the even and the odd inputs are reduced. `first` is scaled already.
constexpr std::array<int, 4> FourPoints(int first, int second, int third, int fourth) {
    const int middle = Times(third, kCos4);
    const int mixed = Times(second + fourth, kCos4);
    const int outer = Times(second + mixed, kSecant2);
    const int inner = Times(second - mixed, kSecant6);
    return {first + middle + outer, first - middle + inner, first - middle - inner, first + middle - outer};
}

/// Transforms a row into a column, so that two passes leave the block the right way round.
void JpgIdct1D(const int16_t* in, int16_t* out) {
    const auto even = FourPoints(Times(in[0], kCos4), in[2], in[4], in[6]);
    const auto odd = FourPoints(in[1], in[1] + in[3], in[3] + in[5], in[5] + in[7]);
    constexpr int kOddFactors[] = {kSecant1, kSecant3, kSecant5, kSecant7};
    for (int i = 0; i < kJpgBlockSide / 2; ++i) {
        const int scaled = Times(odd[i], kOddFactors[i]);
        out[i * kJpgBlockSide] = static_cast<int16_t>(even[i] + scaled) >> 1;
        out[(kJpgBlockSide - 1 - i) * kJpgBlockSide] = static_cast<int16_t>(even[i] - scaled) >> 1;
    }
}

CoefficientBlock TransformRows(const CoefficientBlock& block) {
    CoefficientBlock transposed;
    for (int row = 0; row < kJpgBlockSide; ++row)
        JpgIdct1D(&block[row * kJpgBlockSide], &transposed[row]);
    return transposed;
}

}  // namespace

void JpgIdctBlock(const CoefficientBlock& coefficients, int8_t* samples, size_t stride) {
    const CoefficientBlock values = TransformRows(TransformRows(coefficients));
    for (int y = 0; y < kJpgBlockSide; ++y) {
        for (int x = 0; x < kJpgBlockSide; ++x) {
            const int value = values[y * kJpgBlockSide + x];
            samples[y * stride + x] = static_cast<int8_t>(std::clamp(value, -kSampleLimit, kSampleLimit));
        }
    }
}
