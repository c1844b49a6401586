// Every command arrives at the frame. It keeps those about the program as a whole, and sends the rest on to the
// document in front.
#include "dialogs/printer_chooser.h"
#include "dialogs/strips/control_strip.h"
#include "dialogs/strips/popup_help.h"
#include "docwin/menu_state.h"
#include "foundation/undo_slot.h"
#include "res/docwin.h"
#include "res/shell.h"
#include "runtime/help.h"
#include "shell/about.h"
#include "shell/frame.h"
#include "shell/recent_files.h"
#include "shell/tips.h"

namespace {

/// What asks the MDI client for the window before the active one rather than the one after.
constexpr LPARAM kPreviousWindow = TRUE;

void TellMdiClient(UINT message, HWND child = nullptr, LPARAM lParam = 0) {
    SendMessage(theFrame.mdiClient, message, AsParam(child), lParam);
}

void ShowStrip(FrameStripSlot& slot, bool show) {
    slot.wanted = show;
    StripShow(slot.current, show);
    FrameRelayout();
    TellMdiClient(WM_MDIICONARRANGE);
}

void ToggleStrip(FrameStripSlot& slot) {
    ShowStrip(slot, !slot.wanted && slot.current);
}

void CustomiseSpeedTools() {
    FrameStripSlot& slot = theFrame.speedTools;
    if (!slot.current)
        return;
    ShowStrip(slot, true);
    if (StripPropertiesDialog(theFrame.window, slot.current, kEveryStripPlace, str::CustomiseSpeedToolsTitle))
        FrameRelayout();
    SetFocus(theFrame.window);
}

void CloseAllWindows() {
    ShowWindow(theFrame.mdiClient, SW_HIDE);
    if (const HWND child = FrameActiveChild(); IsZoomed(child))
        TellMdiClient(WM_MDIRESTORE, child);
    FrameCloseAll();
    FrameShowDocumentArea();
}

void OpenRecentFile(int index) {
    if (index >= AppRecentCount())
        return;
    UndoDiscard();
    const RecentFile file = AppRecentFile(index);  // a copy, since opening reorders the list
    AppOpenDocument(file.path, true, file.userDesign);
}

bool WindowCommand(int command) {
    const HWND child = FrameActiveChild();
    switch (command) {
    case cmd::RestoreProgram: ShowWindow(theFrame.window, SW_RESTORE); return true;
    case cmd::MinimiseProgram: ShowWindow(theFrame.window, SW_MINIMIZE); return true;
    case cmd::MaximiseProgram: ShowWindow(theFrame.window, SW_SHOWMAXIMIZED); return true;
    case cmd::RestoreWindow: TellMdiClient(WM_MDIRESTORE, child); return true;
    case cmd::MinimiseWindow: ShowWindow(child, SW_MINIMIZE); return true;
    case cmd::MaximiseWindow: TellMdiClient(WM_MDIMAXIMIZE, child); return true;
    case cmd::NextWindow: TellMdiClient(WM_MDINEXT); return true;
    case cmd::PreviousWindow: TellMdiClient(WM_MDINEXT, nullptr, kPreviousWindow); return true;
    case cmd::Cascade: TellMdiClient(WM_MDICASCADE); return true;
    case cmd::Tile: FrameTile(); return true;
    case cmd::ArrangeIcons: TellMdiClient(WM_MDIICONARRANGE); return true;
    case cmd::CloseAll: CloseAllWindows(); return true;
    case cmd::CustomiseSpeedTools: CustomiseSpeedTools(); return true;
    case cmd::ShowSpeedTools: ToggleStrip(theFrame.speedTools); return true;
    case cmd::ShowControlStrip: ToggleStrip(theFrame.controlStrip); return true;
    case cmd::ShowStatusStrip: ToggleStrip(theFrame.statusStrip); return true;
    }
    return false;
}

bool HelpMenuCommand(int command) {
    switch (command) {
    case cmd::ContextHelp: HelpCommand(theFrame.window, HELP_CONTEXT); return true;
    case cmd::HelpContents: HelpCommand(theFrame.window, HELP_CONTENTS); return true;
    case cmd::HelpCommands:
    case cmd::HelpKeyboard: HelpShowTopic(theFrame.window, command); return true;
    case cmd::HelpOnHelp: HelpCommand(theFrame.window, HELP_HELPONHELP); return true;
    case cmd::PopupHelp: PopHelpEnable(!PopHelpIsOn()); return true;
    case cmd::TipsAtStartup: TipToggle(); return true;
    case cmd::About: AboutShowBox(); return true;
    }
    return false;
}

bool ProgramCommand(int command) {
    switch (command) {
    case cmd::NoAction: return true;
    case cmd::Undo: UndoPerform(); return true;
    case cmd::Exit: SendMessage(theFrame.window, WM_CLOSE, 0, 0); return true;
    }
    if (command < cmd::FirstRecentFile || command >= cmd::FirstRecentFile + kMaxRecentFiles)
        return false;
    OpenRecentFile(command - cmd::FirstRecentFile);
    return true;
}

/// The commands that a document sees to itself when there is one.
bool StandInForDocument(int command) {
    if (command == cmd::Preferences) {
        PrefRunDialog(nullptr, nullptr, false);
        return true;
    }
    if (command != cmd::Open && command != cmd::New && command != cmd::PrinterSetup)
        return false;

    UndoDiscard();
    if (command == cmd::Open)
        AppOpenDocument(nullptr, false, false);
    else if (command == cmd::New)
        AppNewDocument(theFrame.window);
    else
        PrnChooseDialog(theFrame.window);
    return true;
}

void FrameDefaultCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == cmd::UserInfoChanged)
        return FrameBroadcast(WM_COMMAND, wParam, lParam);
    if (!FrameWorkingChild() && StandInForDocument(LOWORD(wParam)))
        return;
    if (const HWND child = FrameActiveChild())
        SendMessage(child, WM_COMMAND, wParam, lParam);
}

}  // namespace

void FrameOnCommand(int command, HWND control, int code) {
    if (ProgramCommand(command) || WindowCommand(command) || HelpMenuCommand(command))
        return;
    const WPARAM wParam = MAKEWPARAM(command, code);
    FrameDefaultCommand(wParam, AsParam(control));
    // The system sees to the list in the Window menu, and to the system menu of a maximised document.
    DefFrameProc(theFrame.window, theFrame.mdiClient, WM_COMMAND, wParam, AsParam(control));
}

namespace {

bool AnyDocumentMinimised() {
    for (HWND child = GetWindow(theFrame.mdiClient, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (IsIconic(child))
            return true;
    }
    return false;
}

}  // namespace

bool FrameMenuItemState(HMENU menu, int command) {
    switch (command) {
    case cmd::Exit: WpvAddRecentFiles(menu); return true;
    // The window arrangements are offered only where they have windows to arrange.
    case cmd::Cascade:
    case cmd::Tile:
    case cmd::CloseAll: WpmEnableItem(menu, command, FrameActiveChild() != nullptr); return true;
    case cmd::ArrangeIcons: WpmEnableItem(menu, command, AnyDocumentMinimised()); return true;
    case cmd::PopupHelp: WpmCheckItem(menu, command, PopHelpIsOn()); return true;
    case cmd::TipsAtStartup: WpmCheckItem(menu, command, TipIsOn()); return true;
    }
    return false;
}
