// Dates and times as text, by a picture such as "dddd, mmmm d, yyyy" or "H:MM AM".
//
//     d dd ddd dddd   day, with two digits, weekday short, weekday in full ("ddd." keeps the abbreviation's period)
//     m mm mmm mmmm   the same for the month
//     yy yyyy         year
//     h hh  H HH      hour of 24, hour of 12
//     M MM  S SS      minute, second
//     AM am PM pm     morning or afternoon; left out after an hour of 24
//     "text" 'text' \c   copied as they are
//     [text] {text}   set aside
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

/// The pictures that stand for the two date formats of the regional settings.
inline constexpr std::string_view kShortDatePicture = "autodate_short";
inline constexpr std::string_view kLongDatePicture = "autodate_long";

struct DateRecord {
    int month;  ///< From 1, like the day.
    int day;
    int year;     ///< Since 1900.
    int weekday;  ///< 0 is Sunday.
};

struct TimeRecord {
    int hour;
    int minute;
    int second;
};

/// Buffers for the last [text] and {text} of a picture; empty ones drop them.
struct PictureAsides {
    std::span<char> bracket;
    std::span<char> brace;
};

/// The text is cut to fit. `amPm` tells whether the marker is written before the picture has had an hour.
void FldFormatDateTime(std::string_view picture, std::span<char> text, const DateRecord& date, const TimeRecord& time,
                       bool amPm = true, PictureAsides asides = {});

/// Seconds since 1970 as local time.
void FldSplitTimeStamp(uint32_t stamp, DateRecord& date, TimeRecord& time);
