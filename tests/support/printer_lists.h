// Plays the printer list of a print or calibration dialog, whose choice is stored at once and must be settled by the
// time the dialog is gone.
#pragma once

#include <string>

#include "support/dialog_script.h"

/// The printer that the shared settings keep as the user's, as the program reads it back; empty for none.
std::string StoredPrinter();

/// From a stored choice of the printer that is not the default, chooses the default entry of the list `printerList`
/// and cancels: the earlier choice is back as soon as Cancel has been pressed, while the window is still there.
DialogScript::Step ChooseTheDefaultAndCancel(int printerList);
