// A ".dbf" file: a header that describes the fields, and then records of equal length, numbered from 1.
#pragma once

#include <optional>
#include <vector>

#include "platform/xbase/file.h"
#include "platform/xbase/record.h"

namespace xbase {

class DataFile {
public:
    /// Any file may be tried: whatever is not in all respects a dBASE III or IV table is refused.
    static std::optional<DataFile> Open(const std::string& path);

    /// The fields must have been placed.
    static std::optional<DataFile> Create(const std::string& path, std::vector<Field> fields);

    /// Gives each field its offset. False for fields that no table can have.
    static bool PlaceFields(std::span<Field> fields);

    std::span<const Field> Fields() const { return fields_; }
    int RecordLength() const { return fields_.back().offset + fields_.back().width; }
    int RecordCount() const { return recordCount_; }
    bool Writable() const { return file_.Writable(); }

    /// Whether the header promised more records than the file holds. Tells so only once.
    bool TakeCountCorrected() { return std::exchange(countCorrected_, false); }

    /// Empty on failure.
    std::string Read(int number) const;

    /// The number after the last appends the record. The header follows.
    [[nodiscard]] bool Write(int number, std::string_view record);

    /// Writes the date and the record count.
    [[nodiscard]] bool UpdateHeader();
    /// After the changes to the file have been taken back.
    void ForgetAppends(int recordCount) { recordCount_ = recordCount; }
    [[nodiscard]] bool MarkIndexed();

    /// Drops the deleted records. The file is replaced only once its successor is complete.
    [[nodiscard]] bool Pack();

private:
    int64_t OffsetOf(int number) const { return headerLength_ + int64_t{number - 1} * RecordLength(); }
    bool CopyLiveRecords(DataFile& copy) const;

    std::string path_;
    File file_;
    std::vector<Field> fields_;
    int headerLength_ = 0;
    int recordCount_ = 0;
    bool countCorrected_ = false;
};

}  // namespace xbase
