// A text given either as itself or as the number of a string resource, in one pointer-sized value that can travel in
// a message parameter.
#pragma once

#include <cstddef>
#include <cstdint>

class TextOrId {
public:
    constexpr TextOrId() = default;
    constexpr TextOrId(std::nullptr_t) {}
    constexpr TextOrId(int id) : value_(static_cast<uint16_t>(id)) {}
    TextOrId(const char* text) : value_(reinterpret_cast<uintptr_t>(text)) {}

    static constexpr TextOrId FromParam(intptr_t parameter) {
        TextOrId result;
        result.value_ = static_cast<uintptr_t>(parameter);
        return result;
    }

    constexpr intptr_t AsParam() const { return static_cast<intptr_t>(value_); }
    constexpr explicit operator bool() const { return value_ != 0; }
    constexpr bool IsId() const { return value_ < kFirstAddress; }

    /// The string number, or 0 for a text.
    constexpr int Id() const { return IsId() ? static_cast<int>(value_) : 0; }

    /// The text, or null for a string number.
    const char* Text() const { return IsId() ? nullptr : reinterpret_cast<const char*>(value_); }

private:
    // Windows never maps the lowest 64 KB, so no text can lie there.
    static constexpr uintptr_t kFirstAddress = 0x10000;

    uintptr_t value_ = 0;
};
