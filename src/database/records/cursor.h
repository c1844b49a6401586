// A database has one table with one current record, but forms, print runs and merges each walk it on their own. Each
// has a cursor, which brings the table to its own order and record before it touches it, and afterwards leaves word in
// the database's master cursor of where the table stands.
//
// A new cursor is zeroed but for its owner and its order, and starts at record 1. Failures leave their reason in
// `TblStatus`, and the table as it was.
#pragma once

#include "database/database.h"

/// Only the order, or the record too.
enum class CursorSync { Light, Full };
TableHandle& CurSync(RecordCursor& cursor, CursorSync sync);
/// Says why the last operation on a table failed, unless it is memory that ran short and the user has heard of it.
void DbShowTableError(HWND owner);

// These leave the table on the record where it is.
TableFieldType CurFieldType(RecordCursor& cursor, int field);
int CurFieldWidth(RecordCursor& cursor, int field);
int CurFieldDecimals(RecordCursor& cursor, int field);
void CurEnumFieldNames(RecordCursor& cursor, const FieldNameVisitor& visit);
TableRecordView& CurRecordView(RecordCursor& cursor);
void CurBlank(RecordCursor& cursor);
int CurCount(RecordCursor& cursor);

int CurPosition(RecordCursor& cursor);
int CurRecordNumber(RecordCursor& cursor);
/// The buffers, filled anew from the cursor's own record: another cursor may have left them blank or edited.
TableRecordView& CurLoadRecord(RecordCursor& cursor);

bool CurFirst(RecordCursor& cursor);
bool CurLast(RecordCursor& cursor);
bool CurNext(RecordCursor& cursor);
bool CurPrevious(RecordCursor& cursor);
bool CurGoto(RecordCursor& cursor, int record);

// These tell the frame that the records have changed.
bool CurAppend(RecordCursor& cursor);
bool CurUpdate(RecordCursor& cursor);
enum class Deletion { Done, Declined, Failed };
/// Asks first if the preferences say so, and moves to a neighbour, if there is one. A failure is reported.
Deletion CurDelete(RecordCursor& cursor);
bool CurUndelete(RecordCursor& cursor);
bool CurBuildIndex(RecordCursor& cursor, std::span<const TblTagDesc> tags);

void CurPack(RecordCursor& cursor);
/// Whether the cursor's order leaves out records of the file.
bool CurHasDeletedRecords(RecordCursor& cursor);

/// A table that the database has already is closed once the new one is open.
bool CurOpenTable(DatabaseDocument& database, const char* path);
bool CurCreateTable(DatabaseDocument& database, const char* path, std::span<const TblFieldDesc> fields,
                    std::span<const TblTagDesc> tags);
void CurCloseTable(RecordCursor& cursor);
/// Whether the table has an index that can be trusted.
bool CurTableCheck(RecordCursor& cursor);
