// The controls of a dialog, pane or strip, addressed by id. An id inside a nested pane is found too; an id that no
// control has gives 0 or false.
#pragma once

#include <span>

#include "controls/upcalls.h"  // DgiSend, which the controls call too
#include "platform/base/win32.h"

/// The state is 0 off, 1 on or 2 indeterminate.
LRESULT DgiSetCheck(HWND window, int id, int state);

/// Checks one of a range of buttons and unchecks the others. Gives the id after the range.
int DgiCheckRadio(HWND window, int firstId, int lastId, int checkedId);

void DgiSetText(HWND window, int id, const char* text);

/// Gives the length of the text, which is empty for a missing control.
int DgiGetText(HWND window, int id, std::span<char> out);

/// Shows a string of the program; false when there is no such string.
bool DgiSetTextId(HWND window, int id, int stringId);

/// The rectangle is in the coordinates of the window that holds the control; null means all of it.
void DgiInvalidate(HWND window, int id, const RECT* rect = nullptr);

/// Invalidates the two-pixel inner border of `count` controls with consecutive ids.
void DgiInvalidateBorder(HWND window, int firstId, int count);

/// A control that is disabled while it has the focus passes it on.
bool DgiEnable(HWND window, int id, bool enable);
bool DgiIsEnabled(HWND window, int id);
bool DgiShow(HWND window, int id, bool show);

/// In the coordinates of the window that directly holds the control, which may be a pane.
bool DgiGetRect(HWND window, int id, RECT& rect);

/// In the coordinates of `window`, also for a control inside a pane.
bool DgiMove(HWND window, int id, const RECT& rect);

/// The id of the control with the focus, or 0.
int DgiGetFocusId(HWND window);
bool DgiSetFocus(HWND window, int id);
