// The program's strings as this area needs them: loaded, and filled in.
#pragma once

#include <string>

#include "platform/base/text.h"

/// Room for a string of the program, and for one that has been filled in.
inline constexpr int kDsnTextSize = 256;
inline constexpr int kDsnFormattedSize = 2 * kDsnTextSize;

/// A string of the program; empty when it is missing.
std::string DsnText(int id);

/// A string of the program that is a format, with its values.
template <typename... Values>
std::string DsnFormat(int id, Values... values) {
    char text[kDsnFormattedSize];
    FormatText(text, DsnText(id).c_str(), values...);
    return text;
}
