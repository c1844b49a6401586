// What a running file dialog keeps, and the hook through which the system reports to it.
#pragma once

#include "dialogs/file_dialog/file_dialog.h"
#include "dialogs/file_dialog/file_names.h"

// After <windows.h>, which it needs.
#include <commdlg.h>

struct FileDialogState {
    FileDialogRequest& request;
    OPENFILENAMEA system{};
    NameRules rules{};
    HWND window = nullptr;       ///< The hook's: in the explorer style, a child of the dialog.
    std::string acceptedPath{};  ///< Empty until OK has been pressed on a name that passes.

    bool IsExplorer() const { return (system.Flags & OFN_EXPLORER) != 0; }
    HWND Dialog() const { return IsExplorer() ? GetParent(window) : window; }
};

UINT_PTR CALLBACK FdlHookProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

/// The state behind a hook window; null before its WM_INITDIALOG.
FileDialogState* FdlStateOf(HWND window);

/// The full path that a typed name stands for; empty when that is too long.
std::string FdlResolveName(FileDialogState& state, std::string name);

std::string FdlNameBoxText(const FileDialogState& state);

/// Sets that text and tells the dialog, which would otherwise go on with the old one.
void FdlSetNameBoxText(const FileDialogState& state, const std::string& text);

/// Presses OK with the system's own checks on, so that it goes to the folder or applies the pattern that is typed.
void FdlLetSystemNavigate(FileDialogState& state);
