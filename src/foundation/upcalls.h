// What the foundation needs of the layers above it. Each owner includes this header and defines its functions.
#pragma once

#include <span>

#include "platform/base/win32.h"

// runtime/

/// Loads a string of `module`, or of the shared library for null. Gives its length: 0 when there is no such string.
int AppLoadText(HINSTANCE module, int id, std::span<char> out);

/// Whether the system has the shell that knows recent documents, display names and links.
bool AppHasNewShell();

/// Ends the main message loop, on behalf of a nested loop that took WM_QUIT from the queue.
void AppSetQuitFlag();

// dialogs/

/// Sends a message to the tool of a control strip that has the command.
LRESULT StripItemMessage(HWND strip, int command, UINT message, WPARAM wParam, LPARAM lParam);

/// Hides the popup help and keeps it from coming straight back.
void PopHelpSuppress();

// text/

/// Activates the proofing language that suits the regional settings.
void LngStartup();

// docwin/

/// Shows one of the program's strings in an error box, and gives the box's answer.
int WpvError(HWND owner, int textId);
