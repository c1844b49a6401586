// The MDI child of a form, which centres the pane on the desk and passes it what concerns the form.
#include "database/forms/form_window.h"

#include <algorithm>
#include <optional>

#include "database/forms/form.h"
#include "database/preferences.h"
#include "designer/windows/board_windows.h"
#include "designs/upcalls.h"
#include "dialogs/menus/menu_help.h"
#include "dialogs/strips/control_strip.h"
#include "document/document.h"
#include "docwin/module.h"
#include "docwin/new_window.h"
#include "docwin/pane.h"
#include "docwin/scrolling.h"
#include "docwin/tools.h"
#include "docwin/view.h"
#include "foundation/told_failures.h"
#include "foundation/util.h"
#include "graphics/brush.h"
#include "graphics/context.h"
#include "graphics/shapes.h"
#include "res/foundation.h"
#include "res/shell.h"
#include "runtime/messages.h"
#include "runtime/modules.h"
#include "runtime/resources.h"
#include "runtime/window_creation.h"

namespace {

constexpr char kFormClass[] = "QVFORM";
constexpr char kPaneClass[] = "QVFMCHLD";
/// Both windows keep their form in this word.
constexpr int kFormWord = 0;

/// Around the pane: a sunken edge for the 3-D look, or else a frame line.
constexpr int kSunkenRim = 2;
constexpr int kFlatRim = 1;

// Converts the form's size from document units to screen pixels. At 96 pixels per inch, a form
// that is kUnitsPerInch wide becomes 96 pixels wide.
SIZE FormPixels(const FormView& form) {
    const SIZE perInch = WpvModule().screen.pixelsPerInch;
    return {UtilMulDiv(form.objects.width, perInch.cx, kUnitsPerInch),
            UtilMulDiv(form.objects.height, perInch.cy, kUnitsPerInch)};
}

/// Of the window whose client area the form fills.
SIZE NaturalSize(const FormView& form) {
    const SIZE size = FormPixels(form);
    RECT window = RectAt(0, 0, size.cx, size.cy);
    // Adds the caption and borders to the client size. The last argument is FALSE because an MDI
    // child has no menu bar of its own.
    AdjustWindowRect(&window, WS_OVERLAPPEDWINDOW, FALSE);
    return {Width(window), Height(window)};
}

/// The client area as it would be without scroll bars.
SIZE RoomIn(HWND window) {
    // GetClientRect leaves out the bars that are showing now. Adding them back makes the layout
    // independent of the bars left by the previous one.
    RECT client;
    GetClientRect(window, &client);
    const LONG style = GetWindowLongA(window, GWL_STYLE);
    return {client.right + (style & WS_VSCROLL ? GetSystemMetrics(SM_CXVSCROLL) : 0),
            client.bottom + (style & WS_HSCROLL ? GetSystemMetrics(SM_CYHSCROLL) : 0)};
}

void LayOutPane(HWND window, FormView& form) {
    const SIZE size = FormPixels(form);
    SIZE room = RoomIn(window);
    const int barWidth = GetSystemMetrics(SM_CXVSCROLL);
    const int barHeight = GetSystemMetrics(SM_CYHSCROLL);
    // Each bar takes room that may make the other necessary, so the height is tested with the
    // horizontal bar already counted. Take a form of 400 by 300, bars of 17 and room of 390 by
    // 310: the width is short, 310 - 17 = 293 is less than 300, so the form scrolls down. The
    // width left is 373, so it scrolls across too, and the pane becomes 373 by 293.
    const bool scrollsDown = room.cy - (room.cx < size.cx ? barHeight : 0) < size.cy;
    room.cx -= scrollsDown ? barWidth : 0;
    const bool scrollsAcross = room.cx < size.cx;
    room.cy -= scrollsAcross ? barHeight : 0;

    DocView& view = *form.view;
    // A direction in which the form fits gets a limit of zero, and its origin goes back to zero as
    // well; otherwise a form scrolled earlier would stay shifted after the window has grown.
    view.scrollLimits = {0, scrollsAcross ? form.objects.width : 0, 0, scrollsDown ? form.objects.height : 0};
    view.originX = scrollsAcross ? view.originX : 0;
    view.originY = scrollsDown ? view.originY : 0;
    const SIZE pane{std::min(size.cx, room.cx), std::min(size.cy, room.cy)};
    // The pane is centred in what is left: a form 400 wide in room of 500 starts at 50. The move
    // does not repaint, since the redraw below covers the desk, the rim and the pane together.
    MoveWindow(form.pane, (room.cx - pane.cx) / 2, (room.cy - pane.cy) / 2, pane.cx, pane.cy, FALSE);
    if (const ViewDc context{view})
        WpvSetScrollRanges(view);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void OnSize(HWND window, FormView& form) {
    // A minimised window has no useful client area to lay out, but the view must still be told of
    // its state.
    if (!IsIconic(window))
        LayOutPane(window, form);
    WpvActivate(*form.document, *form.view, IsIconic(window));
}

// Runs inside WM_CREATE, and reports failure only by leaving form.view null, which BuildWindow
// checks. The pane starts without a size and gets one from LayOutPane.
void MakePane(HWND window, FormView& form) {
    form.pane =
        AppCreateWindow(kPaneClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, window, nullptr, AppMainModule, nullptr);
    form.view = form.pane ? WpvCreateView(form.pane, *form.document) : nullptr;
    if (!form.view)
        return;
    WpvInitView(*form.view);
    form.view->flags = {ViewFlag::FrameOutlines, ViewFlag::HideIdleScrollBars};
    form.view->originX = form.view->originY = 0;
    form.view->scrollLimits = {};
    // Attached last: until then both window procedures find no form and use the default handling,
    // so no message meets a half-made view.
    FrmAttach(window, &form);
    FrmAttach(form.pane, &form);
}

void PaintDesk(HWND window, const FormView& form) {
    const ScopedPaint paint(window);
    if (!paint)
        return;
    RECT client, pane;
    GetClientRect(window, &client);
    GetWindowRect(form.pane, &pane);
    // GetWindowRect gives screen coordinates; the rectangle is converted as two points into those
    // of this window.
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&pane), 2);
    const int edge = DbPrefs.forms3D ? kSunkenRim : kFlatRim;
    const RECT rim = Inflated(pane, edge, edge);
    Brush* dark = BrushGetStock(DbPrefs.forms3D ? StockBrush::ButtonShadow : StockBrush::WindowFrame);
    Brush* light = BrushGetStock(DbPrefs.forms3D ? StockBrush::ButtonHighlight : StockBrush::WindowFrame);
    // The desk and the rim are painted as separate strips around the pane, so nothing is painted
    // twice. With a pane from (50, 40) to (450, 340) and an edge of 2, the rim runs from (48, 38)
    // to (452, 342). Dark above and to the left with light below and to the right looks sunken; in
    // the flat look both brushes are the same.
    const std::pair<RECT, Brush*> parts[] = {
        {{0, 0, client.right, rim.top}, BrdDeskBrush()},
        {{0, rim.bottom, client.right, client.bottom}, BrdDeskBrush()},
        {{0, rim.top, rim.left, rim.bottom}, BrdDeskBrush()},
        {{rim.right, rim.top, client.right, rim.bottom}, BrdDeskBrush()},
        {{rim.left, rim.top, rim.right, pane.top}, dark},
        {{rim.left, pane.top, pane.left, rim.bottom}, dark},
        {{pane.right, pane.top, rim.right, rim.bottom}, light},
        {{pane.left, pane.bottom, pane.right, rim.bottom}, light},
    };
    for (const auto& [rect, brush] : parts) {
        // When the pane fills the client area the rim lies outside it, and strips such as the one
        // above have a negative height.
        if (!IsRectEmpty(&rect))
            GfxFillDevRect(*paint, rect, brush);
    }
}

bool Close(HWND window, const FormView& form) {
    // The pane asks the database first, and zero means that the window stays. Destroying the
    // window also destroys the pane, whose WM_DESTROY closes the database, so the form must not be
    // used after that.
    if (!SendMessageA(form.pane, WM_CLOSE, 0, 0))
        return false;
    SendMessageA(FrameMdiClient(), WM_MDIDESTROY, AsParam(window), 0);
    return true;
}

// The form may be gone when New, Open or Close return, which is why the pane does not get them.
std::optional<LRESULT> OnCommand(HWND window, const FormView& form, WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
    case cmd::QueryKind: return kDatabaseWindowKind;
    case cmd::QueryDocument:
    // Not answered by the form; the default procedure gets them.
    case cmd::ReplaceDocument: return std::nullopt;
    case cmd::New: return AppNewDocument(AppTopWindow());
    case cmd::Open: return AppOpenDocument(nullptr, false, false);
    case cmd::Close: return Close(window, form);
    default: return SendMessageA(form.pane, WM_COMMAND, wParam, lParam);
    }
}

// Nothing for the messages that go on to the default procedure.
std::optional<LRESULT> HandleMessage(HWND window, FormView& form, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
    // Goes on to the default procedure too, which needs WM_SIZE to keep up a maximised MDI child.
    case msg::Relayout: OnSize(window, form); break;
    case WM_PAINT: PaintDesk(window, form); return 0;
    // Windows gives the focus to the MDI child, but the keys belong to the pane.
    case WM_SETFOCUS: SetFocus(form.pane); return 0;
    case WM_COMMAND: return OnCommand(window, form, wParam, lParam);
    case WM_CLOSE: return Close(window, form);
    case WM_SYSCOMMAND:
        // Windows uses the low four bits of this parameter itself, so they are masked off before
        // comparing.
        if ((wParam & kSystemCommandMask) == SC_CLOSE)
            return Close(window, form);
        break;
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE: StripHideToolHelp(); break;
    case WM_MENUSELECT: FrameMenuHelp(LOWORD(wParam), PointerFrom<HMENU__>(lParam), MenuSelectFlags(wParam)); break;
    case msg::RepaintDocuments: RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN); return 0;
    case WM_CHAR:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_INITMENUPOPUP:
    case WM_MOUSEWHEEL:
    case WM_MDIACTIVATE:
    case msg::PendingError:
    case msg::KeyStroke:
    // These reach the child because it is the active window or owns the scroll bars, but the view
    // that must act on them belongs to the pane. The pane's reply is returned, and the default
    // procedure does not see them.
    case msg::DrawItem: return SendMessageA(form.pane, message, wParam, lParam);
    }
    return std::nullopt;
}

LRESULT CALLBACK FrmWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        // Windows passes the MDICREATESTRUCTA of CreateChild as the creation parameter, and its
        // lParam holds the form.
        const auto* creation = static_cast<const MDICREATESTRUCTA*>(PointerFrom<CREATESTRUCTA>(lParam)->lpCreateParams);
        MakePane(window, *PointerFrom<FormView>(creation->lParam));
    } else if (FormView* form = FrmOfWindow(window)) {
        if (const std::optional<LRESULT> result = HandleMessage(window, *form, message, wParam, lParam))
            return *result;
    }
    return DefMDIChildProcA(window, message, wParam, lParam);
}

Document* NewFormDocument(const AreaObjectList& area) {
    // The document has a single page exactly as large as the form's area.
    const PageSetup page{RectAt(0, 0, area.width, area.height), {}};
    Document* doc = WpvCreateDocument(&page);
    if (!doc)
        return nullptr;
    doc->kind = DocKind::Database;
    doc->flags.Set({DocFlag::NoMainFlow, DocFlag::NearestFrame});
    doc->firstPageTop = doc->pages[0].top = 0;
    doc->formatStrip = nullptr;
    // These handles are shared by all forms and copied here, so FrmFurniture has to be filled in
    // before a form is created.
    doc->controlStrip = FrmFurniture.controlStrip;
    doc->statusStrip = FrmFurniture.statusStrip;
    doc->speedTools = FrmFurniture.buttonBar;
    doc->accel = FrmFurniture.accel;
    doc->menu = FrmFurniture.menu;
    doc->windowMenu = FrmFurniture.windowMenu;
    // A form is only ever seen on the screen, so its text is measured there.
    if (const ScopedContext screen{GfxGetWindowContext(nullptr)})
        WpvMakeDocDevice(*screen, *doc);
    return doc;
}

// A given place sets the position but can only reduce the size: a form whose natural size is 420
// by 340, put in a place of 300 by 500, gets 300 by 340. Without a place, Windows chooses the
// position and the natural size stands.
HWND CreateChild(FormView& form, const RECT* place, bool minimised) {
    const SIZE size = NaturalSize(form);
    // The Window menu lists the window by the title that it is made with.
    char title[kWindowTitleSize];
    WpvFormatTitle(form.cursor.owner->path, title, str::Database, form.document->number);
    const MDICREATESTRUCTA creation{
        .szClass = kFormClass,
        .szTitle = title,
        .hOwner = AppMainModule,
        .x = place ? static_cast<int>(place->left) : CW_USEDEFAULT,
        .y = place ? static_cast<int>(place->top) : CW_USEDEFAULT,
        .cx = std::min<int>(size.cx, place ? Width(*place) : INT_MAX),
        .cy = std::min<int>(size.cy, place ? Height(*place) : INT_MAX),
        .style = static_cast<DWORD>(WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | (minimised ? WS_MINIMIZE : 0)),
        .lParam = AsParam(&form)};
    // Sent, not posted, so the local structure and title outlive their use, and MakePane has
    // already run when this returns.
    return PointerFrom<HWND__>(SendMessageA(FrameMdiClient(), WM_MDICREATE, 0, AsParam(&creation)));
}

/// Null when it fails, with nothing left of the window.
HWND BuildWindow(FormView& form, const RECT* place, bool minimised) {
    form.document = NewFormDocument(form.objects);
    const HWND window = form.document ? CreateChild(form, place, minimised) : nullptr;
    // The order matters: the window may exist without a view, and the document is prepared only
    // once there is one.
    if (window && form.view && FrmPrepareDocument(form))
        return window;
    // The window goes before the view and document are freed, because the pane's OnDestroy still
    // uses both. The creating flag keeps it from closing the database.
    if (window)
        SendMessageA(FrameMdiClient(), WM_MDIDESTROY, AsParam(window), 0);
    FrmFreeView(form);
    return nullptr;
}

}  // namespace

FormView* FrmOfWindow(HWND window) {
    return PointerFrom<FormView>(GetWindowLongPtrA(window, kFormWord));
}

void FrmAttach(HWND window, FormView* form) {
    SetWindowLongPtrA(window, kFormWord, AsParam(form));
}

// Both classes reserve room for one pointer in each window, which FrmAttach fills and FrmOfWindow
// reads. Windows clears it at first, so a new window has no form.
void FrmRegisterClasses(HINSTANCE instance) {
    const auto add = [&](const char* name, WNDPROC procedure, HCURSOR cursor) {
        AppRegisterClass({.style = CS_DBLCLKS,
                          .lpfnWndProc = procedure,
                          .cbWndExtra = sizeof(FormView*),
                          .hInstance = instance,
                          .hIcon = AppLoadIcon(instance, icon::DatabaseFile),
                          .hCursor = cursor,
                          .lpszClassName = name});
    };
    add(kFormClass, FrmWndProc, AppArrowCursor());
    // Without a class cursor, Windows does not set a shape of its own over the pane.
    add(kPaneClass, FrmPaneProc, nullptr);
}

FormView* FrmCreateWindow(DatabaseDocument& database, const RECT* place, bool minimised) {
    if (database.forms.empty())
        return nullptr;
    FormView& form = database.forms.front();
    // Stays set until this function returns, on every path. Meanwhile activation does not refresh
    // the strips, and destroying the pane does not close the database.
    const ScopedValue creating(form.creating, true);
    // Noted before anything is created, so that a failure can give the front back to that window,
    // and a success can take over its maximised state.
    const WindowInFront front = WpvWindowInFront(minimised);
    HiddenMdiClient hidden(front.maximised);
    const FailureMark mark;
    const HWND window = BuildWindow(form, place, minimised);
    if (!window) {
        WpvGiveBackFront(front);
        hidden.Show();
        // Nothing but a want of memory or of windows stops a window that the files allowed.
        RecNoteSystemShortage(mark);
        RecTellShortage(mark);
        return nullptr;
    }
    FrmSetTitle(form);
    // Maximised wins over minimised when both are asked for.
    ShowWindow(window, front.maximised ? SW_SHOWMAXIMIZED : minimised ? SW_SHOWMINIMIZED : SW_SHOWNORMAL);
    hidden.Show();
    // Activated before the first record is shown, since FrmShowStatus writes to the strips only
    // for an active view.
    SendMessageA(FrameMdiClient(), WM_MDIACTIVATE, AsParam(window), 0);
    FrmGoTo(form, form_target::First);
    WpvNotifyModeless(form.document, form.view);
    SetFocus(window);
    return &form;
}

void FrmSetTitle(const FormView& form) {
    // Without a pane there is no window to title yet.
    if (form.pane)
        WpvSetTitle(*form.document, form.pane, form.cursor.owner->path, str::Database);
}

void FrmSizeToForm(const FormView& form) {
    const HWND window = GetParent(form.pane);
    const SIZE size = NaturalSize(form);
    // Restored first, so that the new size applies to the normal window and not to a maximised or
    // minimised one. The change of size then brings WM_SIZE, which lays out the pane again.
    ShowWindow(window, SW_SHOWNORMAL);
    SetWindowPos(window, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
}
