// What each kind of merge file supplies to a MergeSource, which checks records and fields before it passes them on.
#pragma once

#include <memory>

#include "database/merge/merge_source.h"

class MergeBackEnd : NonCopyable {
public:
    virtual ~MergeBackEnd() = default;

    virtual int FieldCount() const = 0;
    virtual int RecordCount() const = 0;

    /// Goes from one record, or from an unknown place for 0, to another.
    virtual bool Move(int from, int to) = 0;

    /// -1 for a name that addresses no field.
    virtual int FindField(const char* name) const = 0;

    /// Null when the names are a record like any other.
    virtual const char* FieldName(int field) = 0;

    /// Valid until the next call, and free of the bytes that begin inline codes. Null when the record has none.
    virtual const char* FieldText(int field) = 0;

    virtual int FieldWidth(int field) = 0;

    /// May change the records and their order.
    virtual bool PrepareForPrint() { return true; }
};

using BackEndPointer = std::unique_ptr<MergeBackEnd>;

enum class MergeCharset { Ansi, Oem };

// Each gives null for a file that is not of its kind.
BackEndPointer MrgTxtOpen(const char* path, char separator, MergeCharset charset);
BackEndPointer MrgDbfOpen(const char* path, MergeCharset charset);
BackEndPointer MrgDbOpen(const char* path);
