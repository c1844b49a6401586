// The xBase engine: a dBASE table with its production index and its memos, and a current record that can be edited.
//
// A changed record is written before any move, and then reaches the data file and the index at once. A table in which
// nothing was changed writes nothing. Deleted records are not hidden. Nothing is locked.
#pragma once

#include "platform/xbase/data_file.h"
#include "platform/xbase/index.h"

namespace xbase {

enum class Result {
    Failed = -1,
    Ok = 0,
    EndOfFile = 3,
    BeginningOfFile = 4,
    NoSuchRecord = 5,
    DuplicateKey = 20,  ///< No file has changed, and the record keeps its new values.
    BadIndex = -2,      ///< The index cannot be made as it is defined, or its file cannot be written.
};

enum class Direction { Backward = -1, Forward = 1 };

class Table : NonCopyable {
public:
    /// These two add ".dbf" unless the path ends in ".dbf" or ".qvd", and give null on failure. An opened table stands
    /// on its first record, and has no index yet.
    static std::unique_ptr<Table> Open(const std::string& path);
    static std::unique_ptr<Table> Create(const std::string& path, std::vector<Field> fields,
                                         std::span<const TagDefinition> tags);

    Table(std::string basePath, DataFile data);

    std::span<const Field> Fields() const { return data_.Fields(); }
    int RecordCount() const { return data_.RecordCount(); }
    bool TakeCountCorrected() { return data_.TakeCountCorrected(); }

    // The current record. Without one its number is 0.
    int RecordNumber() const { return number_; }
    bool AtEnd() const { return atEnd_; }
    bool IsDeleted() const { return record_[0] == kDeletedMark; }
    void SetDeleted(bool deleted) { record_[0] = deleted ? kDeletedMark : kLiveMark; }
    std::string_view Stored(const Field& field) const { return field.In(record_); }
    void Assign(const Field& field, std::string_view text) { Store(record_, field, text); }
    std::string Memo(const Field& field);

    Result Top() { return GoToEnd(Direction::Forward); }
    Result Bottom() { return GoToEnd(Direction::Backward); }
    Result Go(int number);

    /// From a record that the selected tag leaves out, goes on from where its key would be. At an end it stays.
    Result Skip(Direction direction);

    /// A new record begins with the values of the current one, is edited, and is then appended.
    Result StartAppend();
    void Blank() { record_.assign(data_.RecordLength(), ' '); }
    Result Append();

    Result Flush();
    /// Takes back the changes that have not been written.
    void Revert() {
        if (number_ != 0)
            record_ = written_;
    }
    Result UpdateHeader();
    Result Pack();

    bool OpenIndex();
    bool HasIndex() const { return index_ != nullptr; }

    /// Selects the order of the file. When the tags cannot be built or saved, the table keeps the index that it has,
    /// in memory and on the disk.
    Result CreateIndex(std::span<const TagDefinition> tags);
    Result Reindex();

    /// An empty name selects the order of the file.
    bool SelectTag(std::string_view name);

    int CountInOrder() const;

    /// From 1. A record that the selected tag leaves out comes after the last.
    int PositionInOrder() const;

private:
    friend class TableCheckpoint;

    Result Load(int number);
    Result LoadRank(int rank);
    Result GoToEnd(Direction inwards);
    Result Write(int number);
    void ReloadIndex();
    void LeaveRecord();
    std::optional<int> OwnRank() const;

    std::string basePath_;  ///< The data file's path without its extension, which the index and the memos share.
    DataFile data_;
    std::unique_ptr<Index> index_;
    std::optional<File> memos_;  ///< Opened when the first is read.
    const Tag* tag_ = nullptr;

    int number_ = 0;
    bool atEnd_ = false;
    std::string record_;
    std::string written_;  ///< The record as the file has it.

    /// Where in the order the record was reached. Stepping by this ends even in an index that is out of date.
    std::optional<int> rank_;
};

/// The table as it is now, to come back to: unless it is kept, its end takes back every change made to the table's
/// files since, and puts the table on the record where it stood, with the values it had. So a command that writes in
/// several steps, and fails at a later one, leaves the table as it found it. An index built anew takes the old one's
/// place by a rename, which cannot be taken back: once one is built, keep the changes.
class TableCheckpoint : NonCopyable {
public:
    explicit TableCheckpoint(Table& table);
    ~TableCheckpoint();

    void Keep();

private:
    Table& table_;
    ChangeJournal journal_;
    bool kept_ = false;
    int recordCount_;
    int number_;
    bool atEnd_;
    std::string record_;
    std::string written_;
    std::string tag_;
    bool indexed_;
};

}  // namespace xbase
