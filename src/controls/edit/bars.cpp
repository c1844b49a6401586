// The scroll bars of an edit. They show only while there is something to scroll to, and take their room from the text.
#include "controls/edit/edit_gadget.h"
#include "controls/scroll_bar.h"

namespace {

// Both steps are in pixels, since this bar scrolls only edits of several lines. In a text 180
// pixels wide, an arrow moves the view by 2 and a page by 30.
constexpr int kSidewaysStep = 2;
constexpr int kSidewaysPagesPerWidth = 6;

/// One bar's appearing can call for the other, and that for new lines; by then things have settled.
constexpr int kMaxLayoutPasses = 3;

RECT InsideBorder(const EditGadget& edit) {
    if (!edit.HasStyle(gadget_style::Border))
        return edit.rect;
    const int lead = LeadingBorderWidth(edit);
    return {edit.rect.left + lead, edit.rect.top + lead, edit.rect.right - 1, edit.rect.bottom - 1};
}

// Only a bar that shows takes room, so `shown` and `barWidth` have to be settled before this runs.
void EdtComputeTextRect(EditGadget& edit) {
    edit.textRect = InsideBorder(edit);
    if (edit.verticalBar.shown)
        edit.textRect.right -= edit.barWidth;
    if (edit.horizontalBar.shown)
        edit.textRect.bottom -= edit.barWidth;
}

// An unchanged rectangle returns early, which spares the bar a WM_SIZE. A hidden bar is placed as
// well, just beyond the text.
void PlaceBar(EditGadget& edit, const EditBar& bar, const RECT& rect) {
    if (!bar.gadget || bar.gadget->rect == rect)
        return;
    CtlMove(*edit.host, *bar.gadget, rect);
    CtlCallHandler(*edit.host, *bar.gadget, WM_SIZE, 0, MAKELPARAM(Width(rect), Height(rect)));
}

int HorizontalRange(const EditGadget& edit) {
    return std::max(0, edit.widestLine - edit.TextWidth());
}

// The highest top line that still fills the box: 12 lines with 5 visible give 7. A text that fits
// gives 0, which hides the bar.
int VerticalRange(const EditGadget& edit) {
    return std::max(0, edit.lineCount - edit.VisibleLines());
}

/// True when the bar has appeared or disappeared.
bool ShowBarFor(EditBar& bar, int range) {
    const bool wanted = bar.gadget && range > 0;
    if (std::exchange(bar.shown, wanted) == wanted)
        return false;
    // Ranges are never negative, so this value matches none of them and SendRange will send the
    // next one.
    bar.sentRange = EditBar::kNotSent;
    return true;
}

void SendRange(EditGadget& edit, EditBar& bar, int range, int visible, int whole) {
    // A hidden bar returns before the exchange, so a range that was not sent is not recorded as
    // sent.
    if (!bar.shown || std::exchange(bar.sentRange, range) == range)
        return;
    CtlCallHandler(*edit.host, *bar.gadget, scroll_msg::SetRange, 0, range);
    CtlCallHandler(*edit.host, *bar.gadget, scroll_msg::SetPage, 0, MAKELPARAM(visible, std::min(whole, INT16_MAX)));
    bar.sentPosition = 0;  // A new range has put the thumb back to the start.
}

void SendPosition(EditGadget& edit, EditBar& bar, int position) {
    if (bar.shown && std::exchange(bar.sentPosition, position) != position)
        CtlCallHandler(*edit.host, *bar.gadget, scroll_msg::SetPosition, std::min(position, INT16_MAX));
}

struct ScrollSteps {
    int line;
    int page;
    int range;
};

void ScrollByUser(EditGadget& edit, int& offset, const ScrollSteps& steps, int code, int position) {
    int wanted = offset;
    switch (code) {
    case SB_LINEUP: wanted -= steps.line; break;
    case SB_LINEDOWN: wanted += steps.line; break;
    case SB_PAGEUP: wanted -= steps.page; break;
    case SB_PAGEDOWN: wanted += steps.page; break;
    case SB_THUMBPOSITION: wanted = position; break;
    }
    wanted = std::clamp(wanted, 0, steps.range);

    EdtHideCaret(edit);
    edit.scrolledByUser = true;
    if (std::exchange(offset, wanted) != wanted) {
        EdtSyncBarPositions(edit);
        EdtRepaintText(edit);
    }
    EdtShowCaret(edit);
}

void EdtHScroll(EditGadget& edit, int code, int position) {
    // A single line counts its offset in characters, which neither these pixel steps nor the pixel
    // range would fit.
    if (!edit.MultiLine())
        return;
    const ScrollSteps steps{kSidewaysStep, edit.TextWidth() / kSidewaysPagesPerWidth, HorizontalRange(edit)};
    ScrollByUser(edit, edit.horizontalOffset, steps, code, position);
}

LRESULT EdtBarNotify(GadgetHost&, Gadget& bar, UINT message, WPARAM wParam, LPARAM lParam) {
    // The cast holds because EdtCreateBars makes the edit the owner of both bars.
    auto& edit = static_cast<EditGadget&>(*bar.owner);
    switch (message) {
    case WM_HSCROLL: EdtHScroll(edit, LOWORD(wParam), HIWORD(wParam)); return 0;
    case WM_VSCROLL: EdtVScroll(edit, LOWORD(wParam), HIWORD(wParam)); return 0;
    case msg::ScrollBarActive: return 0;
    default: return edit.Notify(message, wParam, lParam);
    }
}

}  // namespace

// A bar whose style is absent counts as a success and keeps a null gadget, which ShowBarFor then
// never shows. The bars start with empty rectangles and get their places from EdtLayOut.
bool EdtCreateBars(EditGadget& edit) {
    const auto create = [&](EditBar& bar, uint32_t editStyle, uint32_t barStyle) {
        if (!edit.HasStyle(editStyle))
            return true;
        bar.gadget = ScbCreate(*edit.host, nullptr, {}, edit.id, barStyle, &edit, EdtBarNotify);
        return bar.gadget != nullptr;
    };
    return create(edit.verticalBar, edit_style::VScrollBar, scroll_style::Vertical) &&
           create(edit.horizontalBar, edit_style::HScrollBar, 0);
}

void EdtLayOut(EditGadget& edit) {
    edit.barWidth = WidthBesideContent(ScbArrowWidth(), std::min(Width(edit.rect), Height(edit.rect)));
    EdtComputeTextRect(edit);
    // The bars end where the text does, so when both show, the corner between them belongs to
    // neither.
    const auto [left, top, right, bottom] = edit.textRect;
    PlaceBar(edit, edit.verticalBar, {right, top, right + edit.barWidth, bottom});
    PlaceBar(edit, edit.horizontalBar, {left, bottom, right, bottom + edit.barWidth});
}

void EdtUpdateBars(EditGadget& edit) {
    const RECT rectBefore = edit.textRect;
    // Suppose 10 lines just fit and one is too wide. The first pass shows the horizontal bar,
    // which leaves room for 9 lines; the second shows the vertical bar and breaks the lines anew;
    // the third finds nothing to change.
    for (int pass = 0; pass < kMaxLayoutPasses; ++pass) {
        const bool heightChanged = ShowBarFor(edit.horizontalBar, HorizontalRange(edit));
        const bool widthChanged = ShowBarFor(edit.verticalBar, VerticalRange(edit));
        if (!heightChanged && !widthChanged)
            break;
        EdtLayOut(edit);
        // Only a new width can move the line breaks. EdtBreakLines would not do here, because it
        // updates the bars too.
        if (widthChanged)
            EdtRebuildLines(edit);
    }
    SendRange(edit, edit.horizontalBar, HorizontalRange(edit), edit.TextWidth(), edit.widestLine);
    SendRange(edit, edit.verticalBar, VerticalRange(edit), edit.VisibleLines(), edit.lineCount);

    const std::pair viewBefore{edit.horizontalOffset, edit.topLine};
    // A shorter text or a larger box can leave the view beyond the new end. An edit without the
    // bar keeps its offset, which on a single line is not in pixels.
    if (edit.horizontalBar.gadget)
        edit.horizontalOffset = std::min(edit.horizontalOffset, HorizontalRange(edit));
    if (edit.verticalBar.gadget)
        edit.topLine = std::min(edit.topLine, VerticalRange(edit));
    if (edit.textRect != rectBefore || viewBefore != std::pair{edit.horizontalOffset, edit.topLine}) {
        edit.Invalidate(InsideBorder(edit), Erase::No);
        EdtShowPos(edit, edit.caret);
    }
}

// Ranges have to be sent before positions, because a new range resets the thumb.
void EdtSyncBarPositions(EditGadget& edit) {
    SendPosition(edit, edit.horizontalBar, edit.horizontalOffset);
    SendPosition(edit, edit.verticalBar, edit.topLine);
}

void EdtVScroll(EditGadget& edit, int code, int position) {
    ScrollByUser(edit, edit.topLine, {1, edit.VisibleLines(), VerticalRange(edit)}, code, position);
}

Gadget* EdtBarHit(const EditGadget& edit, POINT point) {
    for (const EditBar* bar : {&edit.horizontalBar, &edit.verticalBar}) {
        // `shown` implies a gadget, so it has to be tested first.
        if (bar->shown && Contains(bar->gadget->rect, point))
            return bar->gadget;
    }
    return nullptr;
}
