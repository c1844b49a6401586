/*
 * Fills and draws the drive, folder and file lists of a chooser, all based on the current folder.
 * The folder list starts with the root, goes down the path to the current folder and ends with its
 * subfolders. DrtFillFolders returns the entry of the current folder, and DrtListedFolder and
 * DrtDrawFolder need that number back to tell the path from the subfolders. It is valid only until
 * the list is filled again.
 */
#include "dialogs/fields/folder_lists.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "dialogs/fields/value_helpers.h"
#include "dialogs/manager/captions.h"
#include "dialogs/manager/dialog.h"
#include "dialogs/manager/items.h"
#include "foundation/drives.h"
#include "foundation/file_system.h"
#include "foundation/path.h"
#include "foundation/util.h"
#include "graphics/strip_drawing.h"
#include "platform/base/text.h"
#include "res/dialogs.h"

namespace {

constexpr int kEntryIndent = 2;
constexpr int kLevelIndent = 4;
constexpr int kImageWidth = 18;
constexpr int kImageDrop = 2;
// The length of a root such as "c:\".
constexpr size_t kRootLength = 3;
constexpr int kVolumeLabelSize = 21;

std::string CurrentRoot() {
    char root[kPathSize];
    return PathGetCurrentRoot(root) ? root : "\\";
}

std::string Lowered(std::string text) {
    GfxStrLower(text.data());
    return text;
}

std::vector<std::string> FindEntries(const std::string& pattern, bool folders) {
    std::vector<std::string> names;
    // A drive that is not ready gives an empty list.
    if (PathDriveNotReady(CurrentRoot().c_str()))
        return names;
    FileFindData found;
    const auto filter = folders ? FlagSet(FileAttribute::Folder) : FlagSet<FileAttribute>();
    for (bool more = FileFindFirst(pattern.c_str(), found, filter); more; more = FileFindNext(found)) {
        // The attribute is compared again, so that each search keeps only its own kind. Folders
        // whose names start with a dot are left out, "." and ".." among them.
        if (found.attributes.Has(FileAttribute::Folder) == folders && !(folders && found.name[0] == '.'))
            names.emplace_back(found.shownName);
    }
    return names;
}

void ShowFolderLabel(HWND window, int labelId, std::string path) {
    RECT label{};
    DgiGetRect(window, labelId, label);
    // The closing backslash goes, except from a bare root: "c:\docs\" becomes "c:\docs", while
    // "c:\" stays.
    if (path.size() > kRootLength)
        path.pop_back();
    char caption[kPathSize];
    // The escaped caption is built anew for each shorter path, until it fits or nothing more can
    // be cut. The last one is shown even if it is still too wide.
    do
        DlgEscapeMnemonics(path, caption);
    while (DlgCaptionWidth(caption, DlgGetFont()) >= Width(label) && DrtShortenPath(path));
    DgiSetText(window, labelId, caption);
}

int DriveImage(const std::string& root) {
    // A root that starts with a backslash has no drive letter and counts as a network drive
    // without a query.
    switch (root.starts_with('\\') ? DriveKind::Network : PathDriveType(root.c_str())) {
    case DriveKind::Fixed: return image::FixedDrive;
    case DriveKind::Network: return image::NetworkDrive;
    default: return image::RemovableDrive;
    }
}

void DrawEntry(const GadgetDrawItem& item, const std::string& text, int picture, int indent) {
    if (DlgEntryNeedsDrawing(item)) {
        const int left = item.rect.left + indent;
        DlgDrawEntryText(item, item.rect, {left + kImageWidth, item.rect.top + 1}, text);
        GfxDrawStripImage(*item.context, left, item.rect.top + kImageDrop, AppStripImageIndex(nullptr, picture));
    }
    // The focus is handled even when the entry itself needs no drawing.
    DlgDrawEntryFocus(item);
}

}  // namespace

std::string DrtCurrentFolder() {
    char folder[kPathSize] = "";
    // The buffer starts empty, so if nothing is filled in the result is a single backslash.
    PathCurrentDirIfReady(folder);
    return TextIn(folder).ends_with('\\') ? folder : std::string(folder) + '\\';
}

void DrtFillDrives(const ListControl& drives) {
    // The first call only asks for the size. The roots follow one another, each with its
    // terminator, and an empty string ends the loop.
    std::vector<char> roots(PathListDrives({}) + 1);
    PathListDrives(roots);
    {
        ListRefill refill(drives);
        for (const char* root = roots.data(); *root; root += std::strlen(root) + 1) {
            char label[kVolumeLabelSize] = "";
            PathDriveType(root, label);
            // The drive has to stay at the front, as DrtShowCurrentDrive and ChangeDrive read it
            // from there.
            refill.Add((Lowered({root[0], ':'}) + "  " + label).c_str());
        }
    }
    DrtShowCurrentDrive(drives);
}

void DrtShowCurrentDrive(const ListControl& drives) {
    const std::string drive = CurrentRoot().substr(0, kDriveNameLength);
    int entry = drives.Count() - 1;
    // Without a match this ends at -1, which leaves no entry selected.
    while (entry >= 0 && !EqualNoCase(drives.TextAt(entry).substr(0, kDriveNameLength), drive))
        --entry;
    drives.SetCurrent(entry);
    DgiInvalidate(drives.window, drives.id);
}

int DrtFillFolders(const ListControl& folders, int labelId) {
    const std::string path = DrtCurrentFolder();
    const std::string root = CurrentRoot();
    ShowFolderLabel(folders.window, labelId, path);

    ListRefill refill(folders);
    refill.Add(root.c_str());
    int depth = 0;
    // For "c:\docs\letters\" this adds "docs" and "letters" and leaves depth at 2, the entry of
    // the current folder.
    for (size_t at = root.size(), end; (end = path.find('\\', at)) != path.npos; at = end + 1, ++depth)
        refill.Add(path.substr(at, end - at).c_str());

    std::vector<std::string> names = FindEntries("*.*", true);
    std::ranges::sort(names, [](const auto& a, const auto& b) { return lstrcmpA(a.c_str(), b.c_str()) < 0; });
    for (const std::string& name : names)
        refill.Add(name.c_str());
    folders.SetCurrent(depth);
    return depth;
}

std::string DrtListedFolder(const ListControl& folders, int currentFolderEntry) {
    const int chosen = folders.Current();
    std::string path = chosen < 0 ? "" : folders.TextAt(0);
    // With the root, "docs" and "letters" as the path, entry 1 gives "c:\docs\". A subfolder "old"
    // below them gives "c:\docs\letters\old", without a closing backslash.
    for (int entry = 1; entry <= std::min(chosen, currentFolderEntry); ++entry)
        path += folders.TextAt(entry) + '\\';
    return chosen > currentFolderEntry ? path + folders.TextAt(chosen) : path;
}

void DrtFillFiles(const ListControl& files, const std::string& pattern) {
    ListRefill refill(files);
    for (const std::string& name : FindEntries(pattern, false))
        refill.Add(name.c_str());
}

bool DrtShortenPath(std::string& path) {
    constexpr std::string_view kDots = "...";
    // Each call drops one more folder after the root: "c:\docs\letters\old" becomes
    // "c:\...\letters\old", then "c:\...\old", then the result is false. Once the dots are there,
    // the search starts behind them.
    const bool shortened = path.size() > kRootLength && path.compare(kRootLength, kDots.size(), kDots) == 0;
    const size_t next = path.find('\\', kRootLength + (shortened ? kDots.size() + 1 : 0));
    if (next == path.npos)
        return false;
    path.replace(kRootLength, next - kRootLength, kDots);
    return true;
}

void DrtDrawDrive(const ListControl& drives, const GadgetDrawItem& item) {
    // A negative item means that no entry is selected, so the current drive is drawn, without its
    // backslash.
    std::string text = item.item < 0 ? CurrentRoot() : drives.TextAt(item.item);
    if (item.item < 0)
        text.pop_back();
    DrawEntry(item, text, DriveImage(text), kEntryIndent);
}

void DrtDrawFolder(const ListControl& folders, int currentFolderEntry, const GadgetDrawItem& item) {
    const bool below = item.item > currentFolderEntry;
    const int onPath = item.item == currentFolderEntry ? image::CurrentFolder : image::OuterFolder;
    std::string text = folders.TextAt(item.item);
    if (!below && PathFileSystemKind("") == FileSystemKind::Fat)
        text = Lowered(text);
    // Folders on the path indent by their position, and all subfolders share one level below the
    // current folder. If that is entry 2, they get level 3 and an indent of 2 + 4 * 3 = 14.
    const int level = std::clamp(item.item, 0, currentFolderEntry + 1);
    DrawEntry(item, text, below ? image::SubFolder : onPath, kEntryIndent + kLevelIndent * level);
}
