// What the parts of the layout share. Only one flow is laid out at a time, and its place survives from step to step.
// Lengths are in 1/1200 inch from the corner of the current area.
#pragma once

#include <algorithm>
#include <array>
#include <optional>

#include "objects/painting/page_mapping.h"
#include "text/layout.h"

/// Where the next line begins.
struct LayoutCursor {
    TextPos pos;  ///< `line` is the next piece to make. No paragraph: the flow has ended.
    int y;
    uint16_t yFraction;
    FlagSet<LineFlag> lineFlags;  ///< For the next piece.
    int fieldEnd;                 ///< Inside a field's text: the offset behind its code.
    int pageLayout;               ///< The one that the paragraph starts, else 0.
    bool borderPending;           ///< The next line is the first of a border's box.
};

enum class BreakFlag : uint8_t { Column = 0x01, Page = 0x02, PageLayout = 0x08, Overflow = 0x10 };

struct TextBox {
    int left, top, right, bottom;
    int wrapRight;  ///< Lines are broken here, and aligned at `right`.
};

/// The heads of the lists whose objects the text flows around.
struct WrapLists {
    const PageObject* anchored;  ///< These have the area's coordinates, the others the page's.
    const PageObject* page;
    const PageObject* master;

    bool Any() const { return anchored || page || master; }
};

/// The stretches of one visual line that objects leave free, from left to right.
struct LineSegments {
    /// Stretches beyond these stay free of text.
    static constexpr int kCapacity = 33;

    std::array<LineSegment, kCapacity> items;
    int count;

    /// The whole line, with no object in the way.
    static LineSegments Whole(int left, int right) { return {{LineSegment{left, right}}, 1}; }

    std::span<LineSegment> All() { return {items.data(), static_cast<size_t>(count)}; }
};

struct LayoutState {
    TextFlow* flow;
    LayoutCursor cursor;
    LayoutCursor saved;  ///< As at the start of the step, to make the line again elsewhere.
    int area;
    TextBox box;
    AreaVisibility visibility;
    ParaFormat format;  ///< Of the cursor's paragraph.
    WrapLists wrap;
    LineSegments segments;

    // What the step has found
    FlagSet<BreakFlag> breaks;
    int pitch;
    bool paragraphFinished;
    bool caretFound;

    bool overflows;
    int usedHeight;
};

extern LayoutState layout;

inline constexpr FlagSet<LineFlag> kGroupFlags{LineFlag::Group, LineFlag::GroupStart};

/// A coordinate as a piece can hold it.
inline int16_t Coordinate(int value) {
    return static_cast<int16_t>(std::clamp<int>(value, -INT16_MAX, INT16_MAX));
}

// line_filler.cpp

struct LineHeights {
    int ascent = 0;
    int descent = 0;
    int topAligned = 0;  ///< The tallest object that hangs from the top of the line.
};

enum class FillResult { SegmentFull, LineBreak, ParagraphEnd, Failed };

/// Fills one segment from the cursor on. With `mayStayEmpty`, a word that does not fit is left for a better place.
FillResult LayFillLine(TextFlow& flow, LineSegment segment, LineHeights& heights, bool mayStayEmpty);

// lines.cpp

/// Makes the next visual line of the cursor's paragraph.
bool LayFillLines(TextFlow& flow);

/// Only moves it, when it is there already.
bool LayRelayoutLines(TextFlow& flow);

/// Whether the paragraph is the last of those that share a border's box.
bool LayBorderGroupEnds(const Document& doc, const Paragraph& paragraph);

/// Puts the cursor's offset and format behind a piece that shows no field.
void LaySkipLineEnd(const TextLine& piece);

// wrap.cpp

/// The segments of a line of that height at `y`, which is moved down until there is one. `retryY` gets the nearest y
/// below at which there is more room.
LineSegments LayWrapSegments(const TextFlow& flow, int& y, int height, std::optional<int>& retryY, int leftIndent,
                             int rightIndent);

// flow_cursor.cpp

bool LayBeginFlow(TextFlow& flow);

/// Makes one line, and moves on to the next paragraph when that was its last.
bool LayFormatPiece(TextFlow& flow, DocView& view);
void LayRestoreCursor(const TextFlow& flow);
void LayFinishFlow(TextFlow& flow, DocView& view);

// areas.cpp

/// Makes an area the current one.
void LayStartArea(TextFlow& flow, int area);

/// Goes on with the saved cursor at the top of the next area. False when there can be none.
bool LayNextArea(TextFlow& flow, DocView& view, FlagSet<BreakFlag> breaks);

// view_lines.cpp

/// Fills in an end of the selection if it lies in the line just made, and tells whether it does.
bool LayUpdateViewLine(SelectionEnd& end, TextFlow& flow);

/// The same for an end that the layout has not come across, in lines that are complete.
bool LayPlaceSelectionEnd(SelectionEnd& end, TextFlow& flow);
