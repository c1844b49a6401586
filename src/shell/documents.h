// Opening and beginning documents, and deciding which the user sees first. AppOpenDocument and AppNewDocument are in
// designs/upcalls.h.
#pragma once

#include <optional>
#include <span>

#include "designs/upcalls.h"
#include "foundation/container.h"

/// Makes a name from outside the program a full path, and follows it if it is a shell link.
bool AppResolveName(const char* name, std::span<char> path);
/// The full path of a file that exists. A bare name is also looked for beside the program.
bool AppLocateFile(const char* name, std::span<char> path);

/// Whether a file is a database or, as anything else counts, a design. One that cannot be opened is reported.
std::optional<DocType> AppFileType(const char* path);
void AppOpenDroppedFile(const char* name);

/// Starts the editor, the designer and the databases.
bool AppStartModules();
/// Starts them and opens the named files, or else what the start-up block asks for.
bool AppStartDocuments(std::span<const char* const> names);
/// Asks for the user's name on the first few starts, and shows the New dialog if start-up has left it to do.
void AppFirstRunChecks();
/// Destroys the frame with all documents, and ends the three modules.
void AppDestroyDocClasses();
