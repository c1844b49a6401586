// How every print run shows its progress and lets the user cancel.
#pragma once

#include "platform/base/win32.h"

struct Document;

/// A run sets `document` and `printer` before it creates the progress dialog, and keeps that dialog here.
struct PrintState {
    bool cancelled = false;  ///< Stays until the next progress dialog starts.
    HWND progressDialog = nullptr;
    Document* document = nullptr;
    const char* printer = nullptr;  ///< "device,port".
};

PrintState& WppPrintState();

/// Serves the waiting messages. False once the user has cancelled. Also the abort procedure of print jobs.
BOOL CALLBACK WppAbortProc(HDC = nullptr, int = 0);

LRESULT WppProgressProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
