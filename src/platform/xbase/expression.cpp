/*
 * Compiles the text of an index key into a short list of terms, each a stretch of one field, and
 * later cuts keys out of records with it. The parser consumes its text from the left and yields
 * nothing for whatever it does not know, so that an expression is either understood whole or
 * refused. Since each term's length is settled while parsing, the key length is known before any
 * record is read. Filters need no parser, as just two forms are accepted.
 */
#include "platform/xbase/expression.h"

#include <algorithm>
#include <charconv>

#include "platform/base/text.h"

namespace xbase {
namespace {

constexpr size_t kMaxTerms = 3;
constexpr int kMaxNesting = 4;
constexpr int kMaxArgument = 255;

constexpr char kDateTypes[] = {field_type::Date, '\0'};
constexpr char kNumberTypes[] = {field_type::Float, field_type::Numeric, '\0'};

}  // namespace

class KeyExpression::Parser {
public:
    Parser(std::string_view text, std::span<const Field> fields) : rest_(text), fields_(fields) {}

    bool AtEnd() { return TrimmedText(rest_).empty(); }

    bool Take(char sign) {
        SkipBlanks();
        const bool there = rest_.starts_with(sign);
        rest_.remove_prefix(there ? 1 : 0);
        return there;
    }

    // Without a parenthesis the word is a field's name; with one it is a function. An unknown
    // function leaves the term empty, and so does a SUBSTR inside four others, which bounds the
    // recursion.
    std::optional<Term> TakeTerm(int depth = 0) {
        const std::string_view word = TakeWord();
        if (!Take('('))
            return WholeField(word);

        std::optional<Term> term;
        if (EqualNoCase(word, "DTOS"))
            term = WholeField(TakeWord(), kDateTypes);
        else if (EqualNoCase(word, "STR"))
            term = TakeNumberText();
        else if (EqualNoCase(word, "SUBSTR") && depth < kMaxNesting)
            term = TakePart(depth + 1);
        return Take(')') ? term : std::nullopt;
    }

private:
    // When only blanks are left the search gives npos, which the minimum turns into the whole
    // rest.
    void SkipBlanks() { rest_.remove_prefix(std::min(rest_.find_first_not_of(' '), rest_.size())); }

    std::string_view TakeWord() {
        SkipBlanks();
        const std::string_view word = rest_.substr(0, rest_.find_first_of(" (),+"));
        rest_.remove_prefix(word.size());
        return word;
    }

    /// A comma and a number; -1 for anything else.
    int TakeArgument() {
        const std::string_view word = Take(',') ? TakeWord() : "";
        int value = -1;
        // Without a comma the word is empty, so nothing is parsed and the -1 stays; it also stays
        // when the number overflows an int. A word such as "12x" fails because parsing stops
        // before its end.
        return std::from_chars(word.begin(), word.end(), value).ptr == word.end() && value <= kMaxArgument ? value : -1;
    }

    std::optional<Term> WholeField(std::string_view name, std::string_view types = kFieldTypes) const {
        const Field* field = FindField(fields_, name);
        if (!field || types.find(field->type) == types.npos)
            return std::nullopt;
        // A number width of 0 tells KeyOf to take the stored characters. DTOS goes this way too,
        // so a date enters the key as it is stored.
        return Term{*field, 0, 0, 0, field->width};
    }

    std::optional<Term> TakeNumberText() {
        const std::optional<Term> number = WholeField(TakeWord(), kNumberTypes);
        // The arguments are taken in separate statements because each call consumes text, and
        // width comes before decimals.
        const int width = TakeArgument();
        const int decimals = TakeArgument();
        if (!number || width < 1 || decimals < 0)
            return std::nullopt;
        return Term{number->field, width, decimals, 0, width};
    }

    std::optional<Term> TakePart(int depth) {
        std::optional<Term> term = TakeTerm(depth);
        // Positions count from 1 in the text and from 0 in a term. A missing argument becomes -2
        // here and is refused below.
        const int skipped = TakeArgument() - 1;
        const int length = TakeArgument();
        if (!term || skipped < 0 || skipped >= term->length || length < 1)
            return std::nullopt;
        // Stretches add up. For a field 20 wide, SUBSTR(SUBSTR(NAME, 3, 10), 2, 4) first gives
        // start 2 and length 10, then start 3 and length 4. A length that reaches too far is cut:
        // SUBSTR(NAME, 18, 9) keeps 3 characters.
        term->start += skipped;
        term->length = std::min(length, term->length - skipped);
        return term;
    }

    std::string_view rest_;
    std::span<const Field> fields_;
};

std::optional<KeyExpression> KeyExpression::Parse(std::string_view text, std::span<const Field> fields) {
    if (text.size() > kMaxExpressionLength)
        return std::nullopt;
    Parser parser(text, fields);
    KeyExpression expression;
    do {
        const std::optional<Term> term = parser.TakeTerm();
        if (!term || expression.terms_.size() == kMaxTerms)
            return std::nullopt;
        expression.terms_.push_back(*term);
    } while (parser.Take('+'));
    // Text left after the last term refuses the whole expression.
    return parser.AtEnd() ? std::optional(expression) : std::nullopt;
}

int KeyExpression::Length() const {
    int length = 0;
    for (const Term& term : terms_)
        length += term.length;
    return length;
}

// Terms are joined without separators. A NAME of width 10 and STR(QTY, 5, 0) give keys of 15
// characters, the name in the first 10.
std::string KeyExpression::KeyOf(std::string_view record) const {
    std::string key;
    for (const Term& term : terms_) {
        const std::string_view stored = term.field.In(record);
        if (term.numberWidth == 0)
            key.append(stored, term.start, term.length);
        else
            key.append(FormatNumber(ParseNumber(stored), term.numberWidth, term.numberDecimals), term.start,
                       term.length);
    }
    return key;
}

std::optional<Filter> ParseFilter(std::string_view text) {
    if (text.size() > kMaxExpressionLength)
        return std::nullopt;
    std::string compact(text);
    // With the blanks gone, ".not. deleted( )" matches the one filter there is, and a text of
    // blanks alone counts as no filter.
    std::erase(compact, ' ');
    if (compact.empty())
        return Filter::AllRecords;
    return EqualNoCase(compact, ".NOT.DELETED()") ? std::optional(Filter::LiveRecords) : std::nullopt;
}

}  // namespace xbase
