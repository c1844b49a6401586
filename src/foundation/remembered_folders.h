// Each kind of file dialog opens in the folder where the user last left it. A folder on a diskette is remembered only
// while the program runs, so that the next session does not start by asking for that diskette.
#pragma once

#include <optional>

#include "foundation/profile_names.h"

/// Before a file dialog: notes the current folder, then enters the one remembered under `key`, if there is one.
bool PnmEnterRememberedDir(std::optional<ProfileName> key);

/// After the dialog: remembers the current folder under `key` and returns to the noted one. The pair does not nest.
void PnmLeaveRememberedDir(std::optional<ProfileName> key);
