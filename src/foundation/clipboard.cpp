#include "foundation/clipboard.h"

#include <algorithm>
#include <cstring>

#include "foundation/memory.h"

struct ClipBuffer {
    UINT format;
    bool readOnly;  ///< The block is the clipboard's.
    size_t position;
    size_t length;
    size_t capacity;
    HGLOBAL block;  ///< Null until the first write.
    uint8_t* data;  ///< The block, which stays locked.
};

namespace {

constexpr int kFailed = -1;
constexpr int kSeekLimit = 65000;
constexpr size_t kFirstCapacity = 257;
constexpr UINT kBlockFlags = GMEM_MOVEABLE | GMEM_ZEROINIT;

/// On failure the buffer is as it was.
bool SetCapacity(ClipBuffer& buffer, size_t capacity) {
    if (buffer.block)
        GlobalUnlock(buffer.block);
    const HGLOBAL block =
        buffer.block ? GlobalReAlloc(buffer.block, capacity, kBlockFlags) : GlobalAlloc(kBlockFlags, capacity);
    if (block) {
        buffer.block = block;
        buffer.capacity = capacity;
    }
    if (buffer.block)
        buffer.data = static_cast<uint8_t*>(GlobalLock(buffer.block));
    return block != nullptr;
}

// Doubling keeps the writing of a long text, character by character, linear.
bool MakeRoom(ClipBuffer& buffer, size_t needed) {
    return needed <= buffer.capacity || SetCapacity(buffer, std::max({needed, 2 * buffer.capacity, kFirstCapacity})) ||
           SetCapacity(buffer, needed);
}

bool HandOver(ClipBuffer& buffer) {
    if (buffer.length == 0)
        return ClipSetDelayed(buffer.format);
    if (!SetCapacity(buffer, buffer.length))
        return false;
    GlobalUnlock(buffer.block);
    ScopedGlobal block(std::exchange(buffer.block, nullptr));
    if (!SetClipboardData(buffer.format, block.Get()))
        return false;
    block.Release();
    return true;
}

}  // namespace

bool ClipOpen(HWND window) {
    return OpenClipboard(window);
}

void ClipClose() {
    CloseClipboard();
}

bool ClipEmpty() {
    return EmptyClipboard();
}

UINT ClipRegisterFormat(const char* name) {
    return RegisterClipboardFormatA(name);
}

bool ClipHasFormat(UINT format) {
    return IsClipboardFormatAvailable(LOWORD(format));
}

HWND ClipOwner() {
    return GetClipboardOwner();
}

bool ClipSetDelayed(UINT format) {
    // Without data the system's result is null whether it succeeds or not.
    SetClipboardData(format, nullptr);
    return ClipHasFormat(format);
}

ClipBuffer* ClipGetData(UINT format) {
    const HGLOBAL block = GetClipboardData(format);
    ScopedMem<ClipBuffer> buffer(block ? ClipNewBuffer(format) : nullptr);
    if (!buffer)
        return nullptr;
    buffer->readOnly = true;
    buffer->block = block;
    buffer->length = buffer->capacity = GlobalSize(block);
    buffer->data = static_cast<uint8_t*>(GlobalLock(block));
    return buffer->data ? buffer.Release() : nullptr;
}

ClipBuffer* ClipNewBuffer(UINT format) {
    ClipBuffer* buffer = MemNew<ClipBuffer>();
    if (buffer)
        buffer->format = format;
    return buffer;
}

bool ClipPutBuffer(ClipBuffer* buffer) {
    const ScopedClipBuffer owner(buffer);
    return buffer && (buffer->readOnly || HandOver(*buffer));
}

void ClipDiscardBuffer(ClipBuffer* buffer) {
    if (buffer && buffer->block) {
        GlobalUnlock(buffer->block);
        if (!buffer->readOnly)
            GlobalFree(buffer->block);
    }
    MemFree(buffer);
}

int ClipWrite(ClipBuffer& buffer, const void* bytes, int count) {
    if (buffer.readOnly || count < 0 || buffer.position + count > kMemMaxGlobalBlock)
        return kFailed;
    if (count == 0)
        return 0;
    if (!MakeRoom(buffer, buffer.position + count))
        return kFailed;
    std::memcpy(buffer.data + buffer.position, bytes, count);
    buffer.position += count;
    buffer.length = std::max(buffer.length, buffer.position);
    return count;
}

bool ClipWriteChar(ClipBuffer& buffer, uint8_t byte) {
    return ClipWrite(buffer, &byte, 1) == 1;
}

int ClipRead(ClipBuffer& buffer, void* out, int count) {
    if (buffer.position > buffer.length || count < 0)
        return kFailed;
    const size_t available = std::min<size_t>(count, buffer.length - buffer.position);
    std::ranges::copy(ClipBytes(buffer).subspan(buffer.position, available), static_cast<uint8_t*>(out));
    buffer.position += available;
    return static_cast<int>(available);
}

int ClipReadChar(ClipBuffer& buffer) {
    return buffer.position < buffer.length ? buffer.data[buffer.position++] : kFailed;
}

std::span<const uint8_t> ClipBytes(const ClipBuffer& buffer) {
    return {buffer.data, buffer.length};
}

int ClipSeek(ClipBuffer& buffer, int offset, SeekOrigin origin) {
    if (offset < 0 || offset >= kSeekLimit)
        return kFailed;
    const size_t before = buffer.position;
    switch (origin) {
    case SeekOrigin::Start: buffer.position = offset; break;
    case SeekOrigin::Current: buffer.position += offset; break;
    case SeekOrigin::End: buffer.position = buffer.length - std::min<size_t>(offset, buffer.length); break;
    }
    return static_cast<int>(before);
}
