// Lets failed expectations show rectangles, points and sizes as numbers. Every test has these, through the
// precompiled header.
#pragma once

#include <ostream>

#include "platform/base/win32.h"

inline void PrintTo(const RECT& rect, std::ostream* out) {
    *out << "{" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << "}";
}

inline void PrintTo(const POINT& point, std::ostream* out) {
    *out << "{" << point.x << ", " << point.y << "}";
}

inline void PrintTo(const SIZE& size, std::ostream* out) {
    *out << size.cx << " x " << size.cy;
}
