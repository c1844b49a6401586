// The one way to include <windows.h>, with the small conversions that every window procedure needs.
#pragma once

#include <windows.h>

#include <cstdint>

/// Size of a buffer that holds any path with its terminator.
inline constexpr int kPathSize = MAX_PATH + 1;

/// The part of a WM_SYSCOMMAND wParam that names the command: the system keeps the low four bits for itself.
inline constexpr WPARAM kSystemCommandMask = 0xFFF0;

/// The signed halves of a packed message parameter.
constexpr int SignedLow(uintptr_t packed) {
    return static_cast<int16_t>(packed);
}

constexpr int SignedHigh(uintptr_t packed) {
    return static_cast<int16_t>(packed >> 16);
}

/// The point that a mouse message carries. It is negative to the left of and above the window.
constexpr POINT PointFrom(LPARAM lParam) {
    return {SignedLow(lParam), SignedHigh(lParam)};
}

constexpr LPARAM PackPoint(POINT point) {
    return MAKELPARAM(point.x, point.y);
}

/// The pointer that travels in a message parameter, a result or a window word.
template <typename T>
T* PointerFrom(intptr_t parameter) {
    return reinterpret_cast<T*>(parameter);
}

inline LPARAM AsParam(const void* pointer) {
    return reinterpret_cast<LPARAM>(pointer);
}

constexpr int Width(const RECT& rect) {
    return rect.right - rect.left;
}

constexpr int Height(const RECT& rect) {
    return rect.bottom - rect.top;
}

constexpr POINT TopLeft(const RECT& rect) {
    return {rect.left, rect.top};
}

constexpr RECT RectAt(int left, int top, int width, int height) {
    return {left, top, left + width, top + height};
}

constexpr RECT Moved(const RECT& rect, int dx, int dy) {
    return {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

constexpr RECT Inflated(const RECT& rect, int dx, int dy) {
    return {rect.left - dx, rect.top - dy, rect.right + dx, rect.bottom + dy};
}

constexpr bool operator==(const POINT& a, const POINT& b) {
    return a.x == b.x && a.y == b.y;
}

constexpr bool operator==(const SIZE& a, const SIZE& b) {
    return a.cx == b.cx && a.cy == b.cy;
}

constexpr bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

/// Whether the key was down when the message being handled was sent.
inline bool KeyIsDown(int virtualKey) {
    return GetKeyState(virtualKey) < 0;
}

/// A function of a library that was loaded by name, or null.
template <typename Function>
Function* FindExport(HMODULE library, const char* name) {
    return reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}
