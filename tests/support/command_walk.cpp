/*
 * Lists the commands that menus and key tables hold. Collect reads a menu as its resource stores
 * it, while ReadStates first sends the window WM_INITMENUPOPUP for a popup and then records the
 * items as the window's handler leaves them. MenuLooks and EnabledItems reduce the list of
 * OfferedItems to maps. For keys, KeyCommands reads the bytes of the resource directly, and
 * KeysOfTable asks AccelLookup about one key code after another, which KeyTable and KeysOfCommands
 * turn into maps.
 */
#include "support/command_walk.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/memory.h"
#include "foundation/resource_file.h"
#include "platform/base/bytes.h"
#include "platform/base/scoped.h"
#include "runtime/accelerators.h"
#include "runtime/messages.h"
#include "runtime/modules.h"

namespace {

std::string WithoutMnemonic(std::string text) {
    std::erase(text, '&');
    return text;
}

std::string ItemText(HMENU menu, int position) {
    char text[256] = "";
    GetMenuStringA(menu, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
    return text;
}

// Walks depth first. An empty `popup` marks the top level, so the title is taken there and handed
// down unchanged: an item two popups deep still carries the title of the outermost one.
void Collect(HMENU menu, const std::string& popup, std::vector<MenuEntry>& entries) {
    for (int position = 0; position < GetMenuItemCount(menu); ++position) {
        if (HMENU inner = GetSubMenu(menu, position)) {
            Collect(inner, popup.empty() ? WithoutMnemonic(ItemText(menu, position)) : popup, entries);
            continue;
        }
        const auto id = static_cast<int>(GetMenuItemID(menu, position));
        // The first place where a command appears wins. Separators have id 0 and drop out by the
        // test below.
        const bool seen = std::ranges::any_of(entries, [&](const MenuEntry& entry) { return entry.id == id; });
        if (id > 0 && id != -1 && !seen)
            entries.push_back({id, popup, ItemText(menu, position)});
    }
}

/// The resource as it is stored, without the owner-drawn dress that the program puts on its menus.
HMENU LoadPlain(int menuId) {
    // The caller owns the menu and must destroy it. A failed load is reported but still returned
    // as null, so callers test for it.
    HMENU menu = LoadMenuA(AppResourceModule(AppMainModule), MAKEINTRESOURCEA(menuId));
    EXPECT_NE(menu, nullptr) << "menu " << menuId;
    return menu;
}

void ReadStates(HWND window, HMENU menu, int position, const std::string& popup, std::vector<OfferedItem>& items) {
    // This must come before the items are counted, as the handler may add, remove or grey them.
    // The low word is the popup's position in its parent, and FALSE says that it is not the window
    // menu.
    SendMessageA(window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(position, FALSE));
    for (int item = 0; item < GetMenuItemCount(menu); ++item) {
        if (HMENU inner = GetSubMenu(menu, item)) {
            ReadStates(window, inner, item, popup, items);
            continue;
        }
        const auto id = static_cast<int>(GetMenuItemID(menu, item));
        const bool seen = std::ranges::any_of(items, [&](const OfferedItem& offered) { return offered.id == id; });
        const UINT state = GetMenuState(menu, static_cast<UINT>(item), MF_BYPOSITION);
        if (id > 0 && id != -1 && !seen)
            items.push_back(
                {id, popup, ItemText(menu, item), !(state & (MF_GRAYED | MF_DISABLED)), (state & MF_CHECKED) != 0});
    }
}

}  // namespace

std::vector<MenuEntry> MenuCommands(int menuId) {
    std::vector<MenuEntry> entries;
    if (HMENU menu = LoadPlain(menuId)) {
        Collect(menu, "", entries);
        DestroyMenu(menu);
    }
    return entries;
}

std::vector<int> KeyCommands(int tableId) {
    // A table is a bucket of entries for each combination of modifiers, then 4-byte entries of key and command.
    constexpr size_t kBuckets = (key::Modifiers >> 8) + 1;
    constexpr size_t kBucketSize = 4;
    const auto record = RsxLoadRecord(RsxSource::Program, tableId, RsxType::Accelerators);
    EXPECT_TRUE(record) << "key table " << tableId;
    std::vector<int> commands;
    if (!record)
        return commands;
    ByteReader reader(record.Span());
    // With n buckets the entries begin at byte 4n; a tail shorter than one entry is ignored.
    reader.Skip(kBuckets * kBucketSize);
    while (reader.Remaining() >= 4) {
        reader.U16();
        const int command = reader.U16();
        if (std::ranges::count(commands, command) == 0)
            commands.push_back(command);
    }
    return commands;
}

std::map<int, int> KeyTable(int tableId) {
    const ScopedMem<AccelTable> table(AccelLoad(AppMainModule, tableId));
    EXPECT_TRUE(table) << "key table " << tableId;
    if (!table)
        return {};
    const std::vector<std::pair<int, int>> keys = KeysOfTable(*table);
    return {keys.begin(), keys.end()};
}

std::map<int, bool> EnabledItems(HWND window, int menuId) {
    std::map<int, bool> enabled;
    for (const OfferedItem& item : OfferedItems(window, menuId))
        enabled[item.id] = item.enabled;
    return enabled;
}

std::map<int, MenuItemLook> MenuLooks(HWND window, int menuId) {
    std::map<int, MenuItemLook> looks;
    for (const OfferedItem& item : OfferedItems(window, menuId))
        looks[item.id] = {item.text, item.enabled, item.checked};
    return looks;
}

std::vector<OfferedItem> OfferedItems(HWND window, int menuId, HMENU menu) {
    std::vector<OfferedItem> items;
    // A nonzero `menuId` loads a copy that is destroyed below; with 0 the caller's `menu` is
    // walked and stays the caller's. Items directly on the bar are passed over, since they open no
    // popup.
    HMENU walked = menuId ? LoadPlain(menuId) : menu;
    if (!walked)
        return items;
    for (int position = 0; position < GetMenuItemCount(walked); ++position) {
        if (HMENU popup = GetSubMenu(walked, position))
            ReadStates(window, popup, position, WithoutMnemonic(ItemText(walked, position)), items);
    }
    if (menuId)
        DestroyMenu(walked);
    return items;
}

// try_emplace keeps the first key found, and KeysOfTable tries bare keys before those with
// modifiers, so a command on both a bare key and a Ctrl key maps to the bare one.
std::map<int, int> KeysOfCommands(const AccelTable& table) {
    std::map<int, int> keys;
    for (const auto& [code, command] : KeysOfTable(table))
        keys.try_emplace(command, code);
    return keys;
}

// Eight modifier sets times 254 virtual keys make 2032 lookups. A result of 0 counts as no
// command.
std::vector<std::pair<int, int>> KeysOfTable(const AccelTable& table) {
    std::vector<std::pair<int, int>> keys;
    constexpr int kLastVirtualKey = 0xFE;
    for (const KeyCode modifiers : {0, key::Shift, key::Ctrl, key::Alt, key::Ctrl | key::Shift, key::Alt | key::Shift,
                                    key::Ctrl | key::Alt, key::Modifiers}) {
        for (int virtualKey = 1; virtualKey <= kLastVirtualKey; ++virtualKey) {
            if (const int command = AccelLookup(table, modifiers | virtualKey))
                keys.emplace_back(modifiers | virtualKey, command);
        }
    }
    return keys;
}
