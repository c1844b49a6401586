// The current language, which names the proofing files and the days and months. The languages on offer are listed in
// "lang.db1" in the dictionaries folder; without that file the language is English, with no speller.
#pragma once

#include <cstdint>
#include <span>

#include "foundation/upcalls.h"  // LngStartup, which the foundation calls
#include "platform/speller/language_record.h"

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

/// Makes the named language the current one; for null the one chosen earlier, the installation's, or that of Windows.
/// When there is no such language the current one stays.
const LanguageRecord& LngActivate(const char* name);

bool LngReadIndex(LanguageIndex& index);

/// Brings the index up to date with the files that are installed.
bool LngRecheckFiles();
LanguageFlags LngAvailability(const LanguageRecord& record);
