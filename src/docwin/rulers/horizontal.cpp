// The horizontal ruler's commands, and dragging its indents and tab stops.
#include "docwin/rulers/horizontal.h"

#include <algorithm>
#include <cstdlib>

#include "docwin/mouse.h"
#include "docwin/pane.h"
#include "graphics/feedback.h"
#include "runtime/messages.h"

namespace {

void SetTabs(RulerState& ruler, const TabSet& tabs) {
    if (ruler.tabs && TabSetEqual(*ruler.tabs, tabs))
        return;
    MemFree(std::exchange(ruler.tabs, TabSetCopy(&tabs)));
    ruler.Repaint();
}

void SetIndent(RulerState& ruler, RulerIndent& indent, int value, intptr_t shownWhenMixed) {
    const bool mixed = value == kRulerMixed;
    ruler.Change(indent, {mixed ? static_cast<int>(shownWhenMixed) : value, mixed});
}

bool DragsMarker(const RulerState& ruler) {
    const DragState state = WpvMouseTrack().state;
    return state >= DragState::LeftIndent && state <= DragState::TabStop && GetCapture() == ruler.window;
}

void RulDrawTrackLine(const RulerState& ruler) {
    RECT client;
    GetClientRect(ruler.pane, &client);
    if (const ScopedContext context{GfxGetWindowContext(ruler.pane)})
        GfxDrawTrackingFrame(*context, RectAt(ruler.drag.lineX, 0, 1, client.bottom));
}

void HideTrackLine(RulerState& ruler) {
    if (std::exchange(ruler.drag.lineShown, false))
        RulDrawTrackLine(ruler);
}

void RulInvalidateMarker(const RulerState& ruler, int position) {
    ruler.Invalidate(ruler.XOf(position) - kMarkerReach, ruler.XOf(position) + kMarkerReach);
}

/// The first line's marker moves along with some of the others.
void InvalidateDragged(const RulerState& ruler) {
    RulInvalidateMarker(ruler, ruler.drag.position);
    RulInvalidateMarker(ruler, ruler.FirstLine());
}

void MoveMarker(RulerState& ruler, DragState marker, int position) {
    switch (marker) {
    case DragState::LeftIndent:
        ruler.first.value = ruler.FirstLine() - position;
        ruler.left.value = position;
        break;
    case DragState::BothIndents: ruler.left.value = position; break;
    case DragState::FirstIndent: ruler.first.value = position - ruler.left.value; break;
    case DragState::RightIndent: ruler.right.value = ruler.width - position; break;
    default: break;
    }
    ruler.drag.position = position;
}

void RulTrackMarker(RulerState& ruler, POINT point) {
    MarkerDrag& drag = ruler.drag;
    const DragState marker = WpvMouseTrack().state;
    const int x = std::max(std::min<int>(point.x, drag.maxX), drag.minX);
    const int position = RulSnapPosition(ruler.PositionAt(x), ruler.scale.metric);
    const bool pulledOff = marker == DragState::TabStop && point.y >= ruler.Thickness();
    if (position == drag.position && drag.lineShown == !pulledOff)
        return;

    HideTrackLine(ruler);
    InvalidateDragged(ruler);
    MoveMarker(ruler, marker, position);
    drag.tabShown = marker == DragState::TabStop && !pulledOff;
    InvalidateDragged(ruler);
    UpdateWindow(ruler.window);
    if (!pulledOff) {
        drag.lineX = ruler.XOf(position) - ruler.offset;
        drag.lineShown = true;
        RulDrawTrackLine(ruler);
    }
}

/// Takes the stop at a position out of the ruler's set, or starts a new one.
void PickTab(RulerState& ruler, int position, int tolerance) {
    MarkerDrag& drag = ruler.drag;
    drag.oldTabPosition =
        ruler.tabs ? TabRemoveNear(*ruler.tabs, position, tolerance, drag.tabType, drag.tabLeader) : kNoTabStop;
    if (drag.oldTabPosition == kNoTabStop) {
        drag.tabType = ruler.newTabType;
        drag.tabLeader = TabLeader::None;
    }
    ruler.Repaint();
}

void RulBeginMarkerDrag(RulerState& ruler, POINT point) {
    const int position = ruler.PositionAt(point.x);
    const int tolerance = RulSnapStep(ruler.scale.metric);
    const auto isNear = [&](int marker) { return std::abs(position - marker) <= tolerance; };
    const int left = ruler.left.value;
    int lowest = -ruler.overhangLeft;
    int highest = ruler.RightEnd();

    ruler.drag = {.leftAtPress = left, .firstAtPress = ruler.first.value, .rightAtPress = ruler.right.value};
    DragState& marker = WpvMouseTrack().state;
    if (isNear(ruler.RightEnd())) {
        marker = DragState::RightIndent;
        ruler.drag.position = ruler.RightEnd();
        lowest = std::max(left, ruler.FirstLine());
        highest = ruler.width + ruler.overhangRight;
    } else if (isNear(left) && point.y >= kMarkerBoxRow - (RulIsFlat() ? 1 : 0)) {
        marker = DragState::BothIndents;
        ruler.drag.position = left;
        // The first line moves along, and has to stay inside too.
        (ruler.first.value < 0 ? lowest : highest) -= ruler.first.value;
    } else if (isNear(left) && point.y > kMarkerRow && !RulIsFlat()) {
        marker = DragState::LeftIndent;
        ruler.drag.position = left;
    } else if (isNear(ruler.FirstLine())) {
        marker = DragState::FirstIndent;
    } else {
        marker = DragState::TabStop;
        PickTab(ruler, position, tolerance / 2);
    }
    ruler.drag.minX = ruler.XOf(lowest);
    ruler.drag.maxX = ruler.XOf(highest);
    RulTrackMarker(ruler, point);
}

void DropTab(RulerState& ruler) {
    const MarkerDrag& drag = ruler.drag;
    const RulerTabChange change{std::exchange(ruler.drag.tabShown, false) ? drag.position : kNoTabStop, drag.tabLeader,
                                drag.oldTabPosition};
    if (change.position != kNoTabStop && ruler.tabs) {
        const TabStop stop{drag.tabType, drag.tabLeader, static_cast<int16_t>(change.position)};
        if (!MemKeepResized(ruler.tabs, TabInsert(ruler.tabs, stop, TabInsertMode::Replace)))
            return;
    }
    if (change.position != change.replaced)
        SendMessageA(ruler.pane, msg::Forward, pane_request::SetTab + static_cast<int>(drag.tabType), AsParam(&change));
}

/// The mouse was taken away in the middle of a drag: the markers go back, and a stop that was picked up too.
void CancelMarkerDrag(RulerState& ruler, HWND newCapture) {
    const DragState marker = WpvMouseTrack().state;
    if (newCapture == ruler.window || marker < DragState::LeftIndent || marker > DragState::TabStop)
        return;
    WpvMouseTrack().state = DragState::Idle;
    HideTrackLine(ruler);
    MarkerDrag& drag = ruler.drag;
    ruler.left.value = drag.leftAtPress;
    ruler.first.value = drag.firstAtPress;
    ruler.right.value = drag.rightAtPress;
    if (marker == DragState::TabStop && drag.oldTabPosition != kNoTabStop && ruler.tabs) {
        const TabStop stop{drag.tabType, drag.tabLeader, static_cast<int16_t>(drag.oldTabPosition)};
        // Short of memory the ruler leaves the stop out until the text tells it its tabs again; the text keeps it.
        static_cast<void>(MemKeepResized(ruler.tabs, TabInsert(ruler.tabs, stop, TabInsertMode::Replace)));
    }
    drag.tabShown = false;
    ruler.Repaint();
}

void RulEndMarkerDrag(RulerState& ruler, POINT point) {
    RulTrackMarker(ruler, point);
    HideTrackLine(ruler);
    const DragState marker = std::exchange(WpvMouseTrack().state, DragState::Idle);
    // The pane may answer the first request by telling the ruler the indents that the text has so far.
    const int firstIndent = ruler.first.value;
    if (marker == DragState::LeftIndent || marker == DragState::BothIndents)
        SendMessageA(ruler.pane, msg::Forward, pane_request::LeftIndent, ruler.left.value);
    if (marker == DragState::LeftIndent || marker == DragState::FirstIndent)
        SendMessageA(ruler.pane, msg::Forward, pane_request::FirstIndent, firstIndent);
    if (marker == DragState::RightIndent)
        SendMessageA(ruler.pane, msg::Forward, pane_request::RightIndent, ruler.right.value);
    if (marker == DragState::TabStop)
        DropTab(ruler);
    ruler.Repaint();
}

}  // namespace

HWND RulCreate(HWND parent, HWND pane, DocView& view) {
    return RulCreateWindow(MemNew<RulerState>(), parent, pane, view);
}

int RulControl(HWND window, RulerCommand command, int a, intptr_t b) {
    RulerState* ruler = RulerOf<RulerState>(window);
    if (!ruler)
        return 0;
    switch (command) {
    case RulerCommand::SetTabs: SetTabs(*ruler, *PointerFrom<const TabSet>(b)); break;
    case RulerCommand::SetLeftIndent: SetIndent(*ruler, ruler->left, a, b); break;
    case RulerCommand::SetFirstIndent: SetIndent(*ruler, ruler->first, a, b); break;
    case RulerCommand::SetRightIndent: SetIndent(*ruler, ruler->right, a, b); break;
    case RulerCommand::SetColumnPos: ruler->Change(ruler->columnPos, a); break;
    case RulerCommand::SetWidth: ruler->Change(ruler->width, a); break;
    case RulerCommand::SetOrigin: ruler->Change(ruler->origin, a); break;
    case RulerCommand::SetZero: ruler->Change(ruler->designOrigin, a); break;
    case RulerCommand::SetTabKind:
        ruler->newTabType = static_cast<TabType>(std::clamp(a, 0, static_cast<int>(TabType::Decimal)));
        break;
    case RulerCommand::SetOverhangs:
        ruler->overhangLeft = a;
        ruler->overhangRight = static_cast<int>(b);
        break;
    default: return RulCommonControl(*ruler, command, a, b);
    }
    return 0;
}

LRESULT CALLBACK RulWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    RulerState* ruler = RulerOf<RulerState>(window);
    if (!ruler)
        return DefWindowProcA(window, message, wParam, lParam);
    switch (message) {
    case WM_PAINT: RulPaint(*ruler); return 0;
    case WM_LBUTTONDOWN:
        RulCommonProc(*ruler, message, wParam, lParam);
        if (!ruler->guideMode)
            RulBeginMarkerDrag(*ruler, PointFrom(lParam));
        return 0;
    case WM_MOUSEMOVE:
        if (DragsMarker(*ruler))
            RulTrackMarker(*ruler, PointFrom(lParam));
        break;
    case WM_LBUTTONUP:
        if (DragsMarker(*ruler))
            RulEndMarkerDrag(*ruler, PointFrom(lParam));
        break;
    case WM_CAPTURECHANGED: CancelMarkerDrag(*ruler, reinterpret_cast<HWND>(lParam)); break;
    case WM_DESTROY: MemFree(ruler->tabs); break;
    }
    return RulCommonProc(*ruler, message, wParam, lParam);
}
