// Paragraphs, the pieces into which the layout cuts them, and places in them. The codes inside a paragraph's text are
// described in inline_codes.h.
#pragma once

#include <cstdint>
#include <span>

#include "platform/base/flag_set.h"

enum class LineFlag : uint16_t {
    SegmentStart = 0x0001,  ///< First piece of a stretch between two objects.
    LineStart = 0x0002,     ///< First piece of a visual line.
    ExplicitEnd = 0x0004,   ///< Ends at a tab, a line break or the end of the text.
    ParagraphEnd = 0x0008,  ///< Its visual line is the paragraph's last.
    Leader = 0x0010,        ///< The gap up to the next tab stop is filled.
    Object = 0x0020,        ///< An anchored object.
    Justified = 0x0040,
    Bullet = 0x0080,  ///< The line starts with the paragraph's bullet.
    BorderTop = 0x0100,
    BorderBottom = 0x0200,
    Counter = 0x0C00,     ///< Two bits that the layout carries from line to line.
    Hyphen = 0x1000,      ///< Ends at an optional hyphen, which is drawn.
    Group = 0x2000,       ///< Part of a field's text, or an object: the caret never stands inside.
    GroupStart = 0x4000,  ///< First piece of such a group.
    Aligned = 0x8000,     ///< The paragraph's alignment has been applied to `x` and `width`.
};

/// A stretch of one visual line in one format. Lengths are in 1/1200 inch from the corner of the flow area.
struct TextLine {
    uint16_t area : 15;
    uint16_t overflows : 1;  ///< The line reaches below the bottom of its area.
    int16_t x;
    int16_t textTop;  ///< `top` and the space above the text.
    int16_t ascent;
    int16_t textHeight;
    int16_t width;
    int16_t left;  ///< The bounds of the segment in which the piece lies.
    int16_t right;
    int16_t format;
    FlagSet<LineFlag> flags;
    uint16_t offset;  ///< In the paragraph's text. Format codes and optional hyphens lie between pieces.
    uint16_t length;
    int16_t top;
    int16_t pitch;  ///< From `top` to the next line's.

    int End() const { return offset + length; }
    bool ShowsField() const { return flags.Has(LineFlag::Group) && !flags.Has(LineFlag::Object); }
    bool ContinuesGroup() const { return flags.Has(LineFlag::Group) && !flags.Has(LineFlag::GroupStart); }
    bool operator==(const TextLine&) const = default;
};

enum class ParaFlag : uint16_t {
    HasObjects = 0x0002,
    PageBreak = 0x0004,
    HasNumbering = 0x0008,
    StartsSection = 0x0010,
    StartsPageLayout = 0x0020,
    ColumnBreak = 0x0040,  ///< Unless its section ignores them.
    NoOutlineLevel = 0x0080,
    ObjectsChanged = 0x0200,  ///< Set by whoever inserts or changes an anchored object.
    Wrapped = 0x0400,         ///< Its last layout went around objects.
    FormatChanged = 0x0800,   ///< This and the next two are never stored.
    TextChanged = 0x1000,
    Filling = 0x2000,
    NeedsLayout = 0x8000,
};

inline constexpr FlagSet<ParaFlag> kParaTransient{ParaFlag::FormatChanged, ParaFlag::TextChanged, ParaFlag::Filling};

/// What every change of a paragraph's text sets.
inline constexpr FlagSet<ParaFlag> kParaChanged = kParaTransient | ParaFlag::NeedsLayout;

/// With either of these the paragraph owns the objects of its anchor codes.
inline constexpr FlagSet<ParaFlag> kParaOwnsObjects{ParaFlag::HasObjects, ParaFlag::ObjectsChanged};

struct Paragraph {
    FlagSet<ParaFlag> flags;
    int16_t levelWord;  ///< Its low four bits are the outline level that the last layout found.
    char* text;         ///< Terminated, but with zero bytes inside its codes.
    int length;
    TextLine* lines;
    int lineCount;
    int format;
    int number;   ///< Its place in the flow, kept by the layout.
    int section;  ///< These two are carried on from the paragraph before.
    int pageLayout;
    Paragraph* next;
    Paragraph* prev;

    std::span<TextLine> Lines() const { return {lines, static_cast<size_t>(lineCount)}; }

    /// Every flow closes with one empty paragraph that holds no text of the user's.
    bool IsEnd() const { return next == nullptr; }
};

/// A place in a flow. Places are ordered by paragraph number, then by offset.
struct TextPos {
    Paragraph* paragraph;
    int number;  ///< Of the paragraph.
    int offset;  ///< In the paragraph's text.
    int format;  ///< Of the piece.
    int line;    ///< Index of the piece.
    int column;  ///< From the piece's offset.
};

inline bool PosIsBefore(const TextPos& a, const TextPos& b) {
    return a.number != b.number ? a.number < b.number : a.offset < b.offset;
}
