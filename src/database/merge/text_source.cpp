// Delimited text: one record to a line, with quotes around the fields that hold the separator.
#include <algorithm>
#include <cstring>

#include "database/merge/back_end.h"
#include "foundation/file_stream.h"
#include "foundation/memory.h"

namespace {

constexpr int kEnd = -1;
constexpr int kEndOfFileMark = 0x1A;  // Old programs close a text with it.
constexpr int kRecognitionLength = 4097;
constexpr int kBlockSize = 4096;
constexpr int kMaxFields = INT16_MAX;
constexpr int kTextFieldWidth = 80;
constexpr int kByteOrderMark[] = {0xEF, 0xBB, 0xBF};

/// The start of every so many lines is remembered, so that going back costs no more than reading that many.
constexpr int kLinesPerMark = 64;

bool IsLineEnd(int character) {
    return character == '\r' || character == '\n';
}

bool IsControl(int character) {
    return character < ' ' && character != '\t';
}

/// Reads a stream by characters and lines, a block at a time.
class LineReader {
public:
    explicit LineReader(FileStream& stream) : stream_(stream) {}

    int32_t Tell() const { return blockStart_ + next_; }

    void Seek(int32_t position) {
        blockStart_ = position;
        next_ = filled_ = 0;
    }

    int Peek() {
        if (next_ == filled_) {
            Seek(Tell());
            if (FileSeek(stream_, blockStart_))
                filled_ = std::max(FileRead(block_, 1, sizeof block_, stream_), 0);
        }
        return next_ < filled_ && block_[next_] != kEndOfFileMark ? block_[next_] : kEnd;
    }

    int Take() {
        const int character = Peek();
        next_ += character != kEnd;
        return character;
    }

    /// Keeps as much of the next line as fits, and gives the length of that; kEnd when there is no line. A line end
    /// inside quotes belongs to the field, as spreadsheets write a cell of several lines, and is kept as one LF.
    int ReadLine(std::span<char> line) {
        if (Peek() == kEnd)
            return kEnd;
        size_t length = 0;
        bool quoted = false;
        for (int character = Take(); character != kEnd; character = Take()) {
            if (IsLineEnd(character)) {
                if (character == '\r' && Peek() == '\n')
                    Take();
                if (!quoted)
                    break;
                character = '\n';
            }
            quoted ^= character == '"';
            if (length < line.size())
                line[length++] = static_cast<char>(character);
        }
        return static_cast<int>(length);
    }

    bool SkipLine() { return ReadLine({}) != kEnd; }

private:
    FileStream& stream_;
    uint8_t block_[kBlockSize];
    int32_t blockStart_ = 0;
    int next_ = 0;
    int filled_ = 0;
};

/// A line, split in place into terminated texts.
class SplitLine {
public:
    int Count() const { return count_; }
    const char* operator[](int field) const { return field < count_ ? &text_[starts_[field]] : nullptr; }

    bool Read(LineReader& reader, char separator, MergeCharset charset) {
        count_ = 0;
        const int length = text_ && starts_ ? reader.ReadLine(text_.Span().first(text_.size() - 1)) : kEnd;
        if (length == kEnd)
            return false;
        const int used = Split(length, separator);
        if (charset == MergeCharset::Oem)
            OemToCharBuffA(text_.data(), text_.data(), used);
        return true;
    }

private:
    int Split(int length, char separator) {
        int used = 0;
        bool quoted = false;
        starts_[count_++] = 0;
        for (int at = 0; at < length; ++at) {
            const char character = text_[at];
            if (character == '"' && quoted && at + 1 < length && text_[at + 1] == '"') {
                text_[used++] = text_[++at];
            } else if (character == '"') {
                quoted = !quoted;
            } else if (character == separator && !quoted) {
                if (count_ == kMaxFields)
                    break;
                text_[used++] = '\0';
                starts_[count_++] = static_cast<uint16_t>(used);
            } else if (!IsControl(character) || character == '\n') {
                text_[used++] = character;
            }
        }
        text_[used] = '\0';
        return used;
    }

    MemArray<char> text_{kMemMaxBlock};
    MemArray<uint16_t> starts_{kMaxFields};
    int count_ = 0;
};

class MergeTextReader final : public MergeBackEnd {
public:
    MergeTextReader(ScopedFile file, char separator, MergeCharset charset)
        : file_(std::move(file)), reader_(*file_), separator_(separator), charset_(charset) {}

    bool Open() {
        if (!LooksDelimited())
            return false;
        SkipByteOrderMark();
        if (!CountLines())
            return false;
        reader_.Seek(start_);
        return names_.Read(reader_, separator_, charset_);
    }

    int FieldCount() const override { return names_.Count(); }
    int RecordCount() const override { return lineCount_; }

    bool Move(int from, int to) override {
        if (from == to)
            return true;
        const int mark = (to - 1) / kLinesPerMark;
        if (from == 0 || from > to || from < mark * kLinesPerMark) {
            reader_.Seek(marks_[mark]);
            from = mark * kLinesPerMark;
        }
        while (++from < to)
            reader_.SkipLine();
        return values_.Read(reader_, separator_, charset_);
    }

    int FindField(const char* name) const override {
        for (int field = 0; field < names_.Count(); ++field) {
            if (std::strcmp(names_[field], name) == 0)
                return field;
        }
        return 0;
    }

    const char* FieldName(int) override { return nullptr; }
    const char* FieldText(int field) override { return values_[field]; }
    int FieldWidth(int) override { return kTextFieldWidth; }

private:
    /// A separator comes early, and before anything that a text would not hold.
    bool LooksDelimited() {
        for (int read = 0; read < kRecognitionLength; ++read) {
            const int character = reader_.Take();
            if (character == separator_)
                return true;
            if (IsControl(character) && !IsLineEnd(character))
                break;
        }
        return false;
    }

    /// A list saved as UTF-8 may begin with a mark of its encoding, which no field holds.
    void SkipByteOrderMark() {
        reader_.Seek(0);
        for (const int expected : kByteOrderMark) {
            if (reader_.Take() != expected)
                return;
        }
        start_ = reader_.Tell();
    }

    bool CountLines() {
        reader_.Seek(start_);
        for (int32_t start = start_; reader_.SkipLine(); start = reader_.Tell(), ++lineCount_) {
            if (lineCount_ % kLinesPerMark != 0)
                continue;
            const size_t mark = lineCount_ / kLinesPerMark;
            if (mark == marks_.size() && !marks_.Resize(2 * mark + 1))
                return false;
            marks_[mark] = start;
        }
        return !FileError(*file_);
    }

    ScopedFile file_;
    LineReader reader_;
    char separator_;
    MergeCharset charset_;
    SplitLine names_;
    SplitLine values_;
    MemArray<int32_t> marks_;
    int32_t start_ = 0;
    int lineCount_ = 0;
};

}  // namespace

BackEndPointer MrgTxtOpen(const char* path, char separator, MergeCharset charset) {
    // The line ends are read here, because the positions in a stream that translates them cannot be counted on. Nothing
    // is ever written to a list, so one that may not be written (read-only, or held by another program) is read.
    ScopedFile file(FileOpen(path, FileMode::Update));
    if (!file)
        file.Reset(FileOpen(path, FileMode::Read));
    if (!file || FileKind(*file) != StreamKind::Plain)
        return nullptr;
    auto reader = std::make_unique<MergeTextReader>(std::move(file), separator, charset);
    return reader->Open() ? std::move(reader) : nullptr;
}
