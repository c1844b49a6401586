// The records of a document's format tables. Text refers to them by index; equal formats share one entry, and an entry
// never moves. Lengths are in 1/1200 inch.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "document/border.h"
#include "document/mixed_values.h"
#include "platform/base/flag_set.h"

/// A group of bits in a format's word, and the bit of its `mixed` byte that says the group differs or is to be kept.
struct BitField {
    uint16_t mask;
    uint8_t shift;
    uint8_t mixedBit;

    constexpr int From(uint16_t word) const { return (word & mask) >> shift; }
    constexpr uint16_t Into(uint16_t word, int value) const {
        return static_cast<uint16_t>((word & ~mask) | ((value << shift) & mask));
    }
};

/// The groups of CharFormat::bits.
namespace char_bits {
inline constexpr BitField Weight = {0x000F, 0, 0x01};     ///< In hundreds, as kWeightNormal.
inline constexpr BitField Underline = {0x0030, 4, 0x02};  ///< As kUnderlineWords.
inline constexpr BitField DoubleUnderline = {0x0040, 6, 0x40};
inline constexpr BitField Italic = {0x0080, 7, 0x04};
inline constexpr BitField AllCaps = {0x0200, 9, 0x10};
inline constexpr BitField StrikeThrough = {0x0800, 11, 0x08};
}  // namespace char_bits

inline constexpr int kWeightLight = 1;
inline constexpr int kWeightNormal = 4;
inline constexpr int kWeightBold = 7;
inline constexpr int kWeightHeavy = 10;

inline constexpr int kUnderlineNone = 0;
inline constexpr int kUnderlineContinuous = 1;
inline constexpr int kUnderlineWords = 2;

/// CharFormat::spacing and CharFormat::width of ordinary text.
inline constexpr uint8_t kNormalPitch = 50;

inline constexpr int8_t kMixedRaise = kMixedMarker<int8_t>;

struct CharFormat {
    int16_t style;
    int16_t face;
    int16_t size;
    int16_t extra;  ///< Stored and compared, but without effect on the text.
    uint16_t bits;
    uint8_t mixed;      ///< Which groups of `bits` are mixed; 0 in a table entry.
    uint8_t smallCaps;  ///< Percent of the size, 0 for none.
    uint8_t colour;
    uint8_t spacing;
    uint8_t width;
    uint8_t raiseSize;  ///< Percent of the size while raised or lowered.
    int8_t raise;       ///< Percent of the size above the baseline.
    uint8_t cacheSlot;  ///< Where the font cache last had this format's font.

    static constexpr uint8_t kFreeSlot = 255;
    bool IsFree() const { return cacheSlot == kFreeSlot; }

    int Get(BitField field) const { return field.From(bits); }
    bool IsMixed(BitField field) const { return (mixed & field.mixedBit) != 0; }

    /// Gives the group a definite value.
    void Set(BitField field, int value) {
        bits = field.Into(bits, value);
        mixed &= static_cast<uint8_t>(~field.mixedBit);
    }
};

/// The groups of ParaFormat::flags.
namespace para_bits {
inline constexpr BitField Alignment = {0x0003, 0, 0x01};
inline constexpr BitField Hyphenation = {0x000C, 2, 0x02};
inline constexpr BitField ColumnBreak = {0x0010, 4, 0x04};
inline constexpr BitField PageBreak = {0x0040, 6, 0x10};
inline constexpr BitField KeepWithNext = {0x0080, 7, 0x20};
inline constexpr BitField KeepTogether = {0x0100, 8, 0x40};
inline constexpr BitField WidowControl = {0x0200, 9, 0x80};
}  // namespace para_bits

enum class ParaAlignment : uint8_t { Left = 0, Right = 1, Centre = 2, Justify = 3 };

inline constexpr int kSingleSpacing = 100;

struct ParaFormat {
    uint16_t flags;
    uint8_t mixed;  ///< Which groups of `flags` are mixed; 0 in a table entry.
    uint8_t level;  ///< In the outline; 0 is body text.
    int16_t leftIndent;
    int16_t rightIndent;
    int16_t firstIndent;  ///< Of the first line, from the left indent.
    int16_t spaceBefore;
    int16_t spaceAfter;
    int16_t lineSpacing;  ///< Percent.
    int16_t style;
    int16_t charFormat;  ///< What the paragraph's text has until a format code changes it.
    int16_t tabSet;
    int16_t bullet;     ///< 0 for none.
    int16_t relayout;   ///< Not 0: every layout rebuilds all the lines.
    int16_t borderSet;  ///< 0 for none.

    static constexpr uint16_t kFreeFlag = 0x8000;
    bool IsFree() const { return (flags & kFreeFlag) != 0; }

    int Get(BitField field) const { return field.From(flags); }
    bool IsMixed(BitField field) const { return (mixed & field.mixedBit) != 0; }
    ParaAlignment Alignment() const { return static_cast<ParaAlignment>(Get(para_bits::Alignment)); }

    /// Gives the group a definite value.
    void Set(BitField field, int value) {
        flags = field.Into(flags, value);
        mixed &= static_cast<uint8_t>(~field.mixedBit);
    }

    bool operator==(const ParaFormat&) const = default;
};

/// A paragraph format whose fields may hold mixed markers.
using ParaChange = ParaFormat;

struct FontFace {
    char name[30];
    uint8_t pitchAndFamily;
    uint8_t charSet;

    static constexpr uint8_t kFreeFlag = 0x80;
    bool IsFree() const { return (pitchAndFamily & kFreeFlag) != 0; }
};

inline constexpr int kStyleNameSize = 24;

enum class StyleFlag : uint16_t {
    Standard = 0x0003,       ///< Every paragraph style that the program makes has these.
    Deleted = 0x2000,        ///< The entry stays, since formats may still name it.
    Unlisted = 0x4000,       ///< A character style that the lists leave out.
    NoPropagation = 0x4000,  ///< A paragraph style whose redefinition is only to be stored.
    Visited = 0x8000,        ///< Only while a redefinition spreads.
};

struct CharStyle {
    char name[kStyleNameSize];
    int16_t basedOn;   ///< Itself for a root.
    int16_t shortcut;  ///< A key stroke, 0 for none.
    FlagSet<StyleFlag> flags;
    int16_t format;
    uint16_t sizePercent;  ///< Of the based-on style's size; 0 counts as 100.
    uint32_t mask;         ///< The attributes that the style sets itself, as FmtCharDiffMask gives them.

    bool IsDeleted() const { return flags.Has(StyleFlag::Deleted); }
};

struct ParaStyle {
    char name[kStyleNameSize];
    int16_t basedOn;   ///< Itself for a root.
    int16_t next;      ///< The style of the paragraph that Enter starts.
    int16_t shortcut;  ///< A key stroke, 0 for none.
    FlagSet<StyleFlag> flags;
    int16_t format;
    uint32_t mask;      ///< The attributes that the style sets itself, as FmtParaFormatDiff gives them.
    uint32_t charMask;  ///< The same for its default character format.

    bool IsDeleted() const { return flags.Has(StyleFlag::Deleted); }
};

enum class TabType : uint8_t { Left = 0, Right = 1, Centre = 2, Decimal = 3 };
enum class TabLeader : uint8_t { None = 0, Line = 1, Hyphens = 2, Dots = 3 };

struct TabStop {
    TabType type;
    TabLeader leader;
    int16_t position;
    bool notCommon = false;  ///< In a merged set: not all the paragraphs have this stop.

    bool operator==(const TabStop&) const = default;
};

/// An entry of the document's table, or a free-standing copy (see TabSetCopy).
struct TabSet {
    int16_t count;
    int16_t defaultInterval;  ///< Between the stops beyond the last one; 0 for none.
    TabStop* stops;           ///< From left to right.
    bool free = false;

    std::span<TabStop> Stops() const { return {stops, static_cast<size_t>(count)}; }
};

enum class BulletKind : uint8_t { Mixed = 0, None = 1, Round = 2, Diamond = 3, Character = 4 };

struct BulletFormat {
    BulletKind kind;
    int16_t size;  ///< Of a round or diamond bullet.
    int16_t x;     ///< From the bullet to the text.
    int16_t y;
    int16_t colour;
    int16_t character;
    int16_t charFormat;  ///< Of a character bullet.
    bool free = false;
};

/// How far the box of a paragraph's border and shading reaches sideways.
enum class BorderExtent : uint8_t { Keep = 0, Paragraphs = 1, Segment = 2, Text = 3, Mixed = 255 };

enum class BorderSetFlag : uint8_t {
    SeparateBoxes = 0x01,       ///< Neighbouring paragraphs with this set do not share a box.
    SeparateBoxesMixed = 0x02,  ///< Only in merged and partial sets.
    Free = 0x80,
};

/// The border and shading of paragraphs; an entry of the document's table.
struct BorderSet {
    BorderLine between;  ///< Below a paragraph that shares its box with the next one.
    BorderBox box;
    int16_t leftDistance;
    int16_t topDistance;
    int16_t rightDistance;
    int16_t bottomDistance;
    ShadeRecord shade;
    BorderExtent extent;
    FlagSet<BorderSetFlag> flags;

    std::array<BorderLine*, 5> Lines() { return {&between, &box.top, &box.bottom, &box.left, &box.right}; }
    std::array<const BorderLine*, 5> Lines() const { return {&between, &box.top, &box.bottom, &box.left, &box.right}; }
};
