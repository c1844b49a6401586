// A chain of paragraphs and the rectangles over which it is laid out: the pages for a document's main flow, one
// rectangle for the flow of a text frame.
#pragma once

#include "document/border.h"
#include "document/paragraph.h"
#include "platform/base/flag_set.h"
#include "platform/base/win32.h"

struct Document;
struct PageObject;

struct FlowArea {
    TextPos start;  ///< Its first line; without a paragraph while the text does not reach the area.
    int page;
    int section;      ///< Of its first paragraph.
    int layoutWidth;  ///< Lines are broken at this less the right inset.
    RECT rect;        ///< On the page.
    Margins insets;   ///< From each side of the rectangle to the text.
    PageObject* anchored;
};

enum class FlowState : uint8_t {
    New = 0,
    Complete = 1,
    Background = 3,  ///< Under way, below what the view shows.
    Queued = 4,
    Started = 5,
};

enum class FlowFlag : uint16_t {
    Frame = 0x0001,           ///< Not the main flow.
    PageFields = 0x0040,      ///< Shows a page number or the file name.
    PaintedPage = 0x0080,     ///< Page numbers are those of PageLayout::masterFramesPage.
    Master = 0x0400,          ///< Its frame lies on a master page.
    ShowsEndBlanks = 0x2000,  ///< Blanks at the end of a paragraph count as visible text.
    NoAutoSize = 0x8000,      ///< While the frame lays the text out to fit it.
};

enum class VerticalAlignment : uint8_t { Top = 0, Centre = 1, Bottom = 2, Spread = 3 };

struct TextFlow {
    Paragraph* first;
    FlowState state;
    TextPos restart;  ///< Where the layout goes on; from the start when it names no paragraph.
    int keepLines;    ///< Paragraphs from this number on are rebuilt even when they have not changed.
    FlowArea* areas;
    int areaCount;
    Document* document;
    FlagSet<FlowFlag> flags;  ///< Also holds the quarter turns and the vertical alignment.
    PageObject* owner;        ///< Null for the main flow.
    TextFlow* nextQueued;
    int32_t itemKey;     ///< The design item whose text this is.
    int32_t lineSpread;  ///< Extra space below each line, in 16.16 fixed point.
    int pageLayout;      ///< Of the page to which the frame was last linked.
    bool staleLines;     ///< A copy that has yet to be laid out, and is not queued.

    static constexpr int kKeepAllLines = 0xFFFF;
    static constexpr uint16_t kKindMask = 0x000F;

    bool IsMain() const { return (flags.Bits() & kKindMask) == 0; }
    bool IsPending() const { return state >= FlowState::Background; }

    int QuarterTurns() const { return TwoBits(kTurnShift); }
    void SetQuarterTurns(int turns) { SetTwoBits(kTurnShift, turns); }

    VerticalAlignment Alignment() const { return static_cast<VerticalAlignment>(TwoBits(kAlignmentShift)); }
    void SetAlignment(VerticalAlignment alignment) { SetTwoBits(kAlignmentShift, static_cast<int>(alignment)); }

private:
    static constexpr int kTurnShift = 8;
    static constexpr int kAlignmentShift = 11;

    int TwoBits(int shift) const { return (flags.Bits() >> shift) & 3; }
    void SetTwoBits(int shift, int value) {
        flags = flags.FromBits(static_cast<uint16_t>((flags.Bits() & ~(3 << shift)) | ((value & 3) << shift)));
    }
};
