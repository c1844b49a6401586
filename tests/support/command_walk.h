// The commands that the program's own menus and keys offer, and what a window makes of each as its menu opens, for
// sweeps that hold a property for every command without a list of their own.
//
//     for (const MenuEntry& entry : MenuCommands(menu::Designer))
//         if (EnabledItems(board, menu::Designer)[entry.id]) ...
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/base/win32.h"

struct MenuEntry {
    int id;
    std::string popup;  ///< The title of the top-level popup that holds it, without its mnemonic.
    std::string text;   ///< The item's own text, as the resource gives it.
};

/// Every command item of one of the program's menus, nested popups included, each command once, in menu order.
std::vector<MenuEntry> MenuCommands(int menuId);

/// The commands of one of the program's key tables, each once, in the order of their keys.
std::vector<int> KeyCommands(int tableId);

/// Every key of one of the program's key tables, with its command, as the program itself looks them up.
std::map<int, int> KeyTable(int tableId);

/// How an item reads once its popup has opened: its text, whether it is offered, and whether it is ticked.
struct MenuItemLook {
    std::string text;
    bool enabled = false;
    bool checked = false;
    bool operator==(const MenuItemLook&) const = default;
};

/// How each command of the menu reads, once `window` has set the items of its popups as they open.
std::map<int, MenuItemLook> MenuLooks(HWND window, int menuId);

/// Whether each command of the menu is offered, once `window` has set the items of its popups as they open.
std::map<int, bool> EnabledItems(HWND window, int menuId);
