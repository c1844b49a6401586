// What the frame does for its document windows.
#include <algorithm>
#include <vector>

#include "dialogs/menus/menu_help.h"
#include "dialogs/message_box.h"
#include "dialogs/strips/control_strip.h"
#include "foundation/busy.h"
#include "foundation/path.h"
#include "foundation/profile.h"
#include "foundation/told_failures.h"
#include "platform/base/text.h"
#include "res/designer.h"
#include "res/shell.h"
#include "runtime/idle_jobs.h"
#include "runtime/message_loop.h"
#include "runtime/modules.h"
#include "runtime/resources.h"
#include "shell/frame.h"
#include "shell/preferences.h"

namespace {

constexpr int kChildMargin = 4;
constexpr SIZE kLeastChildSize{100, 75};
constexpr int kMessageSize = 128;
constexpr int kClassNameSize = 80;

// The full name of the program file, not just its folder. FrameReadPaths fills it first, because
// the dictionaries path is worked out from it.
char programPath[kPathSize] = "";
char dictionariesPath[kPathSize] = "";
HMENU currentMenu = nullptr;
// Text id of the error waiting to be shown; 0 means none. A newer error replaces an older one that
// has not been shown yet.
int pendingError = 0;

/// Puts another strip in a place; null means the frame's own.
void Install(FrameStripSlot& slot, HWND strip) {
    // The new strip is recorded even when the user has this place switched off, so it is the one
    // that appears once the place is wanted. Only a wanted strip changes the layout, since Dock
    // skips the others.
    const HWND previous = std::exchange(slot.current, strip ? strip : slot.own);
    if (previous == slot.current)
        return;
    StripShow(previous, false);
    if (slot.wanted) {
        StripShow(slot.current, true);
        FrameRelayout();
    }
}

/// A copy of the list, since a message may close or reorder the windows. The titles of icons are left out.
std::vector<HWND> DocumentWindows() {
    std::vector<HWND> windows;
    for (HWND child = GetWindow(theFrame.mdiClient, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char windowClass[kClassNameSize] = "";
        GetClassNameA(child, windowClass, sizeof windowClass);
        // Titles of icons are children of the MDI client too, and belong to a system class whose
        // name starts with '#'. If the class name cannot be read, the buffer stays empty and the
        // window is kept.
        if (windowClass[0] != '#')
            windows.push_back(child);
    }
    return windows;
}

// Tiling and cascading depend on this, since a minimised frame has no useful client area to
// measure.
bool IsFrameOpen() {
    return theFrame.window && !IsIconic(theFrame.window);
}

// A client area of 800 by 600 gives {4, 4, 796, 596}: the margin is taken off at all four sides.
RECT FirstChildRect() {
    RECT client{};
    GetClientRect(theFrame.mdiClient, &client);
    return Inflated(client, -kChildMargin, -kChildMargin);
}

// Only the left and top edges move, so each step also makes the rectangle smaller. Both move by
// the height of a caption, which leaves the title bar of the window behind in view.
void StepCascade(RECT& rect) {
    rect.left += GetSystemMetrics(SM_CYCAPTION);
    rect.top += GetSystemMetrics(SM_CYCAPTION);
}

}  // namespace

void FrameReadPaths() {
    GetModuleFileNameA(AppMainModule, programPath, sizeof programPath);
    char setting[kPathSize];
    PrfGetString(kAppSection, str::DictionariesKey, programPath, setting);
    // A setting that starts with a dot is relative to the program's own place. If it cannot be
    // resolved, the program's path stands in, so dictionariesPath is filled either way.
    if (setting[0] != '.')
        CopyText(dictionariesPath, setting);
    else if (!PathInFolderOf(programPath, dictionariesPath, setting))
        CopyText(dictionariesPath, programPath);
}

const char* FrameProgramPath() {
    return programPath;
}

// Null rather than an empty string as long as no path has been read.
const char* FrameDictionariesPath() {
    return dictionariesPath[0] ? dictionariesPath : nullptr;
}

// Menus, keys and strips

void FrameSetAccelTable(const AccelTable* table) {
    theFrame.currentAccel = table ? table : theFrame.accel;
    AppSetLoopAccelTable(theFrame.currentAccel);
}

void FrameSetMenu(HMENU menu, HMENU windowMenu, int helpBase) {
    FrameSetMenuHelpBase(helpBase);
    // currentMenu starts as null, so asking for the frame's own menu before a document has brought
    // one ends here; the window already has that menu from its creation. The help base is set
    // before this test, as it may change while the menu stays the same.
    if (menu == currentMenu)
        return;
    currentMenu = menu ? menu : theFrame.menu;
    SendMessage(theFrame.mdiClient, WM_MDISETMENU, AsParam(currentMenu),
                AsParam(menu ? windowMenu : theFrame.windowMenu));
    // Windows does not redraw the menu bar by itself after WM_MDISETMENU.
    DrawMenuBar(theFrame.window);
}

void FrameSetSpeedTools(HWND strip) {
    Install(theFrame.speedTools, strip);
}

void FrameSetControlStrip(HWND strip) {
    Install(theFrame.controlStrip, strip);
}

void FrameSetStatusStrip(HWND strip) {
    FrameStripSlot& slot = theFrame.statusStrip;
    // Null is resolved here and not left to Install, because the busy display and the text message
    // below need the actual strip.
    if (!strip)
        strip = slot.own;
    AppSetBusyStrip(strip);
    // Has to come before Install, which makes `strip` the current one; afterwards this test could
    // never be true.
    if (strip != slot.current)
        StripItemMessage(strip, kStatusTextTool, WM_SETTEXT);
    Install(slot, strip);
}

void FrameCreateStrips() {
    const auto create = [](int definition, int windowId, TextOrId title, StripClass stripClass) {
        return StripCreate(AppMainModule, theFrame.window, definition, windowId, nullptr, 0, title, stripClass);
    };
    theFrame.controlStrip.own =
        create(strip::FrameControl, strip_window_id::FrameControl, str::ControlStripTitle, StripClass::Control);
    theFrame.statusStrip.own = create(strip::FrameStatus, strip_window_id::FrameStatus, nullptr, StripClass::Status);
    theFrame.speedTools.own =
        create(strip::FrameSpeedTools, strip_window_id::FrameSpeedTools, str::SpeedToolsTitle, StripClass::SpeedTools);
    FrameCreateButtonBar();

    // With `current` still null, each of these calls sees a change, so Install puts the frame's
    // own strip in place, shows it if wanted and lays out the frame. The strips must exist by now.
    FrameSetStatusStrip(nullptr);
    FrameSetSpeedTools(nullptr);
    FrameSetControlStrip(nullptr);
}

bool FrameCreateButtonBar() {
    theFrame.buttonBar = StripCreate(AppMainModule, theFrame.window, strip::ButtonBar, strip_window_id::ButtonBar,
                                     "QVLBBtnBar", strip::ButtonBarTools, str::ButtonBarTitle, StripClass::SpeedTools);
    StripSetCustomisable(theFrame.buttonBar, FrameEnableModal, strip::ButtonBarTools);
    return theFrame.buttonBar != nullptr;
}

// Only the frame's own strips are destroyed; one that a document installed is merely forgotten.
// Both handles are cleared before DestroyWindow runs, so messages sent during the destruction find
// no strip in the slot.
void FrameDestroyStrips() {
    for (FrameStripSlot* slot : {&theFrame.speedTools, &theFrame.controlStrip, &theFrame.statusStrip}) {
        slot->current = nullptr;
        DestroyWindow(std::exchange(slot->own, nullptr));
    }
}

HWND FrameButtonBar() {
    return theFrame.buttonBar;
}

HWND FrameStatusStrip() {
    return theFrame.statusStrip.current;
}

bool FrameShowsStatusStrip() {
    return theFrame.statusStrip.wanted;
}

bool FrameShowsStrip(FrameStrip strip) {
    switch (strip) {
    case FrameStrip::SpeedTools: return theFrame.speedTools.wanted;
    case FrameStrip::Control: return theFrame.controlStrip.wanted;
    case FrameStrip::Status: break;
    }
    return FrameShowsStatusStrip();
}

// The frame window itself stays enabled; only the document area, the control strip and the top
// menu items are switched. StripSetCustomisable also gets this function as its callback.
void FrameEnableModal(bool enable) {
    EnableWindow(theFrame.mdiClient, enable);
    if (theFrame.controlStrip.current)
        EnableWindow(theFrame.controlStrip.current, enable);
    const HMENU bar = GetMenu(theFrame.window);
    // By position, since items that open a submenu have no command id to name them by.
    for (int position = 0; position < GetMenuItemCount(bar); ++position)
        EnableMenuItem(bar, position, MF_BYPOSITION | (enable ? MF_ENABLED : MF_GRAYED | MF_DISABLED));
    DrawMenuBar(theFrame.window);
}

// The document windows

HWND FrameMdiClient() {
    return theFrame.mdiClient;
}

HWND FrameActiveChild() {
    return PointerFrom<HWND__>(SendMessage(theFrame.mdiClient, WM_MDIGETACTIVE, 0, 0));
}

HWND FrameWorkingChild() {
    const HWND child = FrameActiveChild();
    return child && !IsIconic(child) ? child : nullptr;
}

// Works on a copy of the list. If one window's answer closes another, the later SendMessage to the
// dead handle just fails.
void FrameBroadcast(UINT message, WPARAM wParam, LPARAM lParam) {
    for (const HWND child : DocumentWindows())
        SendMessage(child, message, wParam, lParam);
}

// A minimised window counts, as it is still visible in the sense of IsWindowVisible; hidden and
// disabled ones do not.
bool FrameHasAnotherWindow() {
    const HWND active = FrameActiveChild();
    return std::ranges::any_of(DocumentWindows(), [active](HWND child) {
        return child != active && IsWindowVisible(child) && IsWindowEnabled(child);
    });
}

void FrameCloseAll() {
    for (const HWND child : DocumentWindows()) {
        // The system's own answer to a close is 0 as well, so a window that has gone has not refused.
        if (LOWORD(SendMessage(child, WM_SYSCOMMAND, SC_CLOSE, 0)) == 0 && IsWindow(child))
            return;
    }
}

bool FrameChildrenMayClose(HWND parent) {
    // The assignment is also the return value, so the first refusal sets `consent` to false and
    // ends the enumeration. EnumChildWindows goes down through all levels, not just the direct
    // children. With no children at all, `consent` stays true.
    const auto ask = [](HWND window, LPARAM consent) CALLBACK -> BOOL {
        return *PointerFrom<bool>(consent) = SendMessage(window, WM_QUERYENDSESSION, 0, 0) != 0;
    };
    bool consent = true;
    EnumChildWindows(parent, ask, AsParam(&consent));
    return consent;
}

bool FrameQueryClose() {
    const bool consent = FrameChildrenMayClose(theFrame.mdiClient);
    if (const HWND child = FrameActiveChild()) {
        // SendMessage returns only once the document has handled the command, so the record is
        // made before AppSaveStartup runs.
        SendMessage(child, WM_COMMAND, cmd::RecordStartup, 0);
        AppSaveStartup(AppStartup);
    }
    return consent;
}

void FrameTile() {
    if (IsFrameOpen())
        SendMessage(theFrame.mdiClient, WM_MDITILE, 0, 0);
}

RECT FrameNextChildRect() {
    return theFrame.childRect;
}

// With a caption height of 23 and a first place of {4, 4, 796, 596}, 22 steps leave a height of
// 86; the next would leave 63, below the least 75, so the cascade starts again. While the frame is
// minimised there is no return to the first place, even when forced.
void FrameDefaultChildRect(RECT& rect, bool force) {
    StepCascade(rect);
    const bool roomy = Width(rect) >= kLeastChildSize.cx && Height(rect) >= kLeastChildSize.cy;
    if ((force || !roomy) && IsFrameOpen())
        rect = FirstChildRect();
}

void FrameSizeActiveChild(RECT& rect, int showCommand) {
    if (!IsFrameOpen())
        return;
    // The area stays hidden when this returns; FrameShowDocumentArea shows it again. If the frame
    // is not open, neither the area nor `rect` is touched.
    ShowWindow(theFrame.mdiClient, SW_HIDE);
    FrameTile();
    rect = FirstChildRect();
    if (const HWND child = FrameActiveChild()) {
        MoveWindow(child, rect.left, rect.top, Width(rect), Height(rect), TRUE);
        // Only after the move, so that the window gets the first place and the caller the second.
        // Without an active document, `rect` keeps the first.
        StepCascade(rect);
        ShowWindow(child, showCommand);
    }
}

void FrameShowDocumentArea() {
    ShowWindow(theFrame.mdiClient, SW_SHOW);
    StripKeepInFront(theFrame.window, StripFront::ShowAnew);
}

// Waiting and errors

void FrameSetBusy(int textId) {
    // Zero still counts as a text; only a negative id ends the waiting.
    if (textId >= 0)
        UtilBusy(theFrame.window, textId);
    else
        UtilBusy(nullptr, 0);
}

int FrameErrorBox(HWND owner, int textId, int captionId, UINT type) {
    char text[kMessageSize], caption[kMessageSize];
    // Both texts must load before anything is shown, so the 0 for a missing string comes back
    // without a box.
    if (!AppLoadText(AppMainModule, textId, text) || !AppLoadText(AppMainModule, captionId, caption))
        return 0;
    // A window that still held the mouse capture would go on receiving the mouse input meant for
    // the box.
    ReleaseCapture();
    return MsgBox(owner, text, caption, type);
}

void FrameSetPendingError(int textId) {
    pendingError = textId;
}

void FrameShowPendingError(bool beep) {
    // Cleared before the box opens. The box runs a message loop, and a second call from within it
    // must not show the same error again.
    const int textId = std::exchange(pendingError, 0);
    if (textId == 0)
        return;
    if (beep)
        MessageBeep(MB_OK);
    const FailureMessage message;
    FrameErrorBox(GetFocus(), textId, str::FrameErrorCaption, MB_ICONHAND);
}

void FramePendingError(intptr_t value) {
    // First, or the box's own message loop would never rest.
    AppRemoveIdleJob(FramePendingError, value);
    FrameShowPendingError(false);
}
