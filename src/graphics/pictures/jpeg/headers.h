// The marker segments of a JPEG file, up to its coded data.
#pragma once

#include <array>
#include <optional>

#include "foundation/file_stream.h"

inline constexpr int kJpgBlockSide = 8;
inline constexpr int kJpgBlockSize = kJpgBlockSide * kJpgBlockSide;
inline constexpr int kJpgMaxComponents = 3;
inline constexpr int kJpgLongestCode = 16;

/// What follows the prefix byte.
namespace jpeg_marker {
inline constexpr int Prefix = 0xFF;
inline constexpr int Stuffing = 0x00;  ///< No marker: the prefix is data.
inline constexpr int BaselineFrame = 0xC0;
inline constexpr int ExtendedFrame = 0xC1;
inline constexpr int HuffmanTables = 0xC4;
inline constexpr int LastFrame = 0xCF;
inline constexpr int FirstRestart = 0xD0;
inline constexpr int LastRestart = 0xD7;
inline constexpr int StartOfImage = 0xD8;
inline constexpr int EndOfImage = 0xD9;
inline constexpr int StartOfScan = 0xDA;
inline constexpr int QuantisationTables = 0xDB;
inline constexpr int RestartInterval = 0xDD;
inline constexpr int FirstApplication = 0xE0;
inline constexpr int LastApplication = 0xEF;
inline constexpr int Comment = 0xFE;
}  // namespace jpeg_marker

/// In the zig-zag order of the file.
using QuantisationTable = std::array<uint16_t, kJpgBlockSize>;

struct HuffmanTable {
    std::array<uint8_t, kJpgLongestCode> counts{};  ///< Codes of each length, which add up to no more than `symbols`.
    std::array<uint8_t, 256> symbols{};
};

struct JpegComponent {
    int blocksAcross = 1;  ///< In each minimum coded unit.
    int blocksDown = 1;
    size_t quantisationTable = 0;
    size_t dcTable = 0;
    size_t acTable = 0;
};

struct JpegHeaders {
    int width = 0;
    int height = 0;
    int componentCount = 0;  ///< 1 or 3; only the first may have several blocks.
    int restartInterval = 0;
    std::array<JpegComponent, kJpgMaxComponents> components;
    std::array<QuantisationTable, 4> quantisationTables{};
    std::array<HuffmanTable, 2> dcTables;
    std::array<HuffmanTable, 2> acTables;

    int Depth() const { return 8 * componentCount; }
};

/// Reads from the start of an image to its coded data. Nothing for what is damaged, or beyond the decoder.
std::optional<JpegHeaders> JpgReadHeaders(FileStream& stream);
