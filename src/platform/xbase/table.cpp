/*
 * Moves a cursor over the records of a data file, by number or in the order of a selected tag, and
 * writes changes to data and index together. The current record is held twice: `record_` as edited
 * and `written_` as last read or saved. A difference between them is a pending change, which Go,
 * GoToEnd and Skip flush before they move. `rank_` remembers the place in the current order and is
 * dropped when the record or the tag changes. A TableCheckpoint spans several writes and, unless
 * kept, puts files and cursor back.
 */
#include "platform/xbase/table.h"

#include "platform/base/text.h"
#include "platform/xbase/memo_file.h"

namespace xbase {
namespace {

constexpr char kDataExtension[] = ".dbf";
/// A path that ends in this is also taken as it stands.
constexpr char kKeptExtension[] = ".qvd";
constexpr char kIndexExtension[] = ".mdx";
constexpr char kMemoExtension[] = ".dbt";
constexpr size_t kExtensionLength = sizeof kDataExtension - 1;

// Another extension is part of the name: "list.csv" must never open "list.dbf".
std::string DataPath(const std::string& path) {
    const std::string extension = path.substr(path.size() - std::min(path.size(), kExtensionLength));
    return EqualNoCase(extension, kDataExtension) || EqualNoCase(extension, kKeptExtension) ? path
                                                                                            : path + kDataExtension;
}

// Relies on both accepted extensions having the same length: "list.dbf" gives "list".
std::string BasePath(const std::string& dataPath) {
    return dataPath.substr(0, dataPath.size() - kExtensionLength);
}

Result EndOf(Direction direction) {
    return direction == Direction::Forward ? Result::EndOfFile : Result::BeginningOfFile;
}

}  // namespace

Table::Table(std::string basePath, DataFile data) : basePath_(std::move(basePath)), data_(std::move(data)) {
    // An empty table has no record 1, so Load changes nothing and the cursor stays on no record.
    LeaveRecord();
    Load(1);
}

std::unique_ptr<Table> Table::Open(const std::string& path) {
    const std::string dataPath = DataPath(path);
    std::optional<DataFile> data = DataFile::Open(dataPath);
    return data ? std::make_unique<Table>(BasePath(dataPath), std::move(*data)) : nullptr;
}

std::unique_ptr<Table> Table::Create(const std::string& path, std::vector<Field> fields,
                                     std::span<const TagDefinition> tags) {
    // Both are checked before an existing file is overwritten.
    if (!DataFile::PlaceFields(fields) || !Index::Define(tags, fields))
        return nullptr;
    const std::string dataPath = DataPath(path);
    std::optional<DataFile> data = DataFile::Create(dataPath, std::move(fields));
    auto table = data ? std::make_unique<Table>(BasePath(dataPath), std::move(*data)) : nullptr;
    return table && table->CreateIndex(tags) == Result::Ok ? std::move(table) : nullptr;
}

std::string Table::Memo(const Field& field) {
    if (!memos_)
        memos_ = File::Open(basePath_ + kMemoExtension);
    return ReadMemo(*memos_, Stored(field));
}

// Number 0 stands for no current record. The empty `written_` later tells Index::Update that the
// record is new. `atEnd_` is left to the caller.
void Table::LeaveRecord() {
    number_ = 0;
    rank_.reset();
    written_.clear();
    Blank();
}

// Nothing is assigned until the read has succeeded, so a failure leaves the cursor and the record
// as they were.
Result Table::Load(int number) {
    if (number < 1 || number > RecordCount())
        return Result::NoSuchRecord;
    std::string record = data_.Read(number);
    if (record.empty())
        return Result::Failed;
    record_ = written_ = std::move(record);
    number_ = number;
    atEnd_ = false;
    rank_.reset();
    return Result::Ok;
}

Result Table::LoadRank(int rank) {
    // Ranks count from 0 and records from 1, so without a tag rank 0 is record 1. Load clears
    // `rank_`, which is why it is set afterwards.
    const Result result = Load(tag_ ? tag_->keys.At(rank).record : rank + 1);
    if (result == Result::Ok)
        rank_ = rank;
    return result;
}

Result Table::Go(int number) {
    const Result flushed = Flush();
    return flushed == Result::Ok ? Load(number) : flushed;
}

Result Table::GoToEnd(Direction inwards) {
    if (const Result flushed = Flush(); flushed != Result::Ok)
        return flushed;
    // A tag can be empty while the table has records, since its filter may leave them all out.
    if (CountInOrder() > 0)
        return LoadRank(inwards == Direction::Forward ? 0 : CountInOrder() - 1);
    LeaveRecord();
    atEnd_ = true;
    return EndOf(inwards);
}

// Gives nothing when there is no current record or when the selected tag does not contain it.
std::optional<int> Table::OwnRank() const {
    if (rank_ || number_ == 0)
        return rank_;
    if (!tag_)
        return number_ - 1;
    // The tree knows the record by its saved key, so the search uses `written_`. Rank also answers
    // for an entry that is not there, hence the look at which record stands in that place.
    const int rank = tag_->keys.Rank(tag_->EntryOf(written_, number_));
    return rank < tag_->keys.Count() && tag_->keys.At(rank).record == number_ ? std::optional(rank) : std::nullopt;
}

Result Table::Skip(Direction direction) {
    if (const Result flushed = Flush(); flushed != Result::Ok)
        return flushed;
    int next = 0;
    if (const std::optional<int> rank = OwnRank()) {
        next = *rank + static_cast<int>(direction);
    } else {
        // A record outside the order moves on from where it would belong. If the tag holds "A" and
        // "C" and the record has "B", the gap is 1: forwards leads to rank 1, "C", and backwards
        // to rank 0, "A".
        const int gap = tag_ ? tag_->keys.Rank(tag_->EntryOf(record_, number_)) : 0;
        next = direction == Direction::Forward ? gap : gap - 1;
    }
    if (next >= 0 && next < CountInOrder())
        return LoadRank(next);
    // Running off either end keeps the current record; only a cursor that was on none counts as at
    // the end.
    atEnd_ = number_ == 0;
    return EndOf(direction);
}

// The record, the header and the keys are changed together or not at all.
Result Table::Write(int number) {
    // Both refusals come before the first write, while there is nothing to take back.
    if (index_ && index_->HasDuplicateOf(record_, number))
        return Result::DuplicateKey;
    if (index_ && !index_->Writable())
        return Result::Failed;
    const int recordCount = RecordCount();
    ChangeJournal journal;
    if (!data_.Write(number, record_))
        return Result::Failed;
    if (index_)
        index_->Update(number, written_, record_);
    if (index_ && !index_->Save()) {
        // The files go back first, then the record count, and only then is the index read again:
        // its loading checks record numbers against that count.
        journal.TakeBack();
        data_.ForgetAppends(recordCount);
        ReloadIndex();
        return Result::Failed;
    }
    journal.Keep();
    written_ = record_;
    number_ = number;
    atEnd_ = false;
    rank_.reset();
    return Result::Ok;
}

// The keys in memory are those of a change that did not happen: the file has them as they were.
void Table::ReloadIndex() {
    const std::string selected = tag_ ? tag_->definition.name : "";
    tag_ = nullptr;
    rank_.reset();
    index_ = Index::Open(basePath_ + kIndexExtension, Fields(), RecordCount());
    SelectTag(selected);
}

// Values of a record that is not yet appended have number 0 and are not written here; only Append
// saves them.
Result Table::Flush() {
    return number_ == 0 || record_ == written_ ? Result::Ok : Write(number_);
}

Result Table::StartAppend() {
    if (const Result flushed = Flush(); flushed != Result::Ok)
        return flushed;
    // The new record starts with the values of the current one, which LeaveRecord would blank.
    const std::string values = record_;
    LeaveRecord();
    record_ = values;
    SetDeleted(false);
    return Result::Ok;
}

Result Table::Append() {
    return Write(RecordCount() + 1);
}

Result Table::UpdateHeader() {
    return data_.UpdateHeader() ? Result::Ok : Result::Failed;
}

Result Table::Pack() {
    if (const Result flushed = Flush(); flushed != Result::Ok)
        return flushed;
    // The index is checked before the records move, because their new numbers will call for new
    // keys.
    if ((index_ && !index_->Writable()) || !data_.Pack())
        return Result::Failed;
    LeaveRecord();
    const Result result = index_ ? Reindex() : Result::Ok;
    if (result != Result::Ok) {
        // The old keys name records by numbers that have changed.
        tag_ = nullptr;
        index_.reset();
    }
    return result;
}

bool Table::OpenIndex() {
    // The selected tag belongs to the old index and must be let go before that is replaced.
    SelectTag("");
    index_ = Index::Open(basePath_ + kIndexExtension, Fields(), RecordCount());
    return HasIndex();
}

Result Table::CreateIndex(std::span<const TagDefinition> tags) {
    if (const Result flushed = Flush(); flushed != Result::Ok)
        return flushed;
    std::unique_ptr<Index> index = Index::Define(tags, Fields());
    if (!index || !data_.Writable() || (index_ && !index_->Writable()))
        return Result::BadIndex;
    for (int number = 1; number <= RecordCount(); ++number) {
        const std::string record = data_.Read(number);
        if (record.empty())
            return Result::Failed;
        // The index holds just the records before this one, so the second of two equal unique keys
        // is the one that fails. The old index has not been touched yet.
        if (index->HasDuplicateOf(record, number))
            return Result::DuplicateKey;
        index->Update(number, "", record);
    }

    // The new index is made beside the old one, which it replaces only when complete.
    const std::string path = basePath_ + kIndexExtension;
    // The temporary file goes into the table's own folder: "data\list" gives "data\", and a name
    // without a folder gives an empty text.
    const auto claimed = MakeTemporaryName(basePath_.substr(0, basePath_.find_last_of("\\/") + 1));
    if (!claimed)
        return Result::BadIndex;
    const char* temporary = claimed->Path();
    const std::string name = basePath_.substr(basePath_.find_last_of("\\/:") + 1);
    if (!index->SaveAs(temporary, name) || !data_.MarkIndexed()) {
        // The index holds the temporary file open, so it is let go before the deletion.
        index.reset();
        DeleteFileA(temporary);
        return Result::BadIndex;
    }
    // The old index must close its file before another can take its place, and `tag_` points into
    // it. From here on no tag is selected; a caller that wants one selects it again, as Reindex
    // does.
    SelectTag("");
    index_.reset();
    if (!MoveIntoPlace(temporary, path)) {
        index.reset();
        DeleteFileA(temporary);
        // The old file is still in its place, so the table goes on with that index.
        ReloadIndex();
        return Result::BadIndex;
    }
    index_ = std::move(index);
    return Result::Ok;
}

Result Table::Reindex() {
    if (!index_)
        return Result::Failed;
    const std::string selected = tag_ ? tag_->definition.name : "";
    // Definitions gives a list of its own that lasts until CreateIndex returns, so `index_` may be
    // replaced meanwhile.
    const Result result = CreateIndex(index_->Definitions());
    // This is done after a failure too, since CreateIndex may already have dropped the selection.
    SelectTag(selected);
    return result;
}

// An empty name chooses record order. An unknown one fails and keeps the current selection.
bool Table::SelectTag(std::string_view name) {
    const Tag* tag = index_ ? index_->FindTag(name) : nullptr;
    if (!tag && !name.empty())
        return false;
    tag_ = tag;
    rank_.reset();
    return true;
}

int Table::CountInOrder() const {
    return tag_ ? tag_->keys.Count() : RecordCount();
}

// Positions count from 1. With a tag, a record outside it, or no record, gives one more than the
// count; without a tag, no record gives 0.
int Table::PositionInOrder() const {
    return tag_ ? OwnRank().value_or(CountInOrder()) + 1 : number_;
}

// The tag is remembered by name, because a pointer would not outlive a reload of the index.
TableCheckpoint::TableCheckpoint(Table& table)
    : table_(table),
      recordCount_(table.RecordCount()),
      number_(table.number_),
      atEnd_(table.atEnd_),
      record_(table.record_),
      written_(table.written_),
      tag_(table.tag_ ? table.tag_->definition.name : ""),
      indexed_(table.HasIndex()) {}

// The files are put back before the index is read from them, and the cursor comes last, because
// reloading and selecting change `tag_` and `rank_`. The rank is not restored but found again when
// needed.
TableCheckpoint::~TableCheckpoint() {
    if (kept_)
        return;
    journal_.TakeBack();
    table_.data_.ForgetAppends(recordCount_);
    // The keys in memory may be those of changes that the files no longer hold.
    if (indexed_)
        table_.ReloadIndex();
    table_.SelectTag(tag_);
    table_.number_ = number_;
    table_.atEnd_ = atEnd_;
    table_.record_ = record_;
    table_.written_ = written_;
    table_.rank_.reset();
}

void TableCheckpoint::Keep() {
    journal_.Keep();
    // Without this mark the destructor would still set the cursor and the record count back.
    kept_ = true;
}

}  // namespace xbase
