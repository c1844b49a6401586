/*
 * Asks the system about drives, volumes and the current folder, and checks typed names against
 * what it learns. A path is first cut to the root of its volume, with the current drive standing
 * in when it names none, and that root is then probed. PathValidate builds on these steps: it
 * proves the drive, then the folder, and leaves the last part to PathValidateName, whose limits
 * come from the volume. No answer is cached, so each holds just for the moment it was given.
 */
#include "foundation/drives.h"

#include <algorithm>

#include "foundation/path.h"
#include "platform/base/scoped.h"
#include "platform/base/text.h"

namespace {

constexpr int kDriveCount = 26;
// Four bytes, since sizeof counts the terminator.
constexpr int kRootSize = sizeof "A:\\";
constexpr size_t kMaxLabelLength = 19;
constexpr char kDelete = 0x7F;

// With a separator of 0 the search in CheckLengths finds nothing, so the whole last part is
// measured as the name and the extension counts as 0 long.
constexpr VolumeLimits kLongNames{R"(?"/\<>*|:)", 254, 0, '\0'};
// The 4 for the extension includes its period: in "notes.text" it measures 5 and is too long.
constexpr VolumeLimits kShortNames{R"(" ',./\<>=?:;[]|+)", 8, 4, '.'};

/// Keeps the system from asking the user for a disk while the scope lasts.
class QuietErrors : NonCopyable {
public:
    // The error mode belongs to the whole process, so the old one is kept and put back. Nested
    // scopes unwind in reverse and end with the first mode.
    QuietErrors() : previous_(SetErrorMode(SEM_FAILCRITICALERRORS)) {}
    ~QuietErrors() { SetErrorMode(previous_); }

private:
    UINT previous_;
};

struct VolumeInfo {
    bool answers = false;
    DWORD flags = 0;
    char label[kPathSize] = "";
    char fileSystem[kPathSize] = "";
};

VolumeInfo QueryVolume(const char* root) {
    QuietErrors quiet;
    VolumeInfo info;
    info.answers =
        GetVolumeInformationA(root, info.label, kPathSize, nullptr, nullptr, &info.flags, info.fileSystem, kPathSize);
    return info;
}

bool FolderAnswers(const char* folder) {
    QuietErrors quiet;
    const DWORD attributes = GetFileAttributesA(folder);
    // INVALID_FILE_ATTRIBUTES has every bit set, the directory bit too, so a failed call must be
    // ruled out before that bit is tested.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool DriveExists(char letter) {
    const int drive = letter >= 'a' ? letter - 'a' : letter - 'A';
    // The system's mask has drive A in bit 0, so 'c' and 'C' both test bit 2. Other characters
    // fall outside 0 to 25, such as a backslash at 27 or the terminator of an empty path at -65,
    // and count as no drive.
    return drive >= 0 && drive < kDriveCount && (GetLogicalDrives() >> drive & 1);
}

bool CurrentFolder(std::span<char, kPathSize> out) {
    const DWORD length = GetCurrentDirectoryA(kPathSize, out.data());
    // For a buffer that is too small the call gives the size it needs, not 0, so both ends are
    // checked.
    return length > 0 && length < kPathSize;
}

/// The root of the volume that a path lies on.
void VolumeRoot(const char* path, std::span<char> out) {
    if (!PathRoot(path, out))
        PathGetCurrentRoot(out);
}

bool VolumeNotReady(const char* path) {
    char root[kPathSize];
    VolumeRoot(path, root);
    return PathDriveNotReady(root);
}

/// Judges the last part of a path, which ends in no blank, by its control characters and its lengths.
PathProblem CheckLengths(std::string_view path, const VolumeLimits& limits) {
    // Without a backslash or colon, npos + 1 wraps to 0 and the whole path is the last part.
    // "C:a.txt" gives "a.txt".
    const std::string_view last = path.substr(path.find_last_of("\\:") + 1);
    if (std::ranges::any_of(last, [](char c) { return c < ' ' || c == kDelete; }))
        return PathProblem::BadCharacter;
    const int nameLength = static_cast<int>(last.substr(0, last.find(limits.separator)).size());
    const int extensionLength = static_cast<int>(last.size()) - nameLength;
    // Under 8.3 rules ".txt" has a name of length 0 and is refused; with long names it is a name
    // of 4. A path that ends in a backslash is refused under both.
    if (nameLength == 0)
        return PathProblem::BadCharacter;
    return nameLength > limits.maxName || extensionLength > limits.maxExtension ? PathProblem::TooLong
                                                                                : PathProblem::None;
}

bool HasForbiddenCharacter(std::string_view path, const VolumeLimits& limits) {
    const auto offends = [&](std::string_view text) { return text.find_first_of(limits.forbidden) != text.npos; };
    const PathParts parts = PathSplit(path);
    // The period that begins the extension is dropped, because the 8.3 set forbids periods. The
    // drive and folder are left out, since their colon and backslashes are in both sets.
    return offends(parts.name) || (!parts.extension.empty() && offends(parts.extension.substr(1)));
}

}  // namespace

int PathListDrives(std::span<char> out) {
    size_t used = 0;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        if (!DriveExists(letter))
            continue;
        if (!out.empty()) {
            // The comparison keeps a byte free for the closing empty text. Two drives need 9
            // bytes; a buffer of 8 gets the first root alone, and the result is 5.
            if (used + kRootSize >= out.size())
                break;
            FormatText(out.subspan(used), "%c:\\", letter);
        }
        used += kRootSize;
    }
    if (!out.empty())
        out[used] = '\0';
    return used > 0 ? static_cast<int>(used + 1) : 0;
}

DriveKind PathDriveType(const char* path, std::span<char> label) {
    // The root is built from the letter alone, so a path that begins with a share's backslash
    // comes out as None.
    const char root[] = {path[0], ':', '\\', '\0'};
    const UINT type = DriveExists(path[0]) ? GetDriveTypeA(root) : DRIVE_NO_ROOT_DIR;
    if (type != DRIVE_UNKNOWN && !label.empty()) {
        // Reading the label of a diskette would start its drive.
        const VolumeInfo volume =
            type == DRIVE_REMOVABLE || type == DRIVE_NO_ROOT_DIR ? VolumeInfo{} : QueryVolume(root);
        CopyText(label, TextIn(volume.label).substr(0, kMaxLabelLength));
    }
    switch (type) {
    case DRIVE_REMOVABLE:
    case DRIVE_CDROM: return DriveKind::Removable;
    case DRIVE_FIXED:
    case DRIVE_RAMDISK: return DriveKind::Fixed;
    case DRIVE_REMOTE: return DriveKind::Network;
    default: return DriveKind::None;
    }
}

bool PathDriveMissing(const char* path) {
    // For an empty path the first test already decides, so nothing is read past the terminator.
    return !DriveExists(path[0]) || path[1] != ':';
}

bool PathDriveNotReady(const char* root) {
    const UINT type = GetDriveTypeA(root);
    // Fixed disks are not probed. A root that does not exist has none of these types and gives
    // false too, so this does not detect a missing drive.
    return (type == DRIVE_REMOVABLE || type == DRIVE_REMOTE || type == DRIVE_CDROM) && !FolderAnswers(root);
}

FileSystemKind PathFileSystemKind(const char* path) {
    char root[kPathSize];
    VolumeRoot(path, root);
    const VolumeInfo volume = QueryVolume(root);
    // The prefix also takes in "FAT32". Keeping the case of names is what tells a FAT volume with
    // long names from one without.
    if (TextIn(volume.fileSystem).starts_with("FAT"))
        return volume.flags & FILE_CASE_PRESERVED_NAMES ? FileSystemKind::FatLongNames : FileSystemKind::Fat;
    return TextIn(volume.fileSystem) == "NTFS" ? FileSystemKind::Ntfs : FileSystemKind::Other;
}

bool PathGetCurrentRoot(std::span<char> out) {
    char folder[kPathSize];
    return PathRoot(CurrentFolder(folder) ? folder : "", out);
}

bool PathSetCurrentRoot(const char* path) {
    char root[kPathSize];
    return PathRoot(path, root) && PathSetCurrentDir(root);
}

bool PathGetCurrentDir(std::span<char> out) {
    char folder[kPathSize];
    // Readiness is tested before PathJoin, so that `out` stays untouched when the drive does not
    // answer.
    return CurrentFolder(folder) && !VolumeNotReady(folder) && PathJoin(folder, out, "");
}

bool PathSetCurrentDir(const char* folder) {
    QuietErrors quiet;
    return SetCurrentDirectoryA(folder);
}

bool PathCurrentDirIfReady(std::span<char> out) {
    char folder[kPathSize];
    return CurrentFolder(folder) && (VolumeNotReady(folder) ? PathRoot(folder, out) : CopyText(out, folder));
}

bool PathEnterFolderOf(const char* path) {
    char folder[kPathSize];
    if (!PathInFolderOf(path, folder, ""))
        return false;
    // An empty folder means that the path is a bare name, which the current folder already serves.
    return folder[0] == '\0' || VolumeNotReady(folder) || PathSetCurrentDir(folder);
}

VolumeLimits PathVolumeLimits(const char* root) {
    return QueryVolume(root).answers ? kLongNames : kShortNames;
}

PathProblem PathValidateName(const char* path) {
    const std::string_view text = path;
    // For a text of blanks alone the search gives npos, and npos + 1 wraps to 0, which leaves
    // nothing and so reports Empty.
    const std::string_view trimmed = text.substr(0, text.find_last_not_of(" \t") + 1);
    if (trimmed.empty())
        return PathProblem::Empty;

    char root[kPathSize];
    VolumeRoot(path, root);
    const VolumeLimits limits = PathVolumeLimits(root);
    // Lengths come first, so a name that is too long and also has a forbidden character is
    // reported as TooLong.
    if (const PathProblem problem = CheckLengths(trimmed, limits); problem != PathProblem::None)
        return problem;
    return HasForbiddenCharacter(text, limits) ? PathProblem::BadCharacter : PathProblem::None;
}

PathProblem PathValidate(const char* path) {
    const PathParts parts = PathSplit(path);
    char place[kPathSize] = "";
    std::string_view folder = parts.folder;
    if (!parts.drive.empty()) {
        if (!PathRoot(path, place) || !FolderAnswers(place))
            return PathProblem::NoSuchDrive;
        if (folder.starts_with('\\'))  // After a drive a folder counts from the root, with or without this.
            folder.remove_prefix(1);
    }
    // "C:" with "\docs\" is looked up as "C:\docs\". Without a drive `place` is still empty, and
    // the folder counts from the current one. A joined path that does not fit also ends as
    // NoSuchFolder.
    if (!folder.empty() && !(AppendText(place, folder) && FolderAnswers(place)))
        return PathProblem::NoSuchFolder;
    return parts.present.HasAny({PathPart::Name, PathPart::Extension}) ? PathValidateName(path) : PathProblem::None;
}
