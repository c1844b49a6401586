#include "foundation/sort_keys.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "foundation/memory_heap.h"
#include "platform/base/win32.h"

namespace {

/// Room for the key of a name of a hundred and fifty characters; a longer one's key is sized by a second call.
constexpr int kKeyBufferSize = 512;

/// What `lstrcmpA` and `lstrcmpiA` compare by: the thread's locale, the texts read in the system's code page.
DWORD MapFlags(bool ignoreCase) {
    return LCMAP_SORTKEY | LOCALE_USE_CP_ACP | (ignoreCase ? NORM_IGNORECASE : 0);
}

}  // namespace

SortKey SortKeyMake(MemHeap& heap, const char* text, bool ignoreCase) {
    const LCID locale = GetThreadLocale();
    const auto mapInto = [&](uint8_t* bytes, int size) {
        return LCMapStringA(locale, MapFlags(ignoreCase), text, -1, reinterpret_cast<char*>(bytes), size);
    };
    // Most names' keys fit the buffer, and one call of the system both weighs the name and tells the key's size.
    uint8_t buffer[kKeyBufferSize];
    int size = mapInto(buffer, kKeyBufferSize);
    const bool buffered = size > 0;
    if (!buffered && (GetLastError() != ERROR_INSUFFICIENT_BUFFER || (size = mapInto(nullptr, 0)) <= 0))
        return {};
    auto* bytes = static_cast<uint8_t*>(MemHeapAlloc(heap, static_cast<size_t>(size)));
    if (!bytes)
        return {};
    if (buffered) {
        std::memcpy(bytes, buffer, static_cast<size_t>(size));
    } else if (mapInto(bytes, size) != size) {
        MemHeapFree(bytes);
        return {};
    }
    return {bytes, size, ignoreCase};
}

void SortKeyFree(SortKey& key) {
    MemHeapFree(std::exchange(key, {}).bytes);
}

int SortKeyCompare(const SortKey& a, const SortKey& b) {
    if (const int order = std::memcmp(a.bytes, b.bytes, static_cast<size_t>(std::min(a.size, b.size))))
        return order;
    return a.size - b.size;
}
