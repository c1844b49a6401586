/*
 * Converts colours between RGB and a hue, luminance and saturation scale that runs from 0 to
 * kHlsMax, and blends two colours by a percentage. The hue circle is cut into sextants of 40
 * units, with red at 0, green at 80 and blue at 160, and both conversions rely on these positions.
 * The arithmetic is in integers and 256 greys share 241 luminances, so a colour can come back
 * slightly changed from a round trip.
 */
#include "graphics/colour.h"

#include <algorithm>

#include "foundation/util.h"
#include "graphics/palette.h"

namespace {

constexpr int kChannelMax = 255;
constexpr int kHlsHalf = kHlsMax / 2;
constexpr int kHueSextant = kHlsMax / 6;
constexpr int kGreenHue = 2 * kHueSextant;
constexpr int kBlueHue = 4 * kHueSextant;
constexpr int kGreyHue = kBlueHue;

// Corrects by a single turn, enough for a hue in range moved by a third of a turn. 240 stays 240,
// which ClrHueToChannel treats like 0: both give `low`.
int WrapHue(int hue) {
    return hue < 0 ? hue + kHlsMax : hue > kHlsMax ? hue - kHlsMax : hue;
}

}  // namespace

COLORREF ClrMix(COLORREF colour, COLORREF base, int percent) {
    const auto mix = [&](int over, int under) { return under + UtilMulDiv(percent, over - under, 100); };
    return PalNearestRgb(mix(GetRValue(colour), GetRValue(base)), mix(GetGValue(colour), GetGValue(base)),
                         mix(GetBValue(colour), GetBValue(base)));
}

Hls ClrRgbToHls(COLORREF colour) {
    const int red = GetRValue(colour), green = GetGValue(colour), blue = GetBValue(colour);
    const int low = std::min({red, green, blue}), high = std::max({red, green, blue});
    const int sum = high + low, spread = high - low;
    const int luminance = UtilMulDiv(sum, kHlsMax, 2 * kChannelMax);
    if (spread == 0)
        return {kGreyHue, luminance, 0};

    // How far a channel lies below the highest, from 0 to 40. RGB(200, 100, 0) lacks 40 in blue
    // and 20 in green, so its hue is 20, halfway from red to yellow.
    const auto lack = [&](int channel) { return UtilMulDiv(high - channel, kHueSextant, spread); };
    const int hue = red == high     ? lack(blue) - lack(green)
                    : green == high ? lack(red) - lack(blue) + kGreenHue
                                    : lack(green) - lack(red) + kBlueHue;
    // The divisor is the widest spread possible at this luminance. It cannot be 0, since unequal
    // channels keep the sum above 0 and below 510.
    return {WrapHue(hue), luminance, UtilMulDiv(spread, kHlsMax, luminance <= kHlsHalf ? sum : 2 * kChannelMax - sum)};
}

COLORREF ClrHlsToRgb(int hue, int luminance, int saturation) {
    if (saturation == 0) {
        const int grey = luminance * kChannelMax / kHlsMax;
        return RGB(grey, grey, grey);
    }
    const int high = luminance < kHlsHalf ? UtilMulDiv(luminance, saturation + kHlsMax, kHlsMax)
                                          : luminance + saturation - UtilMulDiv(luminance, saturation, kHlsMax);
    // The two extremes lie evenly about the luminance: 120 at full saturation gives 240 and 0.
    const int low = 2 * luminance - high;
    const auto channel = [&](int at) { return UtilMulDiv(ClrHueToChannel(low, high, at), kChannelMax, kHlsMax); };
    // ClrHueToChannel follows the curve of green, so red and blue are read a third of a turn to
    // either side. Hue 0 reads red at 80, which is `high`, and the others at 0 and 160, which are
    // `low`.
    return RGB(channel(hue + kGreenHue), channel(hue), channel(hue - kGreenHue));
}

int ClrHueToChannel(int low, int high, int hue) {
    hue = WrapHue(hue);
    if (hue < kHueSextant)
        return low + UtilMulDiv(high - low, hue, kHueSextant);
    if (hue < kHlsHalf)
        return high;
    if (hue < kBlueHue)
        return low + UtilMulDiv(high - low, kBlueHue - hue, kHueSextant);
    return low;
}
