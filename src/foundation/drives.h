// Drives, the current folder, and the checking of names that the user types.
//
// A drive without a disk never raises the system's error box here.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/base/win32.h"

enum class DriveKind : uint8_t { None = 0, Removable = 1, Fixed = 2, Network = 4 };
enum class FileSystemKind : uint8_t { Other = 0, Fat = 1, FatLongNames = 2, Ntfs = 4 };

/// Writes the root of each drive with its terminator, then an empty text, as far as they fit. Gives the bytes written,
/// or for an empty buffer the bytes needed; 0 when there is no drive.
int PathListDrives(std::span<char> out);

/// The type of the drive whose letter begins the path, and its label when that is wanted.
DriveKind PathDriveType(const char* path, std::span<char> label = {});

/// Whether the path does not begin with the letter and colon of an existing drive.
bool PathDriveMissing(const char* path);

/// Whether a removable or network drive does not answer.
bool PathDriveNotReady(const char* root);

/// Of the path's drive, or of the current one when it names none.
FileSystemKind PathFileSystemKind(const char* path);

/// "C:\" or "\\server\share\"; empty and false when there is none.
bool PathGetCurrentRoot(std::span<char> out);

/// Enters the root of the path's drive or share.
bool PathSetCurrentRoot(const char* path);

/// The current folder with a last backslash. When its drive does not answer nothing is written.
bool PathGetCurrentDir(std::span<char> out);
bool PathSetCurrentDir(const char* folder);

/// The current folder as the system spells it, or only its root when the drive does not answer.
bool PathCurrentDirIfReady(std::span<char> out);

/// Enters the folder that a file lies in. An empty path, or a drive that does not answer, counts as success.
bool PathEnterFolderOf(const char* path);

struct VolumeLimits {
    std::string_view forbidden;
    int maxName;
    int maxExtension;  ///< With its period; 0 where the extension is just part of the name.
    char separator;    ///< Before the extension, or 0.
};

/// A volume that does not answer is taken to have 8.3 names.
VolumeLimits PathVolumeLimits(const char* root);

enum class PathProblem : uint8_t {
    None,
    Empty,
    BadCharacter,  ///< Or no name before the extension.
    TooLong,
    NoSuchDrive,
    NoSuchFolder,
};

/// Checks the last part of a path against the limits of its volume.
PathProblem PathValidateName(const char* path);

/// Checks that the drive and folder exist, then the name if there is one.
PathProblem PathValidate(const char* path);
