#include "docwin/mouse.h"

#include <climits>
#include <optional>
#include <utility>

#include "controls/combo_box.h"
#include "dialogs/menus/popup_menu.h"
#include "document/document.h"
#include "document/upcalls.h"
#include "docwin/idle.h"
#include "docwin/module.h"
#include "docwin/scrolling.h"
#include "docwin/status_bar.h"
#include "docwin/text_hit.h"
#include "docwin/text_mouse.h"
#include "docwin/tools.h"
#include "docwin/view.h"
#include "graphics/context.h"
#include "graphics/geometry.h"
#include "objects/editing/drag.h"
#include "objects/editing/hit_test.h"
#include "objects/editing/rotate.h"
#include "objects/editing/selection.h"
#include "objects/groups/member_tool.h"
#include "objects/painting/page_mapping.h"
#include "runtime/window_creation.h"

namespace {

/// The view lets go of the mouse at a release of its own, which is no loss.
bool releasingMouse = false;

/// How many pixels one round of scrolling sideways moves.
constexpr int kAutoScrollStep = 16;

constexpr int kPrimaryVerb = 0;

struct PagePoint {
    int page;
    POINT point;
};

std::optional<PagePoint> OnPage(DocView& view, POINT windowPoint) {
    const int page = WpvPageAtY(view, windowPoint.y);
    const std::optional<POINT> point = WpvWindowToPage(view.document->mainFlow, view, page, windowPoint);
    return point ? std::optional<PagePoint>({page, *point}) : std::nullopt;
}

bool TracksText(Tool tool) {
    return tool == Tool::Text || tool == Tool::LineSelect;
}

bool Selects(Tool tool) {
    return tool == Tool::Select || tool == Tool::GroupSelect;
}

void ShowArrow() {
    SetCursor(WpvToolCursor(Tool::Select));
}

/// Draws the outline of the drag, or takes it away again.
void WpvToggleDragFeedback(DocView& view) {
    const MouseTrack& track = WpvMouseTrack();
    const MappedPage context(view, track.dragPage);
    if (view.EditsText() || !context)
        return;
    if (IsCreatingTool(view.tool))
        ObjDrawRubberBand(*context, view.tool);
    else if (IsObjectDrag(track.state) && objDrag.started)
        ObjDrawResizeOutline(*context, view);
}

/// The rectangle outside which a drag scrolls. While text is selected, an edge of its frame that shows already ends
/// the scrolling in its direction.
RECT ScrollBounds(DocView& view) {
    RECT bounds = WpvClientRect(view);
    const TextFlow& flow = *view.activeFlow;
    if (!view.EditsText() || !view.currentObject || view.currentObject->IsAnchored() ||
        !RndMapPage(flow, view, view.caret.area, *view.dc))
        return bounds;
    const RECT text = GfxOrderCorners(GfxLogToDevRect(*view.dc, RndFlowAreaRect(flow, view.caret.area)));
    return {text.left >= bounds.left ? LONG_MIN : bounds.left, text.top >= bounds.top ? LONG_MIN : bounds.top,
            text.right <= bounds.right ? LONG_MAX : bounds.right,
            text.bottom <= bounds.bottom ? LONG_MAX : bounds.bottom};
}

/// The tool that a move of the mouse goes to, or none when it is over an object that a text tool leaves alone.
std::optional<Tool> ToolForMove(DocView& view, const PagePoint& at) {
    if (!IsTextTool(view.tool))
        return view.tool;
    if (WpvMouseTrack().state != DragState::Idle)
        return view.EffectiveTool();
    PageObject* object = nullptr;
    const PointHolds holds = WpvTextObjectHit(view, at.point, at.page, object);
    if (holds == PointHolds::CurrentObject)
        return Tool::Select;
    WpvShowStatus(nullptr);
    return holds == PointHolds::Text ? std::optional(view.tool) : std::nullopt;
}

void MoveObjectTool(Document& document, DocView& view, Tool tool, POINT windowPoint, int keys) {
    if (Selects(tool))
        ObjMouseMove(view, windowPoint, keys);
    else if (IsCreatingTool(tool))
        ObjTrackDrag(document, view, windowPoint, keys, tool);
    else if (tool == Tool::GroupLink)
        GrpTrackCursor(view, windowPoint);
    else if (tool == Tool::Rotate)
        ObjRotateMouseMove(view, windowPoint, keys);
    else if (tool == Tool::None)
        SetCursor(WpvToolCursor(tool));
}

/// The handles of a selected object may reach over the edge of its label into the next one.
bool PressesCurrentObject(DocView& view, const PagePoint& at) {
    const PageObject* current = view.currentObject;
    return current && current->page == at.page && ObjHitTest(view, *current, at.point) != HitCode::None;
}

/// In a design, a press into another label makes that label current first, as a click into it does in its own view,
/// since the tools find only what belongs to the current label.
void FollowIntoLabel(DocView& view, const PagePoint& at) {
    if (!PressesCurrentObject(view, at))
        DsnEngineSelectHook(view, DesignFocus::UnderMouse);
}

/// The text and rotate tools follow the press at once; Shift with a text tool extends the text where it is. The
/// select tools see to it themselves, after the guides; the creating tools when they take the bounds of their drag.
bool FollowsLeftPress(Tool tool, int keys) {
    return (TracksText(tool) && !(keys & MK_SHIFT)) || tool == Tool::Rotate;
}

/// A right click follows as a left one does with every tool whose menu works on what was clicked.
bool FollowsRightClick(Tool tool) {
    return IsTextTool(tool) || Selects(tool) || tool == Tool::Rotate;
}

void PressTextTool(DocView& view, const PagePoint& at, int keys) {
    PageObject* object = nullptr;
    if (WpvTextObjectHit(view, at.point, at.page, object) != PointHolds::Text)
        ObjClickObject(view, *object, at.point, at.page, keys);
    else if (view.tool == Tool::Text)
        WpvTextMouseDown(view, at.point, at.page, keys);
    else
        WpvSelectLineAt(*view.activeFlow, view, at.point, at.page);
}

void WpvTextContextMenu(DocView& view, POINT windowPoint) {
    WpvOpenContextMenu(ContextMenu::Text, view.window, windowPoint);
}

void WpvObjectContextMenu(DocView& view, POINT windowPoint, int keys, PageObject* object) {
    if (!object)
        object = ObjFindAtPoint(view, windowPoint, SeeThrough::Nothing);
    if (object) {
        ObjSelect(view, object, keys & MK_SHIFT ? Selecting::Extend : Selecting::Alone);
        WpvSyncSelectionMode(view);
    }
    WpvOpenContextMenu(IsTextTool(view.tool) ? ContextMenu::ObjectInText : ContextMenu::Object, view.window,
                       windowPoint);
}

}  // namespace

MouseTrack& WpvMouseTrack() {
    static MouseTrack track;
    return track;
}

void WpvMouseMove(Document& document, TextFlow& flow, DocView& view, POINT windowPoint, int keys, bool isMove) {
    const ViewDc context(view);
    if (!context || !view.active || document.flags2.Has(DocFlag2::Loading)) {
        ShowArrow();
        return;
    }
    MouseTrack& track = WpvMouseTrack();
    if (isMove && std::exchange(track.resting, false) && windowPoint.x == track.last.x &&
        windowPoint.y == track.last.y) {
        // Not a move of the user's: the system repeats the last one when a window goes or the mouse is released.
        track.resting = true;
        return;
    }
    const bool pressed = track.state != DragState::Idle;
    const bool dragsGuide = track.state == DragState::HGuide || track.state == DragState::VGuide;
    if (pressed && !dragsGuide && view.tool != Tool::Rotate && WpvAutoScroll(document, view, windowPoint))
        isMove = true;

    const std::optional<PagePoint> at = OnPage(view, windowPoint);
    const std::optional<Tool> tool = at ? ToolForMove(view, *at) : std::nullopt;
    if (!tool)
        ShowArrow();
    else if (isMove && TracksText(*tool))
        WpvTrackTextMouse(flow, view, at->point, at->page, pressed);
    else if (isMove)
        MoveObjectTool(document, view, *tool, windowPoint, keys);
    track.last = windowPoint;
}

void WpvMouseDown(DocView& view, int keys, POINT windowPoint) {
    const ViewDc context(view);
    if (!context || view.document->flags2.Has(DocFlag2::Loading))
        return;
    CboCloseDropDown();
    const std::optional<PagePoint> at = OnPage(view, windowPoint);
    if (!at)
        return;
    MouseTrack& track = WpvMouseTrack();
    track = {DragState::Idle, windowPoint, at->page, at->point};
    objDrag.keys = keys;
    objDrag.guideIndex = 0;
    objDrag.started = false;
    if (view.tool != Tool::GroupLink)
        objDrag.hitCode = HitCode::None;
    WpvStartIdleJob();
    SetCapture(view.window);
    if (!view.hasFocus) {
        SetFocus(view.window);
        return;
    }

    if (keys & MK_CONTROL)
        keys &= ~MK_SHIFT;
    track.state = DragState::ButtonDown;
    if (FollowsLeftPress(view.tool, keys))
        FollowIntoLabel(view, *at);
    if (TracksText(view.tool))
        PressTextTool(view, *at, keys);
    else if (Selects(view.tool))
        ObjMouseDown(view, at->point, at->page, keys);
    else if (IsCreatingTool(view.tool))
        ObjBeginDrag(*view.document, view, windowPoint);
    else if (view.tool == Tool::GroupLink)
        GrpMouseDown(view, windowPoint);
    else if (view.tool == Tool::Rotate)
        ObjRotateMouseDown(*view.document, view, at->point, at->page);
}

void WpvMouseUp(DocView& view, int keys, POINT windowPoint) {
    const ViewDc context(view);
    const Tool tool = view.EffectiveTool();
    {
        const ScopedValue releasing(releasingMouse, true);
        ReleaseCapture();
    }
    if (TracksText(tool))
        WpvTextMouseUp(*view.activeFlow, view);
    else if (Selects(tool))
        ObjMouseUp(view, windowPoint, keys);
    else if (IsCreatingTool(tool))
        WpvFinishCreateDrag(*view.document, view, windowPoint, tool);
    else if (tool == Tool::Rotate)
        ObjRotateMouseUp(*view.document, view, windowPoint, keys);
    WpvMouseTrack().state = DragState::Idle;
    WpvScheduleIdle();
}

void WpvAbandonDrag(DocView& view) {
    if (GetCapture() == view.window)
        ReleaseCapture();
    WpvMouseTrack().state = DragState::Idle;
    objDrag.started = false;
    InvalidateRect(view.window, nullptr, TRUE);
}

void WpvMouseCaptureLost(DocView& view, HWND newCapture) {
    if (!releasingMouse && newCapture != view.window && WpvMouseTrack().state != DragState::Idle)
        WpvAbandonDrag(view);
}

void WpvMouseDoubleClick(DocView& view, int, POINT windowPoint) {
    const Tool tool = view.EffectiveTool();
    if (tool == Tool::Text)
        WpvDoubleClickText(view, windowPoint);
    else if (WpvWorksOnObjects(view))
        ObjEditCurrent(*view.document, view, kPrimaryVerb, true);
}

void WpvRightClick(DocView& view, int keys, POINT windowPoint) {
    const ViewDc context(view);
    if (!context || !view.active)
        return;
    const std::optional<PagePoint> at = OnPage(view, windowPoint);
    if (at && FollowsRightClick(view.tool) && WpvMouseTrack().state == DragState::Idle) {
        // The design finds the label under the mouse where the mouse was last seen, which a click without a move
        // before it has not told.
        WpvMouseTrack().last = windowPoint;
        FollowIntoLabel(view, *at);
    }
    PageObject* object = nullptr;
    if (ShowsHandles(view.tool)) {
        WpvObjectContextMenu(view, windowPoint, keys, nullptr);
    } else if (at && IsTextTool(view.tool)) {
        if (WpvTextObjectHit(view, at->point, at->page, object) == PointHolds::Text && view.EditsText())
            WpvTextContextMenu(view, windowPoint);
        else
            WpvObjectContextMenu(view, windowPoint, keys, object ? object : view.currentObject);
    }
}

void WpvOpenContextMenu(ContextMenu which, HWND window, POINT point) {
    ClientToScreen(window, &point);
    if (const HMENU menu = WpvModule().contextMenu)
        PopTrackSubmenu(AppTopWindow(), point.x, point.y, menu, static_cast<int>(which));
}

bool WpvAutoScroll(Document& document, DocView& view, POINT point) {
    const ViewDc context(view);
    if (!context || !view.flags.Has(ViewFlag::DesignerMode))
        return false;
    const RECT bounds = ScrollBounds(view);
    const int dy = point.y < bounds.top ? point.y - bounds.top : point.y > bounds.bottom ? point.y - bounds.bottom : 0;
    const int dx = point.x <= bounds.left ? -kAutoScrollStep : point.x > bounds.right ? kAutoScrollStep : 0;
    if (dx == 0 && dy == 0)
        return false;

    WpvToggleDragFeedback(view);
    if (dy != 0)
        WpvVScroll(document, view, kScrollBy, WpvUnitsY(view, dy), true);
    if (dx != 0) {
        WpvHScroll(document, view, kScrollBy, WpvUnitsX(view, dx));
        UpdateWindow(view.window);
    }
    WpvToggleDragFeedback(view);
    return true;
}
