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

/// An item of a menu as a window shows it once it has set the items of the popup: its text may name a key.
struct OfferedItem {
    int id;
    std::string popup;  ///< The title of the top-level popup, without its mnemonic.
    std::string text;
    bool enabled;
    bool checked;
};

/// Every command item of `menu` as `window` sets it when its popups open, each command once, in menu order. The menu
/// is a copy of the resource `menuId`, or, with `menuId` 0, `menu` itself, whose popups are its items.
std::vector<OfferedItem> OfferedItems(HWND window, int menuId, HMENU menu = nullptr);

/// The first key of a table that gives each command.
std::map<int, int> KeysOfCommands(const struct AccelTable& table);

/// Every key of a table with its command.
std::vector<std::pair<int, int>> KeysOfTable(const struct AccelTable& table);
