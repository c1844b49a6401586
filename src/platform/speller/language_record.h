// The description of a language. Speller libraries are handed this record, so its layout is fixed.
#pragma once

#include <cstdint>

#include "platform/base/flag_set.h"

enum class LanguageFlag : uint16_t {
    Speller = 0x0001,  ///< These three tell whose files are installed.
    Thesaurus = 0x0002,
    Hyphenation = 0x0004,
    Hidden = 0x0008,
    OnlyIfInstalled = 0x0010,  ///< Not offered without its speller.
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
    uint16_t reserved;
    uint16_t id;
    char name[40];
    char dictionary[20];  ///< File names, in the dictionaries folder.
    uint16_t spellerValues[3];
    char spellerLibrary[20];
    char hyphenation[20];
    char userDictionary[20];
    char thesaurus[20];
    char thesaurusLibrary[20];
    char reservedNames[120];
    CalendarName days[7];     ///< From Sunday.
    CalendarName months[13];  ///< January is 1.
};
static_assert(sizeof(LanguageRecord) == 934);
