#include "dialogs/fields/field.h"

#include <algorithm>
#include <cstring>

#include "dialogs/fields/field_kinds.h"
#include "dialogs/fields/runtime.h"
#include "platform/base/text.h"

void DialogField::SetText(std::string_view newText) {
    if (Buffer().empty() && !spareBuffer.empty())
        UseBuffer(spareBuffer);
    if (!Buffer().empty())
        CopyText(Buffer(), newText);
    SetMixed(false);
}

void DialogField::UseBuffer(std::span<char> buffer) {
    text = buffer.data();
    textSize = static_cast<int>(buffer.size());
    Touch();
}

void DialogField::SetCaption(const char* caption) {
    // Without a size, nothing is ever written there.
    UseBuffer({const_cast<char*>(caption), 0});
}

void DialogField::SetEntries(const void* entries, int entryCount, int entryStride) {
    data = const_cast<void*>(entries);
    count = entryCount;
    stride = entryStride;
    Touch();
}

const char* DialogField::TextAt(int entry) const {
    return stride ? static_cast<const char*>(data) + entry * stride : static_cast<const char* const*>(data)[entry];
}

int DialogField::NumberAt(int entry) const {
    int16_t number;
    std::memcpy(&number, static_cast<const char*>(data) + entry * (stride ? stride : sizeof number), sizeof number);
    return number;
}

std::span<TabPageEntry> DialogField::Pages() const {
    if (!HasTabPages(type) || !data)
        return {};
    return {static_cast<TabPageEntry*>(data), static_cast<size_t>(count)};
}

int FieldTable::Run(HWND owner, DialogCallback callback, void* userData) const {
    return fields_ ? std::max(DrtRunModal(module_, dialogId_, owner, callback, fields_, count_, userData), 0) : 0;
}
