// Files as a whole: finding, deleting and renaming them, temporary names, and what the Windows shell knows of them.
#pragma once

#include <cstdint>
#include <span>

#include "platform/base/flag_set.h"
#include "platform/base/win32.h"

enum class FileAttribute : uint8_t {
    ReadOnly = 0x01,
    Hidden = 0x02,
    System = 0x04,  ///< Or temporary.
    Folder = 0x10,
    Archive = 0x20,
};

/// A search, and the entry that it found last.
struct FileFindData {
    HANDLE search = nullptr;
    FlagSet<FileAttribute> filter = {};
    bool keepsCase = false;

    uint64_t size = 0;
    FlagSet<FileAttribute> attributes = {};
    uint16_t dosDate = 0;  ///< Of the last change.
    uint16_t dosTime = 0;
    char shownName[kPathSize] = {};  ///< In lower case, unless the current drive keeps the case of names.
    char name[kPathSize] = {};
};

/// True when an entry was found: one with any attribute of the filter, or for an empty filter one that is neither
/// hidden nor a system file. A search closes itself at its end.
bool FileFindFirst(const char* pattern, FileFindData& found, FlagSet<FileAttribute> filter = {});
bool FileFindNext(FileFindData& found);

/// Ends a search early; harmless on one that has ended.
void FileFindClose(FileFindData& found);

/// Whether a search for the path, which may hold wildcards, finds anything. Hidden and system files are missed.
bool PathExists(const char* path);
bool PathIsFolder(const char* path);

/// The time of the last change in seconds since 1970, or 0.
uint32_t PathFileTime(const char* path);

bool FileDelete(const char* path);

/// Renames or moves a file. The new path must not exist.
bool FileRename(const char* oldPath, const char* newPath);

/// Moves a file over another in one step, so that there is never a moment without a file under the new path.
bool FileReplace(const char* oldPath, const char* newPath);

/// Copies a file, replacing any file of the new name.
bool FileCopy(const char* from, const char* to);

/// How the names of `PathTempFileName` begin: the system adds up to four hex digits and ".tmp".
inline constexpr char kTempFilePrefix[] = "qvd";

/// An unused name in the folder, or in the system's temporary folder for null or "". No file is left under it.
bool PathTempFileName(const char* folder, std::span<char> out);

/// The name under which the shell shows a file, which need not exist.
void PathDisplayName(const char* path, std::span<char> out);

/// Makes the file system seem to refuse `count` changes after granting `granted` more, to exercise failure paths. A
/// change is opening a file for writing, writing, flushing, committing, renaming, copying or deleting. Gives the
/// refusals that were still to come from the previous call.
int FileSimulateFailures(int count, int granted = 0);

/// Whether the change about to be made is one of those refusals. The stream layer asks before each of its changes.
bool FileChangeRefused();

/// Adds a file to the shell's recent documents.
void PathAddRecent(const char* path);

/// The target of a shell link. `out` may be the buffer of `path`, and is unchanged when the path is no link.
bool PathResolveShortcut(const char* path, std::span<char> out);
