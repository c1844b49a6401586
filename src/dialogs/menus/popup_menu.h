// Context menus, which are the submenus of a loaded menu.
#pragma once

#include "platform/base/win32.h"

/// Shows a submenu at a screen point; the chosen command goes to the owner.
bool PopTrackSubmenu(HWND owner, int x, int y, HMENU menu, int submenu);
void PopCheckSubmenuItem(HMENU menu, int submenu, int command, bool check);
void PopEnableSubmenuItem(HMENU menu, int submenu, int command, bool enable);
