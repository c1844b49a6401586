// The stored form, little-endian:
//
//     header:   banner (80), 0x001A, magic, version, sections in use (16 bits), directory offset, first free record
//     section:  name (40), first record
//     record:   name (40), capacity (16 bits), next, previous, then the value with its terminator

#include "foundation/profile_file.h"

#include <algorithm>
#include <optional>

#include "foundation/file_system.h"
#include "platform/base/bytes.h"
#include "platform/base/text.h"

namespace {

constexpr std::string_view kBanner = "Plumtag settings";
constexpr std::string_view kMagic = "jklm";
constexpr size_t kBannerSize = 80;
constexpr uint16_t kEndOfText = 0x001A;  // Stops a viewer after the banner.
constexpr uint16_t kVersion = 256;

constexpr int kHeaderSize = 98;
constexpr int kChangingFieldsOffset = 88;
constexpr int kSectionSize = 44;
constexpr int kRecordHeadSize = 50;
constexpr int kEmptyFileSize = kHeaderSize + kProfileMaxSections * kSectionSize;

constexpr size_t kCapacityStep = 16;
constexpr size_t kKeyListGrowth = 10;

/// A larger file, which only damage can make, is read from the disk as it is needed.
constexpr int32_t kMostHeldBytes = 1 << 20;

int32_t Length(ProfileFile& file) {
    return file.image ? static_cast<int32_t>(file.image.size()) : FileLength(*file.stream);
}

bool ReadAt(ProfileFile& file, int32_t offset, std::span<uint8_t> bytes) {
    if (!file.image)
        return FileSeek(*file.stream, offset) && FileReadAll(*file.stream, bytes);
    if (offset < 0 || offset > Length(file) || bytes.size() > static_cast<size_t>(Length(file) - offset))
        return false;
    std::copy_n(file.image.begin() + offset, bytes.size(), bytes.begin());
    return true;
}

/// Brings the image up to date with bytes that went to the file. Without the memory for it, the file is read instead.
void Track(ProfileFile& file, int32_t offset, std::span<const uint8_t> bytes) {
    const size_t end = static_cast<size_t>(offset) + bytes.size();
    const size_t held = file.image.size();
    if (!file.image || (end > held && !file.image.Resize(end))) {
        file.image = MemArray<uint8_t>();
        return;
    }
    // A write beyond the end leaves zeros in the file before it.
    if (static_cast<size_t>(offset) > held)
        std::fill(file.image.begin() + held, file.image.begin() + offset, uint8_t{0});
    std::ranges::copy(bytes, file.image.begin() + offset);
}

/// Writes where the last write ended.
bool WriteOn(ProfileFile& file, int32_t offset, std::span<const uint8_t> bytes) {
    if (!FileWriteAll(*file.stream, bytes))
        return false;
    Track(file, offset, bytes);
    return true;
}

bool WriteAt(ProfileFile& file, int32_t offset, std::span<const uint8_t> bytes) {
    return FileSeek(*file.stream, offset) && WriteOn(file, offset, bytes);
}

/// Reads the whole file once, as long as it is of a sound size.
void HoldImage(ProfileFile& file) {
    const int32_t length = FileLength(*file.stream);
    MemArray<uint8_t> image;
    if (length <= 0 || length > kMostHeldBytes || !image.Resize(length) || !FileSeek(*file.stream, 0) ||
        !FileReadAll(*file.stream, image.Span()))
        return;
    file.image = std::move(image);
}

// Opening and closing

bool WriteEmptyProfile(FileStream& stream) {
    std::array<uint8_t, kEmptyFileSize> bytes{};
    ByteWriter writer(bytes);
    writer.FixedText(kBanner, kBannerSize);
    writer.U16(kEndOfText);
    writer.Bytes(AsBytes(kMagic));
    writer.U16(kVersion);
    writer.U16(0);
    writer.I32(kHeaderSize);
    return FileWriteAll(stream, bytes);
}

/// An installation may bring first settings in a seed, whose name ends in 0 instead of the profile's last letter.
bool PrfCreateFile(const char* path) {
    ScopedFile created(FileOpen(path, FileMode::Write));
    if (!created)
        return false;
    char seedPath[kPathSize];
    CopyText(seedPath, path);
    seedPath[TextIn(seedPath).size() - 1] = '0';
    const ScopedFile seed(FileOpen(seedPath, FileMode::Read));

    const bool filled = seed ? FileCopyStream(*seed, *created, 0) : WriteEmptyProfile(*created);
    if (FileClose(created.Release()) && filled)
        return true;
    FileDelete(path);  // Half a file would be refused for good.
    return false;
}

bool ReadHeader(ProfileFile& file) {
    std::array<uint8_t, kHeaderSize> bytes;
    if (!ReadAt(file, 0, bytes))
        return false;
    ByteReader reader(bytes);
    reader.Skip(kBannerSize + sizeof kEndOfText);
    if (AsText(reader.Bytes(kMagic.size())) != kMagic || reader.U16() != kVersion)
        return false;
    file.sectionCount = reader.U16();
    file.directoryOffset = reader.I32();
    file.firstFree = reader.I32();
    return file.sectionCount <= kProfileMaxSections && file.directoryOffset >= kHeaderSize &&
           file.directoryOffset <= Length(file);
}

bool ReadDirectory(ProfileFile& file) {
    std::array<uint8_t, kProfileMaxSections * kSectionSize> bytes;
    if (!ReadAt(file, file.directoryOffset, std::span(bytes).first(file.sectionCount * kSectionSize)))
        return false;
    ByteReader reader(bytes);
    for (ProfileSection& section : std::span(file.sections).first(file.sectionCount)) {
        CopyText(section.name, reader.FixedText(kProfileNameSize));
        section.firstKey = reader.I32();
    }
    return true;
}

/// Reading does not ask for write access, so that settings on a write-protected disk still count.
bool PrfBeginOp(ProfileFile& file, FileMode mode) {
    const bool writing = mode == FileMode::Update;
    if (file.stream && (file.writable || !writing))
        return true;
    PrfClose(file);

    // A file that is there but will not open must not be replaced by an empty one.
    if (GetFileAttributesA(file.path) == INVALID_FILE_ATTRIBUTES && !PrfCreateFile(file.path))
        return false;
    file.stream = FileOpen(file.path, mode);
    file.writable = writing;
    if (file.stream)
        HoldImage(file);
    if (file.stream && ReadHeader(file) && ReadDirectory(file))
        return true;
    PrfClose(file);
    return false;
}

/// Ends a write. The file is flushed every time, so that a crash later on costs no settings.
bool PrfEndOp(ProfileFile& file) {
    std::array<uint8_t, kHeaderSize - kChangingFieldsOffset> bytes;
    ByteWriter writer(bytes);
    writer.U16(file.sectionCount);
    writer.I32(file.directoryOffset);
    writer.I32(file.firstFree);
    file.listedSection = nullptr;
    return WriteAt(file, kChangingFieldsOffset, bytes) && FileFlush(*file.stream) && !FileError(*file.stream);
}

// Sections

bool WriteSection(ProfileFile& file, const ProfileSection& section) {
    std::array<uint8_t, kSectionSize> bytes;
    ByteWriter writer(bytes);
    writer.FixedText(section.name, kProfileNameSize);
    writer.I32(section.firstKey);
    const auto slot = static_cast<int32_t>(&section - file.sections.data());
    return WriteAt(file, file.directoryOffset + slot * kSectionSize, bytes);
}

ProfileSection* PrfFindSection(ProfileFile& file, std::string_view name) {
    for (ProfileSection& section : std::span(file.sections).first(file.sectionCount)) {
        if (EqualNoCase(section.name, name))
            return &section;
    }
    return nullptr;
}

ProfileSection* PrfAddSection(ProfileFile& file, std::string_view name) {
    ProfileSection* section = PrfFindSection(file, "");
    if (!section && file.sectionCount < kProfileMaxSections)
        section = &file.sections[file.sectionCount++];
    if (!section)
        return nullptr;
    CopyText(section->name, name);
    section->firstKey = 0;
    return WriteSection(file, *section) ? section : nullptr;
}

// Records

/// Nothing for the 0 that ends a list, and for any other offset at which no record can be.
std::optional<ProfileRecord> ReadRecord(ProfileFile& file, int32_t offset) {
    std::array<uint8_t, kRecordHeadSize> bytes;
    if (offset < kEmptyFileSize || !ReadAt(file, offset, bytes))
        return std::nullopt;
    ByteReader reader(bytes);
    ProfileRecord record{};
    record.offset = offset;
    CopyText(record.name, reader.FixedText(kProfileNameSize));
    record.capacity = reader.U16();
    record.next = reader.I32();
    record.previous = reader.I32();
    return record;
}

bool WriteRecord(ProfileFile& file, const ProfileRecord& record) {
    std::array<uint8_t, kRecordHeadSize> bytes;
    ByteWriter writer(bytes);
    writer.FixedText(record.name, kProfileNameSize);
    writer.U16(record.capacity);
    writer.I32(record.next);
    writer.I32(record.previous);
    return WriteAt(file, record.offset, bytes);
}

/// Points one link of the record at `offset`, if there is such a record, to `target`.
bool Relink(ProfileFile& file, int32_t offset, int32_t ProfileRecord::*link, int32_t target) {
    std::optional<ProfileRecord> record = ReadRecord(file, offset);
    if (!record)
        return true;
    (*record).*link = target;
    return WriteRecord(file, *record);
}

/// Shows the records of a list to `visit` while that gives true. Each names as previous the one that really was.
template <typename Visit>
void WalkList(ProfileFile& file, int32_t first, Visit visit) {
    // A longer list would have to be a cycle.
    const int mostRecords = (Length(file) - kEmptyFileSize) / kRecordHeadSize;
    int32_t previous = 0;
    std::optional<ProfileRecord> record = ReadRecord(file, first);
    for (int count = 0; record && count < mostRecords; ++count) {
        record->previous = std::exchange(previous, record->offset);
        if (!visit(*record))
            return;
        record = ReadRecord(file, record->next);
    }
}

/// False when memory is short.
bool ListKeys(ProfileFile& file, const ProfileSection& section) {
    if (file.listedSection == &section)
        return true;
    MemArray<ProfileRecord>& keys = file.listedKeys;
    size_t count = 0;
    bool complete = true;
    WalkList(file, section.firstKey, [&](const ProfileRecord& record) {
        complete = count < keys.size() || keys.Resize(count + kKeyListGrowth);
        if (complete)
            keys[count++] = record;
        return complete;
    });
    file.listedSection = complete && keys.Resize(count) ? &section : nullptr;
    return file.listedSection != nullptr;
}

/// Searches the section that was listed last.
std::optional<ProfileRecord> PrfFindKey(const ProfileFile& file, std::string_view name) {
    for (const ProfileRecord& record : file.listedKeys) {
        if (EqualNoCase(record.name, name))
            return record;
    }
    return std::nullopt;
}

bool PrfFreeKey(ProfileFile& file, ProfileRecord record, ProfileSection& section) {
    if (record.previous == 0)
        section.firstKey = record.next;
    if (!Relink(file, record.next, &ProfileRecord::previous, record.previous) ||
        !Relink(file, record.previous, &ProfileRecord::next, record.next) || !WriteSection(file, section))
        return false;
    record.name[0] = '\0';
    record.previous = 0;
    record.next = std::exchange(file.firstFree, record.offset);
    return WriteRecord(file, record);
}

/// The first free record that holds `size` bytes, or else a new one at the end of the file.
std::optional<ProfileRecord> PrfAllocRecord(ProfileFile& file, size_t size) {
    std::optional<ProfileRecord> found;
    WalkList(file, file.firstFree, [&](const ProfileRecord& record) {
        const bool isFree = record.name[0] == '\0';  // A damaged link may lead to a key.
        if (isFree && static_cast<size_t>(record.capacity) >= size)
            found = record;
        return isFree && !found;
    });
    if (found) {
        if (found->previous == 0)
            file.firstFree = found->next;
        return Relink(file, found->previous, &ProfileRecord::next, found->next) ? found : std::nullopt;
    }

    ProfileRecord record{};
    record.offset = Length(file);
    record.capacity = static_cast<int>(size / kCapacityStep * kCapacityStep + kCapacityStep);
    return record.offset >= kEmptyFileSize ? std::optional(record) : std::nullopt;
}

/// The last byte of the area is written too, so that the file always extends over the whole record.
bool WriteValue(ProfileFile& file, const ProfileRecord& record, std::string_view value) {
    const int32_t area = record.offset + kRecordHeadSize;
    constexpr std::array<uint8_t, 1> kTerminator{};
    return WriteAt(file, area, AsBytes(value)) &&
           WriteOn(file, area + static_cast<int32_t>(value.size()), kTerminator) &&
           WriteAt(file, area + record.capacity - 1, kTerminator);
}

/// The record is complete before anything links to it.
bool AddKey(ProfileFile& file, ProfileSection& section, std::string_view key, std::string_view value) {
    std::optional<ProfileRecord> record = PrfAllocRecord(file, value.size() + 1);
    if (!record)
        return false;
    CopyText(record->name, key);
    record->previous = 0;
    record->next = std::exchange(section.firstKey, record->offset);
    return WriteRecord(file, *record) && WriteValue(file, *record, value) &&
           Relink(file, record->next, &ProfileRecord::previous, record->offset) && WriteSection(file, section);
}

bool PrfStoreValue(ProfileFile& file, ProfileSection& section, std::string_view key, std::string_view value) {
    if (value.size() + 1 + kCapacityStep > UINT16_MAX || !ListKeys(file, section))
        return false;
    std::optional<ProfileRecord> old = PrfFindKey(file, key);
    if (old && value.size() < static_cast<size_t>(old->capacity))
        return WriteValue(file, *old, value);
    // The old value goes only once the new one is in place, so that a full disk costs the user neither. Until then
    // the key is there twice, and the new record, at the head of the section, is the one that is found.
    const int32_t firstBefore = section.firstKey;
    if (!AddKey(file, section, key, value)) {
        section.firstKey = firstBefore;
        return false;
    }
    if (!old)
        return true;
    if (old->previous == 0)
        old->previous = section.firstKey;
    return PrfFreeKey(file, *old, section);
}

bool DeleteKey(ProfileFile& file, ProfileSection& section, std::string_view key) {
    if (!ListKeys(file, section))
        return false;
    const std::optional<ProfileRecord> record = PrfFindKey(file, key);
    return !record || PrfFreeKey(file, *record, section);
}

bool ApplyChange(ProfileFile& file, std::string_view sectionName, std::string_view key, const char* value) {
    ProfileSection* section = PrfFindSection(file, sectionName);
    if (!value)
        return !section || DeleteKey(file, *section, key);
    if (!section)
        section = PrfAddSection(file, sectionName);
    return section && PrfStoreValue(file, *section, key, value);
}

}  // namespace

bool PrfReadValue(ProfileFile& file, std::string_view sectionName, std::string_view key, std::span<char> out) {
    const ProfileSection* section = PrfBeginOp(file, FileMode::Read) ? PrfFindSection(file, sectionName) : nullptr;
    if (!section || !ListKeys(file, *section))
        return false;
    const std::optional<ProfileRecord> record = PrfFindKey(file, key);
    if (!record)
        return false;
    MemArray<uint8_t> area(record->capacity);
    if (!area || !ReadAt(file, record->offset + kRecordHeadSize, area))
        return false;
    CopyText(out, TextIn(AsText(area)));
    return true;
}

bool PrfWrite(ProfileFile& file, std::string_view section, std::string_view key, const char* value) {
    if (!PrfBeginOp(file, FileMode::Update))
        return false;
    const bool changed = ApplyChange(file, section, key, value);
    if (PrfEndOp(file) && changed)
        return true;
    PrfClose(file);  // What is in memory may no longer be what is in the file.
    return false;
}

void PrfClose(ProfileFile& file) {
    FileClose(std::exchange(file.stream, nullptr));
    file.listedSection = nullptr;
    file.listedKeys = MemArray<ProfileRecord>();
    file.image = MemArray<uint8_t>();
}
