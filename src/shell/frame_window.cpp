// The frame's window procedure: layout, painting, activation, and what follows from changes of the system.
#include "shell/frame.h"

#include <shellapi.h>

#include <climits>

#include "controls/combo_box.h"
#include "controls/scroll_bar.h"
#include "designer/module.h"
#include "dialogs/ctl3d.h"
#include "dialogs/manager/dialog.h"
#include "dialogs/manager/tool_dialogs.h"
#include "dialogs/menus/menu_help.h"
#include "dialogs/menus/owner_draw_menu.h"
#include "dialogs/message_box.h"
#include "dialogs/strips/control_strip.h"
#include "dialogs/strips/popup_help.h"
#include "docwin/clipboard.h"
#include "docwin/idle.h"
#include "docwin/module.h"
#include "foundation/busy.h"
#include "foundation/intl.h"
#include "graphics/brush.h"
#include "graphics/context.h"
#include "graphics/palette.h"
#include "graphics/printing/current_printer.h"
#include "graphics/printing/printer.h"
#include "graphics/shapes.h"
#include "platform/base/text.h"
#include "res/shell.h"
#include "runtime/accelerators.h"
#include "runtime/help.h"
#include "runtime/idle_jobs.h"
#include "runtime/messages.h"
#include "runtime/modules.h"
#include "runtime/resources.h"
#include "runtime/system_flags.h"
#include "runtime/window_creation.h"
#include "shell/documents.h"
#include "shell/print_switches.h"
#include "shell/single_instance.h"
#include "shell/startup.h"
#include "text/font_cache.h"

namespace {

// Counted from zero, so this is the third item of the frame's menu. The system adds its list of
// open documents to that submenu, so this number must follow changes to the menu resource.
constexpr int kWindowMenuPosition = 2;
constexpr int kMdiClientId = 1;
constexpr int kNameSize = 80;

// The procedure the MDI client had before FrameClientSubclass took its place. Whatever the
// subclass does not keep goes on to it.
WNDPROC mdiClientProc = nullptr;

// DefFrameProc and not DefWindowProc, since the MDI behaviour of the frame depends on it and it
// needs the client's handle.
LRESULT SystemDefault(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefFrameProc(theFrame.window, theFrame.mdiClient, message, wParam, lParam);
}

LRESULT SendToActiveChild(UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND child = FrameActiveChild();
    return child ? SendMessage(child, message, wParam, lParam) : 0;
}

// The client covers the middle of the frame, so mouse moves there do not reach the frame's own
// procedure; the tool help has to be hidden from here as well.
LRESULT CALLBACK FrameClientSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_MOUSEMOVE)
        StripHideToolHelp();
    // Ctrl+F6, or Next in a window's system menu, with no other window to go to: the system would restore the
    // maximised window in front and leave none active, and the frame would lose that window's menus and strips.
    if (message == WM_MDINEXT && !FrameHasAnotherWindow())
        return 0;
    return CallWindowProc(mdiClientProc, window, message, wParam, lParam);
}

void OnCreate(HWND window) {
    constexpr DWORD kStyle =
        WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_VSCROLL | WS_HSCROLL | MDIS_ALLCHILDSTYLES;
    // The window menu must be loaded by now, which FrameCreate does before it creates the frame.
    // The system numbers the document windows upwards from cmd::FirstWindow.
    CLIENTCREATESTRUCT creation{theFrame.windowMenu, cmd::FirstWindow};
    RECT client;
    GetClientRect(window, &client);

    // Set before the client is created, because the frame can already get messages during that
    // call. From here on FrameWndProc handles messages in full.
    theFrame.window = window;
    theFrame.mdiClient = CreateWindowA("MDICLIENT", nullptr, kStyle, 0, 0, client.right, client.bottom, window,
                                       ChildId(kMdiClientId), AppMainModule, &creation);
    if (!theFrame.mdiClient)
        AppExit(1);
    mdiClientProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(theFrame.mdiClient, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FrameClientSubclass)));
}

// Docking takes the strip's room out of `free`, so the order of the calls decides which strip gets
// the outer place. An unwanted strip takes nothing.
void Dock(const FrameStripSlot& slot, RECT& free) {
    if (slot.wanted)
        StripDockInRect(slot.current, free);
}

/// Once the frame has placed the windows inside it, the system may put it in front of its floating strips, at times
/// only later; the next turn of the message loop with nothing waiting comes after that.
void KeepStripsInFrontOnce(intptr_t) {
    // An idle job keeps coming back until it is removed, so it takes itself off the list to run
    // once for each request.
    AppRemoveIdleJob(KeepStripsInFrontOnce, 0);
    StripKeepInFront(theFrame.window, StripFront::IfBehind);
}

/// A floating strip shown while a dialog stood in front of it may stay behind the frame on the screen once the dialog
/// has gone and the frame is active again, though the order of the windows says that it is in front. A window that
/// took the front before this turn came, such as a message told as the frame came back, stays in front of the strips.
void RestackStripsOnce(intptr_t) {
    AppRemoveIdleJob(RestackStripsOnce, 0);
    // The active window is checked now rather than when the job was added, as another window may
    // have come to the front in between.
    if (GetActiveWindow() == theFrame.window)
        StripKeepInFront(theFrame.window, StripFront::Restack);
}

// The status strip is docked first and so gets its room from the whole client area; the size grip
// is laid out against what it leaves. The speed tools and the control strip then share the rest,
// and what remains goes to the documents. Both WM_SIZE and msg::Relayout end here.
void OnLayout() {
    AppAddIdleJob(KeepStripsInFrontOnce, 0);
    RECT free;
    GetClientRect(theFrame.window, &free);
    Dock(theFrame.statusStrip, free);
    FrameLayoutGrip(free);
    Dock(theFrame.speedTools, free);
    Dock(theFrame.controlStrip, free);
    theFrame.mdiArea = free;

    // Leaves room for the lines of PaintBorder: two pixels at the left and top, one at the right
    // and bottom. An mdiArea of {0, 50, 800, 580} gives a client of {2, 52, 799, 579}. mdiArea
    // itself keeps the outer size, which the painting needs.
    if (AppHasNewLook())
        free = {free.left + 2, free.top + 2, free.right - 1, free.bottom - 1};
    MoveWindow(theFrame.mdiClient, free.left, free.top, Width(free), Height(free), TRUE);
    // After MoveWindow, since the first place is measured from the client's new size. Each layout
    // starts the cascade anew.
    FrameDefaultChildRect(theFrame.childRect, true);
    FrameRaiseGrip();
    // The frame clips its children, so this reaches only the border.
    InvalidateRect(theFrame.window, &theFrame.mdiArea, FALSE);
}

/// The sunken edge around the documents.
void PaintBorder() {
    const ScopedPaint paint(theFrame.window);
    if (!paint)
        return;
    // Relies on the mdiArea of the last layout and is reached only with the new look; otherwise
    // OnLayout leaves no room for these lines.
    const auto [left, top, right, bottom] = theFrame.mdiArea;
    const struct {
        RECT line;
        StockBrush colour;
    } lines[] = {
        {{left, top, left + 1, bottom - 1}, StockBrush::WindowFrame},
        {{left + 1, top + 1, left + 2, bottom - 2}, StockBrush::ButtonShadow},
        {{left, top, right - 1, top + 1}, StockBrush::WindowFrame},
        {{left + 1, top + 1, right - 2, top + 2}, StockBrush::ButtonShadow},
        {{left, bottom - 1, right, bottom}, StockBrush::ButtonHighlight},
        {{right - 1, top, right, bottom}, StockBrush::ButtonHighlight},
    };
    for (const auto& [line, colour] : lines)
        GfxFillRect(*paint, line, BrushGetStock(colour));
}

bool TakesInput(HWND window) {
    return window && IsWindowEnabled(window) && IsWindowVisible(window);
}

// Follows the whole chain of owners, so a dialog owned by another dialog of the frame is found
// too. FALSE ends the enumeration at the first window that can take the focus.
BOOL CALLBACK FocusIfOwnedByFrame(HWND window, LPARAM) {
    for (HWND owner = GetWindow(window, GW_OWNER); owner; owner = GetWindow(owner, GW_OWNER)) {
        if (owner == theFrame.window && TakesInput(window)) {
            SetFocus(window);
            return FALSE;
        }
    }
    return TRUE;
}

// A disabled frame means that something modal stands before it, and the focus belongs there.
// Otherwise it goes to the document in front; if there is none that takes input, the frame keeps
// it.
void PassFocusOn() {
    if (!IsWindowEnabled(theFrame.window))
        EnumWindows(FocusIfOwnedByFrame, 0);
    else if (const HWND child = FrameActiveChild(); TakesInput(child))
        SetFocus(child);
}

LRESULT OnCaptionActivate(bool active, LPARAM lParam) {
    if (active)
        AppAddIdleJob(RestackStripsOnce, 0);
    // From here on `active` says how the captions are drawn, not whether the frame is active. The
    // restacking above needs the real state, so it must stay before this line.
    active = active || DlgKeepCaptionActive();
    StripNcActivate(theFrame.speedTools.current, active);
    StripNcActivate(theFrame.controlStrip.current, active);
    DlgBroadcastNcActivate(active);
    return SystemDefault(WM_NCACTIVATE, active, lParam);
}

// A working document sets the states of the menu items itself. With none, or with a minimised one,
// the frame does it item by item.
void OnInitMenuPopup(WPARAM wParam, LPARAM lParam) {
    if (const HWND child = FrameWorkingChild()) {
        SendMessage(child, WM_INITMENUPOPUP, wParam, lParam);
        return;
    }
    // From the end, since the recent files are added behind Exit.
    const auto menu = PointerFrom<HMENU__>(wParam);
    // For an item that opens a submenu GetMenuItemID gives -1, so FrameMenuItemState is called
    // with that value too.
    for (int position = GetMenuItemCount(menu) - 1; position >= 0; --position)
        FrameMenuItemState(menu, static_cast<int>(GetMenuItemID(menu, position)));
}

// The high word of wParam tells which kind of menu is open, the low word holds the character.
LRESULT OnMenuChar(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) & MF_SYSMENU)
        return SystemDefault(WM_MENUCHAR, wParam, lParam);
    // Compares the whole of wParam, so it matches only on the menu bar, where the high word is 0.
    // In an open popup the same key arrives as 0x0010002D and goes to the owner-drawn menus.
    // Answering 0 makes the menu drop the key; only with a maximised document does the system get
    // it.
    if (wParam == '-')
        return IsZoomed(FrameActiveChild()) ? SystemDefault(WM_MENUCHAR, wParam, lParam) : 0;
    return MnuOwnerDrawMessage(theFrame.window, WM_MENUCHAR, wParam, lParam);
}

void OnDropFiles(HDROP drop) {
    // As an index, this value makes DragQueryFile return the number of files instead of a name.
    constexpr UINT kCount = UINT_MAX;
    for (UINT i = 0; i < DragQueryFileA(drop, kCount, nullptr, 0); ++i) {
        char name[kPathSize] = "";
        DragQueryFileA(drop, i, name, sizeof name);
        AppOpenDroppedFile(name);
    }
    // Frees the memory behind `drop`, so it must come after the last name has been read.
    DragFinish(drop);
}

// One refusal leaves the program running as it was. The inner block ends the busy display after
// the shutdown and before AppExit.
void OnClose() {
    if (!FrameQueryClose())
        return;
    {
        const BusyScope busy(theFrame.window, str::FrameWorking);
        FrameShutdown();
    }
    AppExit(0);
}

void OnSystemColoursChanged() {
    PopHelpSysChange();
    Ctl3dNotifyColorChange();
    BrdMakeBevelTools();
    if (DrawContext* band = WpvModule().band)
        PalSetDibColourTable(*band);
}

void OnPrinterChanged() {
    PrnCacheFlush();
    // A print run still depends on the selected printer, so the selection is left alone until none
    // is under way. The cache is flushed either way.
    if (DprPrintRuns == 0)
        PrnSelect(nullptr);
}

// The face list and the font cache are renewed before the documents hear of the change, as they
// may ask for fonts while they answer.
void OnFontsChanged() {
    PrnRebuildFaceList();
    FmtFlushFontCache(nullptr);
    WpvScheduleStripFill();
    FrameBroadcast(WM_FONTCHANGE, 0, 0);
}

// Only dialogs and strips are sent the message. TRUE in every case, so that the enumeration goes
// on to the next window.
BOOL CALLBACK RelayoutIfHost(HWND window, LPARAM) {
    char windowClass[kNameSize] = "";
    GetClassNameA(window, windowClass, sizeof windowClass);
    if (EqualNoCase(windowClass, kDialogClass) || EqualNoCase(windowClass, kStripClass))
        SendMessage(window, msg::Relayout, 0, 0);
    return TRUE;
}

// EnumThreadWindows reports top-level windows only, and EnumChildWindows leaves out the window it
// starts from, so both the window and what lies below it are handled here.
BOOL CALLBACK RelayoutHostsIn(HWND window, LPARAM) {
    RelayoutIfHost(window, 0);
    EnumChildWindows(window, RelayoutIfHost, 0);
    return TRUE;
}

/// A null section stands for all of them.
void OnSettingsChanged(WPARAM wParam, const char* section) {
    const auto changed = [&](const char* name) { return !section || EqualNoCase(section, name); };
    // IntlReload runs only if its section is concerned, and the units are applied only if it
    // reports a change. A call with "devices" skips this and the colours and just flushes the
    // printer cache before the general steps below.
    if (changed("Intl") && IntlReload())
        WpvApplyUnitsChange();
    // The "windows" section names the default printer as well, so it counts both here and for the
    // colours.
    if (changed("windows") || changed("devices"))
        PrnCacheFlush();
    if (changed("colors") || changed("windows")) {
        GfxRefreshSysColours();
        if (StripGetButtonSize(true) == 0)
            FrameRelayout();
    }
    // Asked for whatever the section is. Combo boxes take over the new width first, so that the
    // dialogs and strips are laid out with it.
    if (ScbUpdateArrowWidth()) {
        CboSyncArrowWidth();
        EnumThreadWindows(GetCurrentThreadId(), RelayoutHostsIn, 0);
    }
    MsgBoxBroadcast(WM_WININICHANGE, wParam, AsParam(section));
    if (!section)
        WpvCheckScreenSize();
    FrameBroadcast(WM_WININICHANGE, wParam, AsParam(section));
}

/// Popup help waits while another program is active.
void OnActivateApp(bool active) {
    if (active)
        SetWindowPos(theFrame.window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    PopHelpLock(!active);
}

void OnStripShown(WPARAM wParam, LPARAM lParam) {
    FrameBroadcast(msg::StripShown, wParam, lParam);
    WpvScheduleStripFill();
}

/// What the frame does about a message before the system has its turn.
LRESULT FrameDefaultProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETFOCUS: PassFocusOn(); break;
    case WM_ACTIVATEAPP: OnActivateApp(wParam != 0); break;
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE: StripHideToolHelp(); break;
    case WM_LBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_INITMENU: CboCloseDropDown(); break;
    case WM_SYSCOMMAND:
        if (wParam == SC_NEXTWINDOW || wParam == SC_PREVWINDOW)
            CboCloseDropDown();
        break;
    case WM_SYSCOLORCHANGE: OnSystemColoursChanged(); break;
    case WM_DEVMODECHANGE: OnPrinterChanged(); break;
    case WM_FONTCHANGE: OnFontsChanged(); break;
    case WM_WININICHANGE: OnSettingsChanged(wParam, PointerFrom<const char>(lParam)); break;
    case WM_RENDERFORMAT: WpvClipRender(theFrame.window, static_cast<UINT>(wParam), false); break;
    case WM_RENDERALLFORMATS: WpvClipRender(theFrame.window, 0, true); break;
    // Falls through on purpose: once the error has been shown, the document in front gets the
    // message too.
    case msg::PendingError: FrameShowPendingError(true); [[fallthrough]];
    case WM_CHAR:
    case msg::Forward: SendToActiveChild(message, wParam, lParam); break;
    case msg::HandOver:
        // The argument is opened only if AppReceiveHandOver reports success; the buffer lasts no
        // longer than this case.
        if (char argument[kHandOverSize]; AppReceiveHandOver(theFrame.window, argument))
            AppHandOverArg(argument);
        break;
    case msg::StripShown: OnStripShown(wParam, lParam); break;
    case msg::RepaintDocuments:
    case msg::DatabaseChanged: FrameBroadcast(message, wParam, lParam); break;
    }
    return SystemDefault(message, wParam, lParam);
}

// Messages that the frame answers for good return from the switch. Those that break out of it, or
// have no case here, go on to FrameDefaultProc and from there to the system.
LRESULT CALLBACK FrameWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE)
        OnCreate(window);
    // Some messages, such as WM_NCCREATE, arrive before WM_CREATE, when there is neither a
    // recorded frame nor a client.
    if (!theFrame.window)
        return DefFrameProc(window, nullptr, message, wParam, lParam);

    switch (message) {
    case WM_SIZE:
        // There is nothing to lay out in a minimised frame, so the system handles that. For other
        // sizes DefFrameProc must not see the message, as it would stretch the client over the
        // whole frame and its strips.
        if (wParam == SIZE_MINIMIZED)
            break;
        [[fallthrough]];
    case msg::Relayout: OnLayout(); return 0;
    case WM_PAINT:
        if (!AppHasNewLook())
            break;
        PaintBorder();
        return 0;
    case WM_NCACTIVATE: return OnCaptionActivate(wParam != 0, lParam);
    case WM_COMMAND: FrameOnCommand(LOWORD(wParam), PointerFrom<HWND__>(lParam), HIWORD(wParam)); return 0;
    case WM_MENUSELECT: FrameMenuHelp(LOWORD(wParam), PointerFrom<HMENU__>(lParam), MenuSelectFlags(wParam)); return 0;
    case WM_INITMENUPOPUP: OnInitMenuPopup(wParam, lParam); return 0;
    case WM_MENUCHAR: return OnMenuChar(wParam, lParam);
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
        // Zero means that the message was not for an owner-drawn menu, so it goes on to the
        // default handling.
        if (const LRESULT answer = MnuOwnerDrawMessage(window, message, wParam, lParam))
            return answer;
        break;
    case WM_DROPFILES: OnDropFiles(PointerFrom<HDROP__>(wParam)); return 0;
    case WM_CLOSE: OnClose(); return 0;
    case WM_QUERYENDSESSION: return FrameQueryClose();
    case msg::MenuHelp: HelpCommand(window, kHelpOnMenuItem); return 0;
    case msg::DialogHelp: HelpCommand(window, HELP_CONTEXT); return 0;
    case msg::DrawItem:
    // Unlike msg::Forward, these return the document's own answer to the sender, or 0 when no
    // document is open.
    case msg::MeasureItem: return SendToActiveChild(message, wParam, lParam);
    }
    return FrameDefaultProc(message, wParam, lParam);
}

}  // namespace

bool FrameRegisterClass(HINSTANCE instance) {
    return AppRegisterClass({.style = CS_HREDRAW | CS_VREDRAW,
                             .lpfnWndProc = FrameWndProc,
                             .hInstance = instance,
                             .hIcon = AppLoadIcon(instance, icon::Program),
                             .hCursor = AppArrowCursor(),
                             .hbrBackground = SystemColourBackground(COLOR_APPWORKSPACE),
                             .lpszClassName = kFrameClass});
}

bool FrameCreate() {
    // The menu comes first, since OnCreate runs inside AppCreateWindow and hands the window menu
    // to the MDI client. OnCreate also sets theFrame.window, which the lines after the creation
    // use.
    theFrame.menu = AppLoadMenu(AppMainModule, menu::Frame);
    theFrame.windowMenu = GetSubMenu(theFrame.menu, kWindowMenuPosition);
    theFrame.currentAccel = theFrame.accel = AccelLoad(AppMainModule, accel::Frame);

    char caption[kNameSize];
    AppLoadText(AppMainModule, str::ProductName, caption);
    if (!AppCreateWindow(kFrameClass, caption, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT,
                         CW_USEDEFAULT, CW_USEDEFAULT, nullptr, theFrame.menu, AppMainModule, nullptr))
        return false;
    DragAcceptFiles(theFrame.window, TRUE);
    // With FALSE, GetSystemMenu gives the frame's own copy of the system menu.
    FrameInitMenuHelp(GetSystemMenu(theFrame.window, FALSE), cmd::FirstWindow, cmd::FirstWindow);
    return true;
}

// Sent, not posted, so the strips and the document area are in their new places when this returns.
void FrameRelayout() {
    SendMessage(theFrame.window, msg::Relayout, 0, 0);
}
