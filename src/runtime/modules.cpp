#include "runtime/modules.h"

#include "foundation/path.h"
#include "platform/base/text.h"
#include "runtime/upcalls.h"

namespace {

constexpr char kSharedLibraryName[] = "LBSHARED.DLL";

}  // namespace

void AppReadProgramPath() {
    char path[kPathSize] = "";
    GetModuleFileNameA(AppMainModule, path, kPathSize - 1);
    const PathParts parts = PathSplit(path);
    CopyText(AppProgramFolder, parts.drive);
    AppendText(AppProgramFolder, parts.folder);
    CopyText(AppBaseName, parts.name);
}

HINSTANCE AppLoadResourceLibrary(const char* folder) {
    char path[kPathSize];
    AppSharedModule = FormatText(path, "%s%s", folder, kSharedLibraryName) ? LoadLibraryA(path) : nullptr;
    return AppSharedModule;
}

void AppFreeResourceLibrary() {
    if (AppSharedModule)
        FreeLibrary(AppSharedModule);
    AppSharedModule = nullptr;
    Ctl3dFree();
}
