// The plumbing of COM: references that release themselves, the task allocator, and wide texts.
#pragma once

#include <new>
#include <span>
#include <utility>

#include "platform/base/scoped.h"
#include "platform/base/win32.h"

// After the main header, which these depend on.
#include <ole2.h>

/// Holds one reference to an interface.
template <typename Interface>
class ComRef {
public:
    ComRef() = default;
    ComRef(std::nullptr_t) {}
    ComRef(const ComRef& other) : ComRef(Share(other.pointer_)) {}
    ComRef(ComRef&& other) : pointer_(other.Detach()) {}
    ComRef& operator=(ComRef other) {
        std::swap(pointer_, other.pointer_);
        return *this;
    }
    ~ComRef() {
        if (pointer_)
            pointer_->Release();
    }

    /// Takes over a reference that the caller owns.
    static ComRef Adopt(Interface* pointer) {
        ComRef result;
        result.pointer_ = pointer;
        return result;
    }

    /// Adds a reference of its own.
    static ComRef Share(Interface* pointer) {
        if (pointer)
            pointer->AddRef();
        return Adopt(pointer);
    }

    /// The object's implementation of this interface, if it has one.
    static ComRef Query(IUnknown* object) {
        ComRef result;
        if (object && FAILED(object->QueryInterface(__uuidof(Interface), result.OutVoid())))
            result.pointer_ = nullptr;
        return result;
    }

    Interface* Get() const { return pointer_; }
    Interface* operator->() const { return pointer_; }
    Interface& operator*() const { return *pointer_; }
    explicit operator bool() const { return pointer_ != nullptr; }

    /// Hands the reference to the caller.
    Interface* Detach() { return std::exchange(pointer_, nullptr); }

    /// For an output parameter; drops the reference held so far.
    Interface** Out() {
        *this = nullptr;
        return &pointer_;
    }
    void** OutVoid() { return reinterpret_cast<void**>(Out()); }

private:
    Interface* pointer_ = nullptr;
};

/// Keeps an object alive across calls that may release it.
template <typename Interface>
ComRef<Interface> KitHold(Interface& object) {
    return ComRef<Interface>::Share(&object);
}

/// The end of every `QueryInterface`: hands out `found` with a reference, or reports that there is none.
template <typename Interface>
HRESULT KitAnswerQuery(Interface* found, void** out) {
    *out = found;
    if (!found)
        return E_NOINTERFACE;
    found->AddRef();
    return S_OK;
}

/// An object in OLE's task memory; null when that is exhausted.
template <typename T, typename... Arguments>
T* KitNew(Arguments&&... arguments) {
    void* memory = CoTaskMemAlloc(sizeof(T));
    return memory ? new (memory) T(std::forward<Arguments>(arguments)...) : nullptr;
}

template <typename T>
void KitDelete(T* object) {
    if (object)
        object->~T();
    CoTaskMemFree(object);
}

/// Both always terminate their result, and cut a text that does not fit.
void KitWiden(std::span<wchar_t> out, const char* text);
void KitNarrow(std::span<char> out, const wchar_t* text);

inline void KitFree(void* memory) {
    CoTaskMemFree(memory);
}

/// Owns a text in task memory.
using TaskText = ScopedHandle<wchar_t*, KitFree>;

/// The text that `produce(wchar_t**)` allocates; none when it answers with a failure.
template <typename Produce>
TaskText KitTakeText(Produce produce) {
    wchar_t* text = nullptr;
    return TaskText(SUCCEEDED(produce(&text)) ? text : nullptr);
}

/// Copies in task memory, which the caller frees. Null for null, and without memory.
[[nodiscard]] wchar_t* KitCopyText(const wchar_t* text);
[[nodiscard]] char* KitNarrowCopy(const wchar_t* text);
