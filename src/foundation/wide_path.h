// A path in the wide characters that OLE's functions take.
#pragma once

#include "platform/base/win32.h"

/// A path that is too long comes out empty, and so names no file.
class WidePath {
public:
    explicit WidePath(const char* path) {
        if (MultiByteToWideChar(CP_ACP, 0, path, -1, text_, kPathSize) == 0)
            text_[0] = L'\0';
    }

    const wchar_t* Get() const { return text_; }

private:
    wchar_t text_[kPathSize];
};
