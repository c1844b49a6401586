/*
 * Runs the date and digit formatters under regional settings that a RegionalSetting object
 * replaces while it is in scope. The cases sit in tables, and each setting is in place before the
 * code that reads it is called. The last test compares nothing and only writes digits for the day
 * numbers it reads.
 */
#include <gtest/gtest.h>

#include "foundation/date.h"
#include "foundation/intl.h"
#include "platform/base/scoped.h"
#include "platform/base/text.h"
#include "support/regional_setting.h"
#include "test_files.h"

namespace {

// The cases count days from here: 60 days on is 1 March, as January has 31 days and February 2000
// has 29.
constexpr int32_t kFirstOfJanuary2000 = 2451545;

}  // namespace

TEST(Dates, ShortFormFollowsThePicture) {
    const struct {
        const char* picture;
        int days;
        const char* text;
    } cases[] = {
        {"M/d/yy", 0, "1/1/00"},
        {"dd.MM.yyyy", 31, "01.02.2000"},
        {"yyyy-MM-d", 60, "2000-03-1"},
        {"d/M/y", -1, "31/12/99"},
    };
    for (const auto& c : cases) {
        const RegionalSetting setting("sShortDate", c.picture);
        char text[20];
        DateFormatShort(text, kFirstOfJanuary2000 + c.days);
        EXPECT_STREQ(text, c.text);
    }
}

TEST(Dates, LongPictureIsTakenApart) {
    using enum DateFlag;
    // The flags are compared as a whole and the expected sets name only long-picture flags, so the
    // short picture is held fixed.
    const RegionalSetting plainShortDate("sShortDate", "M/d/yy");
    const struct {
        const char* picture;
        DateOrder order;
        FlagSet<DateFlag> flags;
        // The three literals joined by bars. Without a weekday the first is empty, a doubled quote
        // inside quotes gives one quote, and the dashes and the unclosed text are each cut to nine
        // characters.
        const char* literals;
    } cases[] = {
        {"dddd, MMMM dd, yyyy",
         DateOrder::MonthFirst,
         {LongWeekdayFull, LongMonthTwoDigits, LongMonthAbbreviated, LongMonthFull, LongDayTwoDigits,
          LongYearFourDigits},
         ", | |, "},
        {"d' de 'MM' o''y 'yy", DateOrder::DayFirst, LongMonthTwoDigits, "| de | o'y "},
        {"ddd y-------------M'unclosed day", DateOrder::YearFirst, LongWeekdayAbbreviated, " |---------|unclosed "},
    };
    for (const auto& c : cases) {
        const RegionalSetting setting("sLongDate", c.picture);
        const IntlSettings& intl = IntlCurrent();
        EXPECT_EQ(intl.longDateOrder, c.order) << c.picture;
        EXPECT_EQ(intl.dateFlags.Bits(), c.flags.Bits()) << c.picture;
        EXPECT_EQ(std::string(intl.afterWeekday) + "|" + intl.afterFirstElement + "|" + intl.afterSecondElement,
                  c.literals);
    }
}

TEST(Dates, ReloadingNoticesAnyChange) {
    // Picks a value that differs from the present one, since a fixed 0 or 1 might already be set
    // and change nothing.
    const auto flipped = [](const char* key) { return GetProfileIntA("Intl", key, 0) != 0 ? "0" : "1"; };
    const struct {
        const char *key, *value;
    } cases[] = {
        {"iCountry", "47"},
        {"sThousand", "'"},
        {"sDecimal", ";"},
        {"sShortDate", "yyyy~MM~dd"},
        {"sLongDate", "d~MMMM~yy"},
        {"iTime", flipped("iTime")},
        {"iTLZero", flipped("iTLZero")},
        {"sTime", "~"},
        {"s1159", "morn"},
        {"s2359", "eve"},
        {"iMeasure", flipped("iMeasure")},
        {"sList", "~"},
        {"sLanguage", "tlh"},
    };
    for (const auto& c : cases) {
        {
            const RegionalSetting setting(c.key, c.value);
            EXPECT_FALSE(IntlReload()) << c.key;
        }
        EXPECT_TRUE(IntlReload()) << c.key;
    }
}

TEST(Numbers, DigitsAreGroupedTheUsersWay) {
    const RegionalSetting thousands("sThousand", ".");
    const RegionalSetting decimal("sDecimal", ",");
    const struct {
        const char* plain;
        int maxLength;
        const char* grouped;
    } cases[] = {
        {"1234567.8901", 40, "1.234.567,8901"},
        {"-123", 40, "-123"},
        {"-1234", 40, "-1.234"},
        {"1234567", 5, "1.234"},
        {".5", 40, ",5"},
        {"", 40, ""},
        {"123456789012345", 40, "123.456.789.012"},
    };
    for (const auto& c : cases) {
        // Holds the longest input exactly, 15 digits and the terminator. Fully grouped, that
        // number would need 20 bytes, so the result stops at 15 characters although maxLength
        // allows 40.
        char text[16];
        CopyText(text, c.plain);
        DateGroupDigits(text, c.maxLength);
        EXPECT_STREQ(text, c.grouped);
    }
}

TEST(DateSample, DigitsOfListedDays) {
    std::ifstream days("days.txt");
    std::string all;
    for (int32_t day = 0; days >> day;) {
        char digits[kDateDigits];
        DateFromJulian(digits, day);
        all.append(digits, kDateDigits).append("\n");
    }
    WriteWholeFile("dates.txt", all);
}
