/*
 * Fits a frame's box to the text just laid out in it, or moves that text within a box of fixed
 * height. Width comes first, then either the height or the vertical alignment. Sizes are worked
 * out along and across the lines, and ResizeBox turns them into page directions for a rotated
 * frame. Aligning lays the flow out a second time, with a flag set that keeps that pass from
 * coming back here. When the box has changed, the objects around it are reflowed and the bounds of
 * its group follow.
 */
#include "objects/frames/auto_size.h"

#include <algorithm>
#include <cstdlib>

#include "document/document.h"
#include "docwin/format_strip.h"
#include "docwin/selection.h"
#include "foundation/util.h"
#include "objects/frames/flows.h"
#include "objects/geometry.h"
#include "objects/groups/group.h"
#include "objects/object_layout.h"
#include "objects/painting/alignment.h"
#include "text/layout.h"

namespace {

// Spreading stops when the text is this close to filling the frame.
constexpr int kSpreadTolerance = 3;

// Relies on the order of the enumerators: a fit outside the run from KeepStart to KeepEnd leaves
// the size alone.
constexpr bool FollowsText(FrameFit fit) {
    return fit >= FrameFit::KeepStart && fit <= FrameFit::KeepEnd;
}

// The direction on the page in which a frame's lines run, or in which they follow each other.
struct TextAxis {
    bool horizontal;
    bool reversed;
};

// With one quarter turn the lines run towards larger y, with two towards smaller x, with three
// towards smaller y.
TextAxis AlongLines(const TextFrame& frame) {
    const int turns = ObjQuarterTurns(frame.angle);
    return {turns % 2 == 0, turns >= 2};
}

// With one quarter turn the lines follow each other towards smaller x, so the first line is at the
// right edge of the box.
TextAxis AcrossLines(const TextFrame& frame) {
    const int turns = ObjQuarterTurns(frame.angle);
    return {turns % 2 != 0, turns == 1 || turns == 2};
}

// Gives the box another size on one axis, around the edge that the fit keeps. False when it had that size already.
bool ResizeBox(TextFrame& frame, FlowArea& area, TextAxis axis, FrameFit fit, int size) {
    int& position = axis.horizontal ? frame.x : frame.y;
    int& extent = axis.horizontal ? frame.width : frame.height;
    // The size is that of the inner box, while the frame's extent includes the wrap margins. For a
    // size of 500, margins of 50 together and an extent of 600, growth is -50; KeepCentre then
    // moves the position by 25 and, on an axis that is not reversed, KeepEnd by 50.
    const int growth = size + (axis.horizontal ? frame.wrap.Horizontal() : frame.wrap.Vertical()) - extent;
    if (growth == 0)
        return false;

    extent += growth;
    if (fit == FrameFit::KeepCentre)
        position -= growth / 2;
    else if (fit == (axis.reversed ? FrameFit::KeepStart : FrameFit::KeepEnd))
        position -= growth;
    // On a reversed axis the text starts from the far edge, which has just moved away from the
    // near one by the growth.
    if (axis.reversed)
        (axis.horizontal ? frame.innerOrigin.x : frame.innerOrigin.y) += growth;

    // The rect is moved on this axis without being resized; FitWidth sets its right edge itself.
    const RECT inner = ObjGetInnerBox(frame);
    area.rect = axis.horizontal ? Moved(area.rect, inner.left - area.rect.left, 0)
                                : Moved(area.rect, 0, inner.top - area.rect.top);
    return true;
}

// Takes over a new width without breaking the lines anew. They lose the Aligned flag because their
// alignment was worked out for the old right edge.
void TfrSetLineRight(TextFlow& flow, int right) {
    for (Paragraph* paragraph = flow.first; paragraph; paragraph = paragraph->next) {
        for (TextLine& line : paragraph->Lines()) {
            line.right = static_cast<int16_t>(right);
            line.flags.Clear(LineFlag::Aligned);
        }
    }
}

// Places already worked out on the page are out of date once the lines have moved. The anchor
// counts only while there is a range.
void RelocateSelection(TextFlow& flow, DocView& view) {
    if (view.caret.IsPlaced())
        WpvLocatePosition(flow, view, view.caret);
    if (view.HasRange() && view.anchor.IsPlaced())
        WpvLocatePosition(flow, view, view.anchor);
    FmtFormatBarDeferSync(view);
}

bool FitWidth(DocView& view, TextFlow& flow, TextFrame& frame, FlowArea& area, int textWidth) {
    // A text 300 wide with insets of 40 together gives 340, or 400 if that is the frame's minimum.
    const int width = std::max(textWidth + area.insets.Horizontal(), frame.minWidth);
    frame.innerSize.cx = width;
    const bool changed = ResizeBox(frame, area, AlongLines(frame), frame.options.horizontalFit, width);
    area.rect.right = area.rect.left + width;
    if (changed) {
        TfrSetLineRight(flow, width - area.insets.right);
        if (view.activeFlow == &flow)
            RelocateSelection(flow, view);
    }
    return changed;
}

bool FitHeight(TextFrame& frame, FlowArea& area, int textBottom) {
    // The text's bottom is measured from the top of the area and so contains the top inset
    // already; only the bottom one is added.
    const int height = std::max(textBottom + area.insets.bottom, frame.minHeight);
    frame.innerSize.cy = height;
    return ResizeBox(frame, area, AcrossLines(frame), frame.options.verticalFit, height);
}

// The extra line spacing (16.16) that spreads `freeHeight` more over the flow's lines.
int TfrSpreadStep(const TextFlow& flow, int freeHeight) {
    // Returning the present spread makes AlignVertically see no change and skip another layout.
    if (std::abs(freeHeight) <= kSpreadTolerance)
        return flow.lineSpread;
    // Starts at -1 because n lines have n - 1 gaps. Pieces that continue a visual line lack
    // LineStart and are not counted, nor is the closing paragraph. Five lines with 40 to spare
    // have 4 gaps, and each gets 10 more, which is 655360 in 16.16.
    int64_t gaps = -1;
    for (const Paragraph* paragraph = flow.first; paragraph && !paragraph->IsEnd(); paragraph = paragraph->next)
        gaps +=
            std::ranges::count_if(paragraph->Lines(), [](auto& line) { return line.flags.Has(LineFlag::LineStart); });
    if (gaps < 1)
        return 0;
    // A negative free height takes back spread given earlier, but the result stops at 0, so lines
    // are not pushed closer than their normal spacing.
    return static_cast<int>(std::clamp<int64_t>(flow.lineSpread + freeHeight * kFixedPointOne / gaps, 0, INT32_MAX));
}

// The text is moved down by a larger top inset, or spread by extra line spacing, and then laid out again.
void AlignVertically(DocView& view, TextFlow& flow, const TextFrame& frame, FlowArea& area, int textBottom) {
    // Uses the frame's insets, because the top inset of the area may still hold the shift of an
    // earlier alignment.
    const int room = frame.innerSize.cy - frame.insets.Vertical();
    int top = frame.insets.top;
    int spread = 0;
    if (!LayTextOverflows()) {
        // With a room of 900, a text bottom of 650 and a top inset of 50, the text is 600 high and
        // 300 is spare. Centring makes the top inset 200, and aligning to the bottom 350.
        const int spare = room - (textBottom - area.insets.top);
        if (flow.Alignment() == VerticalAlignment::Spread)
            spread = TfrSpreadStep(flow, spare);
        else
            top = std::max(0, top + (flow.Alignment() == VerticalAlignment::Centre ? spare / 2 : spare));
    }
    // Text that already stands where it should needs no second layout.
    if (top == area.insets.top && spread == flow.lineSpread)
        return;

    area.insets.top = top;
    // Spread lines get an area with twice the room: for insets of 50 and a room of 900 it is 1900
    // high instead of 1000.
    area.rect.bottom = area.rect.top + top + (spread != 0 ? 2 * room : room) + frame.insets.bottom;
    flow.lineSpread = spread;
    // The nested layout ends in TfrAutoSize again, which returns at once while this is set. Left
    // set, it would stop later fitting too.
    flow.flags.Set(FlowFlag::NoAutoSize);
    LayInvalidateFrom(flow, nullptr, kRebuildNow);
    LayRunFlow(flow, view);
    flow.flags.Clear(FlowFlag::NoAutoSize);
}

// False when the paragraph goes on in another area.
bool MeasureParagraph(const TextFlow& flow, const Paragraph& paragraph, int line, int areaIndex, SIZE& size) {
    const ParaFormat& format = flow.document->paraFormats[paragraph.format];
    while (line < paragraph.lineCount) {
        const TextLine& first = paragraph.lines[line];
        if (first.area != areaIndex)
            return false;
        // Takes the indents out of the line's x, so that they count as width while the offset of a
        // centred line does not. For x 300, a left indent of 100 and a first indent of 50, start
        // is 150; a line ending at 700 is 550 wide.
        const int start = first.x - format.leftIndent - (line == 0 ? format.firstIndent : 0);
        const int last = RndVisualLineLast(paragraph, line);
        size.cx = std::max<int>(size.cx, RndLineTextEnd(flow, paragraph, last) - start);
        size.cy = paragraph.lines[last].top + paragraph.lines[last].pitch;
        // Goes on after the last piece of the visual line, which may consist of several entries.
        line = last + 1;
    }
    return true;
}

// The width of the area's longest line, indents included, and the bottom of its last one.
SIZE TfrMeasureArea(TextFlow& flow, int areaIndex) {
    const FlowArea& area = flow.areas[areaIndex];
    SIZE size = {};
    int line = area.start.line;
    for (const Paragraph* paragraph = area.start.paragraph; paragraph && !paragraph->IsEnd();
         paragraph = paragraph->next) {
        if (!MeasureParagraph(flow, *paragraph, std::exchange(line, 0), areaIndex, size))
            break;
    }
    return {std::min<int>(size.cx, area.layoutWidth - area.insets.Horizontal()),
            std::min<int>(size.cy, Height(area.rect) - area.insets.bottom)};
}

void TfrFitArea(DocView& view, TextFlow& flow, TextFrame& frame, int areaIndex, int usedHeight) {
    FlowArea& area = flow.areas[areaIndex];
    bool changed = false;
    if (FollowsText(frame.options.horizontalFit)) {
        // This measured height replaces the one passed in, and is used below for the height or the
        // alignment.
        const SIZE text = TfrMeasureArea(flow, areaIndex);
        usedHeight = text.cy;
        changed = FitWidth(view, flow, frame, area, text.cx);
    }
    if (FollowsText(frame.options.verticalFit))
        changed |= FitHeight(frame, area, usedHeight);
    else if (flow.Alignment() != VerticalAlignment::Top)
        AlignVertically(view, flow, frame, area, usedHeight);

    frame.areaIndex = areaIndex;
    // Aligning moves the text but not the box, so it alone does not disturb the surroundings.
    if (!changed)
        return;
    ObjReflowAround(*flow.document, frame);
    WpvShowCaret(view);
    if (GroupObject* group = GroupOf(&frame))
        GrpUpdateBounds(*flow.document, *group);
}

}  // namespace

void TfrAutoSize(TextFlow& flow, DocView& view) {
    // The main flow has no owner, so pages are never fitted.
    TextFrame* frame = TfrFlowOwner(flow);
    if (frame && !flow.flags.Has(FlowFlag::NoAutoSize))
        TfrFitArea(view, flow, *frame, 0, LayUsedHeight());
}
