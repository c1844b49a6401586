// Bounded work on zero-terminated texts. A result is always terminated, and cut short when it does not fit.
#pragma once

#include <span>
#include <string_view>

/// The text in a buffer: up to its terminator, or all of it when it has none.
std::string_view TextIn(std::span<const char> buffer);

/// These three give false when the text had to be cut.
bool CopyText(std::span<char> out, std::string_view text);
bool AppendText(std::span<char> out, std::string_view text);
[[gnu::format(gnu_printf, 2, 3)]] bool FormatText(std::span<char> out, const char* format, ...);

/// Compares without regard to case, accented letters of the ANSI code page included.
bool EqualNoCase(std::string_view a, std::string_view b);
