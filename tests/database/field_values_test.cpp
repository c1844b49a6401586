/*
 * Converts typed texts to the stored bytes of text, number and logical fields and back again. A
 * valid text must return in the format of its field; an invalid one must report its error and
 * leave the old bytes untouched.
 */
#include "database/records/field_values.h"

#include <gtest/gtest.h>

#include <cstring>

#include "support/program_start.h"

namespace {

constexpr FieldShape kName{TableFieldType::Text, 5, 0};
constexpr FieldShape kCount{TableFieldType::Number, 5, 0};
constexpr FieldShape kPrice{TableFieldType::Number, 8, 2};
constexpr FieldShape kFlag{TableFieldType::Logical, 1, 0};

TEST(FieldValues, ValidTextsComeBackInTheFormatOfTheirField) {
    StartProgramForTests();
    // Decimals beyond the field's are cut, not rounded: 9.999 gives 9.99, and -0.001 gives 0.00
    // without a sign. Blanks at the end and zeros in front do not count towards the width, so
    // "0012345" fits into 5 places.
    const struct {
        FieldShape shape;
        const char *typed, *shown;
    } cases[] = {
        {kName, "Adams   ", "Adams"}, {kName, "  ", ""},
        {kPrice, "19.99", "19.99"},   {kPrice, "42.5", "42.50"},
        {kPrice, "9.999", "9.99"},    {kPrice, "-12.5", "-12.50"},
        {kPrice, "+.07", "0.07"},     {kPrice, "-0.001", "0.00"},
        {kPrice, "", "0.00"},         {kPrice, "99999.99", "99999.99"},
        {kCount, "0012345", "12345"}, {kCount, "-1234.9", "-1234"},
        {kFlag, "yEs", "TRUE"},       {kFlag, "1", "TRUE"},
        {kFlag, "t", "TRUE"},         {kFlag, "n", "FALSE"},
        {kFlag, "False", "FALSE"},
    };
    for (const auto& c : cases) {
        FieldValue value{};
        FieldError error;
        EXPECT_TRUE(DbFieldFromText(c.shape, c.typed, value.bytes, error)) << c.typed;
        EXPECT_EQ(DbFieldToText(c.shape, value.bytes), c.shown) << c.typed;
    }
    EXPECT_EQ(DbFieldToText(kName, std::string_view("a\1\4b")), "ab");
}

TEST(FieldValues, InvalidTextsLeaveTheValueAlone) {
    StartProgramForTests();
    // The sign takes a place of its own: -1234 fits into 5, but -12345 does not. Too many blanks
    // in a logical field count as too long, and a date is refused without an error to name.
    const struct {
        FieldShape shape;
        std::string typed;
        FieldError error;
    } cases[] = {
        {kName, "Miller", FieldError::TooLong},
        {kName, "a\3", FieldError::InlineCode},
        {kPrice, "12-3", FieldError::NotNumber},
        {kPrice, "1.2.3", FieldError::NotNumber},
        {kPrice, "+-1", FieldError::NotNumber},
        {kCount, "123456", FieldError::TooLong},
        {kCount, "-12345", FieldError::TooLong},
        {kFlag, std::string(300, ' '), FieldError::TooLong},
        {kFlag, "maybe", FieldError::NotLogical},
        {kFlag, "", FieldError::NotLogical},
        {{TableFieldType::Date, 8, 0}, "20000229", FieldError::None},
    };
    for (const auto& c : cases) {
        FieldValue value{"as it was"};
        FieldError error;
        EXPECT_FALSE(DbFieldFromText(c.shape, c.typed, value.bytes, error)) << c.typed;
        EXPECT_EQ(error, c.error) << c.typed;
        EXPECT_STREQ(value.bytes, "as it was") << c.typed;
    }
}

}  // namespace
