// What the controls need of the dialog manager and of popup help, which lie above them.
#pragma once

#include "platform/base/win32.h"

struct FontRecord;

/// The font of every control that was given none.
FontRecord* DlgGetFont();

/// Four dialog units across and eight down, in pixels: the dialog font's average character width plus 1, and its
/// height.
SIZE DlgGetBaseUnits();

/// The program-wide setting for 3-D dialogs.
bool DlgGet3dLook();

/// Sends a message to an item of a dialog; 0 when there is no such item.
LRESULT DgiSend(HWND dialog, int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

/// Counts a lock that keeps popup help hidden up or down; locks nest. True while it is locked.
bool PopHelpLock(bool lock);
