// The entries of a named colour list, and how a combo box of a dialog or strip describes the list it shows. A list is
// one block of the memory layer and belongs to its document, design or dialog field; the dialogs layer finds, adds,
// shows and edits its entries.
#pragma once

#include <cstdint>

#include "graphics/colour.h"

struct DialogField;

inline constexpr int kColourNameSize = 32;
inline constexpr int kMaxNamedColours = 250;

/// A name that begins with a byte up to `kLastUndefinedMark` marks an entry that no list shows.
inline constexpr char kEmptyColourMark = 0;
inline constexpr char kDeletedColourMark = 1;
inline constexpr char kLastUndefinedMark = 2;

struct NamedColour {
    char name[kColourNameSize];
    COLORREF colour;  ///< `kNoColour` stands for the user's default.

    bool IsDefined() const { return name[0] > kLastUndefinedMark; }
};

/// Is offered the list that the user has edited. Gives the array to keep, or null to refuse it.
using ColourListAccept = NamedColour* (*)(NamedColour* entries, int count, intptr_t data);

/// A colour list as a combo box of a dialog or strip shows it.
struct ColourListDesc {
    HWND dialog = nullptr;
    bool ownsList = false;  ///< The combo box frees `entries` when they are replaced.
    int selected = 0;
    int count = 0;
    int start = 0;       ///< Entries before this one are hidden.
    int extraFixed = 0;  ///< Entries from `start` on that the user cannot change.
    COLORREF defaultColour = 0;
    NamedColour* entries = nullptr;
    DialogField* field = nullptr;
    ColourListAccept accept = nullptr;
    intptr_t acceptData = 0;
    ColourListDesc* next = nullptr;
};
