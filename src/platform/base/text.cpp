/*
 * Buffers are spans whose size is the limit: one byte is kept for the terminator, and the result
 * tells whether the whole text fitted. Appending is a copy into what follows the text already
 * there, so both cut alike.
 */
#include "platform/base/text.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/base/win32.h"

std::string_view TextIn(std::span<const char> buffer) {
    return {buffer.begin(), std::ranges::find(buffer, '\0')};
}

bool CopyText(std::span<char> out, std::string_view text) {
    if (out.empty())
        return false;
    const size_t length = std::min(text.size(), out.size() - 1);
    if (length > 0)
        std::memmove(out.data(), text.data(), length);  // the text may be a part of the buffer
    out[length] = '\0';
    return length == text.size();
}

bool AppendText(std::span<char> out, std::string_view text) {
    return CopyText(out.subspan(TextIn(out).size()), text);
}

bool FormatText(std::span<char> out, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(out.data(), out.size(), format, arguments);
    va_end(arguments);
    // vsnprintf returns the length that the whole text needs, so 8 characters for a buffer of 8
    // count as cut.
    return length >= 0 && static_cast<size_t>(length) < out.size();
}

char UpperCase(char character) {
    CharUpperBuffA(&character, 1);
    return character;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return x == y || UpperCase(x) == UpperCase(y); });
}
