#include "platform/base/bytes.h"

#include <algorithm>
#include <climits>

namespace {

// How far the byte at `index` of a number of `size` bytes is shifted within the number.
size_t ShiftOf(size_t index, size_t size, ByteOrder order) {
    return CHAR_BIT * (order == ByteOrder::Little ? index : size - 1 - index);
}

}  // namespace

void ByteReader::Seek(size_t position) {
    if (position > bytes_.size())
        Fail();
    else
        position_ = position;
}

std::span<const uint8_t> ByteReader::Bytes(size_t count) {
    if (!ok_ || count > Remaining()) {
        Fail();
        return {};
    }
    position_ += count;
    return bytes_.subspan(position_ - count, count);
}

std::string_view ByteReader::FixedText(size_t size) {
    const std::string_view field = AsText(Bytes(size));
    return field.substr(0, field.find('\0'));
}

std::string_view ByteReader::TerminatedText() {
    const size_t length = AsText(bytes_.subspan(position_)).find('\0');
    if (length == std::string_view::npos) {
        Fail();
        return {};
    }
    return FixedText(length + 1);
}

uint32_t ByteReader::Number(size_t size) {
    const std::span<const uint8_t> bytes = Bytes(size);
    uint32_t value = 0;
    for (size_t i = 0; i < bytes.size(); ++i)
        value |= uint32_t{bytes[i]} << ShiftOf(i, size, order_);
    return value;
}

void ByteWriter::Seek(size_t position) {
    if (position > buffer_.size())
        ok_ = false;
    else
        position_ = position;
}

void ByteWriter::Bytes(std::span<const uint8_t> bytes) {
    const std::span<uint8_t> field = Claim(bytes.size());
    std::copy_n(bytes.begin(), field.size(), field.begin());
}

void ByteWriter::Zeros(size_t count) {
    std::ranges::fill(Claim(count), 0);
}

void ByteWriter::FixedText(std::string_view text, size_t size) {
    if (size == 0)
        return;
    text = text.substr(0, size - 1);
    Bytes(AsBytes(text));
    Zeros(size - text.size());
}

std::span<uint8_t> ByteWriter::Claim(size_t count) {
    if (!ok_ || count > buffer_.size() - position_) {
        ok_ = false;
        return {};
    }
    position_ += count;
    return buffer_.subspan(position_ - count, count);
}

void ByteWriter::Number(uint32_t value, size_t size) {
    const std::span<uint8_t> field = Claim(size);
    for (size_t i = 0; i < field.size(); ++i)
        field[i] = static_cast<uint8_t>(value >> ShiftOf(i, size, order_));
}
