// The Open and Save As dialogs. Each type of file has a folder of its own, to which the dialog goes with the type.
#include <optional>

#include "controls/button.h"
#include "designs/chooser.h"
#include "designs/texts.h"
#include "dialogs/file_dialog/file_dialog.h"
#include "dialogs/message_box.h"
#include "document/doc_view.h"
#include "document/document.h"
#include "document/preferences.h"
#include "docwin/view.h"
#include "foundation/drives.h"
#include "foundation/path.h"
#include "foundation/profile_names.h"
#include "foundation/remembered_folders.h"
#include "res/designs.h"
#include "runtime/messages.h"
#include "runtime/modules.h"

namespace {

// Lets the user pick the file to open or the name to save under, and keeps the current folder in
// step with the file type. Both dialogs fill a request and a state, enter a folder and then call
// Run, which leaves that folder again. While the dialog runs, the hook works on the same state: it
// swaps folders when the type changes, tracks the new-window box and refuses a save name that is
// open in another window. Entering and leaving must stay paired, so a new path through this code
// has to do both.
constexpr int kNewWindowBox = design_file_template::NewWindowBox;

// Lives on the stack of the function that opens the dialog and reaches the hook through userData,
// so it has to last until FdlRun returns.
struct DesignFileDialogState {
    bool saving;
    DesignFileType type;  ///< The one whose folder is shown.
    bool newWindow = false;
    // Set when the caller itself asks for a new window; the box is then checked and disabled.
    bool windowForced = false;
    // Stays null for Open, as only saving checks for files in other windows.
    HWND designWindow = nullptr;
};

// The user's templates have no folder to remember: they only count in the template folder.
std::optional<ProfileName> FolderKey(DesignFileType type) {
    switch (type) {
    case DesignFileType::Design: return ProfileName::DesignDir;
    case DesignFileType::Database: return ProfileName::DatabaseDir;
    default: return std::nullopt;
    }
}

// The remembered folder is entered even without a key, so that the later leave has its
// counterpart. Only then do types without a key go to the folder of the user designs.
void EnterFolder(DesignFileType type) {
    PnmEnterRememberedDir(FolderKey(type));
    if (!FolderKey(type))
        PathEnterFolderOf(RegKind(RegistryId::UserDesigns).folder);
}

// The new type is stored before the early return, so the state is right even when the folder
// stays. Two types without a key compare equal and share a folder. Going from Design to Database
// leaves DesignDir first and then enters DatabaseDir.
void OnTypeChanged(HWND window, DesignFileDialogState& state, DesignFileType type) {
    const DesignFileType previous = std::exchange(state.type, type);
    if (FolderKey(type) == FolderKey(previous))
        return;
    PnmLeaveRememberedDir(FolderKey(previous));
    EnterFolder(type);
    FdlSetFolder(window, nullptr, true);
}

LRESULT DfdHookProc(HWND window, UINT message, WPARAM wParam, LPARAM, void* userData) {
    auto& state = *static_cast<DesignFileDialogState*>(userData);
    switch (message) {
    case WM_INITDIALOG:
        FdlItemMessage(window, kNewWindowBox, WM_SHOWWINDOW, !state.saving);
        FdlItemMessage(window, kNewWindowBox, WM_ENABLE, !state.windowForced);
        FdlItemMessage(window, kNewWindowBox, button_msg::SetCheck, state.newWindow);
        return 0;
    case WM_COMMAND:
        if (LOWORD(wParam) == kNewWindowBox && HIWORD(wParam) == button_code::Clicked) {
            // The state decides and the check mark follows it, so both change here together.
            state.newWindow = !state.newWindow;
            FdlItemMessage(window, kNewWindowBox, button_msg::SetCheck, state.newWindow);
        }
        return 0;
    // The message counts types from 1 and the enum from 0, so a wParam of 1 means type 0.
    case msg::FileTypeChanged: OnTypeChanged(window, state, static_cast<DesignFileType>(wParam - 1)); return 1;
    case msg::FileNameAccepted: {
        char path[kPathSize];
        // The order matters: `path` is filled by FdlGetTypedName and must not be read before that,
        // and the last call shows a message, so it runs only for a typed name while saving.
        const bool taken =
            state.saving && FdlGetTypedName(window, path) && AppCheckFileOpen(window, path, state.designWindow);
        return taken ? file_dialog_reply::Refuse : file_dialog_reply::Accept;
    }
    default: return 0;
    }
}

// The folder of the first type has been entered.
bool Run(FileDialogRequest& request, DesignFileDialogState& state, std::span<char> path) {
    request.owner = GetFocus();
    request.module = AppMainModule;
    request.filterIndex = static_cast<int>(state.type);
    request.templateId = design_file_template::Dialog;
    request.callback = DfdHookProc;
    request.userData = &state;
    const bool chosen = FdlRun(request);
    state.type = static_cast<DesignFileType>(request.filterIndex);
    // Only an accepted dialog passes the key of its final type; a cancelled one leaves without a
    // key.
    PnmLeaveRememberedDir(chosen ? FolderKey(state.type) : std::nullopt);
    if (chosen)
        CopyText(path, request.name);
    return chosen;
}

}  // namespace

bool DfdOpenDialog(std::span<char> path, bool& newWindow, DesignFileType& type) {
    static constexpr DWORD kControlHelp[] = {kNewWindowBox, design_help::NewWindowBox, 0, 0};
    // The caller's type is just the default here. A stored number outside the enum's range falls
    // back to Design before it could be cast.
    const int stored = PnmGetInt(ProfileName::Select, ProfileName::Type, static_cast<int>(type));
    const bool known = stored >= 0 && stored <= static_cast<int>(DesignFileType::Other);
    DesignFileDialogState state{.saving = false,
                                .type = known ? static_cast<DesignFileType>(stored) : DesignFileType::Design,
                                .newWindow = newWindow || AppPrefs().docFlags.Has(DocPref::NewWindow),
                                .windowForced = newWindow};
    FileDialogRequest request;
    request.title = str::OpenDesignTitle;
    request.flags = {FileDialogFlag::Open, FileDialogFlag::MustExist};
    request.filterList = string_list::OpenDesignTypes;
    request.helpContext = design_help::Open;
    request.contextHelp = kControlHelp;

    // Run writes the path only on success, so a cancelled dialog leaves it empty.
    path[0] = 0;
    EnterFolder(state.type);
    const bool chosen = Run(request, state, path);
    if (chosen)
        newWindow = state.newWindow;
    // Unlike the new-window choice, the type is handed back and stored even after a cancel.
    type = state.type;
    PnmSetInt(ProfileName::Select, ProfileName::Type, static_cast<int>(type));
    return chosen;
}

bool DfdSaveDialog(HWND designWindow, std::span<char> path, DesignFileType& type) {
    DesignFileDialogState state{.saving = true, .type = type, .designWindow = designWindow};
    FileDialogRequest request;
    request.title = str::SaveDesignTitle;
    request.flags = {FileDialogFlag::Save, FileDialogFlag::AskOverwrite};
    request.filterList = string_list::SaveDesignTypes;
    request.helpContext = design_help::SaveAs;
    CopyText(request.name, path.data());

    // A design that already has a name enters without a key and without changing to the folder of
    // its type.
    if (*request.name && type == DesignFileType::Design)
        PnmEnterRememberedDir(std::nullopt);
    else
        EnterFolder(type);
    if (!Run(request, state, path))
        return false;
    type = state.type;
    return true;
}

// True means that the file is open elsewhere and the user has been told. The loop looks for the
// view that is the design window or lies inside it, and ends with null if there is none.
bool AppCheckFileOpen(HWND owner, const char* path, HWND designWindow) {
    const DocView* own = WpvFirstView();
    while (own && own->window != designWindow && !IsChild(designWindow, own->window))
        own = own->nextView;
    if (!WpvFindDocWindow(path, own))
        return false;
    MsgBox(owner, DsnText(str::FileIsOpen).c_str(), DsnText(str::FileIsOpenCaption).c_str(), MB_OK);
    return true;
}
