// What dBASE tables and the program's own databases have in common as merge sources.
#pragma once

#include <string>

#include "database/merge/back_end.h"
#include "database/table/table.h"

/// Reads a table that it owns, in the order that is selected.
class TableSource : public MergeBackEnd {
public:
    TableSource(ScopedTable table, MergeCharset charset);

    int FieldCount() const override;
    int RecordCount() const override { return recordCount_; }
    bool Move(int from, int to) override;
    int FindField(const char* name) const override;
    const char* FieldName(int field) override;
    const char* FieldText(int field) override;
    int FieldWidth(int field) override;

protected:
    enum class Step { First, Next, Previous };

    /// For a table that is reached in another way.
    TableSource() = default;

    virtual bool Take(Step step);

    /// The table, standing on the current record.
    virtual TableHandle& Table() { return *table_; }

    /// The table's field behind one of the source's.
    virtual int TableField(int field) const { return field; }

private:
    ScopedTable table_;
    MergeCharset charset_ = MergeCharset::Ansi;
    int recordCount_ = 0;
    std::string text_;
};
