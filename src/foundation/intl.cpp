/*
 * Reads the regional settings from the Windows profile into one shared record. Date pictures are
 * taken apart on the way: their letters become flags and an order, and the text between them
 * becomes a separator or literals. A new record is filled completely before it replaces the shared
 * one, which a reload then compares with the old values. Holders of the reference from IntlCurrent
 * see the contents change with each load.
 */
#include "foundation/intl.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "foundation/upcalls.h"
#include "platform/base/text.h"

namespace {

constexpr char kSection[] = "Intl";
constexpr char kDefaultPicture[] = "mm/dd/yy";
constexpr size_t kPictureSize = 80;
constexpr char kQuote = '\'';

IntlSettings current;

/// A date letter sets the flag once it is at least the `run`th in a row.
struct PictureRule {
    DateOrder element;
    int run;
    DateFlag flag;
};

// For "mm/dd/yy" the month and the day reach their run of 2 and set their flags, while the two
// letters y fall short of 3 and set none.
constexpr PictureRule kShortDateRules[] = {
    {DateOrder::DayFirst, 2, DateFlag::ShortDayTwoDigits},
    {DateOrder::MonthFirst, 2, DateFlag::ShortMonthTwoDigits},
    {DateOrder::YearFirst, 3, DateFlag::ShortYearFourDigits},
};

constexpr PictureRule kLongDateRules[] = {
    {DateOrder::DayFirst, 2, DateFlag::LongDayTwoDigits},
    {DateOrder::MonthFirst, 2, DateFlag::LongMonthTwoDigits},
    {DateOrder::MonthFirst, 3, DateFlag::LongMonthAbbreviated},
    {DateOrder::MonthFirst, 4, DateFlag::LongMonthFull},
    {DateOrder::YearFirst, 3, DateFlag::LongYearFourDigits},
};

/// The element that a letter of a picture stands for, named by the order of a date that begins with it.
DateOrder ElementOf(char letter) {
    switch (letter) {
    case 'd':
    case 'D': return DateOrder::DayFirst;
    case 'm':
    case 'M': return DateOrder::MonthFirst;
    case 'y':
    case 'Y': return DateOrder::YearFirst;
    default: return DateOrder::None;
    }
}

/// Takes in the date letters with which the picture goes on, if any, and gives the position after them.
const char* ParseLetters(const char* picture, std::span<const PictureRule> rules, FlagSet<DateFlag>& flags,
                         DateOrder& order) {
    for (int run = 1; ElementOf(*picture) != DateOrder::None; ++run, ++picture) {
        const DateOrder element = ElementOf(*picture);
        // Only the first date letter of the whole picture decides the order; later calls find it
        // set.
        if (order == DateOrder::None)
            order = element;
        for (const PictureRule& rule : rules) {
            if (rule.element == element && run >= rule.run)
                flags.Set(rule.flag);
        }
    }
    return picture;
}

// Each pass takes a run of letters and the one character behind it, so the last such character
// remains as the separator. "mm/dd/yy" gives MonthFirst and a slash.
void ParseShortDate(const char* picture, IntlSettings& settings) {
    while (*(picture = ParseLetters(picture, kShortDateRules, settings.dateFlags, settings.shortDateOrder)))
        settings.dateSeparator[0] = *picture++;
}

/// One or two letters D are a day of the month, and are left for later.
const char* ParseWeekday(const char* picture, FlagSet<DateFlag>& flags) {
    constexpr size_t kAbbreviated = std::string_view("ddd").size();
    constexpr size_t kFull = std::string_view("dddd").size();
    const size_t letters = std::strspn(picture, "dD");
    // Assign clears a flag as well as setting it. Five or more letters set neither flag, but are
    // still skipped as a weekday.
    flags.Assign(DateFlag::LongWeekdayAbbreviated, letters == kAbbreviated);
    flags.Assign(DateFlag::LongWeekdayFull, letters == kFull);
    return letters >= kAbbreviated ? picture + letters : picture;
}

// "dddd, MMMM dd, yyyy" gives the full weekday and ", " after it, then MonthFirst with " " after
// the month and ", " after the day.
void ParseLongDate(const char* picture, IntlSettings& settings) {
    picture = IntlSplitLiteral(settings.afterWeekday, ParseWeekday(picture, settings.dateFlags));
    std::span<char> literal = settings.afterFirstElement;
    while (*(picture = ParseLetters(picture, kLongDateRules, settings.dateFlags, settings.longDateOrder))) {
        // The picture stands on a character that is neither a date letter nor the end, so at least
        // one character is consumed and the loop cannot stall.
        picture = IntlSplitLiteral(literal, picture);
        literal = settings.afterSecondElement;
    }
}

int ReadNumber(const char* key, int fallback) {
    return static_cast<int>(GetProfileIntA(kSection, key, fallback));
}

// The text is cut to fit the buffer with its terminator, so a field of two bytes receives one
// character.
void ReadText(const char* key, const char* fallback, std::span<char> out) {
    GetProfileStringA(kSection, key, fallback, out.data(), static_cast<DWORD>(out.size()));
}

IntlSettings ReadSettings() {
    // Comparing two records covers the bytes after each terminator too. Starting from zero keeps
    // leftovers there from looking like a change.
    IntlSettings settings{};
    settings.country = static_cast<uint16_t>(ReadNumber("iCountry", 1));
    ReadText("sThousand", ",", settings.thousandsSeparator);
    ReadText("sDecimal", ".", settings.decimalPoint);

    char picture[kPictureSize];
    ReadText("sShortDate", kDefaultPicture, picture);
    ParseShortDate(picture, settings);
    // The buffer can be used again because the parser copies what it needs and keeps no pointer
    // into it.
    ReadText("sLongDate", kDefaultPicture, picture);
    ParseLongDate(picture, settings);

    settings.timeFlags.Assign(TimeFlag::Clock24Hours, ReadNumber("iTime", 0) != 0);
    settings.timeFlags.Assign(TimeFlag::HourLeadingZero, ReadNumber("iTLZero", 0) != 0);
    ReadText("sTime", ",", settings.timeSeparator);
    ReadText("s1159", "AM", settings.morningText);
    ReadText("s2359", "PM", settings.afternoonText);

    settings.measure = ReadNumber("iMeasure", 1) != 0 ? MeasureSystem::Inches : MeasureSystem::Metric;
    ReadText("sList", ",", settings.listSeparator);
    ReadText("sLanguage", ",", settings.language);
    return settings;
}

}  // namespace

const IntlSettings& IntlCurrent() {
    return current;
}

void IntlLoad() {
    // Stored before LngStartup runs, so that a call of IntlCurrent from there gives the new
    // settings.
    current = ReadSettings();
    LngStartup();
}

// The old values are copied first, since loading overwrites them in place. The language is started
// again even when nothing changed.
bool IntlReload() {
    const IntlSettings before = current;
    IntlLoad();
    return current != before;
}

// A quote opens a quoted literal only as the first character; further on in an unquoted one it is
// kept as text. An unquoted literal ends before the next date letter, a quoted one may contain
// such letters.
const char* IntlSplitLiteral(std::span<char> out, const char* picture) {
    std::ranges::fill(out, '\0');
    const auto keep = [&](const char* character) { AppendText(out, {character, 1}); };
    if (*picture != kQuote) {
        while (*picture != '\0' && ElementOf(*picture) == DateOrder::None)
            keep(picture++);
        return picture;
    }
    for (++picture; *picture != '\0'; ++picture) {
        // The inner step moves past the quote, so after a closing one the position is already
        // right. From 'o''clock' the text o'clock is kept. A missing closing quote ends the
        // literal at the end of the picture.
        if (*picture == kQuote && *++picture != kQuote)  // Two in a row stand for one.
            break;
        keep(picture);
    }
    return picture;
}
