// Tab pages: a strip of tabs at the field's id, and after it one pane for each page, of which one shows at a time.
#pragma once

#include "dialogs/fields/runtime.h"

/// The push of a tab field. The initial one makes the tabs, the panes and the pages' sessions.
void DrtSetupTabPages(HWND window, DialogField& field, bool initial);

/// Pushes the fields of the pages that are set up. Does nothing for a field without pages.
void DrtPushPages(const DialogField& field, bool initial);
bool DrtReadPages(const DialogField& field, Messages messages);

/// Brings a page to the front.
void DrtSelectPage(HWND window, DialogField& field, int page, bool focus);

/// The reaction to a command of the tab strip.
void DrtTabNotify(HWND window, DialogField& field, int code);

/// Gives a message to the callbacks of all pages that are set up.
void DrtTellPages(std::span<DialogField> fields, UINT message, WPARAM wParam = 0);

/// Tells every page that is set up that the dialog around it was accepted.
void DrtConfirmPages(std::span<DialogField> fields);

/// Brings the pages that hold a control to the front, in this window and in those around it.
void DrtRevealField(HWND window, int controlId);
