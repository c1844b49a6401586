// The case of single characters of the ANSI code page, for capitals and small capitals.
#pragma once

#include "platform/base/win32.h"

inline char UpperCaseOf(char character) {
    CharUpperBuffA(&character, 1);
    return character;
}

inline bool IsLowerCase(char character) {
    return IsCharLowerA(character);
}
