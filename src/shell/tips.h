// The tip of the day. Tips come in turn from a file beside the program, and each start goes on where the last stopped.
// TipIsOn is in document/upcalls.h.
#pragma once

#include <optional>
#include <string>

#include "document/upcalls.h"

/// Shows the next tip, unless tips are off or cannot be read.
void TipShowAtStartup(HWND owner);
void TipToggle();
void TipSaveSettings();

/// Reads the next tip of a file and moves on. Nothing when the file is missing or damaged.
std::optional<std::string> TipReadNext(const char* path);
