// Finding and adding the entries of a named colour list. Names are compared exactly, with case; an undefined entry
// is never found.
#pragma once

#include <string_view>

#include "graphics/colour_list.h"

/// What `ClrListColourOf` gives for an unknown name.
inline constexpr COLORREF kUnknownColour = 0xFFFFFFFF;

/// The first entry with exactly this name, or -1.
int ClrListFind(const NamedColour* entries, int count, std::string_view name);
COLORREF ClrListColourOf(std::string_view name, const NamedColour* entries, int count);

/// The defined entries among the first `limit`.
int ClrListCountDefined(const NamedColour* entries, int count, int limit);

/// Takes the first empty slot or grows the list. Returns the index, or -1.
int ClrListAdd(NamedColour*& entries, int& count, std::string_view name, int red, int green, int blue);
