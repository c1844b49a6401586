// Keeps `AppPrefs()` and `AppStartup` in the settings. PrefSave is in designs/upcalls.h.
#pragma once

#include "designs/upcalls.h"
#include "document/preferences.h"
#include "runtime/startup_block.h"

/// Reads the preferences, the recent files and the start-up block; once, before there is a document.
void PrefLoad();

void AppLoadStartup(StartupBlock& block);

/// Writes the recent files and the preferences.
void AppSaveSettings();
