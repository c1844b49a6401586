#include "foundation/date.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "foundation/intl.h"
#include "platform/base/text.h"

namespace {

constexpr int32_t kFirstDay = 1721426;    // 1 January of the year 1
constexpr int32_t kLastDay = 5373484;     // 31 December 9999
constexpr int32_t kClockEpoch = 2440588;  // 1 January 1970, from which std::chrono counts

constexpr int kYearsPerCentury = 100;
constexpr size_t kGroupSize = 3;

struct ElementText {
    ElementText(int value, int digits) { FormatText(text, "%0*d", digits, value); }

    char text[sizeof "9999"];
};

}  // namespace

CalendarDate DateToCalendar(int32_t julianDay) {
    if (julianDay < kFirstDay || julianDay > kLastDay)
        return {};
    const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{julianDay - kClockEpoch}}};
    return {int{date.year()}, static_cast<int>(unsigned{date.month()}), static_cast<int>(unsigned{date.day()})};
}

int DateYear(int32_t julianDay) {
    return DateToCalendar(julianDay).year;
}

int DateMonth(int32_t julianDay) {
    return DateToCalendar(julianDay).month;
}

int DateDay(int32_t julianDay) {
    return DateToCalendar(julianDay).day;
}

void DateFromJulian(std::span<char, kDateDigits> out, int32_t julianDay) {
    const CalendarDate date = DateToCalendar(julianDay);
    char digits[kDateDigits + 1] = "        ";
    if (date.year != 0)
        FormatText(digits, "%04d%02d%02d", date.year, date.month, date.day);
    std::copy_n(digits, kDateDigits, out.begin());
}

void DateFormatShort(std::span<char> out, int32_t julianDay) {
    const IntlSettings& intl = IntlCurrent();
    const CalendarDate date = DateToCalendar(julianDay);
    const ElementText day(date.day, intl.dateFlags.Has(DateFlag::ShortDayTwoDigits) ? 2 : 1);
    const ElementText month(date.month, intl.dateFlags.Has(DateFlag::ShortMonthTwoDigits) ? 2 : 1);
    const ElementText year = intl.dateFlags.Has(DateFlag::ShortYearFourDigits)
                                 ? ElementText(date.year, 1)
                                 : ElementText(date.year % kYearsPerCentury, 2);

    const auto join = [&](const ElementText& first, const ElementText& second, const ElementText& third) {
        FormatText(out, "%s%s%s%s%s", first.text, intl.dateSeparator, second.text, intl.dateSeparator, third.text);
    };
    switch (intl.shortDateOrder) {
    case DateOrder::DayFirst: return join(day, month, year);
    case DateOrder::YearFirst: return join(year, month, day);
    default: return join(month, day, year);
    }
}

void DateGroupDigits(std::span<char> text, int maxLength) {
    const IntlSettings& intl = IntlCurrent();
    std::string number(TextIn(text));
    const size_t period = std::min(number.rfind('.'), number.size());
    if (period < number.size())
        number.replace(period, 1, intl.decimalPoint);

    const size_t firstDigit = number.find_first_of("0123456789");
    for (size_t end = period; firstDigit < end && end - firstDigit > kGroupSize; end -= kGroupSize)
        number.insert(end - kGroupSize, intl.thousandsSeparator);
    CopyText(text, number.substr(0, std::max(maxLength, 0)));
}
