// Copies between monochrome and colour bitmaps go through the device's text and background colours.
#pragma once

#include "platform/base/scoped.h"

/// Sets what 0 bits and 1 bits stand for, until the scope ends.
class ScopedDeviceColours : NonCopyable {
public:
    ScopedDeviceColours(HDC dc, COLORREF zeroBits, COLORREF oneBits)
        : dc_(dc), text_(SetTextColor(dc, zeroBits)), back_(SetBkColor(dc, oneBits)) {}
    ~ScopedDeviceColours() {
        SetTextColor(dc_, text_);
        SetBkColor(dc_, back_);
    }

private:
    HDC dc_;
    COLORREF text_;
    COLORREF back_;
};
