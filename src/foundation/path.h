// Work on the text of a path, which never touches a disk (for that see file_system.h and drives.h).
//
// A path has at most 260 characters and fits a buffer of kPathSize. An output may be the buffer of an input.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/base/flag_set.h"
#include "platform/base/win32.h"

enum class PathPart : uint8_t { Extension = 0x01, Name = 0x02, Folder = 0x04, Drive = 0x08, Wildcard = 0x10 };

/// Views into a path, which make it up again when put end to end. They are not terminated.
struct PathParts {
    std::string_view drive;   ///< "C:"
    std::string_view folder;  ///< With its last backslash.
    std::string_view name;
    std::string_view extension;  ///< With its period.
    FlagSet<PathPart> present;
};

PathParts PathSplit(std::string_view path);

/// What follows the last backslash, and what goes up to and includes it. A backslash in first place does not count.
void PathFileName(const char* path, std::span<char> out);
void PathFolder(const char* path, std::span<char> out);

/// The folder, a backslash if it needs one, and the name. When that is too long nothing is written.
bool PathJoin(const char* folder, std::span<char> out, const char* name);

/// The name, in the drive and folder of `path`. When that is too long nothing is written.
bool PathInFolderOf(const char* path, std::span<char> out, const char* name);

/// Replaces an extension of up to three characters, or else appends. When that is too long the output is empty.
bool PathSetExtension(const char* path, std::span<char> out, const char* extension);

int PathLength(const char* path);

/// The name as seen from the current folder. On failure the output is empty.
bool PathFull(std::span<char> out, const char* name);

/// Whether the full paths are equal, without regard to case.
bool PathSameFile(const char* a, const char* b);

/// Whether the path is on drive A: or B:.
bool PathIsFloppy(const char* path);

/// The root that a path names, "C:\" or "\\server\share\". Without one, the output is empty and the result false.
bool PathRoot(const char* path, std::span<char> out);
