// The user's name and address, which fields in documents show. Entry i is text field i of the page that edits them.
#pragma once

#include <span>

#include "platform/base/win32.h"

struct DialogField;

void UserLoadInfo(std::span<DialogField> fields);
/// Also tells the documents and, if there is none yet, makes the return address of envelopes from the entries.
void UserSaveInfo(std::span<const DialogField> fields);

/// Whether the text holds more than blanks and tabs.
bool UserHasText(const char* text);

/// Offers to take the entries now; true when the user accepts.
bool UserFirstRunPrompt(HWND parent);
