/*
 * Ties a database's fields to the columns of its table, keeps their titles in step with the forms,
 * and packs a record into one block of bytes. Binding matches by name and stores the column's
 * index and type, which DbFieldShape then uses to ask the table for width and decimals.
 * DbRecordBytes and DbSetRecordBytes both rely on ValueSize and walk the fields in the same order,
 * so a block fits only a table with the same layout.
 */
#include "database/records/fields.h"

#include <algorithm>
#include <cstring>

#include "database/files/open_databases.h"
#include "database/forms/form.h"
#include "database/records/cursor.h"
#include "platform/base/text.h"

namespace {

// Types not listed, memos among them, count as 0 bytes and so take no room in a block.
size_t ValueSize(const TableHandle& table, int field) {
    switch (TblFieldType(table, field)) {
    case TableFieldType::Text: return TblFieldWidth(table, field);
    case TableFieldType::Date: return sizeof(int32_t);
    case TableFieldType::Number:
    case TableFieldType::Float: return sizeof(double);
    case TableFieldType::Logical: return sizeof(char);
    default: return 0;
    }
}

/// The values of all fields but the memos, end to end.
size_t DbRecordSize(RecordCursor& cursor) {
    // A text of width 20, a number and a logical value make 20 + 8 + 1 = 29 bytes.
    size_t size = 0;
    for (int field = CurRecordView(cursor).fieldCount; field-- > 0;)
        size += ValueSize(*cursor.owner->table, field);
    return size;
}

}  // namespace

void DbBindField(std::span<FieldDisplay> fields, int tableField, const char* name, TableFieldType type) {
    for (FieldDisplay& field : fields) {
        // The comparison is case-sensitive, and the loop goes on after a match because several
        // fields may have the same name.
        if (std::strcmp(field.name, name) == 0) {
            field.tableField = tableField;
            field.type = type;
        }
    }
}

void DbBindFieldNames(DatabaseDocument& database) {
    CurEnumFieldNames(database.master, [&](int index, const char* name) {
        DbBindField(database.fields, index, name, CurFieldType(database.master, index));
    });
}

// The field must be bound already, as its table index is used without a check.
FieldShape DbFieldShape(const DatabaseDocument& database, const FieldDisplay& field) {
    return {field.type, TblFieldWidth(*database.table, field.tableField),
            TblFieldDecimals(*database.table, field.tableField)};
}

// The order of the fields counts, and so does their number; titles do not.
bool DbSameFields(const DatabaseDocument& a, const DatabaseDocument& b) {
    return std::ranges::equal(a.definitions, b.definitions, [](const FieldDefinition& x, const FieldDefinition& y) {
        return x.type == y.type && x.width == y.width && x.decimals == y.decimals && std::strcmp(x.name, y.name) == 0;
    });
}

void DbSetFieldTitle(DatabaseDocument& database, int field, const char* title) {
    CopyText(database.fields[field].title, title);
    // The forms are given the stored title rather than the argument, so they show what the
    // database holds.
    for (FormView& form : database.forms)
        FrmSetTitleText(form, field, database.fields[field].title);
    DbNotifyFrame(database, DatabaseChange::FieldRenamed);
}

// The pointers lead into the database's own fields and see later title changes; DbTitleSnapshot
// copies the texts for that reason.
std::vector<const char*> DbTitleList(const DatabaseDocument& database) {
    std::vector<const char*> titles;
    for (const FieldDisplay& field : database.fields)
        titles.push_back(field.title);
    return titles;
}

TitleSnapshot DbTitleSnapshot(const DatabaseDocument& database) {
    const std::vector<const char*> titles = DbTitleList(database);
    return {titles.begin(), titles.end()};
}

void DbRestoreTitles(DatabaseDocument& database, const TitleSnapshot& titles) {
    for (int field = 0; field < std::ssize(titles); ++field) {
        // Each change updates the forms and notifies the frame, so titles that are already right
        // are skipped. The snapshot must not have more titles than the database has fields.
        if (titles[field] != database.fields[field].title)
            DbSetFieldTitle(database, field, titles[field].c_str());
    }
}

RecordBlock DbRecordBytes(RecordCursor& cursor) {
    RecordBlock block(DbRecordSize(cursor));
    const TableRecordView& record = CurLoadRecord(cursor);
    char* next = block.data();
    // If the block could not be allocated, the loop does not run and the invalid block is
    // returned.
    for (int field = 0; block && field < record.fieldCount; ++field)
        next = std::copy_n(record.buffers[field].data(), ValueSize(*cursor.owner->table, field), next);
    return block;
}

bool DbSetRecordBytes(RecordCursor& cursor, const RecordBlock& block) {
    // Only the total size is compared, so another layout of equal size would pass; pasting
    // compares the fields beforehand in DbPasteState.
    if (block.size() != DbRecordSize(cursor))
        return false;
    TableRecordView& record = CurLoadRecord(cursor);
    const char* next = block.data();
    for (int field = 0; field < record.fieldCount; ++field) {
        // Each buffer needs room for one byte beyond its value, and a field of size 0 gets just
        // that terminator.
        const size_t size = ValueSize(*cursor.owner->table, field);
        // A text that fills its field has no terminator in the block.
        *std::copy_n(next, size, record.buffers[field].data()) = '\0';
        next += size;
    }
    record.changed = true;
    return true;
}
