// The lists of a file chooser: the drives, the way to the current folder with its sub-folders, and its files.
#pragma once

#include "dialogs/fields/controls.h"

/// A drive is named by its letter and a colon, with which its entry in the drive box begins.
inline constexpr size_t kDriveNameLength = 2;

/// With a last backslash; only the root when the drive does not answer.
std::string DrtCurrentFolder();

void DrtFillDrives(const ListControl& drives);

/// A network folder has no drive.
void DrtShowCurrentDrive(const ListControl& drives);

/// Lists the root, each folder down to the current one, and then its sub-folders. Gives the entry of the current one.
int DrtFillFolders(const ListControl& folders, int labelId);

/// The path of the entry that the user has selected in that list.
std::string DrtListedFolder(const ListControl& folders, int currentFolderEntry);

void DrtFillFiles(const ListControl& files, const std::string& pattern);

/// Drops the outermost folder that is left from a path, leaving dots in its place. False when there is none to drop.
bool DrtShortenPath(std::string& path);

void DrtDrawDrive(const ListControl& drives, const GadgetDrawItem& item);
void DrtDrawFolder(const ListControl& folders, int currentFolderEntry, const GadgetDrawItem& item);
