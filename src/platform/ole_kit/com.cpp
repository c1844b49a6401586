#include "platform/ole_kit/com.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

void KitWiden(std::span<wchar_t> out, const char* text) {
    const int length = static_cast<int>(std::min(std::strlen(text), out.size() - 1));
    out[length ? MultiByteToWideChar(CP_ACP, 0, text, length, out.data(), length) : 0] = 0;
}

void KitNarrow(std::span<char> out, const wchar_t* text) {
    const int length = static_cast<int>(std::min(std::wcslen(text), out.size() - 1));
    out[length ? WideCharToMultiByte(CP_ACP, 0, text, length, out.data(), length, nullptr, nullptr) : 0] = 0;
}
