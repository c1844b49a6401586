/*
 * Runs the system's open and save dialogs with a template and a hook, and offers the calls that
 * read and steer them while they are open. FdlRun fills the state, passes its address to the hook,
 * waits for the dialog and writes the full path and the chosen type back to the request. The
 * dialog has an Explorer and an old form that keep their standard controls in different windows, a
 * difference that FdlGetItem and FdlItemMessage hide. FdlResolveName makes a path of a name, both
 * for the final result and for a question in between.
 */
#include "dialogs/file_dialog/file_dialog.h"

#include <dlgs.h>

#include <algorithm>

#include "controls/button.h"
#include "dialogs/file_dialog/hook.h"
#include "dialogs/manager/dialog.h"
#include "foundation/file_system.h"
#include "foundation/path.h"
#include "foundation/resource_file.h"
#include "foundation/told_failures.h"
#include "graphics/context.h"
#include "platform/base/text.h"
#include "res/shared_resources.h"
#include "runtime/help.h"
#include "runtime/system_flags.h"
#include "runtime/window_creation.h"

namespace {

constexpr int kTitleSize = 128;

// There is one request at a time: a context in it means that it is taken, until FdlEndDrawItem
// clears it.
GadgetDrawItem drawItemInUse;

/// Whether a control belongs to the system's part of the dialog, and not to the template.
bool IsStandardControl(int id) {
    constexpr int kStandard[] = {IDOK, IDCANCEL, pshHelp, chx1, stc1, stc2, stc3, stc4, lst1, lst2, cmb1, cmb2, edt1};
    return std::ranges::count(kStandard, id) > 0;
}

std::string FilterText(std::span<const char* const> types) {
    std::string text;
    for (std::string_view type : types) {
        if (!type.empty())
            text.append(FdlDescriptionOf(type)).append(1, '\0').append(FdlPatternOf(type)).append(1, '\0');
    }
    // Each type gives a description and a pattern, each closed by a null. The string's own
    // terminator adds the second null that ends the list for the system.
    return text;
}

void ChooseStyle(FileDialogState& state) {
    const FileDialogRequest& request = state.request;
    OPENFILENAMEA& system = state.system;
    // With this older size the name box is the plain edit that the templates know.
    system.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
    system.hwndOwner = AppTopWindow() ? AppTopWindow() : request.owner;
    // OFN_NOVALIDATE keeps the system from judging the typed names, which FdlResolveName and the
    // rules handle instead.
    system.Flags = OFN_HIDEREADONLY | OFN_SHOWHELP | OFN_ENABLEHOOK | OFN_NOVALIDATE | OFN_ENABLETEMPLATE;
    if (AppHasNewShell() && !request.flags.Has(FileDialogFlag::OldStyle))
        system.Flags |= OFN_EXPLORER;

    // A caller's templates come in pairs: with a templateId of 500, the old form uses 500 and the
    // Explorer form 501.
    const int oldStyle = request.templateId ? request.templateId : file_template::OldStyle;
    const int explorer = request.templateId ? request.templateId + 1 : file_template::Explorer;
    system.hInstance = AppResourceModule(request.templateId ? request.module : nullptr);
    system.lpTemplateName = MAKEINTRESOURCEA(state.IsExplorer() ? explorer : oldStyle);
    system.lpfnHook = FdlHookProc;
    // The hook gets the address of a local of FdlRun, which works because the dialog is modal and
    // ends before FdlRun returns.
    system.lCustData = AsParam(&state);
}

bool RunSystemDialog(FileDialogState& state) {
    const FileDialogRequest& request = state.request;
    const ScopedHelpContext help(state.IsExplorer() ? 0 : request.helpContext);
    // The system disables only the frame, and enables it afterwards even when a dialog is still open over it.
    const bool frameWasEnabled = IsWindowEnabled(state.system.hwndOwner);
    // EnableWindow returns nonzero for a window that was disabled before, so this is true only
    // when the call itself disabled the owner, and only then is it enabled again.
    const bool disablesOwner =
        request.owner && request.owner != state.system.hwndOwner && !EnableWindow(request.owner, FALSE);

    // A request with neither Save nor Open shows nothing and counts as cancelled.
    bool chosen = false;
    if (request.flags.Has(FileDialogFlag::Save))
        chosen = GetSaveFileNameA(&state.system);
    else if (request.flags.Has(FileDialogFlag::Open))
        chosen = GetOpenFileNameA(&state.system);

    if (disablesOwner)
        EnableWindow(request.owner, TRUE);
    // This follows the enabling, since a disabled window should not be given the focus.
    if (request.owner)
        SetFocus(request.owner);
    if (!frameWasEnabled)
        EnableWindow(state.system.hwndOwner, FALSE);
    return chosen;
}

void SelectDrive(const FileDialogState& state, const char* folder) {
    HWND drives = FdlGetItem(state.window, cmb2);
    // The string is matched as a beginning, so "C:" finds an entry that goes on with a label.
    // Selecting by message sends no notifications, so the two that a user's pick would cause
    // follow by hand.
    SendMessage(drives, CB_SELECTSTRING, -1, AsParam(std::string(PathSplit(folder).drive).c_str()));
    for (int code : {CBN_SELCHANGE, CBN_SELENDOK})
        SendMessage(state.window, WM_COMMAND, MAKEWPARAM(cmb2, code), AsParam(drives));
}

}  // namespace

bool FdlRun(FileDialogRequest& request) {
    FileDialogState state{request};
    ChooseStyle(state);

    int listCount = 0;
    const FailureMark mark;
    const RsxSource source = request.module ? RsxSource::Program : RsxSource::Shared;
    const ScopedMem<const char*> list(request.filterList ? RsxLoadStringList(source, request.filterList, listCount)
                                                         : nullptr);
    // Without its types the dialog would list every file and name none; memory that ran short is said.
    if (request.filterList && !list) {
        DlgNotShown(request.owner, mark);
        return false;
    }
    // The types refer to the loaded list, which therefore has to live until after the dialog.
    state.rules.types = request.filterList ? std::span<const char* const>(list.Get(), listCount) : request.filters;
    state.rules.mustExist = request.flags.Has(FileDialogFlag::MustExist);
    const std::string filter = FilterText(state.rules.types);

    char title[kTitleSize] = "";
    if (request.title.Id())
        AppLoadText(request.module, request.title.Id(), title);
    char folder[kPathSize] = "";
    char file[kPathSize + 2] = "";  // The name may be put in quotes.
    // The name is made a full path in place and then split. If it is empty or cannot be made one,
    // folder and file start empty.
    if (request.name[0] && PathFull(request.name, request.name)) {
        PathFolder(request.name, folder);
        PathFileName(request.name, file);
    }
    // This comes before the system's fields are filled, because the type read for nFilterIndex
    // belongs to the same rules.
    CopyText(file, state.rules.Start(file, request.filterIndex));

    OPENFILENAMEA& system = state.system;
    system.lpstrTitle = title[0] ? title : request.title.Text();
    system.lpstrFilter = filter.empty() ? nullptr : filter.c_str();
    // The system counts types from 1, the rules from 0.
    system.nFilterIndex = state.rules.type + 1;
    system.lpstrInitialDir = folder[0] ? folder : nullptr;
    system.lpstrFile = file;
    system.nMaxFile = sizeof file;

    const bool chosen = RunSystemDialog(state);
    // Handed back even after a cancel, so a change of type is kept.
    request.filterIndex = state.rules.type;
    if (!chosen)
        return false;
    // A path that was accepted while the dialog ran comes first; otherwise the text in the file
    // buffer is resolved now.
    const std::string path = state.acceptedPath.empty() ? FdlResolveName(state, file) : state.acceptedPath;
    return !path.empty() && CopyText(request.name, path);
}

std::string FdlResolveName(FileDialogState& state, std::string name) {
    const bool literal = FdlUnquote(name);
    char path[kPathSize];
    if (!PathFull(path, name.c_str()))
        return "";
    // A name that ends in a period asks for no extension, and making it a full path has dropped the period.
    if (PathResolveShortcut(path, path) || literal || name.ends_with('.'))
        return path;
    const std::string completed = state.rules.Complete(path);
    // The path must leave room for its terminator in a buffer of kPathSize; a longer one counts as
    // no name.
    return completed.size() < kPathSize ? completed : "";
}

HWND FdlGetItem(HWND window, int id) {
    const FileDialogState* state = FdlStateOf(window);
    return GetDlgItem(state && IsStandardControl(id) ? state->Dialog() : window, id);
}

LRESULT FdlItemMessage(HWND window, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    const FileDialogState* state = FdlStateOf(window);
    const bool systemsOwn = state && state->IsExplorer() && IsStandardControl(id);
    HWND item = FdlGetItem(window, id);
    // As messages, WM_ENABLE and WM_SHOWWINDOW only report a change, so here they are turned into
    // the calls that make it.
    if (message == WM_ENABLE)
        return EnableWindow(item, wParam != 0);
    if (message == WM_SETTEXT && systemsOwn)
        return SendMessage(state->Dialog(), CDM_SETCONTROLTEXT, id, lParam);
    // The Explorer dialog has a message to hide a standard control but none to show it again, so a
    // request to show does nothing.
    if (message == WM_SHOWWINDOW && systemsOwn)
        return wParam ? 0 : SendMessage(state->Dialog(), CDM_HIDECONTROL, id, 0);
    if (message == WM_SHOWWINDOW)
        return ShowWindow(item, wParam ? SW_SHOW : SW_HIDE);
    return SendMessage(item, message == button_msg::SetCheck ? BM_SETCHECK : message, wParam, lParam);
}

void FdlGetItemClientRect(HWND window, int id, RECT& rect) {
    rect = {};
    GetClientRect(FdlGetItem(window, id), &rect);
}

void FdlInvalidateItem(HWND window, int id, const RECT* rect) {
    // The check matters: InvalidateRect with a null window repaints every window on the screen.
    if (HWND item = FdlGetItem(window, id))
        InvalidateRect(item, rect, TRUE);
}

std::string FdlNameBoxText(const FileDialogState& state) {
    HWND box = FdlGetItem(state.window, edt1);
    std::string text(GetWindowTextLength(box), '\0');
    // The length asked for before may be larger than the text, so the string is cut to what was
    // really copied.
    text.resize(GetWindowText(box, text.data(), static_cast<int>(text.size()) + 1));
    return text;
}

void FdlSetNameBoxText(const FileDialogState& state, const std::string& text) {
    HWND box = FdlGetItem(state.window, edt1);
    SetWindowText(box, text.c_str());
    SendMessage(state.Dialog(), WM_COMMAND, MAKEWPARAM(edt1, EN_CHANGE), AsParam(box));
}

void FdlLetSystemNavigate(FileDialogState& state) {
    // With the flag off, the system treats the name as its own and enters a folder. The flag
    // returns when this function ends, after the OK has been handled.
    const ScopedValue<DWORD> validating(state.system.Flags, state.system.Flags & ~OFN_NOVALIDATE);
    SendMessage(state.Dialog(), WM_COMMAND, IDOK, AsParam(FdlGetItem(state.window, IDOK)));
}

bool FdlGetTypedName(HWND window, std::span<char> name) {
    CopyText(name, "");
    FileDialogState* state = FdlStateOf(window);
    if (!state)
        return false;
    // An empty box is a success with an empty name; false is left for a missing state or a name
    // that gives no path.
    std::string typed = FdlNameBoxText(*state);
    if (typed.empty())
        return true;

    // The dialog's own answer to CDM_GETFILEPATH would lose the quotes, so the name is joined to its folder here.
    std::string plain = typed;
    FdlUnquote(plain);
    char folder[kPathSize] = "";
    // Only a name without a drive or leading backslash needs the folder: "notes" in C:\Docs
    // becomes C:\Docs\notes. The test uses the unquoted copy, while the quotes stay in `typed` for
    // FdlResolveName.
    if (state->IsExplorer() && PathSplit(plain).drive.empty() && !plain.starts_with('\\'))
        SendMessage(state->Dialog(), CDM_GETFOLDERPATH, sizeof folder, AsParam(folder));
    if (folder[0])
        typed = folder + std::string(TextIn(folder).ends_with('\\') ? "" : "\\") + typed;

    const std::string path = FdlResolveName(*state, typed);
    return !path.empty() && CopyText(name, path);
}

void FdlSetFolder(HWND window, const char* path, bool enable) {
    FileDialogState* state = FdlStateOf(window);
    char folder[kPathSize];
    // The current directory moves first and the dialog follows it; a null path takes the directory
    // as it is.
    if (path)
        PathEnterFolderOf(path);
    if (!state || !PathGetCurrentDir(folder))
        return;

    if (state->IsExplorer()) {
        const std::string typed = FdlNameBoxText(*state);
        // C:\Docs gets a closing backslash, so that it reads as a folder and not as a file to
        // accept. The user's own text is put back after the move.
        const bool closed = TextIn(folder).ends_with('\\') || TextIn(folder).ends_with(':');
        FdlSetNameBoxText(*state, closed ? std::string(folder) : std::string(folder) + '\\');
        FdlLetSystemNavigate(*state);
        FdlSetNameBoxText(*state, typed);
    } else {
        SelectDrive(*state, folder);
        for (int id : {cmb2, lst2, stc4, stc1})
            FdlItemMessage(window, id, WM_ENABLE, enable);
    }
}

void FdlSetValidate(HWND window, bool on) {
    if (FileDialogState* state = FdlStateOf(window))
        state->request.flags.Assign(FileDialogFlag::SkipNameCheck, !on);
}

GadgetDrawItem* FdlBeginDrawItem(LPARAM systemRequest, int id) {
    const auto& request = *PointerFrom<const DRAWITEMSTRUCT>(systemRequest);
    // The caller gets null for another control or while a request is in use, and must then draw
    // nothing.
    if (static_cast<int>(request.CtlID) != id || drawItemInUse.context)
        return nullptr;
    drawItemInUse = {static_cast<OwnerDrawType>(request.CtlType),
                     id,
                     static_cast<int>(request.itemID),
                     FlagSet<DrawAction>::FromBits(request.itemAction),
                     FlagSet<DrawItemState>::FromBits(request.itemState),
                     request.hwndItem,
                     GfxAdoptHdc(request.hwndItem, request.hDC),
                     request.rcItem,
                     static_cast<intptr_t>(request.itemData)};
    return drawItemInUse.context ? &drawItemInUse : nullptr;
}

void FdlEndDrawItem(GadgetDrawItem* item) {
    // Clearing the request together with releasing its context makes room for the next one.
    if (item)
        GfxReleaseAdopted(std::exchange(*item, {}).context);
}
