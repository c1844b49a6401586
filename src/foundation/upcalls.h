// What the foundation needs of the layers above it. Each owner includes this header and defines its functions.
#pragma once

#include <span>

#include "platform/base/win32.h"

// runtime/

/// Loads a string of `module`, or of the shared library for null. Gives the number of characters copied: a missing
/// string gives 0 and an empty buffer.
int AppLoadText(HINSTANCE module, int id, std::span<char> out);

/// Whether the system has the shell that knows recent documents, display names and links.
bool AppHasNewShell();

/// For a loop that takes WM_QUIT from the queue itself: makes the main loop end too.
void AppSetQuitFlag();

// dialogs/

/// Talks to the tool of a control strip that has the command. Buttons and command lists understand WM_ENABLE and the
/// button messages that get and set the check state, which is the state of their group; other tools understand what
/// their control does.
LRESULT StripItemMessage(HWND strip, int command, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

/// Hides the popup help and swallows the next request, so that no tip pops up over the result of a click or key.
void PopHelpSuppress();

// text/

/// Activates the proofing language that suits the regional settings; at start-up and whenever they change.
void LngStartup();

// docwin/

/// Shows one of the program's strings in an error box, and gives the box's answer. "Out of memory" is not shown for a
/// failure of the memory layer that a message has already told of, however many callers report it.
int WpvError(HWND owner, int textId);
