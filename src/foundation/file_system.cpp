/*
 * Wraps the system's file calls so that changes to the disk can be refused on purpose and failures
 * leave a reason behind. Deleting, renaming, replacing and copying first ask FileChangeRefused,
 * then call the system and note why it failed. Searches pass through FindAcceptable, which fills
 * in a FileFindData and closes the search when nothing more fits; a null handle marks that none is
 * open. The shell's services are used when AppHasNewShell says so, and otherwise a plainer answer
 * or none is given.
 */
#include "foundation/file_system.h"

#include <commdlg.h>
#include <shellapi.h>
#include <shlobj.h>
#include <sys/stat.h>

#include <cstdio>

#include "foundation/drives.h"
#include "foundation/path.h"
#include "foundation/simulated_refusals.h"
#include "foundation/upcalls.h"
#include "foundation/util.h"
#include "foundation/wide_path.h"
#include "foundation/write_refusals.h"
#include "platform/base/scoped.h"
#include "platform/base/text.h"

namespace {

// Shared by all changes in the program that ask FileChangeRefused, those of open streams included.
SimulatedRefusals simulated;

constexpr DWORD kSharedFully = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

/// Whether another program has the file open without letting others delete it.
bool IsHeld(const char* path) {
    // Sharing everything keeps the probe from clashing over its own terms, so a sharing violation
    // means that the holder does not allow deletion. Asking for DELETE access removes nothing by
    // itself.
    const HANDLE probe = CreateFileA(path, DELETE, kSharedFully, nullptr, OPEN_EXISTING, 0, nullptr);
    // Other failures, such as a missing file or a lack of rights, do not count as held.
    if (probe == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_SHARING_VIOLATION;
    CloseHandle(probe);
    return false;
}

/// Whether a change that the system was asked for succeeded; when not, notes why.
bool Changed(BOOL succeeded) {
    // Hands the outcome back, so that a caller can make the call, note the failure and return in
    // one expression.
    if (!succeeded)
        FileNoteSystemRefusal();
    return succeeded;
}

FlagSet<FileAttribute> AttributesFrom(DWORD system) {
    FlagSet<FileAttribute> attributes;
    attributes.Assign(FileAttribute::ReadOnly, system & FILE_ATTRIBUTE_READONLY);
    attributes.Assign(FileAttribute::Hidden, system & FILE_ATTRIBUTE_HIDDEN);
    // Temporary files count as system files, so a search without a filter passes over them as
    // well.
    attributes.Assign(FileAttribute::System, system & (FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_TEMPORARY));
    attributes.Assign(FileAttribute::Folder, system & FILE_ATTRIBUTE_DIRECTORY);
    attributes.Assign(FileAttribute::Archive, system & FILE_ATTRIBUTE_ARCHIVE);
    return attributes;
}

bool CurrentDriveKeepsCase() {
    const FileSystemKind kind = PathFileSystemKind("");
    return kind == FileSystemKind::FatLongNames || kind == FileSystemKind::Ntfs;
}

bool PassesFilter(const WIN32_FIND_DATAA& entry, FlagSet<FileAttribute> filter) {
    const FlagSet<FileAttribute> attributes = AttributesFrom(entry.dwFileAttributes);
    // Without a filter, hidden and system entries are left out. With one, a single matching
    // attribute is enough: a filter of Folder lets a hidden folder through and drops ordinary
    // files.
    return filter.Empty() ? !attributes.HasAny({FileAttribute::Hidden, FileAttribute::System})
                          : attributes.HasAny(filter);
}

/// Goes on from `entry` to the first one that passes the filter.
bool FindAcceptable(FileFindData& found, WIN32_FIND_DATAA& entry) {
    while (!PassesFilter(entry, found.filter)) {
        if (!FindNextFileA(found.search, &entry)) {
            // Closing here leaves `found.search` null, so a further FileFindNext gives false and a
            // further FileFindClose does nothing.
            FileFindClose(found);
            return false;
        }
    }
    // The high half is widened before the shift, since moving a 32-bit value by 32 is undefined. A
    // high half of 1 and a low half of 0 make 4,294,967,296.
    found.size = uint64_t{entry.nFileSizeHigh} << 32 | entry.nFileSizeLow;
    found.attributes = AttributesFrom(entry.dwFileAttributes);
    FILETIME localTime{};
    // The system reports the time in UTC, while DOS dates are local and count in steps of two
    // seconds.
    FileTimeToLocalFileTime(&entry.ftLastWriteTime, &localTime);
    FileTimeToDosDateTime(&localTime, &found.dosDate, &found.dosTime);
    CopyText(found.name, entry.cFileName);
    CopyText(found.shownName, entry.cFileName);
    // `name` keeps the system's spelling for use in paths; the lower case is for showing alone.
    if (!found.keepsCase)
        GfxStrLower(found.shownName);
    return true;
}

bool StartSearch(const char* pattern, FileFindData& found) {
    WIN32_FIND_DATAA entry;
    const HANDLE search = FindFirstFileA(pattern, &entry);
    // FindFirstFileA fails with INVALID_HANDLE_VALUE, which is not null. It is turned into null
    // here, the one sign of no search that the other functions test.
    found.search = search != INVALID_HANDLE_VALUE ? search : nullptr;
    return found.search && FindAcceptable(found, entry);
}

/// The shell only names files that exist. One that is made for the question goes again when its handle is closed.
ScopedKernelObject CreateIfMissing(const char* path) {
    // CREATE_NEW fails when the file is already there, and this protects the user's file: with
    // another way of opening, FILE_FLAG_DELETE_ON_CLOSE would delete it.
    const HANDLE file = CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, CREATE_NEW, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    return ScopedKernelObject(file != INVALID_HANDLE_VALUE ? file : nullptr);
}

bool IsShellLink(const char* path) {
    SHFILEINFOA info{};
    return SHGetFileInfoA(path, 0, &info, sizeof info, SHGFI_ATTRIBUTES) && (info.dwAttributes & SFGAO_LINK);
}

bool ReadLinkTarget(const char* path, std::span<char, kPathSize> target) {
    IShellLinkA* link = nullptr;
    // COM must already be initialised on this thread, or the call fails and the shortcut stays
    // unresolved.
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&link))))
        return false;
    ScopeExit releaseLink([&] { link->Release(); });
    IPersistFile* file = nullptr;
    if (FAILED(link->QueryInterface(IID_PPV_ARGS(&file))))
        return false;
    ScopeExit releaseFile([&] { file->Release(); });

    // The later calls are compared with S_OK, not merely tested for success, because GetPath gives
    // S_FALSE when the link holds no path. The steps must run in this order, since Resolve and
    // GetPath work on what Load has read.
    return SUCCEEDED(file->Load(WidePath(path).Get(), STGM_READ)) &&
           link->Resolve(GetDesktopWindow(), SLR_ANY_MATCH) == S_OK &&
           link->GetPath(target.data(), MAX_PATH, nullptr, 0) == S_OK;
}

}  // namespace

bool FileFindFirst(const char* pattern, FileFindData& found, FlagSet<FileAttribute> filter) {
    // Overwrites `found` whole, so a search still open in it has to be closed beforehand.
    found = {.filter = filter, .keepsCase = CurrentDriveKeepsCase()};
    return StartSearch(pattern, found);
}

bool FileFindNext(FileFindData& found) {
    WIN32_FIND_DATAA entry;
    if (found.search && FindNextFileA(found.search, &entry))
        return FindAcceptable(found, entry);
    FileFindClose(found);
    return false;
}

void FileFindClose(FileFindData& found) {
    // The handle is cleared as it is closed, so closing twice does no harm.
    if (found.search)
        FindClose(std::exchange(found.search, nullptr));
}

bool PathExists(const char* path) {
    FileFindData found;
    // A search also accepts wildcards, so a pattern exists when some entry that it matches passes
    // the filter.
    const bool exists = StartSearch(path, found);
    FileFindClose(found);
    return exists;
}

bool PathIsFolder(const char* path) {
    const std::string_view text = path;
    if (text == "." || text == ".." || text == "\\")
        return true;
    // The size test keeps substr(1) from throwing on an empty path. For "A:" or "A:\" the drive
    // alone has to exist; no disk is read, so an empty drive still counts as a folder.
    if (text.size() > 1 && (text.substr(1) == ":" || text.substr(1) == ":\\"))
        return !PathDriveMissing(path);
    const DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

uint32_t PathFileTime(const char* path) {
    struct _stat64 status;
    // Seconds since 1970, cut to 32 bits. A file that cannot be asked gives 0.
    return _stat64(path, &status) == 0 ? static_cast<uint32_t>(status.st_mtime) : 0;
}

bool FileDelete(const char* path) {
    if (FileChangeRefused())
        return false;
    // Clearing away a file that was never made is no refusal, and must not hide the reason for the failure before.
    return DeleteFileA(path) || (GetLastError() != ERROR_FILE_NOT_FOUND && Changed(FALSE));
}

bool FileRename(const char* oldPath, const char* newPath) {
    // MoveFileA fails when the new path is already taken; FileReplace is the one that overwrites.
    return !FileChangeRefused() && Changed(MoveFileA(oldPath, newPath));
}

bool FileReplace(const char* oldPath, const char* newPath) {
    if (FileChangeRefused())
        return false;
    if (MoveFileExA(oldPath, newPath, MOVEFILE_REPLACE_EXISTING))
        return true;
    // The system refuses to move a file over one that another program holds as it refuses one that may not be written.
    const DWORD error = GetLastError();
    // The error was saved before this line because IsHeld makes system calls of its own, which may
    // replace it. IsHeld is asked just for a denied access, where the two causes look alike.
    FileNoteRefusal(error == ERROR_ACCESS_DENIED && IsHeld(newPath) ? WriteRefusal::InUse : FileRefusalOf(error));
    return false;
}

bool FileCopy(const char* from, const char* to) {
    // FALSE lets the copy overwrite a file that is already there.
    return !FileChangeRefused() && Changed(CopyFileA(from, to, FALSE));
}

int FileSimulateFailures(int count, int granted) {
    // Installs the new counts and gives back the refused count of the setting they replace.
    return std::exchange(simulated, {granted, count}).refused;
}

bool FileChangeRefused() {
    if (!simulated.Refuse())
        return false;
    // A simulated refusal has no system error behind it, so its reason is noted as Unknown.
    FileNoteRefusal(WriteRefusal::Unknown);
    return true;
}

bool PathTempFileName(const char* folder, std::span<char> out) {
    char systemFolder[kPathSize] = "";
    if (!folder || *folder == '\0') {
        GetTempPathA(kPathSize, systemFolder);
        folder = systemFolder;
    }
    // The system makes sure of the name by creating the file.
    char name[kPathSize];
    // Three steps must succeed: making the file, deleting it again so that just its name is left,
    // and fitting the name into `out`. If one fails, `out` is emptied, so no half result is left
    // there.
    if (GetTempFileNameA(folder, kTempFilePrefix, 0, name) != 0 && FileDelete(name) && CopyText(out, name))
        return true;
    CopyText(out, "");
    return false;
}

void PathDisplayName(const char* path, std::span<char> out) {
    SHFILEINFOA info{};
    if (AppHasNewShell()) {
        // Must live until the shell has answered, for its end deletes the file made for the
        // question.
        const ScopedKernelObject standIn = CreateIfMissing(path);
        SHGetFileInfoA(path, 0, &info, sizeof info, SHGFI_DISPLAYNAME);
    } else {
        GetFileTitleA(path, info.szDisplayName, sizeof info.szDisplayName);
    }
    // If neither way gave a title, the path itself is shown.
    CopyText(out, info.szDisplayName[0] != '\0' ? info.szDisplayName : path);
}

void PathAddRecent(const char* path) {
    if (AppHasNewShell())
        SHAddToRecentDocs(SHARD_PATHA, path);
}

bool PathResolveShortcut(const char* path, std::span<char> out) {
    char target[kPathSize] = "";
    // The size is compared first, so that a target with no room for its terminator is refused
    // whole and not cut short. `out` is written by the last step alone and keeps its contents when
    // an earlier one fails.
    return AppHasNewShell() && IsShellLink(path) && ReadLinkTarget(path, target) &&
           TextIn(target).size() < out.size() && CopyText(out, target);
}
