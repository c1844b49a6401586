// The program's own databases as merge sources. Their fields are those of the forms, under their titles.
#include <algorithm>

#include "database/files/database_file.h"
#include "database/files/open_databases.h"
#include "database/forms/form.h"
#include "database/merge/table_source.h"
#include "database/records/cursor.h"
#include "database/records/fields.h"
#include "foundation/path.h"

namespace {

class DatabaseSource : public TableSource {
public:
    DatabaseSource(ScopedDbLink link, ScopedTable table)
        : TableSource(std::move(table), MergeCharset::Ansi), link_(std::move(link)) {}

    int FieldCount() const override { return static_cast<int>(link_->fields.size()); }
    const char* FieldName(int field) override { return link_->fields[field].title; }

    int FindField(const char* name) const override {
        const auto found = std::ranges::find(link_->fields, std::string_view(name), &FieldDisplay::title);
        return found == link_->fields.end() ? -1 : static_cast<int>(found - link_->fields.begin());
    }

protected:
    explicit DatabaseSource(ScopedDbLink link) : link_(std::move(link)) {}

    int TableField(int field) const override { return link_->fields[field].tableField; }
    RecordCursor& Cursor() const { return link_->cursor; }

private:
    ScopedDbLink link_;
};

/// Shares the table of a database that is open in the program. With a cursor of its own it disturbs no form.
class OpenDatabaseSource final : public DatabaseSource {
public:
    explicit OpenDatabaseSource(ScopedDbLink link) : DatabaseSource(std::move(link)) {}

    int RecordCount() const override { return CurCount(Cursor()); }
    bool PrepareForPrint() override { return FrmConfirmPendingEdit(*Cursor().owner); }

private:
    bool Take(Step step) override {
        const auto move = step == Step::First ? CurFirst : step == Step::Next ? CurNext : CurPrevious;
        return move(Cursor());
    }

    TableHandle& Table() override {
        CurLoadRecord(Cursor());
        return CurSync(Cursor(), CursorSync::Full);
    }
};

/// A database that was moved has its table beside it.
ScopedTable OpenTableOf(const MergeDbLink& link, const char* path) {
    ScopedTable table(TblOpen(link.tablePath, TableIndex::Open));
    if (char beside[kPathSize]; !table && PathSetExtension(path, beside, kTableExtension))
        table.Reset(TblOpen(beside, TableIndex::Open));
    return table;
}

/// A field that the table lacks shows the table's first.
void BindFields(std::span<FieldDisplay> fields, const TableHandle& table) {
    for (FieldDisplay& field : fields)
        field.tableField = 0;
    TblEnumFieldNames(
        table, [&](int index, const char* name) { DbBindField(fields, index, name, TblFieldType(table, index)); });
}

}  // namespace

BackEndPointer MrgDbOpen(const char* path) {
    ScopedDbLink link(DbdReadLink(path));
    if (!link)
        return nullptr;
    if (link->cursor.owner)
        return std::make_unique<OpenDatabaseSource>(std::move(link));

    ScopedTable table = OpenTableOf(*link, path);
    if (!table)
        return nullptr;
    TblSelectTag(*table, link->tagName);
    BindFields(link->fields, *table);
    return std::make_unique<DatabaseSource>(std::move(link), std::move(table));
}
