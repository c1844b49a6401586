// Pictures of windows, for people to look at. The test runner keeps them as PNG files in build/pictures/.
#pragma once

#include "platform/base/win32.h"

/// Saves what the screen shows in the window's rectangle (all of the screen for null) as "<name>.shot.bmp".
void SaveScreenshot(HWND window, const char* name);
