// The one small tip window that names the tool under the pointer. A tip appears once the pointer has rested, and the
// next one at once while the pointer moves along the tools.
#pragma once

#include "controls/upcalls.h"    // PopHelpLock, which the controls call
#include "foundation/upcalls.h"  // PopHelpSuppress, which the foundation calls
#include "platform/base/flag_set.h"
#include "platform/base/win32.h"

/// How the tip lies against its point. With none of these, the point is its top left corner.
enum class TipPlace : uint8_t {
    CentredAcross = 0x1,
    ToTheLeft = 0x2,
    CentredDown = 0x4,
    Above = 0x8,
};

/// Asks for a tip with a string of the program, at a point in the window's client area.
void PopHelpShow(HWND window, int stringId, int x, int y, FlagSet<TipPlace> placement);

/// Hides the tip, or calls off one that is about to appear.
void PopHelpHide();

void PopHelpEnable(bool on);
bool PopHelpIsOn();

/// Takes over new system colours and the screen size.
void PopHelpSysChange();
void PopHelpFreeBrush();
