// Windows no longer has a viewer for its old help commands, so they are served with pages in the user's browser.
//
// A help file is a text that lists the pages, one "topic path" to a line, with paths below the file's own folder. A
// topic is a context number, "contents" or "using-help".
#pragma once

#include <string>

#include "platform/base/win32.h"

/// Takes the HELP_ commands and their data as the system's function does. Tells the user when nothing can be shown.
bool ViewHelp(HWND window, const char* helpFile, UINT command, ULONG_PTR data);

/// The path of the page that a command shows: the contents when its topic has none of its own. Empty for a command
/// that shows nothing, and when the help file is missing.
std::string HelpPageFor(HWND window, const char* helpFile, UINT command, ULONG_PTR data);
