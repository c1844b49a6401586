/*
 * Stands between the system's file dialog and the program's callback. WM_INITDIALOG brings
 * FdlHookProc the FileDialogState, which is stored with the window and looked up for later
 * messages. Commands, notifications and registered messages are turned into the program's own
 * messages and reach the callback through Tell; a type change also updates the name rules. On OK
 * the typed name is checked, then offered to the callback, and only an accepted path is kept in
 * the state. In the old style the hook window is the dialog itself, in the explorer style a child
 * of it.
 */
#include "dialogs/file_dialog/hook.h"

#include <commctrl.h>
#include <dlgs.h>

#include <algorithm>

#include "controls/button.h"
#include "controls/combo_box.h"
#include "dialogs/ctl3d.h"
#include "dialogs/fields/number_text.h"
#include "dialogs/manager/dialog.h"
#include "foundation/file_system.h"
#include "res/shared_resources.h"
#include "runtime/help.h"
#include "runtime/resources.h"

namespace {

constexpr DWORD kAllControls3d = 0xFFFF;
constexpr int kCaptionSize = 128;
/// As many rows as the program's own drop-down lists show at most.
constexpr int kDropDownRows = 8;

// Without a callback the answer is 0, which is file_dialog_reply::Accept for a name and means
// unhandled for other messages.
LRESULT Tell(const FileDialogState& state, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    const FileDialogRequest& request = state.request;
    return request.callback ? request.callback(state.window, message, wParam, lParam, request.userData) : 0;
}

int Say(const FileDialogState& state, int textId, UINT type) {
    char title[kCaptionSize] = "";
    GetWindowText(state.Dialog(), title, sizeof title);
    return DrtMessage(state.Dialog(), textId, title, type);
}

LRESULT Refuse(const FileDialogState& state, int textId) {
    Say(state, textId, MB_ICONHAND);
    return file_dialog_reply::Refuse;
}

// Wildcards may stand only in the last part of a path. In C:\pics\*.bmp the first is at 8 and the
// folder is C:\pics\, while C:\p*\a.bmp is refused. A bare *.bmp has an empty folder, since npos +
// 1 is 0, and goes on to the system.
LRESULT CheckPattern(const FileDialogState& state, const std::string& path) {
    const size_t wildcard = path.find_first_of("*?");
    if (path.find('\\', wildcard) != path.npos)
        return Refuse(state, shared_str::InvalidFolder);
    const std::string folder = path.substr(0, path.rfind('\\', wildcard) + 1);
    const int problem = folder.empty() ? 0 : FdlProblemText(PathValidate(folder.c_str()));
    return problem ? Refuse(state, problem) : file_dialog_reply::Navigate;
}

// Patterns and folders are sorted out first, as they lead to navigation and must not meet the
// tests meant for files. Those tests run only on a path that has passed PathValidate.
LRESULT CheckName(const FileDialogState& state, const char* path) {
    if (FdlHasWildcards(path))
        return CheckPattern(state, path);
    if (PathIsFolder(path))
        return file_dialog_reply::Navigate;
    if (const int problem = FdlProblemText(PathValidate(path)))
        return Refuse(state, problem);

    const auto flags = state.request.flags;
    if (flags.Has(FileDialogFlag::MustExist) && !PathExists(path))
        return Refuse(state, shared_str::FileNotFound);
    if (flags.Has(FileDialogFlag::AskOverwrite) && PathExists(path) &&
        Say(state, shared_str::OverwriteFile, MB_ICONQUESTION | MB_YESNO) != IDYES)
        return file_dialog_reply::Refuse;
    return file_dialog_reply::Accept;
}

/// The system's dialog gives the focus back to the control that had it last, which after a message is not the name:
/// the user types the name again, over the refused one.
void RetypeName(const FileDialogState& state) {
    HWND name = FdlGetItem(state.window, edt1);
    SetFocus(name);
    SendMessage(name, EM_SETSEL, 0, -1);
}

bool AcceptName(FileDialogState& state) {
    // The system was asked to navigate, and has found nothing to go to.
    if (!(state.system.Flags & OFN_NOVALIDATE))
        return false;

    char path[kPathSize];
    const bool fits = FdlGetTypedName(state.window, path);
    LRESULT reply = file_dialog_reply::Accept;
    if (!state.request.flags.Has(FileDialogFlag::SkipNameCheck))
        reply = fits ? CheckName(state, path) : Refuse(state, shared_str::FileNameTooLong);
    // The callback is asked only about names that passed, and its answer replaces the result:
    // below zero navigates, 0 accepts, and anything else sends the user back to the name.
    if (reply == file_dialog_reply::Accept)
        reply = Tell(state, msg::FileNameAccepted);

    if (reply < 0)
        FdlLetSystemNavigate(state);
    else if (reply == file_dialog_reply::Accept)
        state.acceptedPath = path;
    else
        RetypeName(state);
    return reply == file_dialog_reply::Accept;
}

LRESULT OnFileOk(FileDialogState& state) {
    const bool refused = !AcceptName(state);
    // Nonzero keeps the dialog open. A dialog procedure's plain return only says that the message
    // was handled, so the result is stored in DWLP_MSGRESULT as well.
    SetWindowLongPtr(state.window, DWLP_MSGRESULT, refused);
    return refused;
}

LRESULT OnTypeChange(FileDialogState& state) {
    const int type = static_cast<int>(FdlItemMessage(state.window, cmb1, CB_GETCURSEL));
    // The list counts from 0 and nFilterIndex from 1: the third row is 2 there and 3 here, and the
    // callback gets 3 too.
    state.system.nFilterIndex = type + 1;
    const std::string typed = FdlNameBoxText(state);
    if (const std::string changed = state.rules.ChangeType(typed, type); changed != typed)
        FdlSetNameBoxText(state, changed);
    return Tell(state, msg::FileTypeChanged, type + 1);
}

LRESULT OnHelpButton(const FileDialogState& state) {
    if (state.request.helpContext)
        HelpShowTopic(state.Dialog(), state.request.helpContext);
    return TRUE;
}

/// The list of types shows all of them, up to as many rows as the program's own lists, so that the chosen one is in
/// view. A system combo box drops as far as it was last made taller than its box, and some systems ignore how many
/// items it is asked to show; its height is only final once the dialog has laid itself out.
void ShowEveryType(const FileDialogState& state) {
    HWND types = FdlGetItem(state.window, cmb1);
    const int rows = std::min(static_cast<int>(SendMessage(types, CB_GETCOUNT, 0, 0)), kDropDownRows);
    if (!types || rows <= 0)
        return;
    RECT box{};
    GetWindowRect(types, &box);
    // This is added to the closed box: 12 types in rows of 16 pixels, with a border of 1, give 8 *
    // 16 + 2 = 130 more pixels of height.
    const int list =
        rows * static_cast<int>(SendMessage(types, CB_GETITEMHEIGHT, 0, 0)) + 2 * GetSystemMetrics(SM_CYBORDER);
    SetWindowPos(types, nullptr, 0, 0, Width(box), Height(box) + list, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

constexpr UINT_PTR kHelpButtonSubclass = 1;

/// The system's own dialog, which holds the Help button, is left to answer it on some systems and answers nothing; so
/// the button is answered here, where the page is known, and the system sees no click that it could answer twice.
LRESULT CALLBACK SystemDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    if (message == WM_COMMAND && LOWORD(wParam) == pshHelp && HIWORD(wParam) == BN_CLICKED)
        return OnHelpButton(*reinterpret_cast<const FileDialogState*>(data));
    // The subclass has to come off before the window is gone, and this is its last message, which
    // still goes on to the system below. The state must live until then, because data points to
    // it.
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(window, SystemDialogProc, kHelpButtonSubclass);
    return DefSubclassProc(window, message, wParam, lParam);
}

void OnInit(FileDialogState& state, HWND window) {
    const FileDialogRequest& request = state.request;
    state.window = window;
    // Stored before any control is changed, because FdlHookProc drops every message that arrives
    // while the window has no state.
    SetWindowLongPtr(window, DWLP_USER, AsParam(&state));

    if (request.flags.Has(FileDialogFlag::HideDrivesLabel))
        FdlItemMessage(window, stc4, WM_SHOWWINDOW, FALSE);
    if (request.flags.Has(FileDialogFlag::HideTypes)) {
        FdlItemMessage(window, cmb1, WM_SHOWWINDOW, FALSE);
        FdlItemMessage(window, stc2, WM_SHOWWINDOW, FALSE);
    }
    if (char caption[kCaptionSize] = ""; request.okCaption) {
        if (request.okCaption.IsId())
            AppLoadText(request.module, request.okCaption.Id(), caption);
        FdlItemMessage(window, IDOK, WM_SETTEXT, 0, AsParam(caption[0] ? caption : request.okCaption.Text()));
    }
    // In the explorer style the dialog is the parent and has no final size yet; CDN_INITDONE does
    // the centring and the list of types later.
    if (state.IsExplorer()) {
        SetWindowSubclass(GetParent(window), SystemDialogProc, kHelpButtonSubclass, AsParam(&state));
        return;
    }

    ShowEveryType(state);
    if (DlgGet3dLook())
        Ctl3dSubclassDialog(window, kAllControls3d);
    DrtCentre(window);
    SetFocus(FdlGetItem(window, edt1));
    FdlItemMessage(window, edt1, EM_SETSEL, 0, -1);
}

// Callbacks expect the gadgets' codes, so the system's are translated here by number alone,
// whichever control sent them; others pass unchanged.
int GadgetCode(int systemCode) {
    switch (systemCode) {
    case BN_CLICKED: return button_code::Clicked;
    case CBN_KILLFOCUS: return combo_code::LostFocus;
    case CBN_SELENDOK: return combo_code::Enter;
    case CBN_SELENDCANCEL: return combo_code::ItemClicked;
    default: return systemCode;
    }
}

LRESULT OnCommand(FileDialogState& state, int id, int code, LPARAM lParam) {
    if (id == pshHelp)
        return OnHelpButton(state);
    LRESULT reply = 0;
    if ((id == edt1 && code == EN_CHANGE) || (id == lst2 && code == LBN_SELCHANGE))
        reply = Tell(state, msg::FileSelectionChanged);
    else if (id == cmb1 && code == CBN_SELCHANGE)
        reply = OnTypeChange(state);
    // A change first goes out as the program's own message. Only when that is answered with 0 does
    // the callback also get the plain WM_COMMAND.
    return reply ? reply : Tell(state, WM_COMMAND, MAKEWPARAM(id, GadgetCode(code)), lParam);
}

LRESULT OnNotify(FileDialogState& state, WPARAM wParam, const NMHDR& notice) {
    LRESULT reply = 0;
    switch (notice.code) {
    case CDN_INITDONE:  // Only now does it have its size.
        DrtCentre(state.Dialog());
        ShowEveryType(state);
        break;
    case CDN_SELCHANGE:
    case CDN_FOLDERCHANGE: reply = Tell(state, msg::FileSelectionChanged); break;
    case CDN_TYPECHANGE: reply = OnTypeChange(state); break;
    case CDN_HELP: return OnHelpButton(state);
    }
    return reply ? reply : Tell(state, WM_NOTIFY, wParam, AsParam(&notice));
}

LRESULT OnContextHelp(const FileDialogState& state, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!state.request.contextHelp)
        return Tell(state, message, wParam, lParam);
    // The table has to be in place before the help command is given. WM_HELP names the control in
    // its HELPINFO, WM_CONTEXTMENU in wParam.
    HelpSetDialogTable(state.request.contextHelp);
    if (message == WM_HELP)
        HelpCommand(static_cast<HWND>(PointerFrom<HELPINFO>(lParam)->hItemHandle), HELP_WM_HELP);
    else
        HelpCommand(reinterpret_cast<HWND>(wParam), HELP_CONTEXTMENU);
    return TRUE;
}

}  // namespace

FileDialogState* FdlStateOf(HWND window) {
    return PointerFrom<FileDialogState>(GetWindowLongPtr(window, DWLP_USER));
}

UINT_PTR CALLBACK FdlHookProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Registered messages get their numbers from the system at run time, so they are compared one
    // by one and cannot be cases of the switch below.
    static const UINT fileOk = RegisterWindowMessageA(FILEOKSTRINGA);
    static const UINT listSelectionChanged = RegisterWindowMessageA(LBSELCHSTRINGA);

    // There is no return here: after the set-up the callback still gets WM_INITDIALOG, through the
    // default case.
    if (message == WM_INITDIALOG)
        OnInit(*PointerFrom<FileDialogState>(PointerFrom<OPENFILENAMEA>(lParam)->lCustData), window);
    FileDialogState* state = FdlStateOf(window);
    if (!state)
        return 0;
    if (message == fileOk)
        return OnFileOk(*state);
    if (message == listSelectionChanged)
        return Tell(*state, msg::FileSelectionChanged);

    switch (message) {
    case WM_COMMAND: return OnCommand(*state, LOWORD(wParam), HIWORD(wParam), lParam);
    case WM_NOTIFY: return OnNotify(*state, wParam, *PointerFrom<NMHDR>(lParam));
    case WM_HELP:
    case WM_CONTEXTMENU: return OnContextHelp(*state, message, wParam, lParam);
    case WM_DRAWITEM: return Tell(*state, msg::DrawItem, wParam, lParam);
    case WM_MEASUREITEM: return Tell(*state, msg::MeasureItem, wParam, lParam);
    // Kept from the callback; 0 leaves the painting to the system's dialog.
    case WM_PAINT: return 0;
    default: return Tell(*state, message, wParam, lParam);
    }
}
