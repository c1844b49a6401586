// Ownership as a scope: handles that close themselves, GDI selections that are undone, and clean-ups that run on
// every path out of a function.
#pragma once

#include <cstdio>
#include <utility>

#include "platform/base/win32.h"

/// Base of the classes whose lifetime is their meaning.
class NonCopyable {
public:
    NonCopyable() = default;
    NonCopyable(const NonCopyable&) = delete;
    NonCopyable& operator=(const NonCopyable&) = delete;
};

/// Runs an action when the scope ends: `ScopeExit restore([&] { SetCursor(previous); });`
template <typename Action>
class ScopeExit : NonCopyable {
public:
    explicit ScopeExit(Action action) : action_(std::move(action)) {}
    ~ScopeExit() {
        if (armed_)
            action_();
    }

    /// Calls the action off, for a roll-back that turned out not to be needed.
    void Dismiss() { armed_ = false; }

private:
    Action action_;
    bool armed_ = true;
};

/// Gives a variable another value until the scope ends.
template <typename T>
class ScopedValue : NonCopyable {
public:
    ScopedValue(T& variable, std::type_identity_t<T> value)
        : variable_(variable), saved_(std::exchange(variable, value)) {}
    ~ScopedValue() { variable_ = saved_; }

private:
    T& variable_;
    T saved_;
};

/// Owns a handle or pointer, and gives it to `Close` unless it is null: `ScopedHandle<FileStream*, FileClose>`.
template <typename Handle, auto Close>
class ScopedHandle {
public:
    ScopedHandle() = default;
    explicit ScopedHandle(Handle handle) : handle_(handle) {}
    ScopedHandle(ScopedHandle&& other) : handle_(other.Release()) {}
    ScopedHandle& operator=(ScopedHandle&& other) {
        Reset(other.Release());
        return *this;
    }
    ~ScopedHandle() { Reset(); }

    Handle Get() const { return handle_; }
    Handle operator->() const { return handle_; }
    decltype(auto) operator*() const { return *handle_; }
    explicit operator bool() const { return handle_ != Handle{}; }

    /// Hands the ownership to the caller.
    Handle Release() { return std::exchange(handle_, Handle{}); }

    void Reset(Handle handle = {}) {
        if (Handle old = std::exchange(handle_, handle))
            Close(old);
    }

private:
    Handle handle_{};
};

// The address of an imported function is no constant, so the system's closing functions are wrapped.
namespace closers {
inline void GdiObject(HGDIOBJ object) {
    DeleteObject(object);
}
inline void DeviceContext(HDC dc) {
    DeleteDC(dc);
}
inline void KernelObject(HANDLE handle) {
    CloseHandle(handle);
}
inline void GlobalBlock(HGLOBAL block) {
    GlobalFree(block);
}
inline void RegistryKey(HKEY key) {
    RegCloseKey(key);
}
inline void Menu(HMENU menu) {
    DestroyMenu(menu);
}
inline void StdioFile(FILE* file) {
    std::fclose(file);
}
}  // namespace closers

template <typename Handle>
using ScopedGdi = ScopedHandle<Handle, closers::GdiObject>;
using ScopedDc = ScopedHandle<HDC, closers::DeviceContext>;
using ScopedKernelObject = ScopedHandle<HANDLE, closers::KernelObject>;
using ScopedGlobal = ScopedHandle<HGLOBAL, closers::GlobalBlock>;
using ScopedRegistryKey = ScopedHandle<HKEY, closers::RegistryKey>;
using ScopedMenu = ScopedHandle<HMENU, closers::Menu>;
using ScopedStdioFile = ScopedHandle<FILE*, closers::StdioFile>;

/// Selects a pen, brush, font or bitmap into a device context, and puts the previous one back.
class ScopedSelection : NonCopyable {
public:
    ScopedSelection(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    ~ScopedSelection() { SelectObject(dc_, previous_); }

private:
    HDC dc_;
    HGDIOBJ previous_;
};

/// Restores the whole state of a device context.
class ScopedDcState : NonCopyable {
public:
    explicit ScopedDcState(HDC dc) : dc_(dc), level_(SaveDC(dc)) {}
    ~ScopedDcState() { RestoreDC(dc_, level_); }

private:
    HDC dc_;
    int level_;
};

/// The device context of a window's client area, or of the screen for a null window.
class ScopedWindowDc : NonCopyable {
public:
    explicit ScopedWindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
    ~ScopedWindowDc() { ReleaseDC(window_, dc_); }

    HDC Get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

/// The contents of a global memory block, locked while the scope lasts.
template <typename T = uint8_t>
class LockedGlobal : NonCopyable {
public:
    explicit LockedGlobal(HGLOBAL block) : block_(block), data_(block ? static_cast<T*>(GlobalLock(block)) : nullptr) {}
    ~LockedGlobal() {
        if (data_)
            GlobalUnlock(block_);
    }

    T* Get() const { return data_; }
    T* operator->() const { return data_; }
    explicit operator bool() const { return data_ != nullptr; }
    size_t ByteSize() const { return data_ ? GlobalSize(block_) : 0; }

private:
    HGLOBAL block_;
    T* data_;
};
