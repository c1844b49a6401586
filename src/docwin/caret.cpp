// The system caret, and scrolling the window or a frame's text so that it shows.
#include <algorithm>

#include "document/document.h"
#include "docwin/scrolling.h"
#include "docwin/selection.h"
#include "docwin/view.h"
#include "graphics/context.h"
#include "graphics/geometry.h"
#include "objects/frames/flows.h"
#include "objects/painting/page_mapping.h"
#include "text/positions.h"

namespace {

constexpr int kCaretThickness = 2;

/// The width around the caret that is brought into the window, and the room kept beside it in a frame.
constexpr int kCaretRoom = 60;
constexpr int kFrameScrollRoom = 120;

/// The caret along one axis of the window.
struct Extent {
    int start;
    int length;
};

/// Its long side is cut off where it leaves the area; its short side is pushed back inside.
Extent KeepInside(Extent caret, int low, int high, bool isLongSide, bool textScrolls) {
    if (caret.start < low) {
        if (isLongSide)
            caret.length -= low - caret.start;
        caret.start = low;
    }
    if (caret.start + caret.length > high) {
        if (isLongSide || textScrolls)
            caret.length = high - caret.start;
        else
            caret.start = high - kCaretThickness;
    }
    return caret;
}

/// The left edge for text that is wider than its frame, at which the caret shows.
int ScrolledLeft(const RECT& frame, const RECT& area, int caretX) {
    if (area.left + caretX < frame.left)
        return std::min<int>(frame.left - caretX + kFrameScrollRoom, frame.left);
    if (area.left + caretX >= frame.right)
        return std::max<int>(frame.right - caretX - kFrameScrollRoom, frame.right - Width(area));
    return area.left;
}

int ScrolledTop(const RECT& frame, const RECT& area, int caretTop, int caretBottom) {
    if (area.top + caretTop < frame.top)
        return std::min<int>(frame.top - caretTop, frame.top);
    if (area.top + caretBottom >= frame.bottom)
        return std::max<int>(frame.bottom - caretBottom, frame.bottom - Height(area));
    return area.top;
}

}  // namespace

void WpvShowCaret(DocView& view) {
    if (!view.hasFocus || !view.textTool || view.selectionMode != SelectionMode::Caret || !view.caret.IsPlaced())
        return;
    RECT rect;
    if (!WpvCaretRect(view, rect)) {
        DestroyCaret();
        return;
    }
    CreateCaret(view.window, nullptr, Width(rect), Height(rect));
    SetCaretPos(rect.left, rect.top);
    ShowCaret(view.window);
}

void WpvHideCaret(DocView&) {
    DestroyCaret();
}

bool WpvCaretRect(DocView& view, RECT& rect) {
    const TextFlow& flow = *view.activeFlow;
    const SelectionEnd& caret = view.caret;
    ViewDc context(view);
    if (!context || caret.area >= flow.areaCount || !RndMapPage(flow, view, caret.area, *context))
        return false;
    const RECT area = GfxOrderCorners(GfxLogToDevRect(*context, RndFlowAreaRect(flow, caret.area)));
    const POINT point = GfxLogToDevPoint(*context, {caret.x, caret.top});
    const int length = GfxLogToDevCy(*context, caret.height);

    // The top of the line lies right of the caret after one quarter turn, and below it after two.
    const int turns = flow.QuarterTurns();
    const bool lying = turns % 2 != 0;
    const Extent along{(lying ? point.x : point.y) - (turns == 1 || turns == 2 ? length : 0), length};
    const Extent across{(lying ? point.y : point.x) - 1, kCaretThickness};

    const TextFrame* frame = TfrFlowOwner(flow);
    const bool scrolls = frame && frame->options.horizontalFit == FrameFit::AtMaximum;
    const Extent x = KeepInside(lying ? along : across, area.left, area.right, lying, scrolls);
    const Extent y = KeepInside(lying ? across : along, area.top, area.bottom, !lying, scrolls);
    rect = RectAt(x.start, y.start, x.length, y.length);
    return x.length > 0 && y.length > 0;
}

bool& WpvScrollToCaretPending() {
    static bool pending = false;
    return pending;
}

void WpvScrollCaretIntoView(DocView& view, bool updateNow) {
    if (!view.window || !view.caret.IsPlaced())
        return;
    TextFlow& flow = *view.activeFlow;
    SelectionEnd shown = view.caret;
    // What is selected of a range that ends where a line starts lies in the line before.
    if (view.HasRange() && WpvStartsVisualLine(shown.position)) {
        PosPrevChar(shown.position);
        WpvLocatePosition(flow, view, shown);
    }
    if (view.currentObject)
        WpvScrollFrameToCaret(view, *view.currentObject, shown);
    if (const TextFrame* frame = TfrFlowOwner(flow))
        shown.top = std::min(shown.top, Height(frame->Box()) - 1);

    const int height = std::min(Height(flow.areas[shown.area].rect) - shown.top, shown.height);
    WpvScrollRectIntoView(flow, view, shown.area, shown.x, shown.top, kCaretRoom, height, 0, ScrollAlign::Nearest,
                          updateNow);
}

void WpvHonourPendingScroll(DocView& view) {
    if (std::exchange(WpvScrollToCaretPending(), false))
        WpvScrollCaretIntoView(view, true);
}

void WpvScrollFrameToCaret(DocView& view, PageObject& object, const SelectionEnd& end) {
    const TextFrame* frame = As<TextFrame>(&object);
    if (!frame || frame->flow != view.activeFlow)
        return;
    // The text shows only inside the box: the wrap margins belong to what lies around the frame.
    const RECT& area = frame->flow->areas[0].rect;
    const RECT box = frame->Box();
    POINT origin = TopLeft(area);
    if (frame->options.horizontalFit == FrameFit::AtMaximum)
        origin.x = ScrolledLeft(box, area, end.x);
    if (frame->options.verticalFit == FrameFit::AtMaximum)
        origin.y = ScrolledTop(box, area, end.top, end.top + end.height);
    WpvScrollFrameText(view, object, origin, false);
}

void WpvScrollFrameText(DocView& view, PageObject& object, POINT origin, bool relative) {
    const TextFrame* frame = As<TextFrame>(&object);
    if (!frame)
        return;
    FlowArea& area = frame->flow->areas[0];
    const int dx = origin.x + (relative ? frame->x : 0) - area.rect.left;
    const int dy = origin.y + (relative ? frame->y : 0) - area.rect.top;
    if (dx == 0 && dy == 0)
        return;
    if (view.window)
        UpdateWindow(view.window);
    area.rect = Moved(area.rect, dx, dy);

    const MappedPage context(view, area.page);
    if (!context)
        return;
    // Only what the lines are clipped to moves; the wrap margins show the objects around the frame.
    const RECT inside = GfxLogToDevRect(*context, frame->Box());
    ScrollWindow(view.window, WpvPixelsX(view, dx), WpvPixelsY(view, dy), &inside, &inside);
    WpvShowCaret(view);
}
