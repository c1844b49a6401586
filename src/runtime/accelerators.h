// Key codes and the program's own accelerator tables, which come from the resource files.
#pragma once

#include <span>

#include "runtime/messages.h"

/// One block of the memory layer: its owner frees it with MemFree.
struct AccelTable;

/// Loads a table from the program's resource file, or from the shared one for a null module. Null when it is missing
/// or damaged.
AccelTable* AccelLoad(HINSTANCE module, int tableId);

/// Makes a table from the body of its resource record; null when that is damaged.
AccelTable* AccelFromRecord(std::span<const uint8_t> record);

/// The command of a key, or 0.
int AccelLookup(const AccelTable& table, KeyCode code);

/// Joins a virtual key with the modifiers now held. `systemKey` says that it came as WM_SYSKEYDOWN.
KeyCode AppKeyCode(bool systemKey, int virtualKey);

/// Whether a stroke is also sent as msg::KeyStroke. Plain letters, bare modifiers and Alt codes are not.
/// `numericPad` says that the key came from the numeric pad rather than from the keys beside it.
bool AppIsCommandKey(KeyCode code, bool numericPad);
