// The Set Merge File dialog: an Open dialog that can also clear the link.
#include <algorithm>

#include "controls/button.h"
#include "database/merge/merge_link.h"
#include "dialogs/file_dialog/file_dialog.h"
#include "docwin/alerts.h"
#include "docwin/field_dialog.h"
#include "foundation/profile.h"
#include "foundation/remembered_folders.h"
#include "platform/base/text.h"
#include "res/database.h"
#include "runtime/resources.h"

// Needs the definitions of <windows.h>.
#include <dlgs.h>

namespace {

constexpr int kClearButton = merge_file_template::ClearButton;
constexpr int kNamesBox = merge_file_template::NamesBox;

/// In the order of the dialog's file types.
constexpr MergeKind kKinds[] = {MergeKind::Text, MergeKind::OemText, MergeKind::Table, MergeKind::OemTable,
                                MergeKind::Database};

/// The last type stands for every other kind.
int TypeOf(MergeKind kind) {
    // The search stops before the last entry, so a kind that is not listed yields index 4. A
    // document without a merge file, whose kind is None, therefore starts with the Database type.
    return static_cast<int>(std::find(std::begin(kKinds), std::end(kKinds) - 1, kind) - kKinds);
}

MergeKind KindOf(int type) {
    return type >= 0 && type < std::ssize(kKinds) ? kKinds[type] : MergeKind::Text;
}

// The one state that the dialog's procedure and its caller share. It is passed by address as the
// request's user data, so it has to live until FdlRun returns.
struct MergeFileChoice {
    MergeKind kind;
    bool namesFirst;
    bool clearing = false;
    char typedName[kPathSize] = "";  ///< Kept while the name box says that the link will be cleared.

    bool IsText() const { return kind == MergeKind::Text || kind == MergeKind::OemText; }
};

// The box always shows `choice.namesFirst`. A greyed box keeps its check, so the setting is still
// there when a text type is picked again.
void ShowNamesBox(HWND window, const MergeFileChoice& choice) {
    FdlItemMessage(window, kNamesBox, button_msg::SetCheck, choice.namesFirst);
    FdlItemMessage(window, kNamesBox, WM_ENABLE, choice.IsText() && !choice.clearing);
}

void ShowString(HWND window, int controlId, int stringId) {
    char text[kPathSize];
    AppLoadText(AppMainModule, stringId, text);
    FdlItemMessage(window, controlId, WM_SETTEXT, 0, AsParam(text));
}

void ToggleClearing(HWND window, MergeFileChoice& choice) {
    choice.clearing = !choice.clearing;
    if (choice.clearing) {
        // The typed name has to be saved before the notice overwrites it in the same edit box; a
        // second click puts it back.
        GetWindowText(FdlGetItem(window, edt1), choice.typedName, sizeof choice.typedName);
        ShowString(window, edt1, str::ClearMergeFile);
    } else {
        FdlItemMessage(window, edt1, WM_SETTEXT, 0, AsParam(choice.typedName));
    }
    ShowString(window, IDOK, choice.clearing ? str::ClearMergeFileButton : str::SetMergeFileButton);
    // The name, the file and folder lists, the type and drive boxes and their labels go grey
    // together. The clear button is not among them, as it is the way back.
    for (int id : {edt1, lst1, lst2, cmb1, cmb2, stc1, stc2, stc3, stc4})
        FdlItemMessage(window, id, WM_ENABLE, !choice.clearing);
    // While clearing, the edit box holds a sentence and not a file name, so the dialog must not
    // check it as one.
    FdlSetValidate(window, !choice.clearing);
    ShowNamesBox(window, choice);
}

void OnClick(HWND window, MergeFileChoice& choice, int id) {
    if (id == kClearButton) {
        ToggleClearing(window, choice);
    } else if (id == kNamesBox) {
        choice.namesFirst = !choice.namesFirst;
        ShowNamesBox(window, choice);
    }
}

// Opens the file on trial and closes it again on return. What remains is the kind as which it
// opened, with which MrgSetFile later opens it anew.
bool TryTypedFile(HWND window, MergeFileChoice& choice) {
    char path[kPathSize];
    const ScopedMergeSource source(FdlGetTypedName(window, path) ? MrgOpen(path, choice.kind) : nullptr);
    if (source) {
        // The names box could not be reached for the type chosen, and a list's first line holds its names.
        if (!choice.IsText() && TypeOf(source->kind) <= TypeOf(MergeKind::OemText))
            choice.namesFirst = true;
        // The file decides over the type chosen. With Table chosen and a delimited list typed,
        // MrgOpen falls back to Text, `namesFirst` turns true and the kind becomes Text.
        choice.kind = source->kind;
    } else {
        WpvError(GetAncestor(window, GA_ROOT), str::InvalidMergeFile);
    }
    return static_cast<bool>(source);
}

LRESULT MergeFileProc(HWND window, UINT message, WPARAM wParam, LPARAM, void* userData) {
    auto& choice = *static_cast<MergeFileChoice*>(userData);
    switch (message) {
    case WM_INITDIALOG: ShowNamesBox(window, choice); return 0;
    case WM_COMMAND:
        if (HIWORD(wParam) == button_code::Clicked)
            OnClick(window, choice, LOWORD(wParam));
        return 0;
    case msg::FileTypeChanged:
        // The message counts file types from 1, while `kKinds` and `filterIndex` count from 0. A
        // wParam of 2 gives index 1, OemText; one of 0 gives -1, which KindOf turns into Text.
        choice.kind = KindOf(static_cast<int>(wParam) - 1);
        ShowNamesBox(window, choice);
        return 0;
    case msg::FileNameAccepted:
        // When the link is to be cleared there is no file to try, so OK is accepted at once.
        // Otherwise a file that does not open keeps the dialog up.
        return choice.clearing || TryTypedFile(window, choice) ? file_dialog_reply::Accept : file_dialog_reply::Refuse;
    default: return 0;
    }
}

bool AskForFile(FileDialogRequest& request, MergeFileChoice& choice) {
    static constexpr DWORD kControlHelp[] = {kNamesBox, merge_help::NamesBox, kClearButton, merge_help::ClearButton, 0,
                                             0};
    request.title = str::SetMergeFileTitle;
    request.module = AppMainModule;
    request.flags = {FileDialogFlag::Open, FileDialogFlag::MustExist};
    request.filterList = string_list::MergeFileTypes;
    request.filterIndex = TypeOf(choice.kind);
    request.templateId = merge_file_template::Dialog;
    request.okCaption = str::SetMergeFileButton;
    request.helpContext = merge_help::SetMergeFile;
    request.contextHelp = kControlHelp;
    request.callback = MergeFileProc;
    request.userData = &choice;

    constexpr std::optional kFolder = ProfileName::DatabaseDir;
    // The remembered folder is entered only when no name is preset, since a linked document's path
    // already names its folder. Leaving passes the folder only after a file was accepted, so
    // cancelling does not.
    PnmEnterRememberedDir(request.name[0] ? std::nullopt : kFolder);
    const bool chosen = FdlRun(request);
    PnmLeaveRememberedDir(chosen ? kFolder : std::nullopt);
    return chosen;
}

}  // namespace

bool MrgSetFileDialog(Document& doc, DocView& view, HWND owner) {
    // The round trip through the type index turns the stored kind into one that the dialog offers,
    // so `choice.kind` and the selected file type agree from the start.
    MergeFileChoice choice{KindOf(TypeOf(static_cast<MergeKind>(doc.mergeKind))),
                           doc.flags.Has(DocFlag::MergeFirstRecord)};
    FileDialogRequest request;
    request.owner = owner;
    CopyText(request.name, doc.mergePath);
    if (!AskForFile(request, choice))
        return false;

    // The index of the type is stored, from 0 to 4, not the MergeKind number that designs keep.
    if (!choice.clearing)
        PrfSetInt(kAppSection, str::MergeFileTypeKey, TypeOf(choice.kind));
    // The names flag counts for text files alone. One left over from a text type is dropped here
    // when a table or database was chosen.
    return MrgSetFile(doc, view, choice.clearing ? nullptr : request.name, choice.kind,
                      choice.namesFirst && choice.IsText());
}
