// Starts as much of the program as a test needs that calls its code directly.
#pragma once

/// Opens the resource and profile files, loads the shared library, and makes the palette, the common images, the system
/// font and the blit context, and registers the dialog and control classes. Calling it again does nothing.
void StartProgramForTests();
