// Every command of the design board's menu and of the editor's context menu, given as the user gives it through the
// frame's menu, on text and on a selected object, must do something that the user sees: the design as it is saved, the
// screen, what is selected, how the menus read, the clipboard or a dialog. A command that the menu greys is the
// greyed-commands sweep's; one that does nothing in a state where that is right is listed below, with why.
//
// `./test` gives every third command; PLUMTAG_COMMAND_EFFECTS=all gives every one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "dialogs/manager/dialog.h"
#include "document/preferences.h"
#include "res/designer.h"
#include "res/docwin.h"
#include "res/shell.h"
#include "runtime/window_creation.h"
#include "support/command_walk.h"
#include "support/context_dialogs.h"
#include "support/dialog_script.h"
#include "support/object_kinds.h"
#include "support/pixels.h"
#include "support/test_board.h"
#include "support/test_editor.h"
#include "support/undo_judge.h"

namespace {

constexpr size_t kSliceEvery = 3;

bool SweepsAll() {
    const char* setting = std::getenv("PLUMTAG_COMMAND_EFFECTS");
    return setting && std::string_view(setting) == "all";
}

/// Commands that rightly show nothing in the states of this sweep, with why.
struct Quiet {
    int command;
    const char* why;
};
constexpr Quiet kQuiet[] = {
    {cmd::UserInfoChanged, "the user information has not changed, so the fields show what they showed"},
    {cmd::AlignLeft, "the text is aligned left already"},
    {cmd::BringToFront, "the object made last is in front already"},
    {cmd::TextTool, "on text the text tool is chosen already"},
    {cmd::SelectTool, "on a selected object the select tool is chosen already"},
    {cmd::ArrangeIcons, "no window is minimised, so there are no icons to arrange"},
};

/// Commands that open a window with a loop of its own, which no script plays; their own tests give them.
constexpr int kOwnLoops[] = {cmd::CustomiseSpeedTools};

/// What the user can see of the program: the design as it would be saved, the frame on the screen without the
/// caret, what is selected, how the menu reads, the clipboard and the program's settings.
struct Seen {
    std::string saved;
    std::vector<uint32_t> screen;
    std::string selection;
    std::map<int, MenuItemLook> menu;
    DWORD clipboard;
    std::string settings;

    bool operator==(const Seen&) const = default;
};

Seen SeenNow(TestBoard& test) {
    test.Settle();
    RECT frame;
    GetWindowRect(AppTopWindow(), &frame);
    HideCaret(test.view.window);
    const HDC screen = GetDC(nullptr);
    Seen seen{SavedNow(test),
              GrabPixels(screen, frame).rows,
              test.Selection(),
              MenuLooks(test.window, menu::Designer),
              GetClipboardSequenceNumber(),
              std::string(reinterpret_cast<const char*>(&AppPrefs()), sizeof(AppPreferences))};
    ReleaseDC(nullptr, screen);
    ShowCaret(test.view.window);
    return seen;
}

/// The commands that a user can give on a design board: its menu and the editor's context menu.
std::vector<int> BoardCommands() {
    std::vector<int> commands;
    const auto add = [&](int id) {
        if (std::ranges::count(commands, id) == 0 && std::ranges::count(DesignerLeavingCommands(), id) == 0 &&
            std::ranges::count(kOwnLoops, id) == 0)
            commands.push_back(id);
    };
    for (const MenuEntry& entry : MenuCommands(menu::Designer))
        add(entry.id);
    for (const MenuEntry& entry : MenuCommands(menu::EditorContext))
        add(entry.id);
    return commands;
}

struct Tally {
    int given = 0, greyed = 0, dialogs = 0, quiet = 0;
};

/// Gives each command to a board made afresh by `make`, and judges that the user sees its effect.
void Sweep(const char* context, const std::function<void(TestBoard&)>& make, Tally& tally) {
    const std::vector<int> commands = BoardCommands();
    for (size_t i = 0; i < commands.size(); ++i) {
        const int command = commands[i];
        if (!SweepsAll() && i % kSliceEvery != 0)
            continue;
        SCOPED_TRACE(std::string(context) + ", command " + std::to_string(command));
        TestBoard test;
        make(test);
        const std::map<int, bool> enabled = EnabledItems(test.window, menu::Designer);
        if (const auto item = enabled.find(command); item != enabled.end() && !item->second) {
            ++tally.greyed;
            continue;
        }
        const Seen before = SeenNow(test);
        bool dialog = false;
        DialogScript script;
        script.ThenEvery([&](const DialogUser& opened) {
            dialog = true;
            DismissDialog(opened);
            if (IsWindowVisible(opened.Window()) && DlgModalWindow() == opened.Window())
                opened.IsEnabled(IDOK) ? opened.Ok() : opened.Answer(IDOK);
        });
        constexpr UINT kLookEvery = 100;
        const UINT_PTR timer = SetTimer(nullptr, 0, kLookEvery, CancelSystemDialogs);
        SendMessageA(AppTopWindow(), WM_COMMAND, command, 0);
        test.Settle();
        KillTimer(nullptr, timer);
        ++tally.given;
        if (dialog) {
            ++tally.dialogs;
            continue;
        }
        const bool quiet = std::ranges::any_of(kQuiet, [&](const Quiet& q) { return q.command == command; });
        if (SeenNow(test) == before) {
            tally.quiet += quiet;
            EXPECT_TRUE(quiet) << "nothing that the user sees changed";
        }
    }
}

}  // namespace

TEST(CommandEffects, EveryCommandOnTextShowsWhatItDid) {
    Tally tally;
    Sweep(
        "text",
        [](TestBoard& test) {
            test.Type("Ada Lovelace");
            test.Press(key::Ctrl | key::Shift | VK_LEFT);
        },
        tally);
    std::printf(
        "command-effects sweep on text%s: %d commands given (%d opened a dialog, %d rightly quiet), %d greyed\n",
        SweepsAll() ? "" : " (a slice)", tally.given, tally.dialogs, tally.quiet, tally.greyed);
    EXPECT_GT(tally.given, 0);
}

TEST(CommandEffects, EveryCommandOnAnObjectShowsWhatItDid) {
    const std::vector<ObjectKind> kinds = DrawnObjectKinds();
    ASSERT_FALSE(kinds.empty());
    Tally tally;
    // A second object, so that there is something to bring a shape in front of or behind.
    Sweep(
        "object",
        [&](TestBoard& test) {
            kinds.front().Make(test);
            kinds.back().Make(test);
        },
        tally);
    std::printf(
        "command-effects sweep on objects%s: %d commands given (%d opened a dialog, %d rightly quiet), %d greyed\n",
        SweepsAll() ? "" : " (a slice)", tally.given, tally.dialogs, tally.quiet, tally.greyed);
    EXPECT_GT(tally.given, 0);
}
