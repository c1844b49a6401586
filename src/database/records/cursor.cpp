/*
 * Brings a database's single table to the order and record of the calling cursor, runs an
 * operation on it and reads back where it ended up. CurSync does the first step, either for the
 * order alone or for the record too. Arrive closes moves and single-record writes, and Measure
 * refreshes the cursor and copies the result to the master. The master's sort order thus stands
 * for the order the table is in, and CurSync compares against it to skip needless switches.
 * TblStatus carries the outcome out to DbShowTableError.
 */
#include "database/records/cursor.h"

#include <algorithm>

#include "database/files/open_databases.h"
#include "database/preferences.h"
#include "designs/texts.h"
#include "dialogs/fields/number_text.h"
#include "dialogs/message_box.h"
#include "foundation/told_failures.h"
#include "foundation/write_refusals.h"
#include "res/database.h"
#include "res/shared_resources.h"
#include "runtime/help.h"

namespace {

/// Leaves word in the master of where the table now stands.
void CurPublish(const RecordCursor& cursor, CursorSync sync) {
    // After a light sync the cursor's record and position may not be where the table stands, so
    // the master gets just the order and the count.
    RecordCursor& master = cursor.owner->master;
    master.sortOrder = cursor.sortOrder;
    master.count = cursor.count;
    if (sync == CursorSync::Full) {
        master.record = cursor.record;
        master.position = cursor.position;
    }
}

/// False, with the table's order unchanged, when there is no such definition or tag.
bool CurSelectSort(RecordCursor& cursor, int sortOrder) {
    const DatabaseDocument& database = *cursor.owner;
    if (sortOrder == kRecordOrder)
        return TblSelectTag(*database.table, nullptr) == TableStatus::Ok;
    // The range is tested before the sort order is used as an index, so one beyond the definitions
    // gives false instead of reading past them.
    return sortOrder >= 0 && sortOrder < std::ssize(database.tags) &&
           TblSelectTag(*database.table, database.tags[sortOrder].name) == TableStatus::Ok;
}

// The table counts in no time, so nothing is kept that a change through another cursor could make wrong.
void Measure(RecordCursor& cursor, CursorSync sync) {
    const TableHandle& table = *cursor.owner->table;
    // A negative count or position from the table is kept as 0.
    cursor.count = std::max(TblCountInOrder(table), 0);
    if (sync == CursorSync::Full) {
        cursor.position = std::max(TblPositionInOrder(table), 0);
        cursor.record = TblRecordNumber(table);
    }
    CurPublish(cursor, sync);
}

TableHandle& Light(RecordCursor& cursor) {
    return CurSync(cursor, CursorSync::Light);
}

TableHandle& Full(RecordCursor& cursor) {
    return CurSync(cursor, CursorSync::Full);
}

/// Follows the table to wherever an operation has left it.
bool Arrive(RecordCursor& cursor, TableStatus outcome) {
    // A failed operation is reverted before measuring, so the cursor takes the place the table has
    // after the revert. The status is set last, because the calls before it may leave their own.
    if (outcome != TableStatus::Ok)
        TblRevert(*cursor.owner->table);
    Measure(cursor, CursorSync::Full);
    TblStatus = outcome;
    return outcome == TableStatus::Ok;
}

void NotifyChange(const RecordCursor& cursor, int position) {
    // What the listeners do to the table may change the status, and callers still have to read
    // that of the operation itself.
    const ScopedValue outcome(TblStatus, TblStatus);
    DbNotifyFrame(*cursor.owner, DatabaseChange::RecordsChanged, position);
}

// The question shows the cursor's position and count as they were last measured, so a full sync
// has to come first; CurDelete does it through CurPosition.
bool ConfirmDelete(const RecordCursor& cursor) {
    const ScopedHelpContext help(cmd::DeleteRecord);
    return !DbPrefs.confirmDelete ||
           MsgBox(GetFocus(), DsnFormat(str::DeleteRecordQuestion, cursor.position, cursor.count).c_str(),
                  DsnText(str::DeleteRecordCaption).c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// Flushes the deletion before moving, then prefers the record before: from position 3 it goes to
// 2, from position 1 to the next. The position tested is still the one from before the deletion,
// since nothing has measured in between. Done is returned however the move turns out.
Deletion DeleteAndLeave(RecordCursor& cursor) {
    TableHandle& table = Full(cursor);
    TblDelete(table);
    if (const TableStatus outcome = TblFlush(table); outcome != TableStatus::Ok) {
        Arrive(cursor, outcome);
        DbShowTableError(GetFocus());
        return Deletion::Failed;
    }
    // After the only record there is none to go to, and the cursor stays where it is.
    const bool back = cursor.position > 1 && TblPrevious(table) == TableStatus::Ok;
    Arrive(cursor, back ? TableStatus::Ok : TblNext(table));
    return Deletion::Done;
}

// The old table is let go once the new one is in hand; with a null table the database stays as it
// was. The master is marked as started so that a later sync does not send it to record 1 but keeps
// what is measured here.
bool Adopt(DatabaseDocument& database, TableHandle* table) {
    if (!table)
        return false;
    TblAbandon(std::exchange(database.table, table));
    database.master = {.owner = &database, .sortOrder = kRecordOrder, .started = true};
    Measure(database.master, CursorSync::Full);
    return true;
}

}  // namespace

TableHandle& CurSync(RecordCursor& cursor, CursorSync sync) {
    TableHandle& table = *cursor.owner->table;
    // The first use sets record 1 even in a light sync, and a later full sync goes there.
    if (!std::exchange(cursor.started, true))
        cursor.record = 1;
    if (cursor.sortOrder != cursor.owner->master.sortOrder)
        CurSelectSort(cursor, cursor.sortOrder);
    // Goes to the record only if the table is elsewhere and the number exists. With record 9 in a
    // table of 8 there is no move, and Measure then gives the cursor the table's own record.
    if (sync == CursorSync::Full && cursor.record != TblRecordNumber(table) && cursor.record >= 1 &&
        cursor.record <= TblRecordCount(table))
        TblGoto(table, cursor.record);
    Measure(cursor, sync);
    return table;
}

void DbShowTableError(HWND owner) {
    // A table that memory ran short for has been told of when the request that it was refused was.
    if (TblStatus == TableStatus::OutOfMemory && !RecShortageUntold())
        return;
    const FailureMessage message;
    const WriteRefusal refusal = FileTakeRefusal();
    // The table's own words blame the disk's room at most; where the system says why, the message says so too.
    const bool causeUntold = refusal == WriteRefusal::ReadOnly || refusal == WriteRefusal::InUse ||
                             (refusal == WriteRefusal::DiskFull && TblStatus != TableStatus::CannotCreateTable);
    // A refusal's text is used only when the status itself is that of a failed change; otherwise
    // the refusal has nothing to do with this error.
    if (causeUntold && TblChangeFailed(TblStatus))
        DrtMessage(owner, DsnText(FileRefusalText(refusal)).c_str(), shared_str::TableErrorCaption, MB_ICONEXCLAMATION);
    else
        DrtMessage(owner, TblStatusText(TblStatus), shared_str::TableErrorCaption, MB_ICONEXCLAMATION);
}

TableFieldType CurFieldType(RecordCursor& cursor, int field) {
    return TblFieldType(Light(cursor), field);
}

int CurFieldWidth(RecordCursor& cursor, int field) {
    return TblFieldWidth(Light(cursor), field);
}

int CurFieldDecimals(RecordCursor& cursor, int field) {
    return TblFieldDecimals(Light(cursor), field);
}

void CurEnumFieldNames(RecordCursor& cursor, const FieldNameVisitor& visit) {
    TblEnumFieldNames(Light(cursor), visit);
}

TableRecordView& CurRecordView(RecordCursor& cursor) {
    return TblRecordView(Light(cursor));
}

void CurBlank(RecordCursor& cursor) {
    TblBlankBuffers(Light(cursor));
}

int CurCount(RecordCursor& cursor) {
    Light(cursor);
    return cursor.count;
}

int CurPosition(RecordCursor& cursor) {
    Full(cursor);
    return cursor.position;
}

int CurRecordNumber(RecordCursor& cursor) {
    Full(cursor);
    return cursor.record;
}

// The full sync does not move a table that is already on the record, so the buffers have to be
// read explicitly.
TableRecordView& CurLoadRecord(RecordCursor& cursor) {
    TableHandle& table = Full(cursor);
    TblGetRecord(table);
    return TblRecordView(table);
}

// First, last and goto do not depend on where the cursor was, so a light sync is enough.
bool CurFirst(RecordCursor& cursor) {
    return Arrive(cursor, TblFirst(Light(cursor)));
}

bool CurLast(RecordCursor& cursor) {
    return Arrive(cursor, TblLast(Light(cursor)));
}

// The next record counts from the cursor's own, so the table must be brought there first; the same
// holds for the previous one.
bool CurNext(RecordCursor& cursor) {
    return Arrive(cursor, TblNext(Full(cursor)));
}

bool CurPrevious(RecordCursor& cursor) {
    return Arrive(cursor, TblPrevious(Full(cursor)));
}

bool CurGoto(RecordCursor& cursor, int record) {
    return Arrive(cursor, TblGoto(Light(cursor), record));
}

// The new record is made from the buffers, so the sync is light and does not go to the cursor's
// record. After a failure the saved cursor is put back, and the next full sync returns to its old
// record.
bool CurAppend(RecordCursor& cursor) {
    const RecordCursor before = cursor;
    if (!Arrive(cursor, TblAppend(Light(cursor), NewRecord::FromBuffers))) {
        cursor = before;  // The table is left on no record at all.
        return false;
    }
    NotifyChange(cursor, cursor.position);
    return true;
}

bool CurUpdate(RecordCursor& cursor) {
    TableHandle& table = Full(cursor);
    const int before = cursor.position;
    const bool written = Arrive(cursor, TblFlush(table));
    // A changed key can move the record in the order, which shifts those between. From position 7
    // to 3, or from 3 to 7, the change is announced from 3 on.
    NotifyChange(cursor, std::min(before, cursor.position));
    return written;
}

Deletion CurDelete(RecordCursor& cursor) {
    // Taken before the deletion, as the cursor then moves to a neighbour and its position is
    // measured anew.
    const int position = CurPosition(cursor);
    const Deletion outcome = ConfirmDelete(cursor) ? DeleteAndLeave(cursor) : Deletion::Declined;
    NotifyChange(cursor, position);
    return outcome;
}

bool CurUndelete(RecordCursor& cursor) {
    TableHandle& table = Full(cursor);
    TblRecall(table);
    const bool recalled = Arrive(cursor, TblFlush(table));
    NotifyChange(cursor, cursor.position);
    return recalled;
}

bool CurBuildIndex(RecordCursor& cursor, std::span<const TblTagDesc> tags) {
    const TableStatus outcome = TblBuildIndex(Light(cursor), tags);
    // Marks the table as being in record order, so that the full sync selects the cursor's order
    // again if it has another. The outcome is held until the end because the sync and the notice
    // may change the status.
    cursor.owner->master.sortOrder = kRecordOrder;
    Full(cursor);
    NotifyChange(cursor, 1);
    TblStatus = outcome;
    return outcome == TableStatus::Ok;
}

void CurPack(RecordCursor& cursor) {
    TableHandle& table = Full(cursor);
    TblPack(table);
    TblReindex(table);
    TblUpdateHeader(table);
    // Packing can change record numbers and the count, so the cursor is synced and measured once
    // more.
    Full(cursor);
}

bool CurHasDeletedRecords(RecordCursor& cursor) {
    return CurCount(cursor) != TblRecordCount(*cursor.owner->table);
}

bool CurOpenTable(DatabaseDocument& database, const char* path) {
    return Adopt(database, TblOpen(path, TableIndex::Open));
}

bool CurCreateTable(DatabaseDocument& database, const char* path, std::span<const TblFieldDesc> fields,
                    std::span<const TblTagDesc> tags) {
    return Adopt(database, TblCreate(path, fields, tags));
}

void CurCloseTable(RecordCursor& cursor) {
    // The database loses its pointer before the close, so it never refers to a closed table. If
    // closing fails, the handle is abandoned instead.
    TableHandle* table = std::exchange(cursor.owner->table, nullptr);
    if (TblClose(table) != TableStatus::Ok)
        TblAbandon(table);
}

bool CurTableCheck(RecordCursor& cursor) {
    TableHandle& table = Light(cursor);
    return !TblTakeCountCorrected(table) && TblHasIndex(table);
}
