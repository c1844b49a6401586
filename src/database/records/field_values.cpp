/*
 * Converts typed text to the bytes of a field's value and back, according to the field's type,
 * width and decimals. DbFieldFromText first rejects inline codes and overlong text, cuts trailing
 * blanks and then hands over to a parser for the type; each parser writes the value only after its
 * checks have passed. DbFieldToText goes the other way, and both directions share
 * IntegerPositions, so they agree on how many digits stand before the point. Errors come back as
 * FieldError values, which DbShowFieldError turns into an alert.
 */
#include "database/records/field_values.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "designs/texts.h"
#include "document/inline_codes.h"
#include "docwin/alerts.h"
#include "res/database.h"

namespace {

// That is 255 bytes, which leaves one for the terminator.
constexpr size_t kLongestText = sizeof(FieldValue) - 1;
constexpr std::string_view kDigits = "0123456789";
/// Every decimal number of so many digits survives being a double.
constexpr int kSignificantDigits = 15;

bool BeginsInlineCode(char byte) {
    return byte >= kFormatCode && byte <= kOptionalHyphen;
}

// The point takes one place: width 8 with 2 decimals leaves 5, and width 8 without decimals leaves
// 8. There is at least one, so that a 0 can stand before the point.
int IntegerPositions(const FieldShape& shape) {
    return std::max(shape.decimals > 0 ? shape.width - shape.decimals - 1 : shape.width, 1);
}

// Turns "007" into "7", and both "000" and an empty text into "0".
std::string_view WithoutLeadingZeros(std::string_view digits) {
    const size_t first = digits.find_first_not_of('0');
    return first == digits.npos ? "0" : digits.substr(first);
}

FieldError ParseText(const FieldShape& shape, std::string_view text, std::span<char> value) {
    if (std::ssize(text) > shape.width)
        return FieldError::TooLong;
    CopyText(value, text);
    return FieldError::None;
}

// With width 8 and 2 decimals, "-0012.345" splits into "12" and "345", is kept as "12.34" and
// stored as -12.34. The minus takes one of the 5 integer positions. Empty text gives 0, and
// "-0.004" is cut to 0 and loses its sign.
FieldError ParseNumber(const FieldShape& shape, std::string_view text, std::span<char> value) {
    const bool negative = text.starts_with('-');
    text.remove_prefix(negative || text.starts_with('+'));
    const size_t point = std::min(text.find('.'), text.size());
    const std::string_view whole = WithoutLeadingZeros(text.substr(0, point));
    const std::string_view fraction = text.substr(std::min(point + 1, text.size()));
    if (whole.find_first_not_of(kDigits) != text.npos || fraction.find_first_not_of(kDigits) != text.npos)
        return FieldError::NotNumber;

    // Further decimals are cut here as they are when shown; the table would round them.
    const std::string kept = std::string(whole).append(".").append(fraction.substr(0, shape.decimals));
    const double magnitude = std::strtod(kept.c_str(), nullptr);
    const bool signShown = negative && magnitude > 0;
    if (std::ssize(whole) + signShown > IntegerPositions(shape))
        return FieldError::TooLong;
    const double number = signShown ? -magnitude : magnitude;
    std::memcpy(value.data(), &number, sizeof number);
    return FieldError::None;
}

// Takes the digit, either word or the first letter of either word, in any case. True is tried
// first, so it wins if a translation gives both sides the same letter.
FieldError ParseLogical(std::string_view text, std::span<char> value) {
    const auto means = [&](std::string_view digit, int word, int otherWord) {
        const auto matches = [&](const std::string& name) {
            return EqualNoCase(text, name) || EqualNoCase(text, name.substr(0, 1));
        };
        return text == digit || matches(DsnText(word)) || matches(DsnText(otherWord));
    };
    if (means("1", str::LogicalTrue, str::LogicalYes))
        value[0] = kLogicalTrue;
    else if (means("0", str::LogicalFalse, str::LogicalNo))
        value[0] = kLogicalFalse;
    else
        return FieldError::NotLogical;
    return FieldError::None;
}

// The digits come from the number's decimal text: 19.99 is a little less than that as a double.
std::string FormatNumber(const FieldShape& shape, double number) {
    char scientific[sizeof "1.23456789012345e+308"];
    // For 19.99 this gives "1.99900000000000e+01". Without its point the digit at an index stands
    // for the power exponent minus index, and powers outside the 15 digits are filled with zeros.
    // With 5 integer positions the digits are "00019", shortened to "19", and the decimals are
    // "99". An infinity or NaN is formatted as 0.
    FormatText(scientific, "%.*e", kSignificantDigits - 1, std::isfinite(number) ? std::fabs(number) : 0.0);
    const char* exponentText = std::strchr(scientific, 'e');
    const int exponent = std::atoi(exponentText + 1);
    std::string significant(std::string_view(scientific, exponentText));
    significant.erase(1, 1);
    const auto digits = [&](int highestPower, int count) {
        std::string text;
        for (int index = exponent - highestPower; std::ssize(text) < count; ++index)
            text += index >= 0 && index < kSignificantDigits ? significant[index] : '0';
        return text;
    };

    const int positions = IntegerPositions(shape);
    std::string text(WithoutLeadingZeros(digits(positions - 1, positions)));
    if (shape.decimals > 0)
        text += "." + digits(-1, shape.decimals);
    // The sign depends on the digits shown, so -0.004 with 2 decimals becomes "0.00" without a
    // minus.
    return number < 0 && text.find_first_not_of("0.") != text.npos ? "-" + text : text;
}

}  // namespace

bool DbFieldFromText(const FieldShape& shape, std::string_view text, std::span<char> value, FieldError& error) {
    // The code search covers the first 255 bytes and comes before the length test, so a long text
    // with a code there is reported for the code. The length still includes trailing blanks.
    error = std::ranges::any_of(text.substr(0, kLongestText), BeginsInlineCode) ? FieldError::InlineCode
            : text.size() > kLongestText                                        ? FieldError::TooLong
                                                                                : FieldError::None;
    if (error != FieldError::None)
        return false;
    // For a text of blanks alone, npos + 1 wraps to 0 and the text becomes empty.
    text = text.substr(0, text.find_last_not_of(' ') + 1);
    switch (shape.type) {
    case TableFieldType::Text: error = ParseText(shape, text, value); break;
    case TableFieldType::Number:
    case TableFieldType::Float: error = ParseNumber(shape, text, value); break;
    case TableFieldType::Logical: error = ParseLogical(text, value); break;
    default: return false;
    }
    return error == FieldError::None;
}

std::optional<std::string> DbFieldToText(const FieldShape& shape, std::span<const char> value) {
    switch (shape.type) {
    case TableFieldType::Text: {
        std::string text(TextIn(value));
        std::erase_if(text, BeginsInlineCode);
        return text;
    }
    case TableFieldType::Number:
    case TableFieldType::Float: {
        double number;
        // Copied as bytes, since a char span need not be aligned for a double.
        std::memcpy(&number, value.data(), sizeof number);
        return FormatNumber(shape, number);
    }
    case TableFieldType::Logical: return DsnText(value[0] == kLogicalTrue ? str::LogicalTrue : str::LogicalFalse);
    default: return std::nullopt;
    }
}

int DbFieldErrorText(FieldError error) {
    switch (error) {
    case FieldError::None: return 0;
    case FieldError::TooLong: return str::FieldTooLong;
    case FieldError::NotNumber: return str::FieldNotNumber;
    case FieldError::NotLogical: return str::FieldNotLogical;
    // InlineCode ends here too and gets the general text.
    default: return str::FieldInternalError;
    }
}

void DbShowFieldError(FieldError error, HWND owner) {
    if (error != FieldError::None)
        WpvAlert(owner, DbFieldErrorText(error), str::FieldErrorCaption, MB_ICONEXCLAMATION);
}
