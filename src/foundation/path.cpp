/*
 * Takes paths apart and builds new ones as plain text, apart from PathFull, which asks Windows to
 * complete a name. The functions that combine pieces go through Assemble, which works in a buffer
 * of its own and copies to the output only a result that fits. Some callers leave the output alone
 * on failure, others empty it through FailEmpty.
 */
#include "foundation/path.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "platform/base/text.h"

namespace {

constexpr size_t kNotFound = std::string_view::npos;
constexpr size_t kShortExtensionSize = 4;  // With its period.
constexpr std::string_view kSharePrefix = "\\\\";

/// Writes the pieces end to end, or nothing when they are too long. They may lie in `out` themselves.
bool Assemble(std::span<char> out, std::initializer_list<std::string_view> pieces) {
    // Building here first lets a piece be a view into `out`, which stays intact until the final
    // copy.
    char path[kPathSize] = "";
    const bool fits = std::ranges::all_of(pieces, [&](std::string_view piece) { return AppendText(path, piece); });
    return fits && std::strlen(path) < out.size() && CopyText(out, path);
}

bool FailEmpty(std::span<char> out) {
    CopyText(out, "");
    return false;
}

// A count beyond the end, kNotFound included, takes all that is left.
std::string_view TakeFront(std::string_view& text, size_t count) {
    const std::string_view front = text.substr(0, count);
    text.remove_prefix(front.size());
    return front;
}

// Counts backslashes only, unlike PathSplit, which also accepts slashes. "C:\a\b.txt" gives 5, and
// "\b.txt" gives 0.
size_t FolderLength(std::string_view path) {
    const size_t backslash = path.rfind('\\');
    return backslash == kNotFound || backslash == 0 ? 0 : backslash + 1;
}

bool HasDrive(std::string_view path) {
    return path.size() >= 2 && path[1] == ':';
}

// The path must not be empty; callers ask HasDrive first.
char DriveLetter(std::string_view path) {
    return path[0] >= 'a' && path[0] <= 'z' ? static_cast<char>(path[0] - 'a' + 'A') : path[0];
}

}  // namespace

// Each part is cut from the front of what remains, so the order matters: "C:\docs\a.b.txt" gives
// "C:", "\docs\", "a.b" and ".txt". With the folder gone, a period in its name cannot be taken for
// the extension's. Without a period the rest is all name.
PathParts PathSplit(std::string_view path) {
    PathParts parts;
    parts.drive = TakeFront(path, HasDrive(path) ? 2 : 0);
    const size_t separator = path.find_last_of("\\/");
    parts.folder = TakeFront(path, separator == kNotFound ? 0 : separator + 1);
    // Drive and folder are already cut off, so only wildcards in the last component count.
    parts.present.Assign(PathPart::Wildcard, path.find_first_of("*?") != kNotFound);
    parts.name = TakeFront(path, path.rfind('.'));
    parts.extension = path;

    parts.present.Assign(PathPart::Drive, !parts.drive.empty());
    parts.present.Assign(PathPart::Folder, !parts.folder.empty());
    parts.present.Assign(PathPart::Name, !parts.name.empty());
    parts.present.Assign(PathPart::Extension, !parts.extension.empty());
    return parts;
}

void PathFileName(const char* path, std::span<char> out) {
    CopyText(out, path + FolderLength(path));
}

void PathFolder(const char* path, std::span<char> out) {
    CopyText(out, {path, FolderLength(path)});
}

bool PathJoin(const char* folder, std::span<char> out, const char* name) {
    const std::string_view start = folder;
    if (start.size() + std::strlen(name) >= MAX_PATH)
        return false;
    // An empty folder gets no backslash, which would turn a relative name into one at the root.
    return Assemble(out, {start, start.empty() || start.ends_with('\\') ? "" : "\\", name});
}

bool PathInFolderOf(const char* path, std::span<char> out, const char* name) {
    const PathParts parts = PathSplit(path);
    return Assemble(out, {parts.drive, parts.folder, name});
}

bool PathSetExtension(const char* path, std::span<char> out, const char* extension) {
    std::string_view stem = path;
    // Whichever mark comes last decides: in "C:\my.dir\file" it is a backslash, so nothing is cut.
    // "a.txt" loses its ending, but "a.html" keeps it, as five characters exceed the limit.
    const size_t mark = stem.find_last_of(".\\:");
    if (mark != kNotFound && stem[mark] == '.' && stem.size() - mark <= kShortExtensionSize)
        stem = stem.substr(0, mark);
    return Assemble(out, {stem, extension}) || FailEmpty(out);
}

int PathLength(const char* path) {
    return static_cast<int>(std::strlen(path));
}

bool PathFull(std::span<char> out, const char* name) {
    char full[kPathSize];
    const DWORD length = GetFullPathNameA(name, kPathSize, full, nullptr);
    // Windows returns 0 on failure, and the size it needs when the buffer is too small; `full` is
    // usable in neither case.
    return (length > 0 && length < kPathSize && Assemble(out, {full})) || FailEmpty(out);
}

bool PathSameFile(const char* a, const char* b) {
    char fullA[kPathSize];
    char fullB[kPathSize];
    return PathFull(fullA, a) && PathFull(fullB, b) && EqualNoCase(fullA, fullB);
}

bool PathIsFloppy(const char* path) {
    return HasDrive(path) && (DriveLetter(path) == 'A' || DriveLetter(path) == 'B');
}

bool PathRoot(const char* path, std::span<char> out) {
    const std::string_view text = path;
    if (HasDrive(text))
        return FormatText(out, "%c:\\", DriveLetter(text));
    // For "\\server\share\x" this is 8, the backslash after the server. The next one, at 14, ends
    // the share; without it the whole text is the root. "\\server" and "\\server\" name no share
    // and fail.
    const size_t serverEnd = text.starts_with(kSharePrefix) ? text.find('\\', kSharePrefix.size()) : kNotFound;
    if (serverEnd == kNotFound || serverEnd + 1 == text.size())
        return FailEmpty(out);
    return Assemble(out, {text.substr(0, text.find('\\', serverEnd + 1)), "\\"}) || FailEmpty(out);
}
