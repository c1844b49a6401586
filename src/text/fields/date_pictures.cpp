/*
 * Writes a date and a time into a caller's buffer by walking a picture once from left to right,
 * each letter either opening an element or standing for itself. A request for one of the two
 * regional formats is first turned into an ordinary picture built from the regional settings, so
 * one expander serves both cases. The expander carries the am/pm state along, so what a marker
 * writes depends on the last hour before it. Splitting a stamp is a separate step that yields the
 * two records an expansion reads.
 */
#include "text/fields/date_pictures.h"

#include <ctime>
#include <string>

#include "foundation/intl.h"
#include "platform/base/text.h"
#include "text/languages.h"

namespace {

constexpr int kBaseYear = 1900;
constexpr int kNoon = 12;

/// What a stamp shows that the C library cannot convert: midnight on 1 January 1980.
constexpr DateRecord kUnconvertibleDate = {.month = 1, .day = 1, .year = 80, .weekday = 1};

/// The text as a picture that stands for itself.
std::string Escaped(std::span<const char> literal) {
    std::string picture;
    for (const char c : TextIn(literal))
        picture += {'\\', c};
    return picture;
}

// `first` stands between the first two elements and `second` between the last two, whatever the
// order. Any order but the two named ones gives month, day, year.
std::string InOrder(DateOrder order, const char* day, const char* month, const char* year, const std::string& first,
                    const std::string& second) {
    switch (order) {
    case DateOrder::DayFirst: return day + first + month + second + year;
    case DateOrder::YearFirst: return year + first + month + second + day;
    default: return month + first + day + second + year;
    }
}

std::string ShortDatePicture(const IntlSettings& intl) {
    const std::string separator = Escaped(intl.dateSeparator);
    return InOrder(intl.shortDateOrder, intl.dateFlags.Has(DateFlag::ShortDayTwoDigits) ? "dd" : "d",
                   intl.dateFlags.Has(DateFlag::ShortMonthTwoDigits) ? "mm" : "m",
                   intl.dateFlags.Has(DateFlag::ShortYearFourDigits) ? "yyyy" : "yy", separator, separator);
}

std::string LongDatePicture(const IntlSettings& intl) {
    // The flags are tried from the longest form down, so the full name wins when several are set.
    const char* month = intl.dateFlags.Has(DateFlag::LongMonthFull)          ? "mmmm"
                        : intl.dateFlags.Has(DateFlag::LongMonthAbbreviated) ? "mmm"
                        : intl.dateFlags.Has(DateFlag::LongMonthTwoDigits)   ? "mm"
                                                                             : "m";
    return InOrder(intl.longDateOrder, intl.dateFlags.Has(DateFlag::LongDayTwoDigits) ? "dd" : "d", month,
                   intl.dateFlags.Has(DateFlag::LongYearFourDigits) ? "yyyy" : "yy", Escaped(intl.afterFirstElement),
                   Escaped(intl.afterSecondElement));
}

// One expansion: `rest_` shrinks from the front while `text_` is appended to. The records are held
// by reference and must outlive the object, and `Run` uses the picture up.
class PictureExpander {
public:
    PictureExpander(std::string_view picture, std::span<char> text, const DateRecord& date, const TimeRecord& time,
                    bool amPm, PictureAsides asides)
        : rest_(picture), text_(text), date_(date), time_(time), amPm_(amPm), asides_(asides) {}

    void Run() {
        // What follows only appends, so the buffer has to start as an empty string.
        CopyText(text_, "");
        while (!rest_.empty())
            Expand(Next());
    }

private:
    char Next() {
        const char c = rest_.front();
        rest_.remove_prefix(1);
        return c;
    }

    // A failed match consumes nothing, so callers can try a longer form first and then a shorter
    // one.
    bool Take(std::string_view expected) {
        if (!rest_.starts_with(expected))
            return false;
        rest_.remove_prefix(expected.size());
        return true;
    }

    void Put(char c) { AppendText(text_, {&c, 1}); }

    void PutNumber(int number, int digits) {
        char piece[16];
        // The precision is a minimum: with two digits 7 gives "07", with one digit 12 still gives
        // "12".
        FormatText(piece, "%.*d", digits, number);
        AppendText(text_, piece);
    }

    /// The text up to `closer`, with its escapes resolved.
    std::string TakeUntil(char closer) {
        std::string text;
        // The closer is consumed but not returned; without one, the rest of the picture is taken.
        // A backslash is consumed together with the character behind it, so an escaped closer does
        // not end the text.
        while (!rest_.empty() && !Take({&closer, 1})) {
            Take("\\");
            if (!rest_.empty())
                text += Next();
        }
        return text;
    }

    void SetAside(std::span<char> aside, char closer) {
        // Taken even when no buffer wants it, so that the expansion goes on behind the closer.
        const std::string text = TakeUntil(closer);
        if (!aside.empty())
            CopyText(aside, text);
    }

    void PutDayOrMonth(char letter, int number, std::span<const CalendarName> names, size_t nameIndex) {
        // The first letter is already consumed. Counting stops at four, so "ddddd" gives the
        // weekday in full and then the day's number.
        int letters = 1;
        while (letters < 4 && Take({&letter, 1}))
            ++letters;
        if (letters <= 2)
            return PutNumber(number, letters);

        // An index outside the names gives an empty name, and so no text.
        const CalendarName name = nameIndex < names.size() ? names[nameIndex] : CalendarName{};
        std::string_view text = letters == 4 ? TextIn(name.full) : TextIn(name.abbreviation);
        // "mmm" drops the period that an abbreviation ends with, "mmm." keeps it. The picture's
        // own period is consumed either way, so it never appears twice.
        if (letters == 3 && !Take(".") && text.ends_with('.'))
            text.remove_suffix(1);
        AppendText(text_, text);
    }

    void PutYear() {
        // The longest form comes first, or "yyyy" would be read as two short years. A year of 105
        // gives "2005" or "05"; a single y is written as it is.
        if (Take("yyy"))
            PutNumber(date_.year + kBaseYear, 4);
        else if (Take("y"))
            PutNumber(date_.year % 100, 2);
        else
            Put('y');
    }

    void PutHour(bool ofTwelve) {
        amPm_ = ofTwelve;
        // The shift by one keeps 12 in place of 0: hour 0 gives 11 % 12 + 1 = 12, and hour 13
        // gives 24 % 12 + 1 = 1.
        PutNumber(ofTwelve ? (time_.hour + kNoon - 1) % kNoon + 1 : time_.hour, Take("h") || Take("H") ? 2 : 1);
    }

    void PutMarker(char letter) {
        // The case of the M alone picks the capitals, and A or P makes no difference: "PM" at nine
        // in the morning writes "AM". After an hour of 24 the marker is consumed and nothing is
        // written.
        const bool capitals = Take("M");
        if (!capitals && !Take("m"))
            Put(letter);
        else if (amPm_ && time_.hour < kNoon)
            AppendText(text_, capitals ? "AM" : "am");
        else if (amPm_)
            AppendText(text_, capitals ? "PM" : "pm");
    }

    void Expand(char c) {
        switch (c) {
        case 'd': return PutDayOrMonth(c, date_.day, LngCurrent().days, date_.weekday);
        case 'm': return PutDayOrMonth(c, date_.month, LngCurrent().months, date_.month);
        case 'y': return PutYear();
        case 'h':
        case 'H': return PutHour(c == 'H');
        case 'M': return PutNumber(time_.minute, Take("M") ? 2 : 1);
        case 'S': return PutNumber(time_.second, Take("S") ? 2 : 1);
        case 'A':
        case 'a':
        case 'P':
        case 'p': return PutMarker(c);
        case '[': return SetAside(asides_.bracket, ']');
        case '{': return SetAside(asides_.brace, '}');
        case '"':
        case '\'': AppendText(text_, TakeUntil(c)); return;
        case '\\':
            if (!rest_.empty())
                Put(Next());
            return;
        default: return Put(c);
        }
    }

    std::string_view rest_;
    std::span<char> text_;
    const DateRecord& date_;
    const TimeRecord& time_;
    bool amPm_;
    PictureAsides asides_;
};

}  // namespace

void FldFormatDateTime(std::string_view picture, std::span<char> text, const DateRecord& date, const TimeRecord& time,
                       bool amPm, PictureAsides asides) {
    // Declared out here because `picture` becomes a view of it and must stay valid until the
    // expansion is done.
    std::string regional;
    if (picture == kShortDatePicture)
        picture = regional = ShortDatePicture(IntlCurrent());
    else if (picture == kLongDatePicture)
        picture = regional = LongDatePicture(IntlCurrent());
    PictureExpander(picture, text, date, time, amPm, asides).Run();
}

void FldSplitTimeStamp(uint32_t stamp, DateRecord& date, TimeRecord& time) {
    // Widened from unsigned, so stamps from 2^31 on stay positive.
    const __time64_t seconds = stamp;
    const std::tm* local = _localtime64(&seconds);
    if (!local) {
        date = kUnconvertibleDate;
        time = {};
        return;
    }
    // The C library counts months from 0 and the record from 1; years count from 1900 in both.
    date = {local->tm_mon + 1, local->tm_mday, local->tm_year, local->tm_wday};
    time = {local->tm_hour, local->tm_min, local->tm_sec};
}
