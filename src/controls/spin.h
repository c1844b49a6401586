// The spin: a pair of arrows beside a number field. It is the one control that is a plain window without a gadget.
#pragma once

#include "platform/base/win32.h"

inline constexpr char kSpinClass[] = "QVSPIN";

/// WM_COMMAND codes, with the spin's window in lParam.
namespace spin_code {
inline constexpr int Up = 1;
inline constexpr int Down = 2;
}  // namespace spin_code

/// Always true: the program can run without spins.
bool SpnRegisterClass(HINSTANCE module);
