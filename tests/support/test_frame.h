// The program's real frame, for tests of what lives in it: strips, document windows, commands.
#pragma once

#include "platform/base/win32.h"

/// Shows the frame with its own strips and default preferences. The document modules are not started.
HWND StartFrameForTests();
