/*
 * Keeps a table's records in place on disk, turning a record number into a byte offset for each
 * read or write. Opening checks the header against the field descriptors, and after a record is
 * written the date and count in the header are renewed, so that the count in memory and the one on
 * disk move together. Packing copies the live records to a temporary file and moves that over the
 * table. The record length is taken from the last field, so fields must be placed, and there must
 * be one, before any offset is computed.
 */
#include "platform/xbase/data_file.h"

#include <algorithm>

#include "platform/base/bytes.h"

namespace xbase {
namespace {

constexpr uint8_t kPlainVersion = 0x03;
constexpr uint8_t kOldMemoVersion = 0x83;
constexpr uint8_t kMemoVersion = 0x8B;

constexpr size_t kDateOffset = 1;
constexpr size_t kCountOffset = 4;
constexpr size_t kIndexedOffset = 28;
constexpr size_t kHeadSize = 32;
constexpr size_t kDescriptorSize = 32;
constexpr uint8_t kHeaderTerminator = 0x0D;
constexpr char kEndOfFileMark = 0x1A;

// The header's length is stored in 16 bits: (65535 - 32 - 1) / 32 gives 2046 fields, whose header
// takes 65505 bytes.
constexpr size_t kMaxFields = (UINT16_MAX - kHeadSize - 1) / kDescriptorSize;

/// Nothing unless the descriptors end with their terminator.
std::vector<Field> ReadDescriptors(std::span<const uint8_t> header) {
    std::vector<Field> fields;
    ByteReader in(header);
    // The terminator counts only where a descriptor could begin. With two fields the header has 32
    // + 2 * 32 + 1 = 97 bytes, and the byte at 96 ends the loop.
    for (size_t at = kHeadSize; at < header.size(); at += kDescriptorSize) {
        if (header[at] == kHeaderTerminator)
            return fields;
        in.Seek(at);
        Field field{std::string(TrimmedText(in.FixedText(kNameSize))), static_cast<char>(in.U8()), 0};
        in.Skip(sizeof(uint32_t));
        field.width = in.U8();
        field.decimals = in.U8();
        fields.push_back(field);
    }
    return {};
}

void WriteDescriptors(ByteWriter& out, std::span<const Field> fields) {
    for (const Field& field : fields) {
        // Seeking to a place fixed beforehand steps over the rest of the descriptor, which keeps
        // the zeros of the caller's buffer.
        const size_t next = out.Position() + kDescriptorSize;
        out.FixedText(field.name, kNameSize);
        out.U8(field.type);
        out.U32(0);
        out.U8(field.width);
        out.U8(field.decimals);
        out.Seek(next);
    }
    out.U8(kHeaderTerminator);
}

}  // namespace

bool DataFile::PlaceFields(std::span<Field> fields) {
    // Offsets begin behind the deletion mark. Widths of 10 and 8 give the offsets 1 and 11, and
    // the end, 19, is the record length, which must fit in 16 bits.
    int offset = sizeof kLiveMark;
    for (Field& field : fields) {
        const bool knownType = kFieldTypes.find(field.type) != std::string_view::npos;
        if (field.name.empty() || !knownType || field.width < 1 || field.width > UINT8_MAX || field.decimals < 0 ||
            field.decimals > UINT8_MAX)
            return false;
        field.offset = std::exchange(offset, offset + field.width);
    }
    return !fields.empty() && fields.size() <= kMaxFields && offset <= UINT16_MAX;
}

std::optional<DataFile> DataFile::Open(const std::string& path) {
    DataFile data;
    data.path_ = path;
    data.file_ = File::Open(path);
    uint8_t head[kHeadSize];
    if (!data.file_ || !data.file_.Read(0, head))
        return std::nullopt;
    if (head[0] != kPlainVersion && head[0] != kOldMemoVersion && head[0] != kMemoVersion)
        return std::nullopt;
    ByteReader in(head);
    in.Seek(kCountOffset);
    const uint32_t promised = in.U32();
    data.headerLength_ = in.U16();
    const int recordLength = in.U16();

    std::vector<uint8_t> header(data.headerLength_);
    if (data.file_.Read(0, header))
        data.fields_ = ReadDescriptors(header);
    // PlaceFields has to come first: it refuses an empty list, for which RecordLength would have
    // no last field. It also rules out a length of zero, by which the next step divides.
    if (!PlaceFields(data.fields_) || data.RecordLength() != recordLength)
        return std::nullopt;

    // The smaller count wins: 10 records promised and 7 present give 7 and set the flag. The cap
    // leaves room in an int for the number after the last.
    const int64_t present = (data.file_.Size() - data.headerLength_) / recordLength;
    data.recordCount_ = static_cast<int>(std::min<int64_t>({promised, present, INT32_MAX - 1}));
    data.countCorrected_ = promised > present;
    return data;
}

std::optional<DataFile> DataFile::Create(const std::string& path, std::vector<Field> fields) {
    DataFile data;
    data.path_ = path;
    data.fields_ = std::move(fields);
    data.headerLength_ = static_cast<int>(kHeadSize + data.fields_.size() * kDescriptorSize + 1);

    // One byte more than the header, for the mark that ends a table without records.
    std::vector<uint8_t> bytes(data.headerLength_ + 1);
    ByteWriter out(bytes);
    out.U8(std::ranges::count(data.fields_, field_type::Memo, &Field::type) > 0 ? kMemoVersion : kPlainVersion);
    WriteToday(out);
    out.U32(0);
    out.U16(data.headerLength_);
    out.U16(data.RecordLength());
    out.Seek(kHeadSize);
    WriteDescriptors(out, data.fields_);
    out.U8(kEndOfFileMark);

    data.file_ = File::Create(path);
    return data.file_ && data.file_.Write(0, bytes) ? std::optional(std::move(data)) : std::nullopt;
}

std::string DataFile::Read(int number) const {
    std::string record = file_.ReadText(OffsetOf(number), RecordLength());
    return std::ssize(record) == RecordLength() ? record : "";
}

bool DataFile::Write(int number, std::string_view record) {
    const bool appends = number > recordCount_;
    // An appended record overwrites the old end mark and brings a new one, in a single write.
    if (!file_.Write(OffsetOf(number), AsBytes(appends ? std::string(record) + kEndOfFileMark : record)))
        return false;
    recordCount_ += appends;
    if (UpdateHeader())
        return true;
    // The count steps back, so that the next append goes to the same place again.
    recordCount_ -= appends;
    return false;
}

bool DataFile::UpdateHeader() {
    // Date and count adjoin, so one write of 3 + 4 bytes renews both.
    static_assert(kDateOffset + kStampSize == kCountOffset);
    uint8_t bytes[kStampSize + sizeof(uint32_t)];
    ByteWriter out(bytes);
    WriteToday(out);
    out.U32(recordCount_);
    return file_.Write(kDateOffset, bytes);
}

bool DataFile::MarkIndexed() {
    uint8_t indexed[] = {1};
    // A table that is marked already is not written, so this succeeds even if it is open for
    // reading only.
    if (uint8_t now[1]; file_.Read(kIndexedOffset, now) && now[0] == indexed[0])
        return true;
    return file_.Write(kIndexedOffset, indexed);
}

bool DataFile::CopyLiveRecords(DataFile& copy) const {
    copy.fields_ = fields_;
    copy.headerLength_ = headerLength_;
    std::vector<uint8_t> header(headerLength_);
    if (!file_.Read(0, header) || !copy.file_.Write(0, header))
        return false;
    for (int number = 1; number <= recordCount_; ++number) {
        const std::string record = Read(number);
        if (record.empty())
            return false;
        // Live records close up: if 2 of 3 is deleted, record 3 becomes 2. Index entries that hold
        // the old numbers no longer fit.
        if (record[0] != kDeletedMark && !copy.file_.Write(OffsetOf(++copy.recordCount_), AsBytes(record)))
            return false;
    }
    return copy.file_.Write(OffsetOf(copy.recordCount_ + 1), AsBytes({&kEndOfFileMark, 1})) && copy.UpdateHeader();
}

bool DataFile::Pack() {
    // The temporary file lies in the table's own folder, as the move cannot cross volumes. A path
    // without a separator gives npos + 1 = 0, thus an empty folder.
    const auto name = Writable() ? MakeTemporaryName(path_.substr(0, path_.find_last_of("\\/") + 1)) : nullptr;
    if (!name)
        return false;
    const char* temporary = name->Path();
    DataFile copy;
    copy.file_ = File::Create(temporary);
    const bool copied = copy.file_ && CopyLiveRecords(copy) && copy.file_.Commit();
    copy.file_ = {};

    // Both handles are closed before the move, and the table is opened again by name whether or
    // not it was replaced.
    file_ = {};
    const bool replaced = copied && MoveIntoPlace(temporary, path_);
    file_ = File::Open(path_);
    if (replaced)
        recordCount_ = copy.recordCount_;
    else
        DeleteFileA(temporary);
    return replaced;
}

}  // namespace xbase
