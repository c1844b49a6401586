// The Define Colors dialog, in which the user adds, changes and deletes the entries of a copy of a colour list.
#pragma once

#include "graphics/colour_list.h"

struct DefineColoursRequest {
    int selected;  ///< In: the entry to show first. Out: the one selected at OK, or -1.
    int count;
    int fixedStart;        ///< The entries before this one are neither listed nor changed.
    NamedColour* entries;  ///< In: the caller's list. Out, on OK: a new block that the caller owns.
};

bool ClrDefineColours(HWND owner, DefineColoursRequest& request);

/// Runs the Define Colors dialog on a copy of a list. Returns the selected index when `accept` kept the copy, else -1.
int ClrDefineColoursFor(HWND owner, NamedColour* entries, int count, int fixedStart, int selected, intptr_t data,
                        ColourListAccept accept);
