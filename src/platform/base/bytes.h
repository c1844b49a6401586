// Stored formats are read and written field by field through these two classes, so that they are the same on every
// target and no damaged file can make the program touch memory outside its buffer.
//
// Failure is sticky: a read past the end gives zeros, a write past the end is dropped, and Ok() stays false from then
// on. A whole record can therefore be handled in straight lines and checked once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

enum class ByteOrder : uint8_t { Little, Big };

class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> bytes, ByteOrder order = ByteOrder::Little)
        : bytes_(bytes), order_(order) {}

    bool Ok() const { return ok_; }
    size_t Position() const { return position_; }
    size_t Remaining() const { return bytes_.size() - position_; }

    /// Marks the data as bad, for a caller that found an impossible value.
    void Fail() { ok_ = false; }
    void Seek(size_t position);
    void Skip(size_t count) { Bytes(count); }

    uint8_t U8() { return static_cast<uint8_t>(Number(1)); }
    uint16_t U16() { return static_cast<uint16_t>(Number(2)); }
    uint32_t U32() { return Number(4); }
    int8_t I8() { return static_cast<int8_t>(U8()); }
    int16_t I16() { return static_cast<int16_t>(U16()); }
    int32_t I32() { return static_cast<int32_t>(U32()); }

    /// The next `count` bytes; empty when there are not that many.
    std::span<const uint8_t> Bytes(size_t count);

    /// A text in a field of `size` bytes, up to its terminator if it has one.
    std::string_view FixedText(size_t size);

    /// A text and its terminator, which must be there.
    std::string_view TerminatedText();

private:
    uint32_t Number(size_t size);

    std::span<const uint8_t> bytes_;
    size_t position_ = 0;
    ByteOrder order_;
    bool ok_ = true;
};

class ByteWriter {
public:
    explicit ByteWriter(std::span<uint8_t> buffer, ByteOrder order = ByteOrder::Little)
        : buffer_(buffer), order_(order) {}

    bool Ok() const { return ok_; }
    size_t Position() const { return position_; }

    /// Everything up to the current position.
    std::span<const uint8_t> Written() const { return buffer_.first(position_); }
    void Seek(size_t position);

    // Each keeps the low bytes of its value.
    void U8(uint32_t value) { Number(value, 1); }
    void U16(uint32_t value) { Number(value, 2); }
    void U32(uint32_t value) { Number(value, 4); }
    void I16(int32_t value) { U16(static_cast<uint32_t>(value)); }
    void I32(int32_t value) { U32(static_cast<uint32_t>(value)); }

    void Bytes(std::span<const uint8_t> bytes);
    void Zeros(size_t count);

    /// A field of `size` bytes: the text, cut to leave room for a terminator, then zeros.
    void FixedText(std::string_view text, size_t size);
    void TerminatedText(std::string_view text) { FixedText(text, text.size() + 1); }

private:
    std::span<uint8_t> Claim(size_t count);
    void Number(uint32_t value, size_t size);

    std::span<uint8_t> buffer_;
    size_t position_ = 0;
    ByteOrder order_;
    bool ok_ = true;
};

inline std::span<const uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

inline std::string_view AsText(std::span<const uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}
