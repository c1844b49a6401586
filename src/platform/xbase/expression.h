// The expressions of an index tag, in any case and with any blanks between their parts:
//
//     key      up to three terms joined by "+"
//     term     NAME, DTOS(NAME), STR(NAME, width, decimals) or SUBSTR(term, start, length)
//     filter   nothing, or .NOT.DELETED()
#pragma once

#include <optional>
#include <vector>

#include "platform/xbase/record.h"

namespace xbase {

/// What a tag's header has room for.
inline constexpr size_t kMaxExpressionLength = 219;

class KeyExpression {
public:
    static std::optional<KeyExpression> Parse(std::string_view text, std::span<const Field> fields);

    /// All keys of an expression are equally long.
    int Length() const;
    std::string KeyOf(std::string_view record) const;

private:
    class Parser;

    /// A stretch of a field's characters, or of its number formatted anew.
    struct Term {
        Field field;
        int numberWidth;  ///< 0 for the characters as they are stored.
        int numberDecimals;
        int start;
        int length;
    };

    std::vector<Term> terms_;
};

enum class Filter { AllRecords, LiveRecords };

std::optional<Filter> ParseFilter(std::string_view text);

}  // namespace xbase
