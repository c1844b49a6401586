// Lets failed expectations show rectangles and points as numbers.
#pragma once

#include <ostream>

#include "platform/base/win32.h"

inline void PrintTo(const RECT& rect, std::ostream* out) {
    *out << "{" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << "}";
}

inline void PrintTo(const POINT& point, std::ostream* out) {
    *out << "{" << point.x << ", " << point.y << "}";
}
