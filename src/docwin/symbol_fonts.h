// The list of fonts that the symbol dialog offers.
#pragma once

#include "foundation/memory.h"

struct SymbolFontEntry {
    char name[40];
};

/// The list begins with two entries for the characters of ordinary fonts: all of them, and the special ones.
inline constexpr int kAllCharactersEntry = 0;
inline constexpr int kSpecialCharactersEntry = 1;
inline constexpr int kFixedSymbolFontCount = 2;

/// After those come the symbol and decorative faces, sorted by name. The list stays empty without memory.
void DdlBuildSymbolFontList(MemArray<SymbolFontEntry>& list);
