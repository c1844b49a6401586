// Which characters of the ANSI code page are small letters, accented ones included, for small capitals.
#pragma once

#include "platform/base/win32.h"

inline bool IsLowerCase(char character) {
    return IsCharLowerA(character);
}
