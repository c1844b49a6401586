// Bounded work on zero-terminated texts. A result is always terminated, and cut short when it does not fit.
#pragma once

#include <iterator>
#include <span>
#include <string_view>

/// The text in a buffer: up to its terminator, or all of it when it has none.
std::string_view TextIn(std::span<const char> buffer);

/// These three give false when the text had to be cut.
bool CopyText(std::span<char> out, std::string_view text);
bool AppendText(std::span<char> out, std::string_view text);
[[gnu::format(gnu_printf, 2, 3)]] bool FormatText(std::span<char> out, const char* format, ...);

/// The capital of a letter of the ANSI code page, accented ones included; any other character as it is.
char UpperCase(char character);

/// Compares without regard to case, accented letters of the ANSI code page included.
bool EqualNoCase(std::string_view a, std::string_view b);

/// The pieces of a text between its separators, for a range loop: "a,,b" has "a", "" and "b", "a," has "a" and "",
/// and an empty text has none.
class TextPieces {
public:
    TextPieces(std::string_view text, char separator) : text_(text), separator_(separator) {}

    class Iterator {
    public:
        Iterator(std::string_view text, char separator) : rest_(text), separator_(separator), done_(text.empty()) {}

        std::string_view operator*() const { return rest_.substr(0, rest_.find(separator_)); }
        Iterator& operator++() {
            const size_t end = rest_.find(separator_);
            done_ = end == rest_.npos;
            rest_.remove_prefix(done_ ? rest_.size() : end + 1);
            return *this;
        }
        bool operator==(std::default_sentinel_t) const { return done_; }

    private:
        std::string_view rest_;
        char separator_;
        bool done_;
    };

    Iterator begin() const { return {text_, separator_}; }
    std::default_sentinel_t end() const { return {}; }

private:
    std::string_view text_;
    char separator_;
};
