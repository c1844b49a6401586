// The files that were used last, the latest first. AppAddRecent and the list's readers are in the upcalls.h headers.
#pragma once

#include "designs/upcalls.h"
#include "document/upcalls.h"

inline constexpr int kMaxRecentFiles = 4;

struct RecentFile {
    bool userDesign = false;
    char path[kPathSize] = "";
};

const RecentFile& AppRecentFile(int index);

void AppLoadRecent();
void AppSaveRecent();

/// Deletes what killed saves left in the folders of the files used last.
void AppSweepRecentFolders();
