#include "platform/xbase/memo_file.h"

#include "platform/base/bytes.h"
#include "platform/xbase/record.h"

namespace xbase {
namespace {

constexpr int kStandardBlockSize = 512;
constexpr int kBlockSizeOffset = 20;

/// A dBASE IV memo begins with this mark and a length that includes both; an older one runs up to its terminator.
constexpr uint32_t kCountedMark = 0x0008FFFF;
constexpr uint32_t kCountedHeadSize = 8;
constexpr char kTerminator = 0x1A;

/// No memo is read beyond this.
constexpr uint32_t kMaxLength = 1 << 20;

/// Only dBASE IV stores it; in an older file these bytes mean nothing.
int StoredBlockSize(const File& file) {
    uint8_t bytes[2];
    const int size = file.Read(kBlockSizeOffset, bytes) ? ByteReader(bytes).U16() : 0;
    return size > 0 ? size : kStandardBlockSize;
}

std::string ReadTerminated(const File& file, int64_t offset) {
    std::string text;
    while (text.size() < kMaxLength) {
        const std::string block = file.ReadText(offset + text.size(), kStandardBlockSize);
        const size_t end = block.find(kTerminator);
        text.append(block, 0, end);
        if (end != block.npos || block.empty())
            break;
    }
    return text;
}

}  // namespace

std::string ReadMemo(const File& file, std::string_view stored) {
    const double number = ParseNumber(stored);
    if (!file || number < 1 || number > UINT32_MAX)
        return "";
    const auto block = static_cast<int64_t>(number);

    const int64_t offset = block * StoredBlockSize(file);
    const std::string head = file.ReadText(offset, kCountedHeadSize);
    ByteReader in(AsBytes(head));
    if (in.U32() != kCountedMark)
        return ReadTerminated(file, block * kStandardBlockSize);
    const uint32_t length = in.U32();
    if (length < kCountedHeadSize || offset + length > file.Size())
        return "";
    return file.ReadText(offset + kCountedHeadSize, std::min(length - kCountedHeadSize, kMaxLength));
}

}  // namespace xbase
