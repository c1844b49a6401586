// How every print run shows its progress and lets the user cancel.
#pragma once

#include "platform/base/win32.h"

struct Document;

/// The run in progress: what it prints, where to, and its progress dialog.
struct PrintState {
    bool cancelled = false;  ///< Stays until the next progress dialog starts.
    HWND progressDialog = nullptr;
    Document* document = nullptr;
    const char* printer = nullptr;  ///< "device,port".
};

PrintState& WppPrintState();

/// Starts the state of a run of `document` on `printer` ("device,port") and opens its progress dialog, which names
/// both. The dialog is kept in the state too; null when it could not be made.
HWND WppOpenProgress(HWND owner, Document& document, const char* printer);

/// Serves the waiting messages now and then (`AppServeQueue`). False once the user has cancelled. Also the abort
/// procedure of print jobs.
BOOL CALLBACK WppAbortProc(HDC = nullptr, int = 0);

LRESULT WppProgressProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
