#include "runtime/system_flags.h"

#include "foundation/upcalls.h"
#include "platform/base/win32.h"

namespace {

constexpr DWORD kFirstNtWithNewShell = 4;

OSVERSIONINFOA SystemVersion() {
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof version;
    GetVersionExA(&version);
    return version;
}

}  // namespace

bool AppPlatformFlags() {
    const OSVERSIONINFOA version = SystemVersion();
    const bool nt = version.dwPlatformId == VER_PLATFORM_WIN32_NT;
    const bool newShell =
        nt ? version.dwMajorVersion >= kFirstNtWithNewShell : version.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS;
    AppSystemFlags.Assign(SystemFlag::WindowsNt, nt);
    AppSystemFlags.Assign({SystemFlag::NewShell, SystemFlag::NewLook}, newShell);
    return version.dwPlatformId != VER_PLATFORM_WIN32s;
}

void AppVersionFlags() {
    const OSVERSIONINFOA version = SystemVersion();
    AppWindowsVersion = MAKEWORD(version.dwMinorVersion, version.dwMajorVersion);
    if (AppWindowsVersion >= kNewLookVersion)
        AppSystemFlags.Set(SystemFlag::NewLook);
}

bool AppHasNewShell() {
    return AppSystemFlags.Has(SystemFlag::NewShell);
}

bool AppHasNewLook() {
    return AppSystemFlags.Has(SystemFlag::NewLook);
}
