#include "dialogs/colours/named_colours.h"

#include <algorithm>

#include "foundation/memory.h"
#include "platform/base/text.h"

int ClrListFind(const NamedColour* entries, int count, std::string_view name) {
    for (int index = 0; index < count; ++index) {
        if (entries[index].IsDefined() && TextIn(entries[index].name) == name)
            return index;
    }
    return -1;
}

COLORREF ClrListColourOf(std::string_view name, const NamedColour* entries, int count) {
    const int index = ClrListFind(entries, count, name);
    return index < 0 ? kUnknownColour : entries[index].colour;
}

int ClrListCountDefined(const NamedColour* entries, int count, int limit) {
    const std::span first(entries, std::max(0, std::min(count, limit)));
    return static_cast<int>(std::ranges::count_if(first, &NamedColour::IsDefined));
}

int ClrListAdd(NamedColour*& entries, int& count, std::string_view name, int red, int green, int blue) {
    int index = 0;
    while (index < count && entries[index].name[0] != kEmptyColourMark)
        ++index;
    if (index == count) {
        if (count >= kMaxNamedColours || !MemResizeArray(entries, count + 1))
            return -1;
        ++count;
    }
    entries[index] = {"", RGB(red, green, blue)};
    CopyText(entries[index].name, name);
    return index;
}
