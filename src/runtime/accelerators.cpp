#include "runtime/accelerators.h"

#include <array>

#include "foundation/memory.h"
#include "foundation/resource_file.h"
#include "platform/base/bytes.h"

namespace {

constexpr size_t kStoredEntrySize = 4;

/// The modifier bits of a key code, shifted down, number its bucket.
constexpr int kModifierShift = 8;
constexpr size_t kBucketCount = (key::Modifiers >> kModifierShift) + 1;

}  // namespace

/// The entries follow the table in its block, grouped by the modifiers that they need.
struct AccelTable {
    struct Bucket {
        uint16_t first;
        uint16_t count;
    };
    struct Entry {
        uint16_t key;
        uint16_t command;
    };

    std::array<Bucket, kBucketCount> buckets;
    std::span<Entry> entries;
};

namespace {

/// The keys that, with Alt, spell a character by its code, whether or not Num Lock is on.
bool IsAltCodeKey(int virtualKey) {
    return virtualKey == VK_CLEAR || virtualKey == VK_INSERT || (virtualKey >= VK_PRIOR && virtualKey <= VK_DOWN) ||
           (virtualKey >= VK_NUMPAD0 && virtualKey <= VK_DIVIDE);
}

}  // namespace

AccelTable* AccelLoad(HINSTANCE module, int tableId) {
    const auto record = RsxLoadRecord(module ? RsxSource::Program : RsxSource::Shared, tableId, RsxType::Accelerators);
    return record ? AccelFromRecord(record.Span()) : nullptr;
}

AccelTable* AccelFromRecord(std::span<const uint8_t> record) {
    ByteReader reader(record);
    AccelTable table{};
    for (auto& bucket : table.buckets)
        bucket = {reader.U16(), reader.U16()};

    const size_t entryCount = reader.Remaining() / kStoredEntrySize;
    for (const auto& bucket : table.buckets) {
        if (size_t{bucket.first} + bucket.count > entryCount)
            reader.Fail();
    }
    if (!reader.Ok())
        return nullptr;

    auto* block = static_cast<AccelTable*>(MemAllocGlobal(sizeof table + entryCount * sizeof(AccelTable::Entry)));
    if (!block)
        return nullptr;
    table.entries = {reinterpret_cast<AccelTable::Entry*>(block + 1), entryCount};
    for (auto& entry : table.entries)
        entry = {reader.U16(), reader.U16()};
    return new (block) AccelTable(table);
}

int AccelLookup(const AccelTable& table, KeyCode code) {
    const auto& bucket = table.buckets[(code & key::Modifiers) >> kModifierShift];
    for (const auto& entry : table.entries.subspan(bucket.first, bucket.count)) {
        if (entry.key == VirtualKey(code))
            return entry.command;
    }
    return 0;
}

KeyCode AppKeyCode(bool systemKey, int virtualKey) {
    KeyCode code = virtualKey;
    if (KeyIsDown(VK_SHIFT))
        code |= key::Shift;
    if (KeyIsDown(VK_CONTROL))
        code |= key::Ctrl;
    // F10 is a system key even without Alt.
    if (KeyIsDown(VK_MENU) || (systemKey && virtualKey != VK_F10))
        code |= key::Alt;
    return code;
}

bool AppIsCommandKey(KeyCode code, bool numericPad) {
    const int virtualKey = VirtualKey(code);
    if (virtualKey == VK_SHIFT || virtualKey == VK_CONTROL || virtualKey == VK_MENU)
        return false;
    // Alt with the arrow keys beside the pad opens and closes drop-down lists; on the pad it spells a character.
    const bool togglesList = !numericPad && (virtualKey == VK_UP || virtualKey == VK_DOWN);
    if ((code & key::Alt) && IsAltCodeKey(virtualKey) && !togglesList)
        return false;
    return (code & key::Modifiers) || virtualKey < 'A' || virtualKey > 'Z';
}
