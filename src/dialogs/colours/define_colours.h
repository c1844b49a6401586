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
