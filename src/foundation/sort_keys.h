// Sort keys of texts in the user's locale, for sorts that compare the same names many times.
//
// Two keys compare, byte for byte, as the system's own comparison of their texts does: `lstrcmpA`, or `lstrcmpiA`
// when the case is ignored. Each comparison of the system's weighs both texts afresh, while a key is weighed once.
#pragma once

#include <cstdint>

struct MemHeap;

struct SortKey {
    const uint8_t* bytes = nullptr;  ///< A block of the heap that the key was made in; null when there is none.
    int size = 0;
    bool ignoresCase = false;
};

/// The key of `text`. One without bytes when the system cannot make it or the heap has no memory: then the texts
/// themselves have to be compared.
[[nodiscard]] SortKey SortKeyMake(MemHeap& heap, const char* text, bool ignoreCase);
/// Gives back the key's block and leaves it without bytes.
void SortKeyFree(SortKey& key);
/// Below, at or above 0 as the text of `a` sorts before, with or after that of `b`. Both keys have bytes.
int SortKeyCompare(const SortKey& a, const SortKey& b);
