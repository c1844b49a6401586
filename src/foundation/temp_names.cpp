#include "foundation/temp_names.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string_view>

#include "foundation/drives.h"
#include "foundation/file_system.h"
#include "foundation/write_refusals.h"
#include "platform/base/text.h"

namespace {

constexpr std::string_view kPrefix = kTempFilePrefix;
constexpr std::string_view kExtension = ".tmp";
constexpr size_t kMostDigits = 4;
/// The largest number of four hex digits.
constexpr unsigned kLargestNumber = 0xFFFF;
constexpr int kAttempts = 4;
// A 64-bit FNV-1a hash, whose start and multiplier these are.
constexpr uint64_t kHashStart = 0xcbf29ce484222325;
constexpr uint64_t kHashPrime = 0x100000001b3;

/// The claim's name is a hash of the full path, which is too long for a kernel object's name.
bool ClaimName(const char* path, std::span<char> out) {
    char full[kPathSize];
    const DWORD length = GetFullPathNameA(path, kPathSize, full, nullptr);
    if (length == 0 || length >= kPathSize)
        return false;
    uint64_t hash = kHashStart;
    for (const char* letter = full; *letter; ++letter) {
        hash ^= static_cast<uint8_t>(std::toupper(static_cast<unsigned char>(*letter)));
        hash *= kHashPrime;
    }
    return FormatText(out, "Local\\PlumtagTempClaim-%016llx", static_cast<unsigned long long>(hash));
}

bool IsClaimed(const char* path) {
    char name[kPathSize];
    if (!ClaimName(path, name))
        return true;
    const ScopedKernelObject claim(OpenMutexA(SYNCHRONIZE, FALSE, name));
    return static_cast<bool>(claim);
}

/// The file goes only when this process can open it alone, so a file that anyone has open stays.
bool DeleteUnlessHeld(const char* path) {
    const HANDLE file = CreateFileA(path, DELETE, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    return file != INVALID_HANDLE_VALUE && CloseHandle(file);
}

}  // namespace

bool PathIsTempName(const char* name) {
    const std::string_view text = name;
    if (text.size() <= kPrefix.size() + kExtension.size() || !EqualNoCase(text.substr(0, kPrefix.size()), kPrefix) ||
        !EqualNoCase(text.substr(text.size() - kExtension.size()), kExtension))
        return false;
    const std::string_view digits = text.substr(kPrefix.size(), text.size() - kPrefix.size() - kExtension.size());
    return digits.size() <= kMostDigits &&
           std::ranges::all_of(digits, [](char letter) { return std::isxdigit(static_cast<unsigned char>(letter)); });
}

int PathSweepLeftovers(const char* folder) {
    if (!folder || *folder == '\0')
        return 0;
    char pattern[kPathSize];
    char names[kPathSize];
    if (!FormatText(names, "%s*%s", kTempFilePrefix, kExtension.data()) || !PathJoin(folder, pattern, names))
        return 0;
    WIN32_FIND_DATAA found;
    const HANDLE search = FindFirstFileA(pattern, &found);
    if (search == INVALID_HANDLE_VALUE)
        return 0;
    int deleted = 0;
    do {
        char path[kPathSize];
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || !PathIsTempName(found.cFileName) ||
            !PathJoin(folder, path, found.cFileName) || IsClaimed(path))
            continue;
        deleted += DeleteUnlessHeld(path);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return deleted;
}

int PathSweepLeftoversBeside(const char* path) {
    char folder[kPathSize];
    PathFolder(path, folder);
    return PathSweepLeftovers(*folder ? folder : ".");
}

int PathSweepLeftoversAtStart(const char* folder) {
    char full[kPathSize];
    if (!folder || *folder == '\0' || !PathFull(full, folder) || PathDriveType(full) != DriveKind::Fixed)
        return 0;
    return PathSweepLeftovers(full);
}

bool TempNameClaim::Make(const char* folder) {
    claim_.Reset();
    PathSweepLeftovers(folder);
    // The name is claimed before any file of it exists, so that no sweep can take the file while it is being made, and
    // nothing has to be deleted again when the disk refuses; a name that someone claims or uses already is passed by.
    static unsigned next = GetTickCount() ^ GetCurrentProcessId();
    const char* in = folder && *folder ? folder : ".";
    char name[kPathSize];
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const unsigned unique = (next++ & kLargestNumber) | 1;
        if (GetTempFileNameA(in, kTempFilePrefix, unique, path_) == 0) {
            FileNoteSystemRefusal();
            break;
        }
        if (!ClaimName(path_, name))
            break;
        claim_.Reset(CreateMutexA(nullptr, FALSE, name));
        if (!claim_)
            break;
        if (GetLastError() != ERROR_ALREADY_EXISTS && GetFileAttributesA(path_) == INVALID_FILE_ATTRIBUTES)
            return true;
        claim_.Reset();
    }
    claim_.Reset();
    CopyText(path_, "");
    return false;
}
