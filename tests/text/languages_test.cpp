/*
 * Checks how a language is chosen from a database file, a marker file and the saved profile, and
 * what happens when their contents make no sense. The fixture writes a new database before each
 * test, so damage done by one test does not reach the next.
 */
#include "text/languages.h"

#include <gtest/gtest.h>

#include "foundation/profile.h"
#include "foundation/test_files.h"
#include "support/program_start.h"

namespace {

struct Language {
    std::string name;
    std::string library;
    int fallback;
    int flags;
};

std::string Container(int type) {
    return LittleEndian(0xFF005651) + LittleEndian(12, 2) + LittleEndian(type, 2) + LittleEndian(0);
}

/// Language n has the id 100 + n, the Windows id 200 + n, and a dictionary of its own name.
void WriteDatabase(const std::vector<Language>& languages) {
    std::string file = Container(24) + LittleEndian(static_cast<uint32_t>(languages.size()));
    // The resize fills the file with zeros, which end the names put in later. Entries of 92 bytes
    // start at 16 and records of 934 bytes at 9216, so there is room for (9216 - 16) / 92 = 100
    // entries.
    file.resize(9216 + 934 * languages.size());
    const auto put = [&](size_t offset, const std::string& bytes) { file.replace(offset, bytes.size(), bytes); };
    for (uint32_t n = 0; n < languages.size(); ++n) {
        const Language& language = languages[n];
        put(16 + 92 * n, LittleEndian(200 + n, 2) + LittleEndian(language.flags, 2) + language.name);
        put(16 + 92 * n + 88, LittleEndian(language.fallback, 2) + LittleEndian(100 + n, 2));
        const size_t record = 9216 + 934 * n;
        put(record + 46, LittleEndian(100 + n, 2) + language.name);
        put(record + 88, language.name + ".dct");
        put(record + 114, language.library);
        // Twenty letters are one more than the 19 that the first test expects back, so the name
        // must be cut.
        put(record + 544 + 30, std::string(20, 'J'));
    }
    WriteWholeFile("lang.db1", file);
}

class Languages : public testing::Test {
    void SetUp() override {
        StartProgramForTests();
        for (const char* name : {"speller32.dll", "Norse.dct", "Welsh.dct", "Long.dct"})
            WriteWholeFile(name, "x");
        // Fallbacks count from 1, and 0 means none: Manx leads to the second language, Welsh. Long
        // points beyond the six entries, and Ping and Pong point at each other, which must not
        // loop forever.
        WriteDatabase({{"Norse", "speller", 0, 0},
                       {"Welsh", "speller", 0, 0},
                       {"Manx", "speller", 2, 1},
                       {"Long", "speller_with_a_name", 99, 0},
                       {"Ping", "", 6, 0},
                       {"Pong", "", 5, 0}});
    }
};

TEST_F(Languages, TheFirstStartFollowsTheMarkerAndItsFallback) {
    WriteWholeFile("lbapp.lng", Container(21) + LittleEndian(202 << 16));
    LngStartup();
    EXPECT_STREQ(LngCurrent().name, "Welsh");
    EXPECT_TRUE(LngSpellerAvailable());
    EXPECT_EQ(std::string(LngCurrent().months[1].full), std::string(19, 'J'));

    char library[40];
    PrfGetString("LANG", "DICT", "", library);
    EXPECT_STREQ(library, "speller32.dll");
    EXPECT_STREQ(LngActivate("NORSE").name, "Norse");
    EXPECT_STREQ(LngActivate("Latin").name, "Norse");
    EXPECT_STREQ(LngActivate(nullptr).name, "Norse");
}

TEST_F(Languages, ADamagedDatabaseDoesNoHarm) {
    PrfSetInt("LANG", "ID", 103);
    EXPECT_STREQ(LngActivate(nullptr).name, "Long");
    EXPECT_FALSE(LngSpellerAvailable());
    PrfSetInt("LANG", "ID", 104);
    EXPECT_EQ(LngActivate(nullptr).name[0], 'P');

    // A count of 101 is one more than the entries have room for. Norse is in the file, so still
    // getting a P name shows that the database was refused and the current language kept.
    PatchFile("lang.db1", 12, LittleEndian(101, 2));
    EXPECT_EQ(LngActivate("Norse").name[0], 'P');
}

}  // namespace
