#include "text/languages.h"

#include <algorithm>
#include <optional>

#include "document/upcalls.h"
#include "foundation/container.h"
#include "foundation/file_system.h"
#include "foundation/intl.h"
#include "foundation/path.h"
#include "foundation/profile.h"
#include "foundation/upcalls.h"
#include "platform/base/device_names.h"
#include "platform/base/text.h"
#include "runtime/modules.h"

namespace {

constexpr const char* kDatabaseName = "lang.db1";
constexpr int kCountSize = 4;
constexpr int kEntrySize = 92;
constexpr int kEntryFlagsOffset = 2;
constexpr int kFirstRecord = kDocHeaderSize + kCountSize + LanguageIndex::kCapacity * kEntrySize;
constexpr int kRecordSize = sizeof(LanguageRecord);
constexpr std::string_view kLibraryEnding = "32.dll";

constexpr const char* kSection = "LANG";
constexpr const char* kIdKey = "ID";
// Each of these two holds what the other's name suggests, and existing profiles have them so.
constexpr const char* kDictionaryKey = "DLL";
constexpr const char* kLibraryKey = "DICT";

constexpr LanguageFlags kAvailability{LanguageFlag::Speller, LanguageFlag::Thesaurus, LanguageFlag::Hyphenation};

LanguageRecord current = {
    .code = "ENU",
    .windowsId = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
    .name = "English (American)",
    .dictionary = "qvlen1.dct",
    .spellerValues = {16, 128, 128},
    .spellerLibrary = "qvspell.dll",
    .hyphenation = "qvlen1.hyp",
    .userDictionary = "user.dic",
    .thesaurus = "qvlen1.ths",
    .thesaurusLibrary = "qvthes.dll",
    .days = {{"Sunday", "Sun"},
             {"Monday", "Mon"},
             {"Tuesday", "Tue"},
             {"Wednesday", "Wed"},
             {"Thursday", "Thu"},
             {"Friday", "Fri"},
             {"Saturday", "Sat"}},
    .months = {{},
               {"January", "Jan"},
               {"February", "Feb"},
               {"March", "Mar"},
               {"April", "Apr"},
               {"May", "May"},
               {"June", "June"},
               {"July", "July"},
               {"August", "Aug"},
               {"September", "Sept"},
               {"October", "Oct"},
               {"November", "Nov"},
               {"December", "Dec"}},
};

bool IsInstalled(const char* name) {
    char path[kPathSize];
    return name[0] != 0 && LngDictionaryPath(name, path) && PathExists(path);
}

bool LngProfileFileExists(const char* key) {
    char name[kPathSize];
    PrfGetString(kSection, key, "", name);
    return IsInstalled(name);
}

/// The file, standing behind its header; nothing when it is not of that type.
ScopedFile OpenContainer(const char* path, FileMode mode, DocType type) {
    ScopedFile file(FileOpen(path, mode));
    const std::optional<DocHeader> header = file ? RecReadHeader(*file) : std::nullopt;
    if (!header || header->swapped || header->type != type)
        file.Reset();
    return file;
}

ScopedFile LngOpenDatabase(FileMode mode) {
    char path[kPathSize];
    return LngDictionaryPath(kDatabaseName, path) ? OpenContainer(path, mode, DocType::LanguageDatabase) : ScopedFile();
}

template <size_t Size>
void ReadText(ByteReader& in, char (&text)[Size]) {
    CopyText(text, in.FixedText(Size));
}

/// A name that has no room for its ending names no library.
template <size_t Size>
void ReadLibraryName(ByteReader& in, char (&name)[Size]) {
    ReadText(in, name);
    if (name[0] != 0 && !AppendText(name, kLibraryEnding))
        name[0] = 0;
}

void ReadNames(ByteReader& in, std::span<CalendarName> names) {
    for (CalendarName& name : names) {
        ReadText(in, name.full);
        ReadText(in, name.abbreviation);
    }
}

bool LngReadEntries(FileStream& file, LanguageIndex& index) {
    uint8_t bytes[kEntrySize];
    if (!RecReadRaw(file, std::span(bytes, kCountSize)))
        return false;
    index.count = ByteReader(bytes).I16();
    if (index.count < 0 || index.count > LanguageIndex::kCapacity)
        return false;

    for (LanguageEntry& entry : std::span(index.entries, index.count)) {
        if (!RecReadRaw(file, bytes))
            return false;
        ByteReader in(bytes);
        entry.windowsId = in.U16();
        entry.flags = LanguageFlags::FromBits(in.U16());
        ReadText(in, entry.name);
        ReadText(in, entry.code);
        in.Skip(sizeof(uint32_t));
        const int fallback = in.U16();
        entry.fallback = fallback <= index.count ? fallback - 1 : -1;
        entry.id = in.U16();
    }
    return true;
}

bool LngReadRecord(FileStream& file, int number, LanguageRecord& record) {
    uint8_t bytes[kRecordSize];
    if (!FileSeek(file, kFirstRecord + number * kRecordSize) || !RecReadRaw(file, bytes))
        return false;
    ByteReader in(bytes);
    ReadText(in, record.code);
    record.windowsId = in.U16();
    record.flags = LanguageFlags::FromBits(in.U16());
    in.Skip(sizeof record.reserved);
    record.id = in.U16();
    ReadText(in, record.name);
    ReadText(in, record.dictionary);
    for (uint16_t& value : record.spellerValues)
        value = in.U16();
    ReadLibraryName(in, record.spellerLibrary);
    ReadText(in, record.hyphenation);
    ReadText(in, record.userDictionary);
    ReadText(in, record.thesaurus);
    ReadLibraryName(in, record.thesaurusLibrary);
    in.Skip(sizeof record.reservedNames);
    ReadNames(in, record.days);
    ReadNames(in, record.months);
    record.flags = record.flags.Without(kAvailability) | LngAvailability(record);
    return true;
}

/// The Windows language that the installation names in a file beside the program.
std::optional<uint16_t> LngMarkerLanguage() {
    char path[kPathSize];
    FormatText(path, "%s%s.lng", AppProgramFolder, AppBaseName);
    const ScopedFile file = OpenContainer(path, FileMode::Read, DocType::LanguageMarker);
    uint8_t bytes[4];
    if (!file || !RecReadRaw(*file, bytes))
        return std::nullopt;
    return ByteReader(std::span(bytes).last(2)).U16();
}

template <typename Test>
int FindEntry(const LanguageIndex& index, Test test) {
    const LanguageEntry* found = std::find_if(index.entries, index.entries + index.count, test);
    return found == index.entries + index.count ? -1 : static_cast<int>(found - index.entries);
}

bool HasSpeller(const LanguageEntry& entry) {
    return entry.flags.Has(LanguageFlag::Speller);
}

/// The entry that is not hidden and has `value` in `field`, or the one to which it falls back for a speller.
int FindWithFallback(const LanguageIndex& index, uint16_t LanguageEntry::*field, int value) {
    int number = FindEntry(index, [&](const LanguageEntry& entry) {
        return entry.*field == value && !entry.flags.Has(LanguageFlag::Hidden);
    });
    for (int steps = 0; number >= 0 && steps < index.count; ++steps) {
        if (HasSpeller(index.entries[number]) || index.entries[number].fallback < 0)
            break;
        number = index.entries[number].fallback;
    }
    return number;
}

int Choose(const LanguageIndex& index, const char* name) {
    if (name)
        return FindEntry(index, [&](const LanguageEntry& entry) { return EqualNoCase(entry.name, name); });
    if (const int id = PrfGetInt(kSection, kIdKey, -1); id != -1)
        return FindWithFallback(index, &LanguageEntry::id, id);

    const std::optional<uint16_t> installed = LngMarkerLanguage();
    int number = installed ? FindWithFallback(index, &LanguageEntry::windowsId, *installed) : -1;
    if (number < 0) {
        number = FindEntry(index, [](const LanguageEntry& entry) {
            return HasSpeller(entry) && EqualNoCase(entry.code, TextIn(IntlCurrent().language));
        });
    }
    return number >= 0 ? number : FindEntry(index, HasSpeller);
}

bool WriteFlags(FileStream& file, int number, LanguageFlags flags) {
    uint8_t bytes[2];
    ByteWriter(bytes).U16(flags.Bits());
    return FileSeek(file, kDocHeaderSize + kCountSize + number * kEntrySize + kEntryFlagsOffset) &&
           FileWriteAll(file, bytes);
}

/// Finds that language and remembers it as the user's choice.
bool LngSelect(const char* name, LanguageRecord& record) {
    const ScopedFile file = LngOpenDatabase(FileMode::Read);
    LanguageIndex index;
    const int number = file && LngReadEntries(*file, index) ? Choose(index, name) : -1;
    if (number < 0 || !LngReadRecord(*file, number, record))
        return false;
    PrfSetInt(kSection, kIdKey, record.id);
    PrfSetString(kSection, kDictionaryKey, record.dictionary);
    PrfSetString(kSection, kLibraryKey, record.spellerLibrary);
    return true;
}

}  // namespace

const LanguageRecord& LngCurrent() {
    return current;
}

bool LngSpellerAvailable() {
    return current.flags.Has(LanguageFlag::Speller);
}

bool LngDictionaryPath(const char* name, std::span<char> path) {
    // The names come from the language file, and a library of a device's name would be no library.
    const char* folder = FrameDictionariesPath();
    return !PathNamesDevice(name) && PathInFolderOf(folder ? folder : AppProgramFolder, path, name);
}

LanguageFlags LngAvailability(const LanguageRecord& record) {
    const bool hasLibrary = record.dictionary[0] != 0 && IsInstalled(record.spellerLibrary);
    LanguageFlags flags;
    flags.Assign(LanguageFlag::Speller, hasLibrary && IsInstalled(record.dictionary));
    flags.Assign(LanguageFlag::Hyphenation, hasLibrary && IsInstalled(record.hyphenation));
    flags.Assign(LanguageFlag::Thesaurus, IsInstalled(record.thesaurus) && IsInstalled(record.thesaurusLibrary));
    return flags;
}

bool LngReadIndex(LanguageIndex& index) {
    const ScopedFile file = LngOpenDatabase(FileMode::Read);
    return file && LngReadEntries(*file, index);
}

bool LngRecheckFiles() {
    const ScopedFile file = LngOpenDatabase(FileMode::Update);
    LanguageIndex index;
    if (!file || !LngReadEntries(*file, index))
        return false;

    LanguageFlags found[LanguageIndex::kCapacity];
    for (int number = 0; number < index.count; ++number) {
        LanguageRecord record;
        if (!LngReadRecord(*file, number, record))
            return false;
        found[number] = index.entries[number].flags.Without(kAvailability) | (record.flags & kAvailability);
    }
    for (int number = 0; number < index.count; ++number) {
        if (found[number] != index.entries[number].flags && !WriteFlags(*file, number, found[number]))
            return false;
    }
    return true;
}

const LanguageRecord& LngActivate(const char* name) {
    if (LanguageRecord chosen; LngSelect(name, chosen))
        current = chosen;
    return current;
}

void LngStartup() {
    if (!LngProfileFileExists(kDictionaryKey) || !LngProfileFileExists(kLibraryKey))
        LngRecheckFiles();
    LngActivate(nullptr);
}
