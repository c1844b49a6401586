// Open and Save dialogs: the system's common dialogs with the program's filter lists, name checks, default extensions
// and extra controls.
#pragma once

#include <span>

#include "platform/base/flag_set.h"
#include "platform/base/text_or_id.h"
#include "platform/base/win32.h"
#include "runtime/messages.h"

struct GadgetDrawItem;

/// The answers to msg::FileNameAccepted.
namespace file_dialog_reply {
inline constexpr LRESULT Accept = 0;
inline constexpr LRESULT Refuse = 1;
inline constexpr LRESULT Navigate = -1;  ///< The dialog takes the text as a folder or a pattern.
}  // namespace file_dialog_reply

/// Gets WM_INITDIALOG, msg::FileTypeChanged, msg::FileSelectionChanged (also for the folder and the typed name),
/// msg::FileNameAccepted (OK on a valid name), and what the template's own controls send: WM_COMMAND with the gadgets'
/// codes, msg::DrawItem and msg::MeasureItem.
using FileDialogCallback = LRESULT (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam, void* userData);

enum class FileDialogFlag : uint32_t {
    MustExist = 0x02,
    AskOverwrite = 0x04,
    Save = 0x08,
    Open = 0x10,
    OldStyle = 0x20,
    SkipNameCheck = 0x40,
    HideTypes = 0x100,
    HideDrivesLabel = 0x200,
};

/// Filter indexes that choose the first filter to match the name, and say which to take when none does.
inline constexpr int kMatchingFilterOrFirst = -1;
inline constexpr int kMatchingFilterOrLast = -2;

struct FileDialogRequest {
    HWND owner = nullptr;
    TextOrId title;
    int filterIndex = 0;       ///< In and out, counted from 0.
    HMODULE module = nullptr;  ///< Of the strings, the filter list and the template.
    FlagSet<FileDialogFlag> flags;
    int filterList = 0;                    ///< A string list of texts such as "Designs (*.lbn)" ...
    std::span<const char* const> filters;  ///< ... or, without one, the texts themselves.
    char name[kPathSize] = {};             ///< In: a name or path to start with. Out: the full path chosen.
    int templateId = 0;                    ///< The old-style template; the explorer-style one has the next id.
    void* userData = nullptr;
    TextOrId okCaption;
    const DWORD* contextHelp = nullptr;  ///< Pairs of control id and help context, ended by 0.
    int helpContext = 0;
    FileDialogCallback callback = nullptr;
};

/// Whether the user chose a file.
bool FdlRun(FileDialogRequest& request);

// For callbacks, with the window that they are given.

/// Sends to a control of the template or of the system's part. Understands WM_ENABLE, WM_SHOWWINDOW and the gadgets'
/// message that sets a check box.
LRESULT FdlItemMessage(HWND window, int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
HWND FdlGetItem(HWND window, int id);
void FdlGetItemClientRect(HWND window, int id, RECT& rect);
void FdlInvalidateItem(HWND window, int id, const RECT* rect = nullptr);

/// The full path that OK would give now; false when it would be too long.
bool FdlGetTypedName(HWND window, std::span<char> name);

/// Goes to the folder of a path, or to the current folder, and keeps the typed name.
void FdlSetFolder(HWND window, const char* path, bool enable);
void FdlSetValidate(HWND window, bool on);

/// Turns the lParam of an owner-draw message into a request with a DrawContext. Null when it is for another control,
/// or while another is in use.
GadgetDrawItem* FdlBeginDrawItem(LPARAM systemRequest, int id);
void FdlEndDrawItem(GadgetDrawItem* item);
