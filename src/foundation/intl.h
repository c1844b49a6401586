// The user's regional settings, read from the [Intl] section of WIN.INI. Dates and numbers are formatted from them.
#pragma once

#include <cstdint>
#include <span>

#include "platform/base/flag_set.h"

/// Which element a date begins with.
enum class DateOrder : uint8_t { None = 0, MonthFirst = 1, DayFirst = 2, YearFirst = 4 };

enum class DateFlag : uint16_t {
    ShortDayTwoDigits = 0x0008,
    ShortMonthTwoDigits = 0x0010,
    ShortYearFourDigits = 0x0020,
    LongDayTwoDigits = 0x0040,
    LongWeekdayAbbreviated = 0x0080,
    LongWeekdayFull = 0x0100,
    // Each of these three month forms comes with those before it, so test the last one first.
    LongMonthTwoDigits = 0x0200,
    LongMonthAbbreviated = 0x0400,
    LongMonthFull = 0x0800,
    LongYearFourDigits = 0x1000,
};

enum class TimeFlag : uint16_t { Clock24Hours = 0x1, HourLeadingZero = 0x2 };
enum class MeasureSystem : uint16_t { Inches = 2, Metric = 4 };

struct IntlSettings {
    uint16_t country;
    char thousandsSeparator[2];
    char decimalPoint[2];

    FlagSet<DateFlag> dateFlags;
    DateOrder shortDateOrder;
    DateOrder longDateOrder;
    char dateSeparator[2];
    char afterWeekday[10];  ///< The three literals of the long date.
    char afterFirstElement[10];
    char afterSecondElement[10];

    FlagSet<TimeFlag> timeFlags;
    char timeSeparator[2];
    char morningText[4];
    char afternoonText[4];

    MeasureSystem measure;
    char listSeparator[2];
    char language[4];

    bool operator==(const IntlSettings&) const = default;
};

/// The settings as last loaded; all zero before that.
const IntlSettings& IntlCurrent();

/// Reads the settings, and starts the proofing language that suits them.
void IntlLoad();

/// Loads again, and tells whether anything changed.
bool IntlReload();

/// Copies the literal, quoted or not, with which a date picture goes on, and gives the position after it.
const char* IntlSplitLiteral(std::span<char> out, const char* picture);
