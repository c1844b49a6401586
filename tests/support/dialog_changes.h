// What a user changes in the dialogs of the format and property commands, so that sweeps can give those commands.
#pragma once

#include "support/dialog_script.h"

/// Changes one thing that the object in the dialog has not got yet, and confirms; a dialog that it does not know fails
/// the test and is cancelled.
void ChangeSomething(const DialogUser& dialog);

/// The same for a dialog that it knows; others are cancelled. Whether it knew the dialog.
bool ChangeSomethingIfKnown(const DialogUser& dialog);
