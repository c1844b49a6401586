/*
 * Finds a submenu by its position in a loaded menu and shows it or changes one of its commands;
 * the changes do nothing without a submenu.
 */
#include "dialogs/menus/popup_menu.h"

bool PopTrackSubmenu(HWND owner, int x, int y, HMENU menu, int submenu) {
    HMENU popup = GetSubMenu(menu, submenu);
    // A missing submenu counts as success; false means that TrackPopupMenu failed.
    return !popup || TrackPopupMenu(popup, TPM_RIGHTBUTTON, x, y, 0, owner, nullptr);
}

void PopCheckSubmenuItem(HMENU menu, int submenu, int command, bool check) {
    if (HMENU popup = GetSubMenu(menu, submenu))
        CheckMenuItem(popup, command, MF_BYCOMMAND | (check ? MF_CHECKED : MF_UNCHECKED));
}

void PopEnableSubmenuItem(HMENU menu, int submenu, int command, bool enable) {
    if (HMENU popup = GetSubMenu(menu, submenu))
        EnableMenuItem(popup, command, MF_BYCOMMAND | (enable ? MF_ENABLED : MF_GRAYED | MF_DISABLED));
}
