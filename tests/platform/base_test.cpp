#include <gtest/gtest.h>

#include <array>
#include <string_view>
#include <vector>

#include "platform/base/bytes.h"
#include "platform/base/device_names.h"
#include "platform/base/text.h"

TEST(Bytes, RecordsSurviveBothByteOrders) {
    const struct {
        ByteOrder order;
        std::array<uint8_t, 10> stored;
    } cases[] = {
        {ByteOrder::Little, {0xFE, 0xFF, 4, 3, 2, 1, 'p', 'l', 'u', 0}},
        {ByteOrder::Big, {0xFF, 0xFE, 1, 2, 3, 4, 'p', 'l', 'u', 0}},
    };
    for (const auto& c : cases) {
        std::array<uint8_t, 10> buffer{};
        ByteWriter writer(buffer, c.order);
        writer.I16(-2);
        writer.U32(0x01020304);
        writer.FixedText("plum", 4);
        EXPECT_EQ(buffer, c.stored);

        ByteReader reader(buffer, c.order);
        EXPECT_EQ(reader.I16(), -2);
        EXPECT_EQ(reader.U32(), 0x01020304u);
        EXPECT_EQ(reader.TerminatedText(), "plu");
        EXPECT_TRUE(writer.Ok() && reader.Ok());
    }
}

TEST(Bytes, PassingTheEndFailsForGood) {
    std::array<uint8_t, 3> buffer{1, 2, 3};
    ByteReader reader(buffer);
    EXPECT_EQ(reader.U32(), 0u);
    EXPECT_EQ(reader.U8(), 0);
    EXPECT_FALSE(reader.Ok());

    ByteWriter writer(buffer);
    writer.U32(0);
    writer.U8(0);
    EXPECT_FALSE(writer.Ok());
    EXPECT_EQ(buffer, (std::array<uint8_t, 3>{1, 2, 3}));
}

TEST(BoundedText, CutsAndSaysSo) {
    char text[6];
    EXPECT_TRUE(CopyText(text, "plum"));
    EXPECT_FALSE(AppendText(text, "tag"));
    EXPECT_STREQ(text, "plumt");
    EXPECT_FALSE(FormatText(text, "%d", 123456));
    EXPECT_STREQ(text, "12345");
    EXPECT_TRUE(EqualNoCase("caf\xE9", "CAF\xC9"));
}

// Menu mnemonics, dialog keys and small capitals all take their capitals from here.
TEST(BoundedText, GivesCapitalsOfTheCodePage) {
    const struct {
        char letter, capital;
    } cases[] = {
        {'a', 'A'},       {'Z', 'Z'},       {'\xE9', '\xC9'}, {'\x9A', '\x8A'}, {'\xFF', '\x9F'},
        {'\xDF', '\xDF'}, {'\xF7', '\xF7'}, {'7', '7'},       {'&', '&'},       {'\0', '\0'},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UpperCase(c.letter), c.capital) << int{static_cast<unsigned char>(c.letter)};
}

TEST(BoundedText, SplitsIntoPieces) {
    const struct {
        std::string_view text;
        std::vector<std::string_view> pieces;
    } cases[] = {
        {"", {}}, {"plum", {"plum"}}, {"a;;b", {"a", "", "b"}}, {"a;", {"a", ""}}, {";", {"", ""}},
    };
    for (const auto& c : cases) {
        std::vector<std::string_view> pieces;
        for (const std::string_view piece : TextPieces(c.text, ';'))
            pieces.push_back(piece);
        EXPECT_EQ(pieces, c.pieces) << c.text;
    }
}

TEST(DeviceNames, AreFoundInEveryPartWithAnyExtension) {
    const struct {
        std::string_view path;
        bool device;
    } cases[] = {
        {"CON", true},
        {"con", true},
        {"COM1.LBT", true},
        {"lpt9.lbt", true},
        {"AUX.LBT", true},
        {"nul.tar.gz", true},
        {"PRN", true},
        {"C:\\TEMPLATE\\COM3.LBT", true},
        {"COM1:", true},
        {"\\\\.\\COM2", true},
        {"CON .LBT", true},
        {"a\\PRN\\label.lbn", true},
        {"a/nul/label.lbn", true},
        {"COM0.LBT", false},
        {"COM10.LBT", false},
        {"LPT.LBT", false},
        {"CONFIG.LBT", false},
        {"NULL", false},
        {"console.lbn", false},
        {"C:\\AUXILIARY\\x.lbn", false},
        {"", false},
        {"..\\labels.lbn", false},
        {"COMA.LBT", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PathNamesDevice(c.path), c.device) << c.path;
}
