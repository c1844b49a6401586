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

wchar_t* KitCopyText(const wchar_t* text) {
    void* copy = text ? CoTaskMemAlloc((std::wcslen(text) + 1) * sizeof *text) : nullptr;
    return copy ? std::wcscpy(static_cast<wchar_t*>(copy), text) : nullptr;
}

char* KitNarrowCopy(const wchar_t* text) {
    const int size = text ? WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr) : 0;
    char* copy = size > 0 ? static_cast<char*>(CoTaskMemAlloc(size)) : nullptr;
    if (copy)
        WideCharToMultiByte(CP_ACP, 0, text, -1, copy, size, nullptr, nullptr);
    return copy;
}
