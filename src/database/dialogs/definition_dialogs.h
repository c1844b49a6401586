// The two dialogs that change a database itself rather than its records. Each gives whether it was confirmed.
#pragma once

#include "database/database.h"

/// The titles change at once, and Cancel puts them back.
bool DbRenameFieldsDialog(HWND owner, DatabaseDocument& database);
bool DbSortDialog(HWND owner, DatabaseDocument& database);
