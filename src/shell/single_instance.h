// The program runs once. A second start hands its arguments to the first, one at a time through shared memory, and
// ends.
//
// The running instance owns a mutex for as long as it lives, and opens a semaphore for as long as its frame can take a
// hand-over. A later start waits for whichever comes first: the frame, or its own turn to be the running instance.
#pragma once

#include <span>

#include "platform/base/win32.h"

/// The longest argument that can be handed over, with its terminator.
inline constexpr int kHandOverSize = 262;

/// The frame of the running instance, or null when this process is to be that instance.
HWND AppFindRunningInstance(const char* frameClass);
/// Lets later starts through to the frame, or holds them back again.
void AppStartupSemaphore(bool release);

/// All that a second instance does.
void AppHandOverCommandLine(HWND frame, char* commandLine);
/// Fetches the argument that msg::HandOver announces. False when there is none, or the frame cannot take it now.
bool AppReceiveHandOver(HWND frame, std::span<char, kHandOverSize> argument);
