// The databases' use of the program's one undo slot. Undoing an action records its redo, and the other way round.
#pragma once

#include "database/records/fields.h"

/// The redo of each has the next number.
enum class RecordAction { Add = 0, Delete = 2, Update = 4, Sort = 6, Rename = 8, Cut = 10, Paste = 12 };

/// Notes the cursor's record, and what an update or a sort is about to replace.
void DbUndoSet(RecordCursor& cursor, RecordAction action);
void DbUndoSetTitles(DatabaseDocument& database, TitleSnapshot previous);
/// Empties the slot if its entry is this database's.
void DbUndoForget(const DatabaseDocument& database);
