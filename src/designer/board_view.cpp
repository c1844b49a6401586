/*
 * Keeps a design view's scroll origin, zoom and rulers in step. A zoom counts document units per
 * inch of screen, so a smaller number shows the label larger. The fitting functions work out a
 * size in units, have BrdFitZoom turn it into a zoom and pass that to BrdZoomSet, which marks it
 * Explicit; they set their own zoom mode only afterwards. A new view mode, a changed zoom and
 * BrdRelayoutView go through EnterViewMode, which lays the board out before it clamps the view.
 */
#include "designer/board_view.h"

#include <algorithm>

#include "controls/button.h"
#include "designer/windows/board_windows.h"
#include "designer/zoom_dialog.h"
#include "designs/navigation.h"
#include "document/document.h"
#include "document/upcalls.h"
#include "docwin/format_strip.h"
#include "docwin/module.h"
#include "docwin/mouse.h"
#include "docwin/rulers/ruler.h"
#include "docwin/scrolling.h"
#include "docwin/selection.h"
#include "docwin/view.h"
#include "foundation/util.h"
#include "graphics/context.h"
#include "graphics/geometry.h"
#include "objects/editing/drag.h"
#include "objects/editing/selection.h"
#include "res/designer.h"

namespace {

constexpr int kClosestFit = 300;
constexpr int kFarthestFit = 4000;
constexpr int kFitStep = 25;
constexpr int kFitSlackPixels = 3;
// In document units, whereas the slack above is in pixels.
constexpr int kFitMargin = 60;

enum class Reposition : uint8_t { Keep, ToStart };

// Rounds up for a value that is not negative and a divisor above 0: 7 by 3 gives 3. The sum stays
// in 64 bits, since units times resolution can exceed an int.
int DivideUp(int64_t value, int divisor) {
    return static_cast<int>((value + divisor - 1) / divisor);
}

// Null for a document without a design as well as for a design without a board, so callers need
// just one test.
BoardData* BoardOf(const DocView& view) {
    const DesignRecord* design = DsnOf(view.document);
    return design ? design->board : nullptr;
}

// The current label with its bleed; empty while there is none.
RECT CurrentLabel(const DesignRecord& design, const DocView& view) {
    if (!design.HasBlock(view.blockIndex))
        return {};
    // An index below 0 counts as the first design.
    return DsnDesignRect(design.blocks[view.blockIndex].geometry, std::max(view.designIndex, 0), Bleed::With);
}

void RefreshRulers(DocView& view) {
    FmtRulerSyncLineMark(view);
    WpvUpdateVRulerPage(view);
}

// Puts the window's origin and the rulers' zero at the label's corner. Nothing may return between
// the lock and the unlock at the end.
void BrdEnterSingleDesign(BoardData& board) {
    const DesignRecord* design = board.design;
    if (!DsnLock(design))
        return;
    DocView& view = *board.view;
    const Document& document = *board.document;
    const RECT label = CurrentLabel(*design, view);
    view.originX = label.left;
    view.originY = document.pages[std::clamp(document.cellPage, 0, document.pageCount - 1)].top + label.top;
    BrdRulersOrigin(view, document.gridOrigin, document.cellPage);
    DsnUnlock(design);
}

// Keep leaves the scroll position and the rulers' zero as they are, so a zoom or a relayout does
// not throw the user back to the first page.
void BrdEnterFullPage(BoardData& board, Reposition reposition) {
    if (reposition == Reposition::Keep)
        return;
    board.view->originX = 0;
    board.view->originY = board.document->firstPageTop;
    BrdRulersOrigin(*board.view, {}, 0);
}

// The origin is set first, then the board is laid out, and only then is the view clamped, because
// the clamp has to work with the new layout. Single-design view goes to the label's corner
// whatever `reposition` says.
void EnterViewMode(BoardData& board, Reposition reposition) {
    DocView& view = *board.view;
    view.flags.Set({ViewFlag::HideIdleScrollBars, ViewFlag::DesignerMode});
    if (BrdShowsSingleDesign(board))
        BrdEnterSingleDesign(board);
    else
        BrdEnterFullPage(board, reposition);
    BrdRelayout(board);
    DsnClampView(*board.design, view, OriginJump::Repaint);
    WpvShowCaret(view);
}

void FitToBoard(BoardData& board) {
    DocView& view = *board.view;
    if (!BrdShowsSingleDesign(board))
        return BrdZoomFitPage(view, true);
    const RECT label = CurrentLabel(*board.design, view);
    BrdZoomSet(view, BrdFitZoom(board, {Width(label), Height(label)}));
    // Must follow BrdZoomSet, which has just set the mode to Explicit.
    view.zoomMode = ZoomMode::FitWidth;
}

// The page that begins in the window, or else the one that fills it.
int PageToFit(const DocView& view) {
    const Document& document = *view.document;
    int page = 0;
    // Stops at the first page that begins at or below the window's top, or at the last page. With
    // page tops 0 and 15000 and the window at 5000, that is page 1; if the window ends at 13000,
    // page 1 is out of sight and page 0 is returned.
    while (page + 1 < document.pageCount && document.pages[page].top < view.originY)
        ++page;
    const int windowBottom = view.originY + WpvUnitsY(view, WpvClientRect(view).bottom);
    return page > 0 && windowBottom < document.pages[page].top ? page - 1 : page;
}

}  // namespace

// Turns units into pixels at the view's zoom, which must not be 0. Rounding up keeps the last
// partly covered pixel.
SIZE BrdNeededSurfaceSize(const DesignRecord& design, const DocView& view) {
    const RECT label = CurrentLabel(design, view);
    const SIZE resolution = WpvModule().screen.pixelsPerInch;
    return {DivideUp(int64_t{Width(label)} * resolution.cx, view.zoom),
            DivideUp(int64_t{Height(label)} * resolution.cy, view.zoom)};
}

int BrdZoomToHold(SIZE units, SIZE pixels, SIZE pixelsPerInch) {
    // The axis that needs the larger zoom decides. For 2400 by 1200 units in 500 by 300 pixels at
    // 96 per inch, the axes need 461 and 384; 461 is rounded up to the step 475, so the whole size
    // still fits. A size of 0 leaves the choice to the other axis, and room of 0 or less counts as
    // one pixel.
    const int zoom = std::max(DivideUp(int64_t{units.cx} * pixelsPerInch.cx, std::max<int>(pixels.cx, 1)),
                              DivideUp(int64_t{units.cy} * pixelsPerInch.cy, std::max<int>(pixels.cy, 1)));
    return std::clamp(DivideUp(zoom, kFitStep) * kFitStep, kClosestFit, kFarthestFit);
}

int BrdFitZoom(const BoardData& board, SIZE size) {
    const RECT area = Inflated(BrdGetDesignArea(board), -kFitSlackPixels, -kFitSlackPixels);
    const SIZE rulers = BrdRulerSizes(board);
    SIZE space{Width(area) - rulers.cx, Height(area) - rulers.cy};
    // The full sheet also gives up room for both scroll bars.
    if (!BrdShowsSingleDesign(board)) {
        space.cx -= GetSystemMetrics(SM_CXVSCROLL);
        space.cy -= GetSystemMetrics(SM_CYHSCROLL);
    }
    return BrdZoomToHold(size, space, WpvModule().screen.pixelsPerInch);
}

void BrdSetViewMode(Document&, DocView& view, DesignViewMode mode) {
    BoardData* board = BoardOf(view);
    if (!board)
        return;
    board->design->viewMode = mode;
    EnterViewMode(*board, Reposition::ToStart);
}

void BrdRelayoutView(HWND surface) {
    if (BoardData* board = BrdGetWindowData(surface); board && board->design)
        EnterViewMode(*board, Reposition::Keep);
}

void BrdFollowLayout(BoardData& board) {
    if (!board.design)
        return;
    DocView& view = *board.view;
    DsnClampView(*board.design, view, OriginJump::Repaint);
    RulControl(board.hRuler, RulerCommand::SetPixelOffset, 0);
    RulVControl(board.vRuler, RulerCommand::SetPixelOffset, BrdRulerSizes(board).cy);
    RefreshRulers(view);
    ObjUpdateRulerMarks(view);
    WpvShowCaret(view);
}

void BrdSetZoom(Document&, DocView& view, int zoom) {
    BoardData* board = BoardOf(view);
    if (!board)
        return;
    DesignRecord& design = *board->design;
    const int oldZoom = view.zoom;
    // The dialog leaves its choice in the view's zoom, which is why the old zoom is read
    // beforehand. Cancelling changes nothing.
    if (zoom == kAskForZoom) {
        if (!DdlZoomDialog(view))
            return;
        zoom = view.zoom;
    }
    BrdDesignBarSend(design, cmd::ZoomToFit, button_msg::SetCheck, zoom == kZoomToFit, 0);
    // The guard declared in this condition lasts through both branches and ends before the layout
    // or repaint below. While the board is minimized there is no room to measure, so fitting is
    // only stored as the wish.
    if (const QuietView quiet(view); zoom != kZoomToFit)
        BrdZoomSet(view, zoom);
    else if (!IsIconic(board->board))
        FitToBoard(*board);
    // The exchange stands first so that the wish is stored even when the zoom itself has changed.
    if (std::exchange(design.storedZoom, zoom) != zoom || view.zoom != oldZoom)
        EnterViewMode(*board, Reposition::Keep);
    else
        WpvRepaint(view);
    BrdUpdateDesignBar(design);
}

// A zoom of 0 keeps the scale and the mode and only brings the origin, rulers and display up to
// date.
void BrdZoomSet(DocView& view, int zoom) {
    if (zoom != 0) {
        view.zoom = zoom;
        view.zoomMode = ZoomMode::Explicit;
        if (view.dc && view.window)
            GfxSetLogicalResolution(*view.dc, zoom, zoom);
        RulControl(view.hRuler, RulerCommand::SetScale, zoom);
        RulVControl(view.vRuler, RulerCommand::SetScale, zoom);
    }
    // Rounded only now, because the size of a pixel in units depends on the new zoom.
    view.originY = WpvRoundToDevice(view.originY, WpvModule().screen.pixelsPerInch.cy, view.zoom);
    RefreshRulers(view);
    ObjUpdateRulerMarks(view);
    if (view.flags.Has(ViewFlag::NoHandles))
        return;
    WpvRepaint(view);
    WpvSetScrollRanges(view);
    WpvShowCaret(view);
}

void BrdZoomFitPage(DocView& view, bool scroll) {
    const BoardData* board = BoardOf(view);
    if (!board)
        return;
    // Has to be found before the origin moves, since it depends on it.
    const int page = PageToFit(view);
    if (scroll) {
        view.originX = -kFitMargin;
        view.originY = view.document->pages[page].top - kFitMargin;
    }
    const RECT area = Inflated(view.document->mainFlow.areas[page].rect, kFitMargin, kFitMargin);
    BrdZoomSet(view, BrdFitZoom(*board, {Width(area), Height(area)}));
    view.zoomMode = ZoomMode::FitPage;
    WpvShowCaret(view);
}

void BrdZoomFitWidth(DocView& view, bool scroll) {
    const BoardData* board = BoardOf(view);
    if (!board)
        return;
    const FlowArea& area = view.document->mainFlow.areas[0];
    if (scroll)
        view.originX = area.insets.left;
    // Measures the width between the insets: 12000 with insets of 1500 on either side gives 9000
    // plus 120 of margin. The height of 0 lets the width alone decide.
    BrdZoomSet(view, BrdFitZoom(*board, {Width(area.rect) - area.insets.Horizontal() + 2 * kFitMargin, 0}));
    view.zoomMode = ZoomMode::FitWidth;
    WpvShowCaret(view);
}

// A design's view has no host whose zoom it could follow.
void BrdZoomNone(DocView&, bool) {}

void BrdZoomToRect(Document& doc, DocView& view) {
    const BoardData* board = BoardOf(view);
    const ViewDc context(view);
    if (!board || !context)
        return;
    // A drag may run up or to the left, so the corners are ordered first. The rectangle is
    // relative to its page, hence the page's top is added for the scrolling.
    const RECT rect = GfxOrderCorners(objDrag.tracked);
    const int pageTop = doc.pages[std::clamp(WpvMouseTrack().dragPage, 0, doc.pageCount - 1)].top;
    BrdSetZoom(doc, view, BrdFitZoom(*board, {Width(rect), Height(rect)}));
    // Scrolls after the zoom, which may have moved and clamped the origin.
    WpvScrollTo(view, rect.left, pageTop + rect.top, true);
    RefreshRulers(view);
}

void BrdInvalidateParent(HWND surface) {
    const BoardData* board = BrdGetWindowData(surface);
    if (!board)
        return;
    const RECT space = BrdSurfaceSpace(*board);
    InvalidateRect(board->rulersFrame, &space, TRUE);
}

void BrdRulersTrack(DocView& view, bool on) {
    RulControl(view.hRuler, RulerCommand::SetTracking, on);
    RulVControl(view.vRuler, RulerCommand::SetTracking, on);
    if (on)
        return;
    // Without this the last marks would stay on the rulers after tracking ends.
    RulControl(view.hRuler, RulerCommand::SetMarks, kNoRulerMark, kNoRulerMark);
    RulVControl(view.vRuler, RulerCommand::SetMarks, kNoRulerMark, kNoRulerMark);
}

void BrdRulersOrigin(DocView& view, POINT origin, int page) {
    RulControl(view.hRuler, RulerCommand::SetZero, origin.x);
    // Rounded in the same way as the view's vertical origin in BrdZoomSet, so that the zero and
    // the page keep to the same pixel grid.
    RulVControl(view.vRuler, RulerCommand::SetZero,
                WpvRoundToDevice(origin.y, WpvModule().screen.pixelsPerInch.cy, view.zoom));
    RulVControl(view.vRuler, RulerCommand::SetShownPage, page);
    RefreshRulers(view);
}
