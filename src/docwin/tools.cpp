#include "docwin/tools.h"

#include "document/document.h"
#include "document/preferences.h"
#include "document/upcalls.h"
#include "docwin/module.h"
#include "docwin/mouse.h"
#include "docwin/rulers/ruler.h"
#include "docwin/status_bar.h"
#include "docwin/view.h"
#include "graphics/geometry.h"
#include "objects/editing/drag.h"
#include "objects/editing/selection.h"
#include "objects/effects/text_effect.h"
#include "objects/frames/text_frame.h"
#include "objects/groups/member_tool.h"
#include "objects/painting/page_mapping.h"
#include "objects/pictures/picture_object.h"
#include "objects/shapes/shapes.h"
#include "res/docwin.h"

namespace {

bool IsMemberTool(Tool tool) {
    return tool == Tool::GroupSelect || tool == Tool::GroupLink;
}

bool MouseIsOver(HWND window) {
    POINT mouse;
    RECT rect;
    return window && GetCursorPos(&mouse) && GetWindowRect(window, &rect) && PtInRect(&rect, mouse);
}

/// Leaves the objects, and goes on in the text where the caret was.
void ResumeText(DocView& view) {
    if (view.active)
        ObjSelect(view, view.activeFlow->owner);
    if (view.selectionMode == SelectionMode::Objects)
        view.selectionMode = SelectionMode::Caret;
}

void TakeMouse(DocView& view, bool capture) {
    if (capture || MouseIsOver(view.window))
        SetCursor(WpvToolCursor(view.tool));
    if (capture)
        SetCapture(view.window);
    else if (view.window && GetCapture() == view.window)
        ReleaseCapture();
}

int HelpFor(Tool tool) {
    switch (tool) {
    case Tool::Select: return str::SelectToolHelp;
    case Tool::Picture: return str::PictureToolHelp;
    case Tool::ZoomArea: return str::ZoomToolHelp;
    case Tool::Line: return str::LineToolHelp;
    case Tool::Rectangle: return str::RectangleToolHelp;
    case Tool::RoundedRectangle: return str::RoundedRectangleToolHelp;
    case Tool::Ellipse: return str::EllipseToolHelp;
    case Tool::TextEffect: return str::TextEffectToolHelp;
    case Tool::Rotate: return str::RotateToolHelp;
    case Tool::RotatePick: return str::RotatePickHelp;
    default: return 0;
    }
}

/// Makes what the tool drew, and says whether the view then works on an object of the page.
bool MakeFromDrag(Document& document, DocView& view, Tool tool, const RECT& band) {
    switch (tool) {
    case Tool::TextFrame: TfrCreateFromDrag(document, view); return false;
    case Tool::ZoomArea: BrdZoomToRect(document, view); return false;
    case Tool::Picture: PctCreateFromDrag(document, view); return true;
    case Tool::TextEffect: TfxCreateFromDrag(document, view); return true;
    case Tool::OleObject: OclInsertObject(document, view); return true;
    default: ObjCreateShape(document, view, tool, band.right < band.left, band.bottom < band.top); return true;
    }
}

}  // namespace

void WpvSetTool(DocView& view, Tool tool, bool capture) {
    const ViewDc context(view);
    const Tool old = view.tool;
    if (tool == old) {
        if (tool == Tool::Text && view.selectionMode == SelectionMode::Objects) {
            WpvSetSelectionShown(view, false);
            ResumeText(view);
            WpvSetSelectionShown(view, true);
        }
        return;
    }
    if (view.document->kind == DocKind::Design && !DsnViewStateHook(view, tool))
        return;

    // Zooming leaves the selection as it is.
    const bool touchesSelection = view.active && tool != Tool::ZoomArea;
    if (touchesSelection && (IsTextTool(tool) != IsTextTool(old) || ShowsHandles(tool) || ShowsHandles(old)))
        WpvSetSelectionShown(view, false);
    if (IsMemberTool(tool) || IsMemberTool(old))
        GrpToolChanged(view, old, tool);
    if (tool == Tool::Select || tool == Tool::Rotate)
        GrpSelectOwner(view);

    view.previousTool = old;
    view.tool = tool;
    view.textTool = IsTextTool(tool);
    WpvShowToolHelp(view);
    TakeMouse(view, capture);

    if (view.textTool && !(view.selectionShown && view.selectionMode == SelectionMode::Objects))
        ResumeText(view);
    if (view.active)
        DsnToolModeChanged(view, tool);
    if (touchesSelection)
        WpvSetSelectionShown(view, true);
    RulControl(view.hRuler, RulerCommand::SetGuideMode, !view.textTool);
    RulVControl(view.vRuler, RulerCommand::SetGuideMode, !view.textTool);
    ObjUpdateRulerMarks(view);
}

void WpvLeaveCreatingTool(DocView& view) {
    WpvSetTool(view, ShowsHandles(view.previousTool) ? Tool::Select : Tool::Text);
}

void WpvShowToolHelp(const DocView& view) {
    WpvShowStatus(view.active ? HelpFor(view.tool) : 0);
}

bool WpvWorksOnObjects(const DocView& view) {
    const Tool tool = view.EffectiveTool();
    return tool == Tool::Select || tool == Tool::Rotate;
}

void WpvFinishCreateDrag(Document& document, DocView& view, POINT windowPoint, Tool tool) {
    MouseTrack& track = WpvMouseTrack();
    const ViewDc context(view);
    if (std::exchange(track.state, DragState::Idle) == DragState::Idle || !context)
        return;
    // The band goes first: a change of tool may repaint or scroll what lies under it.
    if (const MappedPage page{view, track.dragPage})
        ObjDrawRubberBand(*page, tool);
    if (tool == Tool::ZoomArea || !AppPrefs().docFlags.Has(DocPref::StickyTools))
        WpvLeaveCreatingTool(view);

    const RECT band = objDrag.tracked;
    objDrag.tracked = GfxOrderCorners(band);
    RndMapPage(document.mainFlow, view, track.dragPage, *context);
    // Back in a text tool, the new object is worked on as an object.
    if (MakeFromDrag(document, view, tool, band) && view.currentObject != view.activeFlow->owner)
        WpvSyncSelectionMode(view);

    // The pointer rests on a corner of what was made, where the system repeats its last move once a dialog has gone
    // or the mouse is released. The strip tells what the tool now in force does until the user moves the pointer.
    WpvShowToolHelp(view);
    track.last = windowPoint;
    track.resting = true;
}
