// The state of the horizontal ruler. Positions are in 1/1200 inch from the left edge of the text column.
#pragma once

#include "docwin/rulers/ruler_window.h"

struct RulerIndent {
    int value = 0;
    bool mixed = false;

    bool operator==(const RulerIndent&) const = default;
};

/// The drag of a marker.
struct MarkerDrag {
    int minX, maxX;  ///< In the window.
    int position;    ///< Snapped.
    int lineX;       ///< Of the line that follows the marker through the pane.
    bool lineShown;

    // For a tab stop.
    bool tabShown;  ///< It is being dragged, and has not been pulled off the ruler.
    TabType tabType;
    TabLeader tabLeader;
    int oldTabPosition;

    int leftAtPress, firstAtPress, rightAtPress;  ///< For a drag that comes to nothing.
};

struct RulerState : Ruler {
    TabSet* tabs = nullptr;  ///< A copy of its own.
    int origin = 300;        ///< The column's left edge in the pane, in pixels.
    int width = 7200;
    RulerIndent left;
    RulerIndent first;     ///< From the left indent.
    RulerIndent right;     ///< From the column's right end.
    int overhangLeft = 0;  ///< How far outside the column markers may go.
    int overhangRight = 0;
    int columnPos = 0;  ///< These two are on the page.
    int designOrigin = 0;
    TabType newTabType = TabType::Left;
    MarkerDrag drag{};

    int FirstLine() const { return left.value + first.value; }
    int RightEnd() const { return width - right.value; }
    int XOf(int position) const { return offset + origin + Pixels(position); }
    int PositionAt(int x) const { return Units(x - offset - origin); }
};

/// No marker reaches further than this to either side of its place.
inline constexpr int kMarkerReach = 6;

/// The first row of the markers that point up, and of the box under the left one.
inline constexpr int kMarkerRow = 12;
inline constexpr int kMarkerBoxRow = 20;

void RulPaint(const RulerState& ruler);
