// Dates are Julian day numbers, in the Gregorian calendar carried back to the year 1. A number of 0 or less is no date.
#pragma once

#include <cstdint>
#include <span>

/// The length of the stored form "CCYYMMDD".
inline constexpr int kDateDigits = 8;

struct CalendarDate {
    int year;
    int month;  ///< 1 to 12
    int day;

    bool operator==(const CalendarDate&) const = default;
};

/// All zero for no date, and for a day outside the years 1 to 9999.
CalendarDate DateToCalendar(int32_t julianDay);
int DateYear(int32_t julianDay);
int DateMonth(int32_t julianDay);
int DateDay(int32_t julianDay);

/// Writes "CCYYMMDD", or blanks for no date, without a terminator.
void DateFromJulian(std::span<char, kDateDigits> out, int32_t julianDay);

/// The user's short form of a date.
void DateFormatShort(std::span<char> out, int32_t julianDay);

/// Turns the "-1234.5" in `text` into the user's "-1,234.5", and keeps at most `maxLength` characters of that.
void DateGroupDigits(std::span<char> text, int maxLength);
