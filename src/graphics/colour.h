// Colour values and their arithmetic.
#pragma once

#include "platform/base/win32.h"
#include "runtime/resources.h"

/// As a background colour: leave the background as it is.
inline constexpr COLORREF kTransparent = 0xFFFFFFFF;

/// Marks a colour that is drawn as the nearest palette entry instead of being dithered.
inline constexpr COLORREF kPaletteRelative = 0x02000000;
inline constexpr COLORREF kRgbMask = 0x00FFFFFF;

inline constexpr COLORREF kBlack = RGB(0, 0, 0);
inline constexpr COLORREF kDarkGrey = RGB(0x7F, 0x7F, 0x7F);
inline constexpr COLORREF kLightGrey = RGB(0xC0, 0xC0, 0xC0);
inline constexpr COLORREF kWhite = RGB(0xFF, 0xFF, 0xFF);

/// Hue, luminance and saturation each run from 0 to this.
inline constexpr int kHlsMax = 240;

struct Hls {
    int hue = 0;
    int luminance = 0;
    int saturation = 0;

    bool operator==(const Hls&) const = default;
};

/// `percent` of `colour` over `base`, snapped to the palette when one is in use.
COLORREF ClrMix(COLORREF colour, COLORREF base, int percent);

Hls ClrRgbToHls(COLORREF colour);
COLORREF ClrHlsToRgb(int hue, int luminance, int saturation);

/// One channel, on the HLS scale, of a hue whose channels lie between `low` and `high`.
int ClrHueToChannel(int low, int high, int hue);
