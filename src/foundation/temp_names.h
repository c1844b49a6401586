// The temporary files that a save writes beside the file it replaces, and the leftovers of saves that never ended.
//
// A save claims its temporary name for as long as it works on it, through a kernel object named for the file, so
// that no running copy of the program takes a file that is still to be moved into place for a leftover. A leftover is
// a file of the names that the program makes ("qvd", up to four hex digits, ".tmp") that nobody claims and nobody
// holds open; the next save in its folder, and the next start where it lies on a fixed drive, delete it. Nothing else
// is ever touched.
#pragma once

#include <span>

#include "foundation/path.h"
#include "platform/base/scoped.h"

/// A temporary name in a folder, claimed until the object ends.
class TempNameClaim {
public:
    TempNameClaim() = default;
    TempNameClaim(const TempNameClaim&) = delete;
    TempNameClaim& operator=(const TempNameClaim&) = delete;

    /// Deletes the leftovers in the folder, then makes a new name there and claims it. False, with an empty path, when
    /// no name could be made.
    bool Make(const char* folder);
    const char* Path() const { return path_; }
    /// Keeps the claim for the rest of the run, for a file that something still reads from.
    void KeepForTheRun() { claim_.Release(); }

private:
    ScopedKernelObject claim_;
    char path_[kPathSize] = "";
};

/// Whether the file name (without its folder) is one that the program makes for a temporary file.
bool PathIsTempName(const char* name);

/// Deletes the leftover temporary files of the folder; gives how many went. An empty folder is left alone: it
/// stands for the system's temporary folder, where files of other kinds live under the same names.
int PathSweepLeftovers(const char* folder);

/// The sweep of the folder that holds a document being opened: the recent list that would have led the next start
/// there is not written by a run that was killed in the middle of a save or a pack.
int PathSweepLeftoversBeside(const char* path);

/// The sweep of a start, which keeps to folders on fixed drives: looking into a diskette, a disc or a network drive
/// could wake it, hold up the start or ask for a disk that is not there. The next save in such a folder sweeps it.
int PathSweepLeftoversAtStart(const char* folder);
