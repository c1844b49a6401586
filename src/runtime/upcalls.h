// What the runtime needs of the layers above it. Each owner includes this header and defines its functions.
#pragma once

#include "platform/base/win32.h"

// graphics/

/// The number of palette entries that changed: -1 when none did, 0 without a palette.
int PalRealizeForWindow(HWND window);
bool PalRefreshSystemEntries();

// dialogs/

/// Turns a marked item into an owner-drawn one. It is named by `position`, or by `command` when that is negative.
void MnuMakeOwnerDraw(HMENU menu, int command, int position);

/// Frees the owner-drawn records of one menu.
void MnuFreeItems(HMENU menu);
void Ctl3dFree();

/// Hides the popup help and keeps it from coming straight back.
void PopHelpSuppress();

// ole/

/// Handles msg::DeferredOleNotify.
LRESULT CntOnDeferredNotify(UINT message, WPARAM wParam, LPARAM lParam);
