/*
 * Registers a window class for the main module at its first request, and reports success at once
 * when the class is already there.
 */
#include "dialogs/fields/state_window.h"

#include "runtime/resources.h"

bool DlgRegisterStateClass(const char* name, WNDPROC procedure, UINT style, HBRUSH background) {
    WNDCLASSA windowClass = {};
    if (GetClassInfoA(AppMainModule, name, &windowClass))
        return true;
    // The extra bytes hold the one pointer that DlgWindowState keeps.
    windowClass = {.style = style,
                   .lpfnWndProc = procedure,
                   .cbWndExtra = sizeof(void*),
                   .hInstance = AppMainModule,
                   .hCursor = AppArrowCursor(),
                   .hbrBackground = background,
                   .lpszClassName = name};
    return AppRegisterClass(windowClass) != 0;
}
