/*
 * Checks the conversion between integers and the text of number fields in both directions, by
 * tables of cases: plain decimals at a given scale, and lengths at 1200 to the inch with a unit.
 */
#include "dialogs/fields/number_text.h"

#include <gtest/gtest.h>

#include "support/program_start.h"

using enum FieldFlag;

TEST(NumberText, FormatsDecimalsAndLengths) {
    StartProgramForTests();
    // Halves round away from zero: -5 at scale 100 is -0.05 and shows as "-0.1", and 150 shows as
    // "2". With 0 places a length still keeps the decimals it needs, as in "2.54 cm".
    const struct {
        int value, scale, places;
        FieldFlags unit;
        const char* text;
    } cases[] = {
        {-5, 100, 1, {}, "-0.1"},
        {1234, 100, 2, {}, "12.34"},
        {150, 100, 0, {}, "2"},
        {1199, 1200, 2, {}, "1.00"},
        {1200, 1200, 0, Centimetres, "2.54 cm"},
        {200, 1200, 0, Points, "12 pt"},
        {600, 1200, 1, Picas, "3.0 pi"},
        {1200, 1200, 0, Millimetres, "25.4 mm"},
        {14031, 1200, 2, Inches, "11.69 in"},
    };
    for (const auto& c : cases) {
        char text[kNumberTextSize];
        if (c.unit.Empty())
            DrtFormatFixed(c.value, c.scale, c.places, text);
        else
            DrtFormatMeasure(c.value, c.scale, c.places, c.unit, text);
        EXPECT_STREQ(text, c.text);
    }
}

TEST(NumberText, ParsesWithinItsLimits) {
    StartProgramForTests();
    // Lies above 32767, the largest value the table accepts, so it cannot be mistaken for a
    // result.
    constexpr int kRefused = 99999;
    const struct {
        const char* text;
        int integer, decimal, length;  // with scales 1 and 1200
    } cases[] = {
        {"12", 12, 12, 14400},
        {"12abc", 12, kRefused, kRefused},
        {"-0", 0, 0, 0},
        {"-1.5", -1, -2, -1800},
        {".5", kRefused, 1, 600},
        {"1,5", 1, kRefused, kRefused},
        {"--1", kRefused, kRefused, kRefused},
        {"", kRefused, kRefused, kRefused},
        {"32767", kRefused, 32767, kRefused},
        {"32768", kRefused, kRefused, kRefused},
        {"4294967297", kRefused, kRefused, kRefused},
        {"2.54 CM", 2, kRefused, 1200},
        {"1mm", 1, kRefused, 47},
        {"999999 cm", kRefused, kRefused, kRefused},
        {"0.1234567", 0, 0, kRefused},
        {" pt", kRefused, kRefused, kRefused},
    };
    // "-1.5" shows the three readings: the integer stops at the point with -1, scale 1 rounds to
    // -2, and 1200 times it is -1800.
    for (const auto& c : cases) {
        int value;
        EXPECT_EQ(DrtParseInteger(c.text, value) ? value : kRefused, c.integer) << c.text;
        EXPECT_EQ(DrtParseFixed(c.text, 1, value) ? value : kRefused, c.decimal) << c.text;
        EXPECT_EQ(DrtParseMeasure(c.text, 1200, Inches, value) ? value : kRefused, c.length) << c.text;
    }
}
