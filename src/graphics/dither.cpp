/*
 * Turns a colour into 64 pixels whose average comes close to it. The channels are sorted first, so
 * that four tetrahedra serve for every order of red, green and blue. The colour's position inside
 * its tetrahedron says how many pixels each corner gets, and a threshold table then spreads the
 * corners over the square from dark to bright. Nothing is kept between calls.
 */
#include "graphics/dither.h"

#include <algorithm>

namespace {

constexpr int kFullIntensity = 0x8;
constexpr int kHalfLevel = 128;
constexpr int kFullLevel = 255;

// With its channels sorted, a colour lies in one of four tetrahedra, whose corners are among these standard colours.
// Bit 0 of each is the largest channel and bit 2 the smallest.
constexpr uint8_t kBlackCorner = 0, kOneHalf = 1, kTwoHalf = 3, kGreyCorner = 7;
constexpr uint8_t kOneFull = 9, kTwoFull = 11, kWhiteCorner = 15;

/// `weights` turn a colour's offset from `origin`, where the base corner lies, into the shares of the other corners.
struct Tetrahedron {
    // Counted in quarter levels, where 64 is full and 32 half, so that the weights give whole
    // pixels out of 64.
    int origin[3];
    int weights[3][3];
    uint8_t base;
    uint8_t corners[3];
};

constexpr Tetrahedron kTetrahedra[] = {
    {{32, 32, 0}, {{-2, 0, 0}, {2, -2, 0}, {0, 0, 2}}, kTwoHalf, {kBlackCorner, kOneHalf, kGreyCorner}},
    {{32, 32, 0}, {{-2, -2, 0}, {2, 0, 0}, {0, 0, 2}}, kTwoHalf, {kOneHalf, kOneFull, kGreyCorner}},
    {{32, 32, 0}, {{1, -1, 0}, {1, 1, 0}, {0, 0, 2}}, kTwoHalf, {kOneFull, kTwoFull, kGreyCorner}},
    {{64, 0, 0}, {{-2, 0, 0}, {0, 1, -1}, {1, 0, 1}}, kOneFull, {kGreyCorner, kTwoFull, kWhiteCorner}},
};

// Indexed by the number of a standard colour. Each rank occurs once, so two different colours
// never tie in the sort.
constexpr uint8_t kBrightnessRank[kStandardColours] = {0, 2, 3, 6, 1, 4, 5, 7, 8, 10, 11, 14, 9, 12, 13, 15};

// clang-format off
constexpr uint8_t kThresholds[kDitherPixels] = {
     0, 32,  8, 40,  2, 34, 10, 42,
    48, 16, 56, 24, 50, 18, 58, 26,
    12, 44,  4, 36, 14, 46,  6, 38,
    60, 28, 52, 20, 62, 30, 54, 22,
     3, 35, 11, 43,  1, 33,  9, 41,
    51, 19, 59, 27, 49, 17, 57, 25,
    15, 47,  7, 39, 13, 45,  5, 37,
    63, 31, 55, 23, 61, 29, 53, 21,
};
// clang-format on

struct Channel {
    int level;
    int bit;  ///< Its bit in the number of a standard colour.
};
using SortedChannels = std::array<Channel, 3>;

struct Share {
    uint8_t colour;
    int pixels;
};

/// The largest channel first.
SortedChannels SortChannels(COLORREF colour) {
    SortedChannels channels{{{GetRValue(colour), 1}, {GetGValue(colour), 2}, {GetBValue(colour), 4}}};
    // The first two steps bring the smallest channel to the end, and the last one orders the other
    // two.
    for (const auto& [larger, smaller] : {std::pair{0, 2}, {1, 2}, {0, 1}}) {
        if (channels[larger].level < channels[smaller].level)
            std::swap(channels[larger], channels[smaller]);
    }
    return channels;
}

// Needs sorted channels. Levels 200, 40 and 0 go past the first test, as 200 is above 128, and
// stop at the second, as 240 is at most 256.
const Tetrahedron& Enclosing(const SortedChannels& channels) {
    const int largest = channels[0].level;
    if (largest <= kHalfLevel)
        return kTetrahedra[0];
    if (largest + channels[1].level <= 2 * kHalfLevel)
        return kTetrahedra[1];
    return kTetrahedra[largest + channels[2].level <= 2 * kHalfLevel ? 2 : 3];
}

// Gives a corner's bits back to the real channels: 9 with blue as the largest channel becomes 8 +
// 4 = 12, full blue.
uint8_t Unsorted(uint8_t corner, const SortedChannels& channels) {
    int number = corner & kFullIntensity;
    for (size_t i = 0; i < channels.size(); ++i) {
        if (corner & (1 << i))
            number |= channels[i].bit;
    }
    return static_cast<uint8_t>(number);
}

std::array<Share, 4> SharesOf(COLORREF colour) {
    const SortedChannels channels = SortChannels(colour);
    const Tetrahedron& space = Enclosing(channels);
    // The base corner starts with all the pixels and gives some away to each of the others.
    std::array<Share, 4> shares{{{Unsorted(space.base, channels), kDitherPixels}}};
    for (int corner = 0; corner < 3; ++corner) {
        int pixels = 0;
        // Adding 1 lets 255 reach 64. Levels 200, 40 and 0 become 50, 10 and 0, with offsets 18,
        // -22 and 0: that is 8 pixels of one half channel, 36 of one full channel and no grey,
        // which leaves 20 for the base.
        for (int axis = 0; axis < 3; ++axis)
            pixels += space.weights[corner][axis] * ((channels[axis].level + 1) / 4 - space.origin[axis]);
        // Rounding can put a colour just outside its tetrahedron.
        pixels = std::clamp(pixels, 0, shares[0].pixels);
        shares[corner + 1] = {Unsorted(space.corners[corner], channels), pixels};
        // No share exceeds what the base still has, so the four always add up to 64 and
        // `DitherColour` fills its array exactly.
        shares[0].pixels -= pixels;
    }
    return shares;
}

}  // namespace

COLORREF DitherStandardColour(int number) {
    // Full intensity without any channel would be a second black, so 8 stands for the same half
    // grey as 7.
    if (number == kFullIntensity)
        number = kGreyCorner;
    const int level = number & kFullIntensity ? kFullLevel : kHalfLevel;
    return RGB(number & 1 ? level : 0, number & 2 ? level : 0, number & 4 ? level : 0);
}

std::array<uint8_t, kDitherPixels> DitherColour(COLORREF colour) {
    auto shares = SharesOf(colour);
    std::ranges::sort(shares, {}, [](const Share& share) { return kBrightnessRank[share.colour]; });

    std::array<uint8_t, kDitherPixels> byThreshold{};
    auto next = byThreshold.begin();
    for (const Share& share : shares)
        next = std::fill_n(next, share.pixels, share.colour);

    std::array<uint8_t, kDitherPixels> pixels;
    // Each threshold from 0 to 63 occurs once in the table, so the counts survive the spreading.
    // With two equal shares, the darker colour takes the thresholds below 32, which form a
    // checkerboard.
    std::ranges::transform(kThresholds, pixels.begin(), [&](uint8_t threshold) { return byThreshold[threshold]; });
    return pixels;
}
