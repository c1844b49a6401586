// The fields of a database: what ties them to its table, their titles, and a whole record as a block of bytes.
#pragma once

#include <string>
#include <vector>

#include "database/records/field_values.h"
#include "foundation/memory.h"

/// Gives every field of this name the index and type of a table's field.
void DbBindField(std::span<FieldDisplay> fields, int tableField, const char* name, TableFieldType type);
/// Binds each field to the field of its name in the database's table. The others stay as they were.
void DbBindFieldNames(DatabaseDocument& database);
FieldShape DbFieldShape(const DatabaseDocument& database, const FieldDisplay& field);
bool DbSameFields(const DatabaseDocument& a, const DatabaseDocument& b);

/// The forms and the designs that merge from the database follow.
void DbSetFieldTitle(DatabaseDocument& database, int field, const char* title);
/// The titles themselves, for a list.
std::vector<const char*> DbTitleList(const DatabaseDocument& database);

using TitleSnapshot = std::vector<std::string>;
TitleSnapshot DbTitleSnapshot(const DatabaseDocument& database);
void DbRestoreTitles(DatabaseDocument& database, const TitleSnapshot& titles);

/// The values of all fields but the memos, end to end.
using RecordBlock = MemArray<char>;
/// Of the cursor's record; invalid when memory runs out.
RecordBlock DbRecordBytes(RecordCursor& cursor);
/// Puts a block into the buffers and marks them changed, for `CurAppend` or `CurUpdate` to follow at once. False for a
/// block of another table's size.
bool DbSetRecordBytes(RecordCursor& cursor, const RecordBlock& block);
