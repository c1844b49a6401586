// The stored form of a database document, ".qvd", which is also that of a database template: a directory of sections
// that hold the text engine's tables, the fields, the forms, the print layouts and the sort orders.
//
// A failure has been reported to the user when a function returns, unless the file is of another kind.
#pragma once

#include "database/database.h"
#include "platform/base/scoped.h"

/// All of the file, or only its name, fields and descriptions.
enum class DatabaseParts { All, LinkOnly };

/// The database is on no list, and its table is closed. `DbClose` frees it.
[[nodiscard]] DatabaseDocument* DbReadFileEx(const char* path, DatabaseParts parts);
[[nodiscard]] DatabaseDocument* DbReadFile(const char* path);

enum class WriteOutcome { Written, CannotOpen, Failed };
/// Says nothing about a file that cannot be opened.
WriteOutcome DbWriteFile(DatabaseDocument& database, const char* path);

/// What a merge needs of a database.
struct MergeDbLink {
    /// For a database that is open in the program, a cursor of its own in the first sort order. Otherwise it has no
    /// owner, and the caller opens the table and binds the fields to it.
    RecordCursor cursor;
    std::span<FieldDisplay> fields;
    const char* tablePath;     ///< As the file has it.
    const char* tagName;       ///< Of the last sort order; empty without one.
    DatabaseDocument* stored;  ///< Holds all that for a database that is not open.
};

[[nodiscard]] MergeDbLink* DbdReadLink(const char* path);
void DbdFreeLink(MergeDbLink* link);
using ScopedDbLink = ScopedHandle<MergeDbLink*, DbdFreeLink>;
