#include "docwin/rulers/ruler_window.h"

#include <cstdlib>

#include "controls/combo_box.h"
#include "dialogs/fields/number_text.h"
#include "dialogs/strips/popup_help.h"
#include "document/document.h"
#include "document/preferences.h"
#include "docwin/alerts.h"
#include "docwin/module.h"
#include "docwin/mouse.h"
#include "docwin/object_dialogs.h"
#include "docwin/status_bar.h"
#include "docwin/text_hit.h"
#include "docwin/view.h"
#include "foundation/container.h"
#include "foundation/memory.h"
#include "foundation/util.h"
#include "graphics/feedback.h"
#include "graphics/fonts/text_drawing.h"
#include "graphics/shapes.h"
#include "objects/editing/drag.h"
#include "objects/editing/guides.h"
#include "objects/editing/selection.h"
#include "objects/editing/snap.h"
#include "objects/painting/page_mapping.h"
#include "platform/base/text.h"
#include "res/docwin.h"
#include "runtime/resources.h"
#include "runtime/window_creation.h"

namespace {

int PixelsPerInch(const Ruler& ruler) {
    const SIZE resolution = WpvModule().screen.pixelsPerInch;
    return ruler.vertical ? resolution.cy : resolution.cx;
}

void SetScale(Ruler& ruler, int zoom) {
    ruler.zoom = zoom;
    ruler.scale = RulSetScale(zoom, PixelsPerInch(ruler), WpvModule().metricRulers);
    ruler.Repaint();
}

void RulMoveMark(Ruler& ruler, int& mark, int position) {
    if (mark == position)
        return;
    for (int place : {std::exchange(mark, position), position}) {
        if (place != kNoRulerMark)
            ruler.Invalidate(ruler.offset + place, ruler.offset + place);
    }
    UpdateWindow(ruler.window);
}

// Dragging a guide out ------------------------------------------------------------------------------------------------

void ToggleGuideBar(DocView& view) {
    if (const MappedPage context{view, WpvMouseTrack().dragPage}; context && !IsRectEmpty(&objDrag.tracked))
        SnapDrawGuideBar(*context);
}

/// Takes the bar away, and works out where it lies for a point of the ruler. Without a context it lies nowhere.
bool MoveGuideBar(const Ruler& ruler, POINT point) {
    DocView& view = *ruler.view;
    Document& document = *view.document;
    ToggleGuideBar(view);
    MapWindowPoints(ruler.window, ruler.pane, &point, 1);
    const int page = WpvPageAtY(view, point.y);
    const std::optional<POINT> mapped = WpvWindowToPage(document.mainFlow, view, page, point);
    if (!mapped) {
        SetRectEmpty(&objDrag.tracked);
        return false;
    }
    const POINT onPage = *mapped;
    const RECT& paper = document.mainFlow.areas[page].rect;
    const int thickness = ruler.Units(1);
    objDrag.tracked = ruler.vertical ? RectAt(SnapToGridX(document, onPage.x), 0, thickness, paper.bottom)
                                     : RectAt(0, SnapToGridY(document, onPage.y), paper.right, thickness);
    WpvMouseTrack().dragPage = page;
    return true;
}

void RulTrackGuide(const Ruler& ruler, POINT point) {
    const ViewDc context(*ruler.view);
    if (!MoveGuideBar(ruler, point))
        return;
    ToggleGuideBar(*ruler.view);
    RECT marks{kNoRulerMark, kNoRulerMark, kNoRulerMark, kNoRulerMark};
    if (ruler.vertical)
        marks.left = objDrag.tracked.left;
    else
        marks.top = objDrag.tracked.top;
    ObjShowOnRulers(*ruler.view, marks, WpvMouseTrack().dragPage);
}

void RulDropGuide(const Ruler& ruler, POINT point) {
    DocView& view = *ruler.view;
    // A guide that lies outside the label is refused without a word; one that memory refuses is told of.
    const int failures = MemFailureCount(), told = RecFailuresTold();
    const auto tell = [&] {
        if (RecFailuresTold() == told)
            WpvTellShortageSince(view.window, failures);
    };
    const bool dropped = (ruler.vertical ? point.x : point.y) >= ruler.Thickness();
    // Without a context the point cannot be placed on the page, nor the bar taken away but by painting anew.
    const ViewDc context(view);
    if (!context || !MoveGuideBar(ruler, point)) {
        InvalidateRect(view.window, nullptr, FALSE);
        if (dropped)
            tell();
        return;
    }
    const int page = WpvMouseTrack().dragPage;
    const RECT bar = objDrag.tracked;
    if (dropped) {
        if (!(ruler.vertical ? SnapAddVGuide(*view.document, page, bar.left)
                             : SnapAddHGuide(*view.document, page, bar.top)))
            tell();
        if (const MappedPage mapped{view, page})
            RndInvalidateRect(view, *mapped, bar, 1);
    }
    ObjUpdateRulerMarks(view);
}

// The mouse -----------------------------------------------------------------------------------------------------------

bool DragsGuide(const Ruler& ruler) {
    return ruler.guideMode && WpvMouseTrack().state == DragState::ButtonDown && GetCapture() == ruler.window;
}

void OnMouseMove(const Ruler& ruler, POINT point) {
    if (DragsGuide(ruler))
        RulTrackGuide(ruler, point);
    WpvShowPassingStatus(ruler.guideMode ? str::GuideRulerHelp : ruler.vertical ? 0 : str::IndentRulerHelp);
    PopHelpHide();
}

void OnButtonDown(const Ruler& ruler) {
    CboCloseDropDown();
    SetCapture(ruler.window);
    if (ruler.guideMode) {
        WpvMouseTrack().state = DragState::ButtonDown;
        objDrag.tracked = {};
    }
}

void OnButtonUp(const Ruler& ruler, POINT point) {
    if (DragsGuide(ruler))
        RulDropGuide(ruler, point);
    WpvMouseTrack().state = DragState::Idle;
    if (GetCapture() == ruler.window)
        ReleaseCapture();
}

/// The mouse was taken away in the middle of a drag: no guide is dropped, and the bar goes.
void OnCaptureLost(const Ruler& ruler, HWND newCapture) {
    MouseTrack& track = WpvMouseTrack();
    if (newCapture == ruler.window || track.state != DragState::ButtonDown)
        return;
    track.state = DragState::Idle;
    if (ruler.guideMode) {
        ToggleGuideBar(*ruler.view);
        SetRectEmpty(&objDrag.tracked);
        ObjUpdateRulerMarks(*ruler.view);
    }
}

void OnRightButton(const Ruler& ruler, UINT message, WPARAM keys, POINT point) {
    if (AppPrefs().docFlags.Has(DocPref::ContextMenus)) {
        using enum ContextMenu;
        const ContextMenu menus[2][2] = {{RulerIndents, RulerGuides}, {VRuler, VRulerGuides}};
        WpvOpenContextMenu(menus[ruler.vertical][ruler.guideMode], ruler.window, point);
    } else {
        SendMessageA(ruler.pane, message, keys, PackPoint(point));
    }
}

}  // namespace

int Ruler::Pixels(int units) const {
    return UtilMulDiv(units, PixelsPerInch(*this), zoom);
}

int Ruler::Units(int pixels) const {
    return UtilMulDiv(pixels, zoom, PixelsPerInch(*this));
}

void Ruler::Repaint() const {
    if (tracking)
        InvalidateRect(window, nullptr, FALSE);
}

void Ruler::Invalidate(int from, int to) const {
    const RECT rect = vertical ? RECT{0, from, Thickness(), to + 1} : RECT{from, 0, to + 1, Thickness()};
    InvalidateRect(window, &rect, FALSE);
}

bool RulRegisterClasses(HINSTANCE instance) {
    const auto add = [&](const char* name, WNDPROC procedure) {
        return AppRegisterClass({.style = CS_DBLCLKS,
                                 .lpfnWndProc = procedure,
                                 .cbWndExtra = sizeof(Ruler*),
                                 .hInstance = instance,
                                 .hCursor = AppArrowCursor(),
                                 .lpszClassName = name}) != 0;
    };
    return add(kRulerClass, RulWndProc) && add(kVRulerClass, RulVWndProc);
}

HWND RulCreateWindow(Ruler* state, HWND parent, HWND pane, DocView& view) {
    ScopedMem<Ruler> ruler(state);
    if (!ruler)
        return nullptr;
    const HWND window = AppCreateWindow(ruler->vertical ? kVRulerClass : kRulerClass, "", WS_CHILD | WS_CLIPSIBLINGS, 0,
                                        0, 1, 1, parent, nullptr, AppMainModule, nullptr);
    if (!window)
        return nullptr;
    ruler->window = window;
    ruler->pane = pane;
    ruler->view = &view;
    ruler->shown = view.flags.Has(ruler->vertical ? ViewFlag::VRuler : ViewFlag::HRuler);
    SetScale(*ruler, kZoomActualSize);
    (ruler->vertical ? view.vRuler : view.hRuler) = window;
    SetWindowLongPtrA(window, 0, AsParam(ruler.Release()));
    if (state->shown)
        ShowWindow(window, SW_SHOWNA);
    return window;
}

int RulCommonControl(Ruler& ruler, RulerCommand command, int a, intptr_t b) {
    switch (command) {
    case RulerCommand::SetScale:
        if (a > 0 && (a != ruler.zoom || b != 0))
            SetScale(ruler, a);
        break;
    case RulerCommand::SetGuideMode: ruler.Change(ruler.guideMode, a != 0); break;
    case RulerCommand::Show:
        ruler.shown = a != 0;
        ShowWindow(ruler.window, ruler.shown ? SW_SHOWNA : SW_HIDE);
        AppSendToParent(ruler.pane, msg::Relayout, 0, 0);
        break;
    case RulerCommand::IsShown: return ruler.shown;
    case RulerCommand::GetThickness: return ruler.shown ? ruler.Thickness() : 0;
    case RulerCommand::SetPixelOffset: ruler.Change(ruler.offset, a); break;
    case RulerCommand::SetTracking: ruler.tracking = a != 0; break;
    case RulerCommand::SetMarks:
        RulMoveMark(ruler, ruler.marks[0], a);
        RulMoveMark(ruler, ruler.marks[1], static_cast<int>(b));
        break;
    default: break;
    }
    return 0;
}

LRESULT RulCommonProc(Ruler& ruler, UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND window = ruler.window;
    switch (message) {
    case WM_MOUSEMOVE: OnMouseMove(ruler, PointFrom(lParam)); break;
    case WM_LBUTTONDOWN: OnButtonDown(ruler); break;
    case WM_LBUTTONUP: OnButtonUp(ruler, PointFrom(lParam)); break;
    case WM_CAPTURECHANGED: OnCaptureLost(ruler, reinterpret_cast<HWND>(lParam)); break;
    case WM_LBUTTONDBLCLK:
        if (const ViewDc context{*ruler.view}; context && ruler.guideMode)
            DdlGuidesDialog(*ruler.view, ruler.view->currentPage, 0, !ruler.vertical);
        break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK: OnRightButton(ruler, message, wParam, PointFrom(lParam)); break;
    case WM_DESTROY:
        SetWindowLongPtrA(window, 0, 0);
        MemFree(&ruler);
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void SnapDrawGuideBar(DrawContext& context) {
    const RasterCode previous = GfxSetRop(context, RasterCode::Xor);
    GfxFillRect(context, objDrag.tracked, WpvModule().brushes.guide);
    GfxSetRop(context, previous);
}

// Painting ------------------------------------------------------------------------------------------------------------

bool RulIsFlat() {
    return AppPrefs().docFlags.Has(DocPref::FlatRulers);
}

RulerPainter::RulerPainter(const Ruler& ruler, DrawContext& target) : context(target), ruler_(ruler) {
    FontSetCurrent(context, ruler.vertical ? WpvModule().vRulerFont : WpvModule().hRulerFont);
    GfxSetTextColour(context, AppGetSysColor(COLOR_BTNTEXT));
    GfxSetBackColour(context, kTransparent);
    GfxSetTextAlign(context, RulIsFlat() ? TA_BASELINE : TA_TOP);
}

RECT RulerPainter::RectOf(int from, int to, int firstRow, int lastRow) const {
    return ruler_.vertical ? RECT{firstRow, from, lastRow + 1, to + 1} : RECT{from, firstRow, to + 1, lastRow + 1};
}

void RulerPainter::Fill(int from, int to, int firstRow, int lastRow, StockBrush brush) const {
    if (from <= to)
        GfxFillRect(context, RectOf(from, to, firstRow, lastRow), BrushGetStock(brush));
}

void RulerPainter::Background(int from, int to) const {
    const int last = ruler_.Thickness() - 1;
    const auto row = [&](int number, StockBrush brush) { Fill(from, to, number, number, brush); };
    Fill(from, to, 0, last, StockBrush::ButtonFace);
    row(last, StockBrush::WindowFrame);
    if (!RulIsFlat()) {
        for (int shadow : {0, kStripFirstRow - 2, kStripLastRow + 1}) {
            row(shadow, StockBrush::ButtonShadow);
            row(shadow + 1, StockBrush::ButtonHighlight);
        }
    } else {
        const int groove = ruler_.vertical ? last - 1 : kGrooveRow;
        row(groove, StockBrush::WindowFrame);
        row(groove + 1, StockBrush::ButtonHighlight);
    }
}

bool RulerPainter::LabelFits(int first, int last) const {
    RECT client{};
    GetClientRect(ruler_.window, &client);
    const int end = ruler_.vertical ? client.bottom : client.right;
    return first >= (ruler_.vertical ? ruler_.offset : 0) && last < end;
}

void RulerPainter::Label(int number, int at) const {
    char text[kNumberTextSize];
    FormatText(text, "%d", RulIsFlat() ? number : std::abs(number));
    SIZE size{};
    GfxGetTextExtent(context, text, size);
    if (RulIsFlat()) {
        // The numbers stand beside their ticks: below them down the vertical ruler, right of them and just above the
        // groove along the horizontal one.
        constexpr int kBelowTick = 13;
        constexpr int kRightOfTick = 3;
        constexpr int kAboveGroove = 2;
        const POINT baseline =
            ruler_.vertical ? POINT{0, at + kBelowTick} : POINT{at + kRightOfTick, kGrooveRow - kAboveGroove};
        const bool fits = ruler_.vertical ? LabelFits(baseline.y - size.cy, baseline.y)
                                          : LabelFits(baseline.x, baseline.x + size.cx - 1);
        if (fits)
            GfxDrawText(context, baseline.x, baseline.y, {}, nullptr, text);
        return;
    }
    // A number that the ruler's end or the corner would cut is left out, rather than shown as a fragment.
    const int start = ruler_.vertical ? at - size.cx / 2 : at + 1 - size.cx / 2;
    if (!LabelFits(start, start + size.cx - 1))
        return;
    const int across = (kStripFirstRow + kStripLastRow + 1 - size.cy) / 2;
    if (!ruler_.vertical) {
        GfxDrawText(context, start, across, {}, nullptr, text);
        return;
    }
    const ScopedAxes upwards(context, {across, at + size.cx / 2}, 3 * kQuarterTurn);
    GfxDrawText(context, 0, 0, {}, nullptr, text);
}

void RulerPainter::Division(int division, int at) const {
    const RulerScale& scale = ruler_.scale;
    const int height = scale.TickHeight(division);
    const bool labelled = scale.IsLabelled(division) && (RulIsFlat() || division != 0);
    if (labelled)
        Label(division / scale.divisions, at);

    if (RulIsFlat()) {
        const int base = ruler_.vertical ? ruler_.Thickness() - 2 : kGrooveRow;
        Fill(at, at, base - height, base - 1, StockBrush::WindowFrame);
        Fill(at + 1, at + 1, base - height, base - 1, StockBrush::ButtonHighlight);
    } else if (!labelled) {
        constexpr int kLongestCentred = 9;
        const int length = height | 1;
        const int first = (kStripFirstRow + kStripLastRow + 2 - length) / 2;
        if (height < kLongestCentred)
            Fill(at, at, first, first + length - 1, StockBrush::WindowFrame);
        else
            Fill(at, at, kStripFirstRow, kStripLastRow, StockBrush::WindowFrame);
    }
}

void RulerPainter::Marks() const {
    for (int mark : ruler_.marks) {
        const int at = ruler_.offset + mark;
        if (mark != kNoRulerMark)
            GfxInvertRect(context, RectOf(at, at, 0, ruler_.Thickness() - (ruler_.vertical ? 3 : 2)));
    }
}
