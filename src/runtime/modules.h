// The program's two modules, and the folder and base name from which its companion files are found.
#pragma once

#include "platform/base/win32.h"

/// The program itself.
inline HINSTANCE AppMainModule = GetModuleHandleA(nullptr);

/// The shared resource library, which a null module stands for in every lookup. Null while it is not loaded.
inline HINSTANCE AppSharedModule = nullptr;

/// Drive and folder of the program file, ending in a separator.
inline char AppProgramFolder[kPathSize] = "";

/// Name of the program file without folder and extension.
inline char AppBaseName[kPathSize] = "";

/// Fills `AppProgramFolder` and `AppBaseName` from the main module's path.
void AppReadProgramPath();

/// Loads the shared resource library from `folder`. A failure only makes its resources go missing.
HINSTANCE AppLoadResourceLibrary(const char* folder);

/// Frees the shared resource library, and the 3-D dialog library with it.
void AppFreeResourceLibrary();

/// The module that a lookup goes to.
inline HINSTANCE AppResourceModule(HINSTANCE module) {
    return module ? module : AppSharedModule;
}
