// Tool dialogs and floating strips show an active caption exactly while the main frame does.
#pragma once

#include "platform/base/win32.h"

void DlgAddToolDialog(HWND window);
void DlgRemoveToolDialog(HWND window);

/// Passes the frame's WM_NCACTIVATE on to all of them.
void DlgBroadcastNcActivate(WPARAM active);

/// Whether a caption that is about to be drawn inactive must stay active.
bool DlgKeepCaptionActive();
