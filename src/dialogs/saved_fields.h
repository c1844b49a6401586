// Dialog fields whose value is kept in the settings from one showing to the next: check boxes, radio buttons, file
// choosers and the tab page in front. Both functions give false, and do nothing, for a field of any other type.
#pragma once

#include "foundation/profile_names.h"

struct DialogField;

/// A stored value that the field cannot show is replaced by one that it can.
bool PnmLoadDialogItem(ProfileName key, DialogField& field, int fallback);
bool PnmSaveDialogItem(ProfileName key, const DialogField& field);
