// The geometry of a sheet of stock: its blocks of label cells, and where each design lies on which page.
// Plain arithmetic on plain records; all lengths are in 1/1200 inch.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "platform/base/bytes.h"
#include "platform/base/flag_set.h"
#include "platform/base/win32.h"

inline constexpr int kMaxBlocks = 10;
inline constexpr int kMaxSides = 2;
inline constexpr int kMaxParts = 5;

enum class SheetFlag : uint16_t {
    Landscape = 0x0004,
    PlainLayoutHidden = 0x0010,  ///< Layout 0 is the plain one, and is not offered while the design varies.
    DesignTypeChoice = 0x0020,   ///< With a plain layout: the user chooses whether the design varies.
    NoVariation = 0x0040,
    FreeTextTool = 0x0080,  ///< The text tool needs no object of the current design (the design is being dropped).
    Blank = 0x0100,         ///< Made without a template file.
    PrintableArtwork = 0x0200,
    RoundStaggered = 0x0400,  ///< Only in template files: every block is staggered and round.
    NoBaseTemplate = 0x0800,
    ChosenCategory = 0x2000,  ///< A custom template that is filed where the user said.
};

struct SheetHeader {
    FlagSet<SheetFlag> flags;
    int width = 0;
    int height = 0;  ///< Of one part.
    int blockCount = 0;
    int sides = 0;
    int parts = 0;  ///< Sheets stacked on one printed page.
};

enum class BlockFlag : uint16_t {
    NoOutline = 0x1000,
    Round = 0x2000,
    Staggered = 0x4000,     ///< Odd rows are indented, and the gaps are pitches.
    NotGenerated = 0x8000,  ///< Design 0 is generated when the block is first visited.
};

struct BlockGeometry {
    FlagSet<BlockFlag> flags;
    int columns = 0;
    int rows = 0;
    int originX = 0;
    int originY = 0;
    int labelWidth = 0;
    int labelHeight = 0;
    int gapX = 0;
    int gapY = 0;
    int bleed = 0;

    int PerSheet() const { return columns * rows; }
    bool operator==(const BlockGeometry&) const = default;
};

/// A sheet with its blocks, as the registry, custom templates and the chooser pass it around.
struct SheetLayout {
    SheetHeader sheet;
    std::array<BlockGeometry, kMaxBlocks> blocks{};

    std::span<const BlockGeometry> Blocks() const { return std::span(blocks).first(sheet.blockCount); }
};

/// Where the stored preview of each block lies in the template file; 0 for none.
using PreviewOffsets = std::array<uint32_t, kMaxBlocks>;

/// The paper of a stock without a colour.
inline constexpr COLORREF kWhitePaper = RGB(255, 255, 255);

enum class SheetOwnerKind : uint16_t { Design = 1, Layout = 2 };

/// What a `DesignRecord` and a `CustomTemplateEntry` begin with, so that the stock editor and calibration take either.
struct SheetOwner {
    SheetOwnerKind kind;
};

/// The sheet and block geometries in force; null for a null record.
SheetHeader* DsnGetSheet(SheetOwner* record);
BlockGeometry* DsnGetBlock(SheetOwner* record, int block);
bool DsnIsRegistryLayout(const SheetOwner* record);

/// A copy of the sheet and all its blocks.
SheetLayout DsnGetLayout(SheetOwner& record);

enum class Bleed : uint8_t { Without, With };

/// The top-left corner of a cell. Objects are stored at this place on both sides.
POINT DsnDesignOrigin(const BlockGeometry& block, int column, int row);

/// The rectangle of a label whose top-left corner lies at `corner`.
RECT DsnLabelRect(const BlockGeometry& block, POINT corner, Bleed bleed);

/// The rectangle of a design on its sheet; designs are numbered row by row, across as many sheets as needed.
RECT DsnDesignRect(const BlockGeometry& block, int design, Bleed bleed);

/// Where a cell is printed: on the back it is mirrored, so that it lies behind its front.
POINT DsnSideOrigin(const SheetHeader& sheet, const BlockGeometry& block, int row, int column, int side);

/// The page of the design document that holds one side of a design.
int DsnDesignPage(const SheetHeader& sheet, const BlockGeometry& block, int design, int side);

/// The pages that so many designs fill; never less than one sheet.
int DsnPagesNeeded(const SheetHeader& sheet, const BlockGeometry& block, int designs);

/// The limits that every geometry read from a file must keep, since its numbers serve as divisors and indexes.
bool DsnIsValidSheet(const SheetHeader& sheet);
bool DsnIsValidBlock(const BlockGeometry& block);
bool DsnIsValidLayout(const SheetLayout& layout);

inline constexpr size_t kStoredGeometrySize = 20;

/// Design files and the registry store the grid first; templates and custom templates store it after the lengths.
enum class GeometryOrder : uint8_t { GridFirst, GridLast };

BlockGeometry DsnReadGeometry(ByteReader& in, GeometryOrder order);
void DsnWriteGeometry(ByteWriter& out, const BlockGeometry& block, GeometryOrder order);

/// Files keep a paper colour as three words.
COLORREF DsnReadPaperColour(ByteReader& in);
void DsnWritePaperColour(ByteWriter& out, COLORREF colour);
