// Background work in short slices, run in turns whenever no message waits.
//
// A job stays registered until it is removed, and the message loop does not sleep while there is one: a job must
// remove itself when its work is done.
#pragma once

#include <cstdint>

using IdleProc = void (*)(intptr_t value);

inline constexpr int kMaxIdleJobs = 10;

/// Registers the pair unless it is there already, and makes it the next to run. Gives its slot, or -1 when all are
/// taken.
int AppAddIdleJob(IdleProc callback, intptr_t value);

/// False when the pair was not registered.
bool AppRemoveIdleJob(IdleProc callback, intptr_t value);

/// Runs the job whose turn it is. False when there is none.
bool AppRunIdleJob();
