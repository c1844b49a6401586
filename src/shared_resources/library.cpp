// The shared library holds resources only (see resources/shared_resources); this is the least code that a DLL needs.
#include "platform/base/win32.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, void*) {
    return TRUE;
}
