#include "database/merge/table_source.h"

#include "document/inline_codes.h"
#include "foundation/date.h"
#include "foundation/memory.h"
#include "foundation/resource_file.h"
#include "platform/base/text.h"
#include "res/database.h"

namespace {

constexpr int kDateWidth = 20;
constexpr int kLogicalWidth = 20;
constexpr int kNumberWidth = 35;
constexpr int kMemoWidth = 1000;

/// Holds the widest number that a table can, with its separators.
constexpr int kFormatSize = 800;

/// Where an editor has wrapped a line of a memo.
constexpr std::string_view kSoftLineBreak = "\x8D\n";

/// Every line break becomes one line feed, and the bytes that would be taken for inline codes are dropped.
std::string PlainText(std::string_view stored, MergeCharset charset) {
    std::string text;
    for (stored = stored.substr(0, kMemMaxBlock); !stored.empty(); stored.remove_prefix(1)) {
        if (stored[0] > kOptionalHyphen && stored[0] != '\r' && !stored.starts_with(kSoftLineBreak))
            text += stored[0];
    }
    if (charset == MergeCharset::Oem)
        OemToCharBuffA(text.data(), text.data(), static_cast<DWORD>(text.size()));
    return text;
}

std::string DateText(int32_t julianDay) {
    char text[kFormatSize] = " ";
    if (julianDay > 0)
        DateFormatShort(text, julianDay);
    return text;
}

std::string NumberText(double number, int decimals) {
    char text[kFormatSize];
    FormatText(text, "%.*f", decimals, number);
    DateGroupDigits(text, kFormatSize - 1);
    return text;
}

const char* LogicalText(char stored) {
    static int count = 0;
    static const char** texts = nullptr;
    if (!texts)
        texts = RsxLoadStringList(RsxSource::Shared, string_list::LogicalValues, count);

    // Each pair of letters stands for one text of the list, and any other letter for the one after them.
    constexpr std::string_view kLetters = "TtYyFf";
    const int entry = static_cast<int>(std::min(kLetters.find(stored), kLetters.size()) / 2);
    return entry < count ? texts[entry] : nullptr;
}

}  // namespace

TableSource::TableSource(ScopedTable table, MergeCharset charset) : table_(std::move(table)), charset_(charset) {
    // Only a walk tells how many records are not deleted.
    for (TableStatus status = TblFirst(*table_); status == TableStatus::Ok; status = TblNext(*table_))
        ++recordCount_;
}

int TableSource::FieldCount() const {
    return TblRecordView(*table_).fieldCount;
}

bool TableSource::Take(Step step) {
    const auto move = step == Step::First ? TblFirst : step == Step::Next ? TblNext : TblPrevious;
    return move(*table_) == TableStatus::Ok;
}

bool TableSource::Move(int from, int to) {
    if (from == 0 || to <= from - to) {
        if (!Take(Step::First))
            return false;
        from = 1;
    }
    for (; from != to; from += from < to ? 1 : -1) {
        if (!Take(from < to ? Step::Next : Step::Previous))
            return false;
    }
    return true;
}

int TableSource::FindField(const char* name) const {
    return TblFindField(*table_, name);
}

const char* TableSource::FieldName(int field) {
    text_ = PlainText(TblFieldName(Table(), field), MergeCharset::Ansi);
    return text_.c_str();
}

const char* TableSource::FieldText(int field) {
    TableHandle& table = Table();
    const TableRecordView& record = TblRecordView(table);
    field = TableField(field);
    if (TblRecordNumber(table) < 1)
        return nullptr;

    switch (TblFieldType(table, field)) {
    case TableFieldType::Text: text_ = PlainText(TextIn(record.Text(field)), charset_); break;
    case TableFieldType::Date: text_ = DateText(record.Date(field)); break;
    case TableFieldType::Number: text_ = NumberText(record.Number(field), TblFieldDecimals(table, field)); break;
    case TableFieldType::Logical: return LogicalText(record.Logical(field));
    default: {
        // Memos are read only from a table that the source has opened itself.
        int length = 0;
        const char* memo = table_ ? TblReadMemo(table, field, length) : nullptr;
        if (!memo)
            return nullptr;
        text_ = PlainText({memo, static_cast<size_t>(length)}, charset_);
    }
    }
    return text_.c_str();
}

int TableSource::FieldWidth(int field) {
    const TableHandle& table = Table();
    switch (TblFieldType(table, TableField(field))) {
    case TableFieldType::Text: return TblFieldWidth(table, TableField(field)) + 1;
    case TableFieldType::Date: return kDateWidth;
    case TableFieldType::Logical: return kLogicalWidth;
    case TableFieldType::Memo: return kMemoWidth;
    default: return kNumberWidth;
    }
}

BackEndPointer MrgDbfOpen(const char* path, MergeCharset charset) {
    // The records are merged in the order of the file, which needs no index.
    ScopedTable table(TblOpen(path, TableIndex::Skip));
    return table ? std::make_unique<TableSource>(std::move(table), charset) : nullptr;
}
