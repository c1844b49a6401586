// What the shell needs of the databases: starting and ending them, opening one in a form, and printing a file.
#pragma once

#include "platform/base/win32.h"

/// Registers the form's windows and makes its menu and strips.
bool DbStartup(HINSTANCE instance, bool classesRegistered);
void DbShutdown();

/// Opens a database document, or makes a new one from a template. Gives the form's pane, or null.
HWND DbOpenInForm(bool minimised, const char* path, bool asTemplate, const RECT* place);
/// Prints every record of a database that has no window.
void DbPrintFile(const char* path);
