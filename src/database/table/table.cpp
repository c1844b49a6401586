/*
 * Puts a current record with typed buffers in front of the xBase engine. Values pass from a buffer
 * through TblPutRecord into the engine's record, and come back through TblGetRecord once a move,
 * flush or append has succeeded. The changed flag decides whether a put does anything, so an edit
 * without it is lost at the next reload. Outcomes go through Report into the shared TblStatus,
 * which a later operation on any table overwrites, so it has to be read at once.
 */
#include "database/table/table.h"

#include <algorithm>

#include "foundation/file_system.h"
#include "foundation/memory_heap.h"
#include "foundation/path.h"
#include "foundation/temp_names.h"
#include "foundation/write_refusals.h"
#include "platform/base/text.h"
#include "platform/xbase/table.h"
#include "runtime/modules.h"

// The view's buffers lie in the heap and live as long as it does. The memo string backs the
// pointer that TblReadMemo returns.
struct TableHandle {
    std::unique_ptr<xbase::Table> engine;
    ScopedHeap heap;
    TableRecordView view;
    std::string memo;
};

namespace {

using xbase::Direction;
using xbase::Result;

/// Holds a field's name, and a value of any type but text.
constexpr int kMinBufferSize = 13;

// A field's type goes to the engine and back as its letter.
static_assert(static_cast<char>(TableFieldType::Text) == xbase::field_type::Character);
static_assert(static_cast<char>(TableFieldType::Date) == xbase::field_type::Date);
static_assert(static_cast<char>(TableFieldType::Number) == xbase::field_type::Numeric);
static_assert(static_cast<char>(TableFieldType::Float) == xbase::field_type::Float);
static_assert(static_cast<char>(TableFieldType::Logical) == xbase::field_type::Logical);
static_assert(static_cast<char>(TableFieldType::Memo) == xbase::field_type::Memo);

TableStatus Report(TableStatus status) {
    // The system's reason for a refused change goes with the failure, for the message that names the cause.
    if (const DWORD refusal = xbase::TakeRefusal(); refusal != 0 && TblChangeFailed(status))
        FileNoteRefusal(FileRefusalOf(refusal));
    return TblStatus = status;
}

TableStatus Report(Result result) {
    switch (result) {
    case Result::Ok: return Report(TableStatus::Ok);
    case Result::EndOfFile: return Report(TableStatus::EndOfFile);
    case Result::BeginningOfFile: return Report(TableStatus::BeginningOfFile);
    case Result::NoSuchRecord: return Report(TableStatus::NoSuchRecord);
    case Result::DuplicateKey: return Report(TableStatus::DuplicateKey);
    // Takes in BadIndex as well, which TblBuildIndex therefore picks out before it reports.
    default: return Report(TableStatus::Failed);
    }
}

// After a failure the buffers are left as they are, so what the user typed stays in view.
TableStatus ReloadOnSuccess(TableHandle& table, Result result) {
    if (result == Result::Ok)
        TblGetRecord(table);
    return Report(result);
}

// Answers null for an index out of range, which lets the callers that take any index test for it
// in one place.
const xbase::Field* FieldAt(const TableHandle& table, int field) {
    return field >= 0 && field < table.view.fieldCount ? &table.engine->Fields()[field] : nullptr;
}

std::string FullPath(const char* path) {
    const PathParts parts = PathSplit(path);
    const PathParts program = PathSplit(AppProgramFolder);
    // A network path has no drive to fill in and is used as it stands.
    if (std::string_view(path).starts_with("\\\\"))
        return path;
    // Drive and folder are filled in separately, so a path with a drive but no folder gets the
    // program's folder on that drive.
    return std::string(parts.drive.empty() ? program.drive : parts.drive)
        .append(parts.folder.empty() ? program.folder : parts.folder)
        .append(parts.name)
        .append(parts.extension);
}

std::vector<xbase::TagDefinition> EngineTags(std::span<const TblTagDesc> tags) {
    // A filter may be null, and the engine is given an empty text instead.
    const auto text = [](const char* given) { return given ? given : ""; };
    std::vector<xbase::TagDefinition> definitions;
    for (const TblTagDesc& tag : tags)
        definitions.push_back({text(tag.name), text(tag.key), text(tag.filter), tag.unique, tag.descending});
    return definitions;
}

bool AllocateBuffers(TableHandle& table) {
    const std::span fields = table.engine->Fields();
    TableRecordView& view = table.view;
    table.heap.Reset(MemHeapCreate(heap_params::DatabaseTable));
    view.heap = table.heap.Get();
    view.buffers = view.heap ? MemHeapAllocArray<std::span<char>>(*view.heap, fields.size()) : nullptr;
    if (!view.buffers)
        return false;
    for (const xbase::Field& field : fields) {
        // A text of width 20 gets 22 bytes, which leaves room for its terminator. A logical field
        // of width 1 gets 13 and not 3, since the buffer may also have to hold the field's name.
        const size_t size = std::max(field.width + 2, kMinBufferSize);
        char* buffer = MemHeapAllocArray<char>(*view.heap, size);
        if (!buffer)
            return false;
        // The count grows with each buffer made, so the view never counts one that does not exist.
        // FieldAt uses the same count as its limit.
        view.buffers[view.fieldCount++] = {buffer, size};
    }
    return true;
}

/// A name of the program's own, claimed as long as the engine works on it.
class ClaimedName final : public xbase::TemporaryName {
public:
    const char* Path() const override { return claim.Path(); }
    TempNameClaim claim;
};

// Null when no name can be claimed in the folder. The claim lasts as long as the returned object.
std::unique_ptr<xbase::TemporaryName> ClaimTemporaryName(const std::string& folder) {
    auto name = std::make_unique<ClaimedName>();
    return name->claim.Make(folder.c_str()) ? std::move(name) : nullptr;
}

// The engine's files are refused where the program's are, so that a failure can be tried on a table as on any file,
// and are named as they are, so that what a pack or a sort stopped half way leaves is swept with the program's own.
void TblInitKit() {
    xbase::SetChangeGate(FileChangeRefused);
    xbase::SetTemporaryNamer(ClaimTemporaryName);
}

TableHandle* NewHandle(std::unique_ptr<xbase::Table> engine, TableStatus failure) {
    // Once there is an engine, only memory can run short, so that status is set in advance for the
    // early return below. On success the reload replaces it with Ok.
    Report(engine ? TableStatus::OutOfMemory : failure);
    // Frees the handle, and the engine with it, if the buffers cannot be made.
    ScopedTable table(engine ? new TableHandle{std::move(engine), {}, {}, {}} : nullptr);
    if (!table || !AllocateBuffers(*table))
        return nullptr;
    ReloadOnSuccess(*table, Result::Ok);
    return table.Release();
}

/// Goes on from a deleted record. At an end the table returns to the record `origin`, if that is one.
TableStatus Settle(TableHandle& table, Result result, Direction direction, int origin) {
    xbase::Table& engine = *table.engine;
    // With record 4 deleted, a step forward from 3 lands on 4 and goes on to 5. If 5 is deleted
    // too and is the last, the result is EndOfFile and the table goes back to 3.
    while (result == Result::Ok && engine.IsDeleted())
        result = engine.Skip(direction);
    if (result != Result::EndOfFile && result != Result::BeginningOfFile)
        return ReloadOnSuccess(table, result);
    if (origin > 0)
        engine.Go(origin);
    // The table may be back on its old record or on none at all, so the buffers are filled again
    // although the move failed.
    TblGetRecord(table);
    // Reports the end that was met and not the outcome of the return to the origin.
    return Report(result);
}

TableStatus Step(TableHandle& table, Direction direction) {
    // The number is noted before the skip, because afterwards the engine no longer stands on the
    // record to return to.
    const int origin = table.engine->RecordNumber();
    TblPutRecord(table);
    return Settle(table, table.engine->Skip(direction), direction, origin);
}

// The direction leads away from the end in question: from the top deleted records are passed
// forwards, from the bottom backwards.
TableStatus GoToEnd(TableHandle& table, Direction inwards) {
    TblPutRecord(table);
    const Result result = inwards == Direction::Forward ? table.engine->Top() : table.engine->Bottom();
    // The origin is the end record itself and not the one where the table stood before. If every
    // record is deleted, TblFirst therefore stays on the first one and gives EndOfFile.
    return Settle(table, result, inwards, table.engine->RecordNumber());
}

// Does not move or touch the buffers, so an edit that is still waiting in them survives.
TableStatus MarkDeleted(TableHandle& table, bool deleted) {
    table.engine->SetDeleted(deleted);
    return Report(TableStatus::Ok);
}

}  // namespace

TableHandle* TblCreate(const char* path, std::span<const TblFieldDesc> fields, std::span<const TblTagDesc> tags) {
    TblInitKit();
    std::vector<xbase::Field> definitions;
    for (const TblFieldDesc& field : fields) {
        // Cuts a name that is too long to the length that the file format has room for.
        const std::string name = std::string(field.name).substr(0, xbase::kNameSize - 1);
        definitions.push_back({name, static_cast<char>(field.type), field.width, field.decimals});
    }
    return NewHandle(xbase::Table::Create(FullPath(path), definitions, EngineTags(tags)),
                     TableStatus::CannotCreateTable);
}

TableHandle* TblOpen(const char* path, TableIndex index) {
    TblInitKit();
    TableHandle* table = NewHandle(xbase::Table::Open(FullPath(path)), TableStatus::TableNotFound);
    // Comes after NewHandle, so that IndexNotFound replaces the Ok reported there. The caller gets
    // a usable table and has to look at TblStatus to learn of the index.
    if (table && index == TableIndex::Open && !table->engine->OpenIndex())
        Report(TableStatus::IndexNotFound);
    return table;
}

TableStatus TblClose(TableHandle* table) {
    // After Ok the handle is gone and must not be used again. After a failure it is still the
    // caller's, who can try again, or give the changes up with TblRevert or TblAbandon.
    if (TblFlush(*table) == TableStatus::Ok)
        TblAbandon(table);
    return TblStatus;
}

void TblAbandon(TableHandle* table) {
    delete table;
}

bool TblHasIndex(const TableHandle& table) {
    return table.engine->HasIndex();
}

bool TblTakeCountCorrected(TableHandle& table) {
    return table.engine->TakeCountCorrected();
}

TableRecordView& TblRecordView(TableHandle& table) {
    return table.view;
}

void TblGetRecord(TableHandle& table) {
    TableRecordView& view = table.view;
    // Edits not yet put into the record are dropped here, which is why the moves call TblPutRecord
    // first.
    view.changed = false;
    for (int index = 0; index < view.fieldCount; ++index) {
        const xbase::Field& field = *FieldAt(table, index);
        const std::string_view stored = table.engine->Stored(field);
        // Clears what a longer value left behind, and leaves the buffer of a memo empty.
        std::ranges::fill(view.buffers[index], '\0');
        // Without a current record there are no values to convert, so each buffer gets its field's
        // name as text, whatever its type.
        if (TblRecordNumber(table) < 1) {
            CopyText(view.Text(index), field.name);
            continue;
        }
        // Needs no case for Float, which TblFieldType gives as Number.
        switch (TblFieldType(table, index)) {
        case TableFieldType::Text: CopyText(view.Text(index), xbase::TrimmedText(stored)); break;
        case TableFieldType::Date: view.Date(index) = xbase::ParseDate(stored); break;
        case TableFieldType::Number: view.Number(index) = xbase::ParseNumber(stored); break;
        case TableFieldType::Logical: view.Logical(index) = stored[0]; break;
        default: break;
        }
    }
}

void TblPutRecord(TableHandle& table) {
    const TableRecordView& view = table.view;
    // Tests and clears the flag in one step, so a second call without a new edit assigns nothing.
    if (!std::exchange(table.view.changed, false))
        return;
    xbase::Table& engine = *table.engine;
    for (int index = 0; index < view.fieldCount; ++index) {
        const xbase::Field& field = *FieldAt(table, index);
        switch (TblFieldType(table, index)) {
        case TableFieldType::Text: engine.Assign(field, TextIn(view.Text(index))); break;
        case TableFieldType::Date: engine.Assign(field, xbase::FormatDate(view.Date(index))); break;
        case TableFieldType::Number:
            engine.Assign(field, xbase::FormatNumber(view.Number(index), field.width, field.decimals));
            break;
        case TableFieldType::Logical: engine.Assign(field, TextIn({&view.Logical(index), 1})); break;
        // Memos are not written from the buffers.
        default: break;
        }
    }
}

// Blanks the buffers only, not the record. The blanks reach the record when the caller sets the
// changed flag and a put follows.
TableRecordView& TblBlankBuffers(TableHandle& table) {
    for (std::span<char> buffer : std::span(table.view.buffers, table.view.fieldCount))
        std::ranges::fill(buffer, '\0');
    Report(TableStatus::Ok);
    return table.view;
}

TableFieldType TblFieldType(const TableHandle& table, int field) {
    const xbase::Field* found = FieldAt(table, field);
    const auto type = found ? static_cast<TableFieldType>(found->type) : TableFieldType::None;
    return type == TableFieldType::Float ? TableFieldType::Number : type;
}

int TblFieldWidth(const TableHandle& table, int field) {
    const xbase::Field* found = FieldAt(table, field);
    return found ? found->width : -1;
}

int TblFieldDecimals(const TableHandle& table, int field) {
    const xbase::Field* found = FieldAt(table, field);
    return found ? found->decimals : -1;
}

int TblFindField(const TableHandle& table, const char* name) {
    const xbase::Field* found = xbase::FindField(table.engine->Fields(), name);
    // The engine's fields lie in a row, so the distance from the first one is the index.
    return found ? static_cast<int>(found - FieldAt(table, 0)) : -1;
}

const char* TblFieldName(const TableHandle& table, int field) {
    return table.engine->Fields()[field].name.c_str();
}

void TblEnumFieldNames(const TableHandle& table, const FieldNameVisitor& visit) {
    for (int field = 0; field < table.view.fieldCount; ++field)
        visit(field, TblFieldName(table, field));
}

const char* TblReadMemo(TableHandle& table, int field, int& length) {
    if (TblFieldType(table, field) != TableFieldType::Memo)
        return nullptr;
    // Replaces the string behind the pointer that the previous call returned.
    table.memo = table.engine->Memo(*FieldAt(table, field));
    length = static_cast<int>(table.memo.size());
    // An empty memo sets the length to 0, whereas a field of another type leaves the caller's
    // length untouched.
    return length > 0 ? table.memo.c_str() : nullptr;
}

TableStatus TblSelectTag(TableHandle& table, const char* name) {
    // To the engine an empty name means the order of the file. An empty name from the caller is
    // therefore refused as NoSuchTag, and only null asks for that order.
    const bool selected = name ? *name && table.engine->SelectTag(name) : table.engine->SelectTag("");
    return Report(selected ? TableStatus::Ok : TableStatus::NoSuchTag);
}

TableStatus TblFirst(TableHandle& table) {
    return GoToEnd(table, Direction::Forward);
}

TableStatus TblLast(TableHandle& table) {
    return GoToEnd(table, Direction::Backward);
}

TableStatus TblNext(TableHandle& table) {
    return Step(table, Direction::Forward);
}

TableStatus TblPrevious(TableHandle& table) {
    return Step(table, Direction::Backward);
}

TableStatus TblGoto(TableHandle& table, int record) {
    TblPutRecord(table);
    // Does without Settle, so a deleted record can be reached and then recalled.
    return ReloadOnSuccess(table, table.engine->Go(record));
}

int TblRecordNumber(const TableHandle& table) {
    return table.engine->RecordNumber();
}

int TblRecordCount(const TableHandle& table) {
    return table.engine->RecordCount();
}

int TblCountInOrder(const TableHandle& table) {
    // At the end of the file there is no current record to count from, so the engine is not asked.
    return table.engine->AtEnd() ? -1 : table.engine->CountInOrder();
}

int TblPositionInOrder(const TableHandle& table) {
    return table.engine->AtEnd() ? -1 : table.engine->PositionInOrder();
}

TableStatus TblAppend(TableHandle& table, NewRecord contents) {
    // Has to come before the put, so that the buffers go into the new record and not over the
    // current one.
    if (const Result started = table.engine->StartAppend(); started != Result::Ok)
        return Report(started);
    if (contents == NewRecord::FromBuffers)
        TblPutRecord(table);
    else
        table.engine->Blank();
    return ReloadOnSuccess(table, table.engine->Append());
}

TableStatus TblFlush(TableHandle& table) {
    TblPutRecord(table);
    // The reload shows each value as the record now holds it, for example a number in the field's
    // own width and decimals.
    return ReloadOnSuccess(table, table.engine->Flush());
}

void TblRevert(TableHandle& table) {
    // A put moves edits into the engine's record and clears the flag, so after a failed write they
    // can only be given up there. The buffers are then filled from the restored record.
    table.engine->Revert();
    TblGetRecord(table);
}

TableStatus TblDelete(TableHandle& table) {
    return MarkDeleted(table, true);
}

TableStatus TblRecall(TableHandle& table) {
    return MarkDeleted(table, false);
}

TableStatus TblPack(TableHandle& table) {
    TblPutRecord(table);
    const Result packed = table.engine->Pack();
    // Goes to the first record even when the pack failed, so that table and buffers agree again.
    const TableStatus moved = TblFirst(table);
    // TblFirst has overwritten TblStatus, so a failed pack is reported once more.
    return packed == Result::Ok ? moved : Report(packed);
}

TableStatus TblReindex(TableHandle& table) {
    return Report(table.engine->Reindex());
}

TableStatus TblBuildIndex(TableHandle& table, std::span<const TblTagDesc> tags) {
    // The old index is about to be replaced, so none of its tags may stay selected.
    table.engine->SelectTag("");
    const Result result = table.engine->CreateIndex(EngineTags(tags));
    return result == Result::BadIndex ? Report(TableStatus::CannotCreateIndex) : Report(result);
}

TableStatus TblUpdateHeader(TableHandle& table) {
    TblPutRecord(table);
    return Report(table.engine->UpdateHeader());
}

// The checkpoint is held until Keep. A null pointer marks the changes as kept.
TableChanges::TableChanges(TableHandle& table)
    : table_(table), checkpoint_(std::make_unique<xbase::TableCheckpoint>(*table.engine)) {}

TableChanges::~TableChanges() {
    const bool kept = !checkpoint_;
    // Ending the checkpoint takes the changes back. It is done here and not left to the member's
    // own destruction, which would come after this body and so after the buffers had been filled
    // from the changed record.
    checkpoint_.reset();
    if (!kept)
        TblGetRecord(table_);
}

void TableChanges::Keep() {
    // May be called only once, since the pointer is null afterwards.
    std::exchange(checkpoint_, nullptr)->Keep();
}
