// The items of a list box: storing, ordering and finding them.
#include <cstring>
#include <functional>
#include <vector>

#include "controls/list/list_gadget.h"
#include "foundation/util.h"

namespace {

// The array doubles from here: 16, 32 and so on to 8192, after which the limit cuts it to 16320.
constexpr int kFirstCapacity = 16;

// Sorting and the binary search in PlaceForAdding must share this order, or added items would land
// in the wrong place.
bool ComesBefore(const char* a, const char* b) {
    return lstrcmpA(a, b) < 0;
}

// Picture lists have no texts to compare, so the style has no effect on them.
bool IsSorted(const ListGadget& list) {
    return list.HasStyle(list_style::Sorted) && !list.HasPictures();
}

bool MakeRoomForOne(ListGadget& list) {
    if (list.count < list.capacity)
        return true;
    const int capacity = std::clamp(2 * list.capacity, kFirstCapacity, kListMaxItems);
    // At the limit the clamped capacity equals the count, and the list refuses to grow.
    if (capacity == list.count || !MemResizeGlobalArray(list.items, capacity))
        return false;
    list.capacity = capacity;
    return true;
}

ListItem* NewItem(const ListGadget& list, LPARAM textOrValue) {
    const char* text = list.HasPictures() ? "" : TextFromParam(textOrValue);
    // One block holds the record, the text and its terminator, so freeing the item frees the text
    // too. The list keeps its own copy, and the caller's text need not outlive the call.
    auto* item = static_cast<ListItem*>(MemHeapAlloc(*list.host->heap, sizeof(ListItem) + std::strlen(text) + 1));
    if (item)
        item->value = list.HasPictures() ? textOrValue : AsParam(std::strcpy(reinterpret_cast<char*>(item + 1), text));
    return item;
}

/// While redrawing is off a sorted list only appends, and is sorted once afterwards.
int PlaceForAdding(const ListGadget& list, const ListItem& item) {
    if (!IsSorted(list) || !list.redraw)
        return list.count;
    const auto textOf = [&](const ListItem* other) { return list.TextOf(*other); };
    const auto items = list.Items();
    // The search relies on the items being in order already. A text equal to an existing one goes
    // in front of it: adding "c" to "a", "c" gives index 1.
    return static_cast<int>(std::ranges::lower_bound(items, list.TextOf(item), ComesBefore, textOf) - items.begin());
}

/// Sorts pointers, and moves each of `indexes` along with the element that it names.
template <typename Element, typename TextOf>
void SortKeepingIndexes(std::span<Element*> elements, TextOf textOf, std::initializer_list<int*> indexes) {
    // The elements are noted before the sort and looked up by address afterwards. If index 2 names
    // "a" in "c", "b", "a", it becomes 0. Null pointers and indexes out of range are left alone.
    std::vector<std::pair<int*, Element*>> named;
    for (int* index : indexes) {
        if (index && *index >= 0 && *index < std::ssize(elements))
            named.emplace_back(index, elements[*index]);
    }
    // Stable, so equal texts keep their order.
    std::ranges::stable_sort(elements, ComesBefore, textOf);
    for (const auto& [index, element] : named)
        *index = static_cast<int>(std::ranges::find(elements, element) - elements.begin());
}

template <typename Loose, typename Strict>
int Find(const ListGadget& list, int after, int limit, LPARAM value, Loose matchesLoosely, Strict matchesStrictly) {
    int candidate = kNoItem;
    // An `after` of kNoItem starts the search at item 0.
    for (int index = after + 1; index >= 0 && index < std::min(limit, list.count); ++index) {
        const ListItem& item = *list.items[index];
        if (list.HasPictures() ? item.value == value : matchesStrictly(list.TextOf(item)))
            return index;
        // Only the first loose match is kept, and it is the answer only if no strict match
        // follows. Looking for "beta" in "Beta", "beta" gives 1, not 0.
        if (candidate == kNoItem && !list.HasPictures() && matchesLoosely(list.TextOf(item)))
            candidate = index;
    }
    return candidate;
}

}  // namespace

int LbxInsert(ListGadget& list, int index, LPARAM textOrValue) {
    // Everything that can fail happens before the items are touched, so a failed insertion leaves
    // them as they were.
    ListItem* item = MakeRoomForOne(list) ? NewItem(list, textOrValue) : nullptr;
    if (!item)
        return kListNoSpace;
    // A negative index leaves the place to the list, and one past the end appends.
    index = index < 0 ? PlaceForAdding(list, *item) : std::min(index, list.count);
    ++list.count;
    // The count already includes the free slot at the end. Inserting at 1 among three items moves
    // 1 and 2 to 2 and 3.
    std::shift_right(list.items + index, list.items + list.count, 1);
    list.items[index] = item;

    if (list.redraw)
        LbxSyncScrollBar(list);
    // The limit includes a last row that shows only in part. An item further down changes nothing
    // in view.
    if (index <= list.top + list.Rows())
        LbxInvalidateRows(list);
    return index;
}

int LbxDelete(ListGadget& list, int index) {
    if (!list.HasItem(index))
        return kListNoSpace;
    MemHeapFree(list.items[index]);
    std::shift_left(list.items + index, list.items + list.count, 1);
    --list.count;
    LbxSyncScrollBar(list);
    LbxInvalidateRows(list);
    return index;
}

void LbxFreeItems(ListGadget& list) {
    for (const ListItem* item : list.Items())
        MemHeapFree(item);
    // The array goes after the items it points to. With the pointer and both counts cleared, the
    // list can be filled again.
    MemFree(std::exchange(list.items, nullptr));
    list.count = list.capacity = 0;
}

void LbxReset(ListGadget& list) {
    LbxFreeItems(list);
    // The indexes must not name items that are gone.
    list.top = list.caret = 0;
    list.selection = list.anchor = kNoItem;
    LbxInvalidateRows(list);
    LbxSyncScrollBar(list);
    LbxUpdate(list);
}

void LbxSort(ListGadget& list) {
    if (!IsSorted(list))
        return;
    // In a list that was just filled the caret rests on the first row, not on the item that happened to come first.
    const bool caretRests = list.selection == kNoItem && list.caret == 0;
    // The selection and the anchor stay with their items, not with their positions. The top row
    // keeps its number, so other items may come into view.
    SortKeepingIndexes(list.Items(), [&](const ListItem* item) { return list.TextOf(*item); },
                       {&list.selection, &list.anchor, caretRests ? nullptr : &list.caret});
}

// An index that names no text, such as -1, is left as it is.
void LbxSortStrings(std::span<const char*> texts, int& index) {
    SortKeepingIndexes(texts, std::identity{}, {&index});
}

int LbxFindPrefix(const ListGadget& list, int after, int limit, LPARAM textOrValue) {
    // In a picture list the parameter is a value and must not be read as a text.
    const char* prefix = list.HasPictures() ? "" : TextFromParam(textOrValue);
    const auto length = static_cast<int>(std::strlen(prefix));
    // The length check makes an empty prefix match nothing, although a comparison of no characters
    // would succeed everywhere.
    return Find(
        list, after, limit, textOrValue,
        [&](const char* text) { return length > 0 && GfxCompareNoCase(text, prefix, length) == 0; },
        [&](const char* text) { return length > 0 && std::strncmp(text, prefix, length) == 0; });
}

int LbxFindExact(const ListGadget& list, int after, LPARAM textOrValue) {
    const char* wanted = TextFromParam(textOrValue);
    // Whole texts are compared here, first choice by exact bytes and second choice regardless of
    // case.
    return Find(
        list, after, list.count, textOrValue, [&](const char* text) { return lstrcmpiA(text, wanted) == 0; },
        [&](const char* text) { return std::strcmp(text, wanted) == 0; });
}
