/*
 * Converts between the characters of a stored field and numbers, Julian days or text. The parsers
 * take bad input as 0, and FormatDate turns a day outside its range, 0 included, into an empty
 * text, so a blank date stays blank on the way through both. Store then puts a text into its
 * field, without changing the length of the record.
 */
#include "platform/xbase/record.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>

#include "platform/base/bytes.h"
#include "platform/base/clock.h"
#include "platform/base/text.h"
#include "platform/base/win32.h"

namespace xbase {
namespace {

constexpr int32_t kClockEpoch = 2440588;  // 1 January 1970, from which std::chrono counts
constexpr int32_t kFirstDay = 1721426;    // 1 January of the year 1
constexpr int32_t kLastDay = 5373484;     // 31 December 9999
/// A date is stored as YYYYMMDD.
constexpr size_t kDateLength = 8;
constexpr size_t kMonthAt = 4;
constexpr size_t kDayAt = 6;
constexpr int kHeaderBaseYear = 1900;
/// The year from which `std::tm` counts.
constexpr int kTmBaseYear = 1900;

/// From here on a double has no fraction to round.
constexpr double kExactLimit = 1e15;

// Expects digits only, which ParseDate has checked; anything else would count as 0 or stop the
// number early.
unsigned DigitsValue(std::string_view digits) {
    unsigned value = 0;
    std::from_chars(digits.begin(), digits.end(), value);
    return value;
}

/// Halves go away from zero, also those like 1.005 that a double holds as a little less.
double Rounded(double number, int decimals) {
    const double scale = std::pow(10.0, decimals);
    const double scaled = number * scale;
    // Written as a negation so that a NaN also goes back as it came.
    if (!(std::abs(scaled) < kExactLimit))
        return number;
    // 1.005 at 2 decimals scales to 100.49999999999999; one step away from zero makes it 100.5,
    // which rounds to 101 and gives 1.01. Aiming at twice the value steps outwards for either sign
    // and leaves 0 alone.
    const double whole = std::round(std::nextafter(scaled, 2 * scaled));
    // A plain 0 replaces a negative zero, so -0.001 at 2 decimals does not print as "-0.00".
    return whole == 0 ? 0 : whole / scale;
}

}  // namespace

const Field* FindField(std::span<const Field> fields, std::string_view name) {
    const auto found = std::ranges::find_if(fields, [&](const Field& field) { return EqualNoCase(field.name, name); });
    return found == fields.end() ? nullptr : &*found;
}

std::string_view TrimmedText(std::string_view stored) {
    stored = stored.substr(0, stored.find('\0'));
    // For a text of blanks only, the search gives npos, and adding 1 wraps it to 0: the result is
    // empty.
    return stored.substr(0, stored.find_last_not_of(' ') + 1);
}

double ParseNumber(std::string_view stored) {
    stored = TrimmedText(stored);
    // `from_chars` accepts neither leading blanks nor a plus sign.
    stored.remove_prefix(std::min(stored.find_first_not_of(" +"), stored.size()));
    double number = 0;
    const auto [end, error] = std::from_chars(stored.begin(), stored.end(), number);
    // The number must fill the whole text, so "12x" is 0. `from_chars` also reads "inf" and "nan",
    // which the last test turns into 0.
    return error == std::errc{} && end == stored.end() && std::isfinite(number) ? number : 0;
}

int32_t ParseDate(std::string_view stored) {
    using namespace std::chrono;
    if (stored.size() != kDateLength || stored.find_first_not_of("0123456789") != stored.npos)
        return 0;
    const year_month_day date{year(static_cast<int>(DigitsValue(stored.substr(0, kMonthAt)))),
                              month(DigitsValue(stored.substr(kMonthAt, kDayAt - kMonthAt))),
                              day(DigitsValue(stored.substr(kDayAt)))};
    // Catches days that the calendar lacks: "20230229" is 0, while "19700101" gives 2440588.
    if (!date.ok() || date.year() < year(1))
        return 0;
    return static_cast<int32_t>(sys_days(date).time_since_epoch().count()) + kClockEpoch;
}

std::string FormatNumber(double number, int width, int decimals) {
    std::string text(width, '\0');
    const auto [end, error] =
        std::to_chars(text.data(), text.data() + width, Rounded(number, decimals), std::chars_format::fixed, decimals);
    // 1234.5 at 2 decimals needs 7 characters; at a width of 5 `to_chars` fails and the result is
    // "*****".
    if (error != std::errc{} || !std::isfinite(number))
        return std::string(width, '*');
    text.resize(end - text.data());
    return text.insert(0, width - text.size(), ' ');
}

std::string FormatDate(int32_t julianDay) {
    using namespace std::chrono;
    if (julianDay < kFirstDay || julianDay > kLastDay)
        return "";
    const year_month_day date{sys_days(days(julianDay - kClockEpoch))};
    char text[kDateLength + 1];
    FormatText(text, "%04d%02u%02u", int{date.year()}, unsigned{date.month()}, unsigned{date.day()});
    return text;
}

void Store(std::string& record, const Field& field, std::string_view text) {
    // Blanks come first, so nothing of a longer old value remains behind a shorter text.
    std::fill_n(record.begin() + field.offset, field.width, ' ');
    text.copy(&record[field.offset], field.width);
}

// The day by the program's clock, which a test fixes so that what it writes is the same on every day.
void WriteToday(ByteWriter& out) {
    const __time64_t now = ClockNow();
    const std::tm* today = _localtime64(&now);
    if (!today) {
        out.Zeros(kStampSize);
        return;
    }
    // The year is stored as its distance from 1900: 2024 becomes 124.
    out.U8(today->tm_year + kTmBaseYear - kHeaderBaseYear);
    out.U8(today->tm_mon + 1);
    out.U8(today->tm_mday);
}

}  // namespace xbase
