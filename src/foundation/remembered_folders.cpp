/*
 * Keeps two stores behind one lookup: a list in memory for folders on diskettes and the
 * UserDirectories section of the profile for the others. Entering saves the current folder in one
 * static buffer, then asks the list before the profile. Leaving files the current folder in the
 * store that fits its drive and goes back to the folder in the buffer, so it relies on an enter
 * before it.
 */
#include "foundation/remembered_folders.h"

#include <algorithm>
#include <vector>

#include "foundation/drives.h"
#include "foundation/path.h"
#include "platform/base/text.h"

namespace {

struct FloppyFolder {
    ProfileName key;
    char folder[kPathSize];
};

/// At most one for each kind of file dialog.
std::vector<FloppyFolder> floppyFolders;

char folderBeforeDialog[kPathSize];

const char* PnmFloppyDir(ProfileName key) {
    const auto found = std::ranges::find(floppyFolders, key, &FloppyFolder::key);
    return found != floppyFolders.end() ? found->folder : nullptr;
}

void PnmRememberDir(ProfileName key, const char* folder) {
    // The old entry goes whichever store is chosen: left behind, it would hide a folder written to
    // the profile, because the list is asked first.
    std::erase_if(floppyFolders, [&](const FloppyFolder& entry) { return entry.key == key; });
    if (PathIsFloppy(folder))
        CopyText(floppyFolders.emplace_back(FloppyFolder{key, {}}).folder, folder);
    else
        PnmSetString(ProfileName::UserDirectories, key, folder);
}

/// A folder that has gone leaves the current one as it is.
bool PnmChangeDir(const char* folder) {
    return *folder != '\0' && PathSetCurrentDir(folder);
}

}  // namespace

bool PnmEnterRememberedDir(std::optional<ProfileName> key) {
    PathGetCurrentDir(folderBeforeDialog);
    if (!key)
        return false;
    if (const char* floppyFolder = PnmFloppyDir(*key))
        return PnmChangeDir(floppyFolder);
    char folder[kPathSize];
    PnmGetString(ProfileName::UserDirectories, *key, "", folder);
    return PnmChangeDir(folder);
}

void PnmLeaveRememberedDir(std::optional<ProfileName> key) {
    char folder[kPathSize];
    if (key && PathGetCurrentDir(folder))
        PnmRememberDir(*key, folder);
    PnmChangeDir(folderBeforeDialog);
}
