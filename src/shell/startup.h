// The order in which the program comes up and goes down.
#pragma once

#include "platform/base/win32.h"

/// Starts OLE, before anything else. A failure has been reported.
bool AppStartOle(HINSTANCE instance);
/// Opens the resource files and the settings, and starts the drawing layer. A failure has been reported.
bool AppInit();
/// Registers the windows of dialogs, controls and strips. A failure has been reported.
bool AppRegisterWindowClasses(HINSTANCE instance);

/// Makes the frame and runs the program until it ends.
[[noreturn]] void FrameRun(HINSTANCE instance, char* commandLine, int showCommand);
/// Saves the settings and destroys all windows. There is no way back.
void FrameShutdown();
[[noreturn]] void AppExit(int exitCode);
