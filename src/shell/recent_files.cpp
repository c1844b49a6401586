/*
 * Holds the list of last used files in a fixed array and carries it from run to run through the
 * profile. AppLoadRecent replaces the list, AppAddRecent reorders it in memory, and nothing is
 * written back until AppSaveRecent. Slots from count upwards may hold stale data.
 */
#include "shell/recent_files.h"

#include <algorithm>

#include "foundation/file_system.h"
#include "foundation/path.h"
#include "foundation/profile_names.h"
#include "foundation/temp_names.h"
#include "platform/base/text.h"

namespace {

using enum ProfileName;

RecentFile files[kMaxRecentFiles];
int count = 0;

}  // namespace

int AppRecentCount() {
    return count;
}

// The index is not checked and must lie below AppRecentCount. The reference is to a live slot,
// whose contents change with the next AppAddRecent.
const RecentFile& AppRecentFile(int index) {
    return files[index];
}

const char* AppRecentPath(int index) {
    return files[index].path;
}

// The path is copied before anything moves, since it may point into the list itself, as
// AppRecentPath's result does. An empty or overlong path leaves the list alone.
void AppAddRecent(const char* path, bool userDesign) {
    RecentFile latest{userDesign};
    if (!*path || !CopyText(latest.path, path))
        return;

    // Finds the slot to overwrite. Adding C to A, B, C gives 2, and the list becomes C, A, B. A
    // new file in a full list gives 4, cut to 3, so the oldest entry drops out.
    int displaced = 0;
    while (displaced < count && !EqualNoCase(files[displaced].path, path))
        ++displaced;
    displaced = std::min(displaced, kMaxRecentFiles - 1);
    count = std::max(count, displaced + 1);
    std::copy_backward(files, files + displaced, files + displaced + 1);
    files[0] = latest;
    PathAddRecent(latest.path);
}

void AppLoadRecent() {
    // A count out of range discards the whole list. The numbered keys start at 1, the array at 0.
    count = PnmGetInt(FileHistory, FileCount, 0);
    if (count < 0 || count > kMaxRecentFiles)
        count = 0;
    for (int i = 0; i < count; ++i) {
        PnmGetStringN(FileHistory, FileKey, i + 1, "", files[i].path);
        files[i].userDesign = PnmGetIntN(FileHistory, TypeKey, i + 1, 0) != 0;
    }
}

void AppSaveRecent() {
    PnmSetInt(FileHistory, FileCount, count);
    for (int i = 0; i < count; ++i) {
        PnmSetStringN(FileHistory, FileKey, i + 1, files[i].path);
        PnmSetIntN(FileHistory, TypeKey, i + 1, files[i].userDesign);
    }
}

void AppSweepRecentFolders() {
    char folders[kMaxRecentFiles][kPathSize];
    for (int i = 0; i < count; ++i) {
        PathFolder(files[i].path, folders[i]);
        // Compares with the earlier folders only, so a folder shared by several files is swept
        // once.
        const bool seen =
            std::any_of(folders, folders + i, [&](const char* other) { return EqualNoCase(other, folders[i]); });
        if (!seen)
            PathSweepLeftovers(folders[i]);
    }
}
