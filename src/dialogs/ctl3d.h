// On the old shell, the system's own dialogs get their 3-D look from a library that may be missing. Without it, and on
// the new shell, these functions do nothing and give false.
#pragma once

#include "platform/base/win32.h"
#include "runtime/upcalls.h"  // Ctl3dFree, which the runtime calls

/// False, after telling the user, when the library is needed and cannot be loaded.
bool Ctl3dLoad();

bool Ctl3dRegisterApp(HINSTANCE instance);
bool Ctl3dUnregisterApp(HINSTANCE instance);
bool Ctl3dSubclassDialog(HWND window, DWORD controls);
bool Ctl3dNotifyColorChange();
