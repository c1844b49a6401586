// File choosers built into a dialog from five controls: a name box, a folder list, a folder label, a file-type box and
// a drive box. They work on the program's current folder, and leave it where the user went.
#pragma once

#include "dialogs/fields/controls.h"

inline constexpr int kChooserControls = 5;

/// A new dialog starts without the file pattern of the last one.
void DrtChooserForgetPattern();

void DrtChooserPush(HWND window, DialogField& field, bool initial);
void DrtChooserEnable(HWND window, const DialogField& field);

/// True when the name is accepted, and the field's text has become its full path. A folder or a pattern is followed
/// instead. A quiet read accepts nothing.
bool DrtChooserRead(HWND window, DialogField& field, Messages messages);

Reaction DrtChooserCommand(DialogSession& session, DialogField& field, int controlId, int code);
void DrtChooserDrawEntry(HWND window, const DialogField& field, const GadgetDrawItem& item);
