// How the dialog runtime works the combo box of a colour list. Deleted colours keep their indexes but are not listed,
// so a row of the box is not the index of its colour; a field's value is always the index.
#pragma once

#include "graphics/colour_list.h"

struct DialogSession;

/// Takes the colour that a row shows as the choice. "Define Colors" leaves the choice as it is.
void ClrComboTrack(DialogField& field, int row);

/// When the box shows "Define Colors", runs that dialog and brings its result to every box that shows the list.
bool ClrComboDefine(DialogSession& session, DialogField& field);
