#include "dialogs/ctl3d.h"

#include <utility>

#include "res/shared_resources.h"
#include "runtime/resources.h"
#include "runtime/system_flags.h"
#include "runtime/upcalls.h"

namespace {

HMODULE library = nullptr;

template <typename... Arguments>
bool Call(const char* entryPoint, Arguments... arguments) {
    auto* function = library ? FindExport<BOOL WINAPI(Arguments...)>(library, entryPoint) : nullptr;
    return function && function(arguments...);
}

}  // namespace

bool Ctl3dLoad() {
    if (AppHasNewShell())
        return true;
    library = LoadLibraryA("CTL3D32.DLL");
    // The program's own message box does not exist yet.
    if (!library)
        AppSystemMessage(nullptr, shared_str::Ctl3dMissing, shared_str::Ctl3dCaption);
    return library != nullptr;
}

void Ctl3dFree() {
    if (library)
        FreeLibrary(std::exchange(library, nullptr));
}

bool Ctl3dRegisterApp(HINSTANCE instance) {
    return Call("Ctl3dRegister", instance);
}

bool Ctl3dUnregisterApp(HINSTANCE instance) {
    return Call("Ctl3dUnregister", instance);
}

bool Ctl3dSubclassDialog(HWND window, DWORD controls) {
    return Call("Ctl3dSubclassDlgEx", window, controls);
}

bool Ctl3dNotifyColorChange() {
    return Call("Ctl3dColorChange");
}
