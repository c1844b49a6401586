/*
 * Checks menus and help against the program's own resources. A live popup shows that marked items
 * are owner-drawn and chosen by their mnemonics, and tables of cases pair menu items and help
 * commands with the description or page they lead to. The tests of whole menus load the menu
 * resources and compare them: Walk gathers the items into a multimap keyed by command, which lets
 * one command's texts be compared across menus, and shortcut texts are looked up in the
 * accelerator tables. Failures to show help are provoked by replacing a registry value for the
 * length of one test.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "controls/painting.h"

#include "dialogs/menus/menu_help.h"
#include "dialogs/menus/owner_draw_menu.h"
#include "foundation/memory.h"
#include "platform/help/help_viewer.h"
#include "res/database.h"
#include "res/designer.h"
#include "res/dialogs.h"
#include "res/docwin.h"
#include "res/shell.h"
#include "runtime/accelerators.h"
#include "runtime/help.h"
#include "runtime/modules.h"
#include "support/message_boxes.h"
#include "support/program_start.h"
#include "support/screenshot.h"

namespace {

// Gives the data of an owner-drawn item, or all bits set for an item that the system draws. Zero
// could not stand for the latter, since entries are counted from 0. The structure starts zeroed,
// so a command that is not in the menu also reads as not owner-drawn.
ULONG_PTR EntryOf(HMENU menu, int command) {
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_DATA;
    GetMenuItemInfo(menu, command, FALSE, &info);
    return info.fType & MFT_OWNERDRAW ? info.dwItemData : ~ULONG_PTR{};
}

// TrackPopupMenu runs a message loop of its own and sends WM_ENTERIDLE, with the menu's window in
// lParam, once it waits for input. The menu is painted and its picture saved at that point, and
// the posted 'l' then chooses Line Tool, so the call ends without a user.
LRESULT CALLBACK MenuOwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_ENTERIDLE) {
        UpdateWindow(reinterpret_cast<HWND>(lParam));
        SaveScreenshot(reinterpret_cast<HWND>(lParam), "owner_drawn_menu");
        PostMessage(window, WM_CHAR, 'l', 0);
    }
    // A result of 0 hands the message on to the default procedure, which the other messages of the
    // window need as well.
    const LRESULT result = MnuOwnerDrawMessage(window, message, wParam, lParam);
    return result ? result : DefWindowProc(window, message, wParam, lParam);
}

}  // namespace

TEST(OwnerDrawnMenu, MarkedItemsAreMeasuredDrawnAndFoundByTheirMnemonic) {
    StartProgramForTests();
    HMENU menu = CreatePopupMenu();
    const std::string image = std::to_string(image::TextTool);
    AppendMenuA(menu, MF_STRING, 1, "Plain");
    AppendMenuA(menu, MF_CHECKED, 2, ("~~~2,0," + image + ",&Object && Mode").c_str());
    AppendMenuA(menu, MF_STRING, 3, ("~~~5,24," + image + ",&Line Tool\bCtrl+L").c_str());
    AppendMenuA(menu, MF_GRAYED, 4, ("~~~5,24," + image + ",&Grey").c_str());
    for (int position = 0; position < 4; ++position)
        MnuMakeOwnerDraw(menu, 0, position);
    // Item 3 is named a second time, now by command. That must change nothing: it still has entry
    // 1, the second one handed out, while Plain has no mark and stays with the system.
    MnuMakeOwnerDraw(menu, 3, -1);
    EXPECT_EQ(EntryOf(menu, 1), ~ULONG_PTR{});
    EXPECT_EQ(EntryOf(menu, 3), 1u);
    EXPECT_TRUE(GetMenuState(menu, 2, MF_BYCOMMAND) & MF_CHECKED);

    HWND owner = CreateWindowA("STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 9, 9, nullptr, nullptr, nullptr, nullptr);
    SetWindowLongPtr(owner, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(MenuOwnerProc));
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 20, 20, 0, owner, nullptr), 3);

    // Asks the handler directly, without a menu on the screen. 'o' finds "&Object && Mode" at
    // position 1 whatever its case, and a space finds nothing, although one follows the doubled
    // ampersand.
    const auto typed = [&](char letter) { return MnuOwnerDrawMessage(owner, WM_MENUCHAR, letter, AsParam(menu)); };
    EXPECT_EQ(typed('o'), MAKELRESULT(1, MNC_EXECUTE));
    EXPECT_EQ(typed(' '), 0);
    MnuFreeItems(menu);
    EXPECT_EQ(typed('o'), 0);
}

TEST(MenuHelp, EveryItemLeadsToItsDescription) {
    HMENU frameMenu = CreatePopupMenu();
    HMENU other = CreatePopupMenu();
    FrameInitMenuHelp(frameMenu, 4000, 4000);
    // Minimize has two descriptions, and the menu decides between them: the frame's system menu
    // gives the frame's. Item 4002 shares the text of 4000, the number given at the start. The
    // last row is what WM_MENUSELECT carries when a menu closes, and it must clear the
    // description.
    const struct {
        int item;
        HMENU menu;
        UINT flags;
        int description;
    } cases[] = {
        {222, other, MF_HILITE, 222},
        {4002, other, MF_HILITE, 4000},
        {SC_MINIMIZE, frameMenu, MF_SYSMENU, str::MinimizeFrame},
        {0xFF03, other, MF_HILITE, str::MinimizeDocument},
        {0, other, MF_SYSMENU | MF_POPUP, str::DocumentSystemMenu},
        {1, other, MF_POPUP, 0},
        {0, nullptr, 0xFFFF, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FrameMenuHelp(c.item, c.menu, c.flags), c.description) << c.item;
        // Returns the context that FrameMenuHelp has just set and puts it back to 0 for the next
        // row.
        EXPECT_EQ(HelpSetMenuContext(0), c.description);
    }
}

TEST(Help, AContextLeadsToItsPageOrToTheContents) {
    const struct {
        UINT command;
        ULONG_PTR context;
        std::string page;
    } cases[] = {
        {HELP_CONTEXT, 30008, "manual\\colors.html"},
        {HELP_CONTEXT, 12345, "manual\\index.html"},
        {HELP_FINDER, 0, "manual\\index.html"},
        {HELP_HELPONHELP, 0, "manual\\using-help.html"},
        {HELP_QUIT, 0, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HelpPageFor(nullptr, "lbapp.hlp", c.command, c.context), c.page);
        // A page that is named must exist on disk, relative to the current folder; the empty
        // answer to HELP_QUIT must not.
        EXPECT_EQ(GetFileAttributesA(c.page.c_str()) == INVALID_FILE_ATTRIBUTES, c.page.empty());
    }
    EXPECT_EQ(HelpPageFor(nullptr, "missing.hlp", HELP_FINDER, 0), "");
}

namespace {

struct MenuEntry {
    int menu;
    std::string popup;
    std::string label;  ///< Without the shortcut.
    bool grayed;
};

// Returns the letter after the first single '&' in lower case, or 0 where there is none. A doubled
// '&' is stepped over as a pair: in "Cut && &Paste" the first two are passed and the result is
// 'p'. The loop stops one short of the end, so a trailing '&' counts for nothing.
char MnemonicOf(std::string_view label) {
    for (size_t i = 0; i + 1 < label.size(); ++i) {
        if (label[i] == '&' && label[++i] != '&')
            return static_cast<char>(std::tolower(static_cast<unsigned char>(label[i])));
    }
    return 0;
}

void Walk(HMENU menu, int id, const std::string& popup, std::multimap<UINT, MenuEntry>& entries) {
    // One map for each popup, as a letter has to be unique just among the items shown together;
    // the call for a submenu starts with an empty one.
    std::map<char, std::string> mnemonics;
    for (int position = 0; position < GetMenuItemCount(menu); ++position) {
        char text[256] = "";
        GetMenuStringA(menu, position, text, sizeof text, MF_BYPOSITION);
        std::string label = text;
        // Cuts the label before the tab or backspace that introduces the shortcut. Separators have
        // no text and are skipped next.
        label = label.substr(0, label.find_first_of("\t\b"));
        if (label.empty())
            continue;
        if (const char letter = MnemonicOf(label)) {
            const auto [place, added] = mnemonics.emplace(letter, label);
            EXPECT_TRUE(added) << popup << ": " << label << " and " << place->second << " share '" << letter << "'";
        }
        // A title that opens a submenu has taken part in the mnemonic check above, but it has no
        // command of its own and so makes no entry.
        if (HMENU sub = GetSubMenu(menu, position))
            Walk(sub, id, popup + " > " + label, entries);
        else
            entries.emplace(
                GetMenuItemID(menu, position),
                MenuEntry{id, popup, label, (GetMenuState(menu, position, MF_BYPOSITION) & MF_GRAYED) != 0});
    }
}

}  // namespace

// The database form's menu reads as it was laid down for it, with mnemonics of its own; every other menu shows a
// command in one text, and gives each item that can be chosen a mnemonic.
TEST(ProgramMenus, ACommandReadsTheSameInEveryMenuAndEveryItemHasItsOwnMnemonic) {
    StartProgramForTests();
    std::vector<int> ids;
    EnumResourceNamesA(
        AppMainModule, RT_MENU,
        [](HMODULE, LPCSTR, LPSTR name, LONG_PTR list) {
            if (IS_INTRESOURCE(name))
                reinterpret_cast<std::vector<int>*>(list)->push_back(
                    static_cast<int>(reinterpret_cast<uintptr_t>(name)));
            return TRUE;
        },
        reinterpret_cast<LONG_PTR>(&ids));
    std::multimap<UINT, MenuEntry> entries;
    for (int id : ids) {
        HMENU menu = LoadMenuA(AppMainModule, MAKEINTRESOURCEA(id));
        ASSERT_TRUE(menu) << id;
        Walk(menu, id, "menu " + std::to_string(id), entries);
        DestroyMenu(menu);
    }
    const auto words = [](const std::string& label) { return StripMnemonics(label).text; };
    // Jumping to the upper bound takes each command once, however many menus hold it.
    for (auto at = entries.begin(); at != entries.end(); at = entries.upper_bound(at->first)) {
        const auto [first, last] = entries.equal_range(at->first);
        const MenuEntry* own = nullptr;
        for (auto it = first; it != last; ++it) {
            const MenuEntry& entry = it->second;
            EXPECT_EQ(words(entry.label), words(first->second.label)) << entry.popup << " vs " << first->second.popup;
            if (entry.menu == menu::Database)
                continue;
            EXPECT_TRUE(entry.grayed || MnemonicOf(entry.label)) << entry.popup << ": " << entry.label;
            // Comparing with the entry before is enough, since equal neighbours make the whole run
            // equal. Entries of the database menu have been passed over by now and do not break
            // the chain.
            if (own) {
                EXPECT_EQ(entry.label, own->label) << entry.popup << " vs " << own->popup;
            }
            own = &entry;
        }
    }
    // Without this, an enumeration that found no menus would pass.
    EXPECT_GE(ids.size(), 4u);
}

/// Takes away the program that shows web pages, as on a system that has none, and gives it back at the end.
class NoPageViewer {
public:
    // The default value under ".html" names the file type whose program opens such pages. It is
    // kept in kind_ and replaced by a type name meant to have no program; where the query finds no
    // value, kind_ stays empty, and that is written back.
    NoPageViewer() {
        LONG size = sizeof kind_;
        RegQueryValueA(HKEY_CLASSES_ROOT, kKey, kind_, &size);
        RegSetValueA(HKEY_CLASSES_ROOT, kKey, REG_SZ, kNoProgram, sizeof kNoProgram - 1);
    }
    ~NoPageViewer() { RegSetValueA(HKEY_CLASSES_ROOT, kKey, REG_SZ, kind_, std::strlen(kind_)); }
    NoPageViewer(const NoPageViewer&) = delete;
    NoPageViewer& operator=(const NoPageViewer&) = delete;

private:
    static constexpr char kKey[] = ".html";
    static constexpr char kNoProgram[] = "NoSuchProgram";
    char kind_[MAX_PATH] = "";
};

TEST(Help, SaysWhyItCannotShowAPage) {
    const NoPageViewer withoutViewer;
    char page[MAX_PATH];
    // The message names the page by its full path, while HelpPageFor gives a relative one.
    GetFullPathNameA(HelpPageFor(nullptr, "lbapp.hlp", HELP_FINDER, 0).c_str(), sizeof page, page, nullptr);
    const std::string noViewer = SystemMessageOf([] { EXPECT_FALSE(ViewHelp(nullptr, "lbapp.hlp", HELP_FINDER, 0)); });
    EXPECT_NE(noViewer.find("no program"), std::string::npos) << noViewer;
    EXPECT_NE(noViewer.find(page), std::string::npos) << noViewer;

    // The viewer is still missing here, yet the message is about the file, so the file has to be
    // looked for first.
    const std::string noFile = SystemMessageOf([] { EXPECT_FALSE(ViewHelp(nullptr, "missing.hlp", HELP_FINDER, 0)); });
    EXPECT_NE(noFile.find("Cannot open the help file\nmissing.hlp"), std::string::npos) << noFile;
}

// A menu that shows a function key beside a command promises that the key gives the command wherever the menu is in
// use: each menu is read with the accelerator table that its windows install.
TEST(ProgramMenus, AFunctionKeyShownInAMenuGivesItsCommand) {
    StartProgramForTests();
    const struct {
        int menu;
        int table;
    } pairs[] = {{menu::Frame, accel::Frame}, {menu::Designer, accel::Editor}, {menu::Database, accel::Database}};
    int keys = 0;
    for (const auto& pair : pairs) {
        HMENU menu = LoadMenuA(AppMainModule, MAKEINTRESOURCEA(pair.menu));
        ASSERT_TRUE(menu) << pair.menu;
        const ScopedMem<AccelTable> table(AccelLoad(AppMainModule, pair.table));
        ASSERT_TRUE(table) << pair.table;
        for (int position = 0; position < GetMenuItemCount(menu); ++position) {
            HMENU popup = GetSubMenu(menu, position);
            for (int item = 0; popup && item < GetMenuItemCount(popup); ++item) {
                char text[256] = "";
                GetMenuStringA(popup, item, text, sizeof text, MF_BYPOSITION);
                const std::string_view label = text;
                const size_t tab = label.find_first_of("\t\b");
                // Takes shortcuts that start with F and a digit; "Ctrl+F4" is left out, as a C
                // follows the tab. Reading two places past the tab stays inside the terminated
                // buffer, because the second is read only when the first is an F.
                if (tab == label.npos || label[tab + 1] != 'F' ||
                    !std::isdigit(static_cast<unsigned char>(label[tab + 2])))
                    continue;
                // For "F10" this gives 10, and VK_F1 + 9 is VK_F10.
                const int number = std::atoi(text + tab + 2);
                const int command = static_cast<int>(GetMenuItemID(popup, item));
                int given = AccelLookup(*table, VK_F1 + number - 1);
                // Help on what is in front shows the contents where that has no page of its own, and the page of a
                // dialog that stays open beside the design where it has.
                if (command == cmd::HelpContents && given == cmd::ContextHelp)
                    given = command;
                EXPECT_EQ(given, command) << pair.menu << ": " << label;
                ++keys;
            }
        }
        DestroyMenu(menu);
    }
    EXPECT_GE(keys, 4);
}
