/*
 * Checks the lookup of typed records in resource files that are built byte by byte. OpenWithRecord
 * writes a file with one record and leaves it open, and the Rsx loaders then search that file, so
 * what a load finds depends on the latest open. A mismatch or a damaged body must give null.
 */
#include "foundation/resource_file.h"

#include <gtest/gtest.h>

#include "test_files.h"

using namespace std::string_literals;

namespace {

std::string Short(uint32_t value) {
    return LittleEndian(value, 2);
}

/// Writes "sample.RSX" with the record 7 under one type, and opens it.
bool OpenWithRecord(RsxType listedAs, RsxType headType, const std::string& body) {
    // 82 filler bytes, 6 for the mark and 4 for this offset put the directory at 92, and its 120
    // bytes put the index at 212. The index takes 8 + 2 + 4 = 14 bytes, so the record starts at
    // 226.
    constexpr uint32_t kDirectory = 92;
    constexpr uint32_t kIndex = kDirectory + 120;
    std::string directory(120, '\0');
    directory.replace(8 * static_cast<int>(listedAs) + 2, 6, Short(1) + LittleEndian(kIndex));
    RsxOpen("nowhere\\", "");  // Lets go of the previous file.
    WriteWholeFile("sample.RSX", std::string(82, ' ') + "jklm  " + LittleEndian(kDirectory) + directory + "        " +
                                     Short(7) + LittleEndian(kIndex + 14) + Short(static_cast<int>(headType)) +
                                     Short(body.size()) + body);
    return RsxOpen("lbapp.exe", "sample");
}

}  // namespace

TEST(ResourceFile, OpensOnlyRealResourceFiles) {
    EXPECT_TRUE(RsxOpen("lbapp.exe", "LBAPP"));
    EXPECT_FALSE(RsxOpen("lbapp.exe", "absent"));
    WriteWholeFile("other.RSX", std::string(400, '\0'));
    EXPECT_FALSE(RsxOpen("lbapp.exe", "other"));
}

TEST(ResourceFile, LoadsListsArraysAndBlocks) {
    int count = 0;
    // Two strings, 6 bytes of text, then one offset per string: 3 picks "cm" and 0 picks "in", so
    // the list follows the offsets, not the text.
    const std::string texts = Short(2) + Short(6) + "in\0cm\0"s + LittleEndian(3) + LittleEndian(0);
    ASSERT_TRUE(OpenWithRecord(RsxType::StringList, RsxType::StringList, texts));
    const ScopedMem<const char*> list(RsxLoadStringList(RsxSource::Program, 7, count));
    ASSERT_EQ(count, 2);
    EXPECT_STREQ(list.Get()[0], "cm");
    EXPECT_STREQ(list.Get()[1], "in");
    EXPECT_EQ(RsxLoadStringList(RsxSource::Program, 8, count), nullptr);
    EXPECT_EQ(RsxLoadStringList(RsxSource::Shared, 7, count), nullptr);

    ASSERT_TRUE(OpenWithRecord(RsxType::Shorts, RsxType::Shorts, Short(1) + Short(-3)));
    EXPECT_EQ(*ScopedMem<int16_t>(RsxLoadShorts(RsxSource::Program, 7, count)), -3);
    EXPECT_EQ(count, 1);

    ASSERT_TRUE(OpenWithRecord(RsxType::Block, RsxType::Block, "B"));
    EXPECT_EQ(*ScopedMem<uint8_t>(RsxLoadBlock(RsxSource::Program, 7)), 'B');
    // The directory and the record's own head must agree on the type.
    ASSERT_TRUE(OpenWithRecord(RsxType::Block, RsxType::Shorts, "B"));
    EXPECT_EQ(RsxLoadBlock(RsxSource::Program, 7), nullptr);
}

TEST(ResourceFile, RefusesStringListsThatPointOutsideThemselves) {
    // In turn: an offset just past the text, text without a final zero, two strings with one
    // offset, and a count of 65535 with no offsets.
    for (const std::string& body :
         {Short(1) + Short(3) + "in\0"s + LittleEndian(3), Short(1) + Short(2) + "in" + LittleEndian(0),
          Short(2) + Short(3) + "in\0"s + LittleEndian(0), Short(-1) + Short(1) + '\0'}) {
        ASSERT_TRUE(OpenWithRecord(RsxType::StringList, RsxType::StringList, body));
        int count = 99;
        EXPECT_EQ(RsxLoadStringList(RsxSource::Program, 7, count), nullptr);
        // A refused load leaves the caller's count untouched.
        EXPECT_EQ(count, 99);
    }
}
