// The databases that are open, from the reading of their document to their closing. A database is three files of one
// name in one folder: the table, its index and the document.
#pragma once

#include "database/database.h"
#include "docwin/pane.h"
#include "platform/base/scoped.h"

inline constexpr char kDatabaseExtension[] = ".qvd";
inline constexpr char kTableExtension[] = ".DBF";
inline constexpr char kIndexExtension[] = ".mdx";

/// The one opened last; the others follow by `next`.
DatabaseDocument* DbFirstOpen();
DatabaseDocument* DbFindOpen(const char* path);

enum class OpenAs { Itself, Template };
/// Reads the document and puts it on the list. For one that is open already, its window comes to the front instead and
/// the result is null.
[[nodiscard]] DatabaseDocument* DbOpenFile(const char* path, OpenAs mode);
/// Opens the table, or has the user name the files of a database made from a template, and binds the fields to it.
bool DbBindFieldNamesOpen(HWND owner, DatabaseDocument& database);
/// Opens a table as the database's, and rebuilds an index that cannot be trusted. A failure is reported.
bool DbOpenTable(HWND owner, DatabaseDocument& database, const char* tablePath);

/// Asks for a name, and makes the three files.
bool DbCreate(HWND owner, DatabaseDocument& database);
/// Asks for a name, copies the files and goes on with the copies. False when the user cancels.
bool DbSaveAs(HWND owner, DatabaseDocument& database);

/// Stores what is pending, asks its questions and writes the document. False keeps the database open.
bool DbCloseQuery(HWND owner, DatabaseDocument& database);
/// Frees any database, on the list or not. Null is ignored.
void DbClose(DatabaseDocument* database);
using ScopedDatabase = ScopedHandle<DatabaseDocument*, DbClose>;

/// For a change that concerns no one record.
inline constexpr int kNoRecordPosition = -1;

/// Tells the designs, which may merge from the database. They may move its table before this returns.
void DbNotifyFrame(const DatabaseDocument& database, DatabaseChange change, int position = kNoRecordPosition);
