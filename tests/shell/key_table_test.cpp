// The manual's table of keys against the key tables that the windows install, so that the two cannot drift apart.
#include <gtest/gtest.h>

#include <fstream>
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

const std::map<std::string, int, std::less<>> kKeyNames = {
    {"PgUp", VK_PRIOR},   {"PgDn", VK_NEXT},      {"Num +", VK_ADD},     {"Num -", VK_SUBTRACT},
    {"=", VK_OEM_PLUS},   {"Backspace", VK_BACK}, {"Delete", VK_DELETE}, {"Insert", VK_INSERT},
    {"Enter", VK_RETURN}, {"Left", VK_LEFT},      {"Right", VK_RIGHT},   {"Tab", VK_TAB},
};

/// A key as the manual writes it, such as "Ctrl+Shift+F6", or 0.
KeyCode KeyOf(std::string_view text) {
    KeyCode code = 0;
    for (bool taken = true; taken;) {
        taken = false;
        for (const auto& [prefix, modifier] :
             {std::pair{"Ctrl+", key::Ctrl}, {"Shift+", key::Shift}, {"Alt+", key::Alt}}) {
            if (text.starts_with(prefix) && text.size() > std::string_view(prefix).size()) {
                code |= modifier;
                text.remove_prefix(std::string_view(prefix).size());
                taken = true;
            }
        }
    }
    if (text.size() == 1 &&
        (std::isupper(static_cast<unsigned char>(text[0])) || std::isdigit(static_cast<unsigned char>(text[0]))))
        return code | text[0];
    if (text.size() >= 2 && text[0] == 'F' && std::isdigit(static_cast<unsigned char>(text[1])))
        return code | (VK_F1 - 1 + std::stoi(std::string(text.substr(1))));
    const auto named = kKeyNames.find(text);
    return named == kKeyNames.end() ? 0 : code | named->second;
}

std::string Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    const size_t last = text.find_last_not_of(' ');
    return first == text.npos ? "" : std::string(text.substr(first, last - first + 1));
}

/// The keys that the manual's table gives for each window, with the text of its line.
std::map<Window, std::map<KeyCode, std::string>> ManualKeys() {
    std::ifstream page(std::string(std::getenv("PLUMTAG_SOURCE")) + "\\docs\\manual\\keyboard.md");
    EXPECT_TRUE(page) << "the manual's page of keys";
    std::map<Window, std::map<KeyCode, std::string>> keys;
    std::set<Window> windows;
    std::string line, previous;
    while (std::getline(page, line)) {
        if (line.starts_with("|---")) {
            // The line above was the heading of a group.
            const std::string heading = Trimmed(previous.substr(1, previous.find('|', 1) - 1));
            windows = WindowsOf(heading);
            EXPECT_FALSE(windows.empty()) << "a group for no window the test knows: " << heading;
        } else if (line.starts_with("|") && !previous.empty() && previous.starts_with("|")) {
            const std::string cell = line.substr(1, line.find('|', 1) - 1);
            for (size_t start = 0; start < cell.size();) {
                const size_t comma = std::min(cell.find(", ", start), cell.size());
                const std::string name = Trimmed(std::string_view(cell).substr(start, comma - start));
                const KeyCode code = KeyOf(name);
                EXPECT_NE(code, 0) << "a key the test cannot read: " << name << " in " << line;
                for (const Window window : windows)
                    EXPECT_TRUE(keys[window].emplace(code, line).second) << name << " twice for one window";
                start = comma + 2;
            }
        }
        previous = line;
    }
    return keys;
}

}  // namespace

// Every key of a window's table is in the manual's table under that window, and every key that the manual gives for a
// window is in its table, or is one that the window sees to itself.
TEST(KeyTable, TheManualGivesEveryKeyOfEveryWindowAndNoOther) {
    StartProgramForTests();
    std::map<Window, std::map<KeyCode, std::string>> manual = ManualKeys();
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
