// One open dBASE table: a current record, an order, and a typed buffer for each field, which callers edit in place.
// This is the only code that talks to the xBase engine.
//
// Every move, flush and close first writes the buffers back, if the changed flag is set. Moves pass over deleted
// records. Nothing here shows a message: the outcome is returned, and also left in `TblStatus`.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "platform/base/scoped.h"
#include "res/shared_resources.h"

struct MemHeap;
struct TableHandle;
namespace xbase {
class TableCheckpoint;
}

enum class TableStatus : int32_t {
    Ok = 0,
    NoOutcome = -32767,
    OutOfMemory = -32766,
    EndOfFile = -32765,
    BeginningOfFile = -32764,
    InvalidExpression = -32763,
    TableNotFound = -32762,
    IndexNotFound = -32761,  ///< The table is open all the same.
    NoSuchTag = -32760,
    Failed = -32759,
    CannotCreateTable = -32758,
    CannotCreateIndex = -32757,
    NoSuchRecord = -32756,
    DuplicateKey = -32755,
};

/// The outcome of the last operation on any table.
inline TableStatus TblStatus = TableStatus::NoOutcome;

/// The shared string that names a failure. The strings are in the order of the statuses.
constexpr int TblStatusText(TableStatus status) {
    return shared_str::TableNoMemory + static_cast<int>(status) - static_cast<int>(TableStatus::OutOfMemory);
}
static_assert(TblStatusText(TableStatus::DuplicateKey) == shared_str::TableKeyNotUnique);

/// Whether the status is that of a change to the files that failed, for which the system may have said why.
constexpr bool TblChangeFailed(TableStatus status) {
    return status == TableStatus::Failed || status == TableStatus::CannotCreateTable ||
           status == TableStatus::CannotCreateIndex;
}

/// Each has the value of its letter in the file.
enum class TableFieldType : int {
    None = -1,  ///< There is no such field.
    Text = 'C',
    Date = 'D',
    Number = 'N',
    Float = 'F',  ///< Only when a table is created: it is reported as Number.
    Logical = 'L',
    Memo = 'M',
};

struct TblFieldDesc {
    const char* name;  ///< At most 10 characters.
    TableFieldType type;
    int width;
    int decimals;
};

struct TblTagDesc {
    const char* name;
    const char* key;
    const char* filter;  ///< May be null or empty.
    bool unique;
    bool descending;
};

/// What the buffer of a logical field holds, as the file does.
inline constexpr char kLogicalTrue = 'T';
inline constexpr char kLogicalFalse = 'F';

/// The values of the current record. While there is none, every buffer holds the name of its field as a text.
struct TableRecordView {
    bool changed;  ///< Set it after editing a buffer.
    MemHeap* heap;
    int fieldCount;
    std::span<char>* buffers;  ///< Each of max(width + 2, 13) bytes. That of a memo stays empty.

    /// Terminated, without trailing blanks.
    std::span<char> Text(int field) const { return buffers[field]; }
    /// A Julian day, or 0.
    int32_t& Date(int field) const { return *reinterpret_cast<int32_t*>(buffers[field].data()); }
    double& Number(int field) const { return *reinterpret_cast<double*>(buffers[field].data()); }
    char& Logical(int field) const { return buffers[field][0]; }
};

// Opening and closing. A path without a drive or folder is taken to lie beside the program.

/// Replaces existing files. Null on failure.
[[nodiscard]] TableHandle* TblCreate(const char* path, std::span<const TblFieldDesc> fields,
                                     std::span<const TblTagDesc> tags);

enum class TableIndex { Skip, Open };

/// Null on failure. When only the index is missing or damaged, the table opens with the status IndexNotFound.
[[nodiscard]] TableHandle* TblOpen(const char* path, TableIndex index);

/// When the last changes cannot be written, the table stays open.
TableStatus TblClose(TableHandle* table);

/// Closes a table whatever happens to its unwritten changes. Null is ignored.
void TblAbandon(TableHandle* table);

using ScopedTable = ScopedHandle<TableHandle*, TblAbandon>;

bool TblHasIndex(const TableHandle& table);

/// Whether the header promised more records than the file holds. Tells so only once.
bool TblTakeCountCorrected(TableHandle& table);

// Fields and buffers

TableRecordView& TblRecordView(TableHandle& table);

/// These two copy the record into the buffers, and changed buffers into the record. Both clear the changed flag.
void TblGetRecord(TableHandle& table);
void TblPutRecord(TableHandle& table);

/// Leaves the changed flag alone.
TableRecordView& TblBlankBuffers(TableHandle& table);

/// These four give -1 when there is no such field.
TableFieldType TblFieldType(const TableHandle& table, int field);
int TblFieldWidth(const TableHandle& table, int field);
int TblFieldDecimals(const TableHandle& table, int field);
int TblFindField(const TableHandle& table, const char* name);

/// The field must exist.
const char* TblFieldName(const TableHandle& table, int field);

using FieldNameVisitor = std::function<void(int field, const char* name)>;
void TblEnumFieldNames(const TableHandle& table, const FieldNameVisitor& visit);

/// Valid until the next memo is read. Null for an empty memo and for other types.
const char* TblReadMemo(TableHandle& table, int field, int& length);

// Moving. A move that meets an end stays on its record.

/// Null selects the order of the file.
TableStatus TblSelectTag(TableHandle& table, const char* name);

TableStatus TblFirst(TableHandle& table);
TableStatus TblLast(TableHandle& table);
TableStatus TblNext(TableHandle& table);
TableStatus TblPrevious(TableHandle& table);

/// Goes to a record by its number in the file, even a deleted one.
TableStatus TblGoto(TableHandle& table, int record);

/// 0 when there is no current record.
int TblRecordNumber(const TableHandle& table);

/// Of the whole file, deleted records included.
int TblRecordCount(const TableHandle& table);

/// The records of the current order, and the current one's place among them, from 1; one that the tag leaves out comes
/// after the last. Both give -1 at the end of the file. They take no time to speak of and change nothing.
int TblCountInOrder(const TableHandle& table);
int TblPositionInOrder(const TableHandle& table);

// Changing

enum class NewRecord { Blank, FromBuffers };

/// The new record becomes the current one. The buffers are used only when the changed flag is set.
TableStatus TblAppend(TableHandle& table, NewRecord contents);

TableStatus TblFlush(TableHandle& table);
/// Gives up what could not be written, which would otherwise stop every move.
void TblRevert(TableHandle& table);

/// The mark is written by the next flush or move.
TableStatus TblDelete(TableHandle& table);
TableStatus TblRecall(TableHandle& table);

/// Removes the deleted records for good, and goes to the first record.
TableStatus TblPack(TableHandle& table);

/// Rebuilds the tags that the index has.
TableStatus TblReindex(TableHandle& table);

/// Replaces the index by one with these tags, and selects the order of the file.
TableStatus TblBuildIndex(TableHandle& table, std::span<const TblTagDesc> tags);

TableStatus TblUpdateHeader(TableHandle& table);

/// Unless it is kept, its end takes back every change made to the table since it began, in the files and in the
/// table, and fills the buffers afresh from the record where the table stood. So a command that stores a record and
/// then fails at a later step leaves the table as it was. An index built anew cannot be taken back: once one is built,
/// keep the changes.
class TableChanges : NonCopyable {
public:
    explicit TableChanges(TableHandle& table);
    ~TableChanges();

    void Keep();

private:
    TableHandle& table_;
    std::unique_ptr<xbase::TableCheckpoint> checkpoint_;
};
