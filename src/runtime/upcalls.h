// What the runtime needs of the layers above it. Each owner includes this header and defines its functions.
#pragma once

#include "foundation/upcalls.h"  // PopHelpSuppress, which the runtime calls too
#include "platform/base/win32.h"

// graphics/

/// Answers the palette messages: the number of entries that changed, -1 when none did, 0 without a palette.
int PalRealizeForWindow(HWND window);

/// Takes over the system's own twenty colours after they have changed.
bool PalRefreshSystemEntries();

// dialogs/

/// Turns a marked item into an owner-drawn one. It is named by `position`, or by `command` when that is negative.
void MnuMakeOwnerDraw(HMENU menu, int command, int position);

/// Frees what is kept for the owner-drawn items of one menu, or of all menus for null.
void MnuFreeItems(HMENU menu);
void Ctl3dFree();

// ole/

/// Handles msg::DeferredOleNotify, the message with which an object's change of view was put off.
LRESULT CntOnDeferredNotify(UINT message, WPARAM wParam, LPARAM lParam);
