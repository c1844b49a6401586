// The current language, which names the proofing files and the days and months. The languages on offer are listed in
// "lang.db1" in the dictionaries folder; without that file the language is English, with no speller.
#pragma once

#include <cstdint>
#include <span>

#include "platform/base/flag_set.h"

enum class LanguageFlag : uint16_t {
    Speller = 0x0001,  ///< These three tell whose files are installed.
    Thesaurus = 0x0002,
    Hyphenation = 0x0004,
    Hidden = 0x0008,
};
using LanguageFlags = FlagSet<LanguageFlag>;

struct CalendarName {
    char full[20];
    char abbreviation[10];
};

struct LanguageRecord {
    char code[40];  ///< As in the regional settings: "ENU".
    uint16_t windowsId;
    LanguageFlags flags;
    uint16_t id;
    char name[40];
    char dictionary[20];  ///< File names, in the dictionaries folder.
    uint16_t spellerValues[3];
    char spellerLibrary[20];
    char hyphenation[20];
    char userDictionary[20];
    char thesaurus[20];
    char thesaurusLibrary[20];
    CalendarName days[7];     ///< From Sunday.
    CalendarName months[13];  ///< January is 1.
};

struct LanguageEntry {
    uint16_t windowsId;
    LanguageFlags flags;
    char name[40];
    char code[40];
    int fallback;  ///< The entry to use when this one has no speller, or -1.
    uint16_t id;
};

struct LanguageIndex {
    static constexpr int kCapacity = 100;
    int count;
    LanguageEntry entries[kCapacity];
};

const LanguageRecord& LngCurrent();
bool LngSpellerAvailable();

/// The path of a file in the dictionaries folder.
bool LngDictionaryPath(const char* name, std::span<char> path);

/// Chooses the language; at start-up and whenever the regional settings change.
void LngStartup();

/// Makes the named language the current one; for null the one chosen earlier, the installation's, or that of Windows.
/// When there is no such language the current one stays.
const LanguageRecord& LngActivate(const char* name);

/// Finds that language and remembers it as the user's choice.
bool LngSelect(const char* name, LanguageRecord& record);

bool LngReadIndex(LanguageIndex& index);

/// Brings the index up to date with the files that are installed.
bool LngRecheckFiles();
LanguageFlags LngAvailability(const LanguageRecord& record);
