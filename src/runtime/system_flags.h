// What kind of Windows the program runs on. Start-up reads it once, before any window exists.
#pragma once

#include <cstdint>

#include "foundation/upcalls.h"  // AppHasNewShell, which the foundation calls too
#include "platform/base/flag_set.h"

enum class SystemFlag : uint32_t {
    WindowsNt = 0x1,
    NewShell = 0x2,  ///< Explorer dialogs, shell links, state drawing: Windows 95, NT 4 and later.
    NewLook = 0x4,   ///< The bevels, arrows and marks that came with that shell.
};

/// The first version numbers that have TrueType fonts, and the new look.
inline constexpr int kTrueTypeVersion = 0x030A;
inline constexpr int kNewLookVersion = 863;

inline FlagSet<SystemFlag> AppSystemFlags{SystemFlag::WindowsNt, SystemFlag::NewShell, SystemFlag::NewLook};

/// Major version x 256 + minor version.
inline int AppWindowsVersion = 0x0400;

/// Sets the flags from the platform. False on Win32s, where the program does not run.
bool AppPlatformFlags();

/// Keeps the version number, and adds the new look when the version has it.
void AppVersionFlags();

bool AppHasNewLook();
