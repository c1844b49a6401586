// The manual's table of keys against the key tables that the windows install, so that the two cannot drift apart.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "res/database.h"
#include "res/docwin.h"
#include "res/shell.h"
#include "runtime/messages.h"
#include "support/command_walk.h"
#include "support/program_start.h"
#include "support/promise_walk.h"

namespace {

enum class Window { Frame, Design, Database };

struct WindowKeys {
    Window window;
    const char* name;
    int table;
    /// What the window sees to itself, not through its table.
    std::vector<KeyCode> own;
};

const WindowKeys kWindows[] = {
    // The system closes the program at Alt+F4, whichever window is in front.
    {Window::Frame, "the frame", accel::Frame, {key::Alt | VK_F4}},
    // The editor moves on through the texts of a design at Tab, and types a tab at Ctrl+Tab.
    {Window::Design, "a design", accel::Editor, {key::Alt | VK_F4, VK_TAB, key::Shift | VK_TAB, key::Ctrl | VK_TAB}},
    // A form goes from field to field at Tab, and from record to record with Ctrl.
    {Window::Database,
     "a database",
     accel::Database,
     {key::Alt | VK_F4, VK_TAB, key::Shift | VK_TAB, key::Ctrl | VK_TAB, key::Ctrl | key::Shift | VK_TAB}},
};

/// The windows that a group of the table names in its heading, or none for a heading that the test does not know.
std::set<Window> WindowsOf(std::string_view heading) {
    if (heading == "in every window")
        return {Window::Frame, Window::Design, Window::Database};
    if (heading.starts_with("in a design"))
        return {Window::Design};
    if (heading.starts_with("in a database"))
        return {Window::Database};
    return {};
}

/// The keys that the manual's table gives for each window, with what it says each does.
std::map<Window, std::map<KeyCode, std::string>> ManualKeysByWindow() {
    std::map<Window, std::map<KeyCode, std::string>> keys;
    for (const ManualKey& key : ManualKeys()) {
        const std::set<Window> windows = WindowsOf(key.table);
        EXPECT_FALSE(windows.empty()) << "a group for no window the test knows: " << key.table;
        for (const Window window : windows) {
            EXPECT_TRUE(keys[window].emplace(key.key, KeyName(key.key) + ": " + key.meaning).second)
                << KeyName(key.key) << " twice for one window";
        }
    }
    return keys;
}

}  // namespace

// Every key of a window's table is in the manual's table under that window, and every key that the manual gives for a
// window is in its table, or is one that the window sees to itself.
TEST(KeyTable, TheManualGivesEveryKeyOfEveryWindowAndNoOther) {
    StartProgramForTests();
    std::map<Window, std::map<KeyCode, std::string>> manual = ManualKeysByWindow();
    int keys = 0;
    for (const WindowKeys& window : kWindows) {
        std::map<KeyCode, std::string>& promised = manual[window.window];
        for (const KeyCode own : window.own)
            promised.erase(own);
        const std::map<int, int> table = KeyTable(window.table);
        for (const auto& [code, command] : table) {
            EXPECT_TRUE(promised.contains(code))
                << "in " << window.name << " the key " << std::hex << code << " gives command " << std::dec << command
                << ", but the manual does not say so";
        }
        for (const auto& [code, line] : promised) {
            EXPECT_TRUE(table.contains(code)) << "the manual promises in " << window.name << ": " << line
                                              << ", but key " << std::hex << code << " does nothing there";
        }
        keys += static_cast<int>(table.size());
    }
    std::printf("the manual's key table holds the %d keys of the %zu key tables\n", keys, std::size(kWindows));
}
