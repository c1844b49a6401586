// A command that the menu greys does nothing: given by its key or sent as a command all the same, it leaves the design,
// its undo and its changed flag as they were. Every command of the design board's menu is tried
// in each state of the board in which its menu greys it.
//
// `./test` runs every third case; PLUMTAG_GREYED_COMMANDS=all runs every one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "foundation/memory.h"
#include "foundation/undo_slot.h"
#include "res/designer.h"
#include "res/docwin.h"
#include "runtime/accelerators.h"
#include "runtime/window_creation.h"
#include "support/command_walk.h"
#include "support/dialog_script.h"
#include "support/layout_walk.h"
#include "support/object_kinds.h"
#include "support/promise_walk.h"
#include "support/sweep_slice.h"
#include "support/test_board.h"
#include "support/undo_judge.h"

namespace {

struct BoardState {
    const char* name;
    std::function<void(TestBoard&)> make;
};

const BoardState kStates[] = {
    {"a caret in the text", [](TestBoard& test) { test.Type("Ada"); }},
    {"the select tool with nothing selected",
     [](TestBoard& test) {
         test.Type("Ada");
         test.Command(cmd::SelectTool);
     }},
    {"a drawn object selected",
     [](TestBoard& test) {
         test.Type("Ada");
         ObjectKinds(test.doc.menu).front().Make(test);
     }},
    // An object drawn on the first design after a second was made lies among the second's objects, out of the
    // order of the designs, which a search would restore.
    {"objects of two designs out of their order",
     [](TestBoard& test) {
         test.Type("Ada");
         test.Command(cmd::NewDesign);
         test.Type("Bob");
         test.Command(cmd::PreviousDesign);
         ObjectKinds(test.doc.menu).front().Make(test);
     }},
};

/// Gives the command as `give` does on a board in the state, where the menu greys it; what it changed, or "".
std::string GiveGreyed(const BoardState& state, int command, const std::function<void(TestBoard&)>& give) {
    TestBoard test;
    state.make(test);
    if (EnabledItems(test.window, menu::Designer).at(command))
        return "is not greyed on a board made afresh";
    UndoDiscard();
    test.doc.modified = false;
    const std::string before = SavedNow(test);

    {
        const DialogCatcher catcher;
        give(test);
        test.Settle();
    }

    if (!IsWindow(test.window))
        return "closed the board";
    if (UndoGetSlot())
        return "recorded an undo";
    if (test.doc.modified)
        return "marked the design changed";
    if (SavedNow(test) != before)
        return "changed the saved design";
    return "";
}

}  // namespace

TEST(GreyedCommands, DoNothingByTheirKeyOrAsACommand) {
    StartDesignerForTests();
    AccelTable* table = AccelLoad(AppMainModule, accel::Editor);
    ASSERT_TRUE(table);
    const std::map<int, int> keys = KeysOfCommands(*table);
    const std::vector<MenuEntry> commands = MenuCommands(menu::Designer);

    int cases = 0, byKey = 0, greyed = 0, slice = 0;
    std::vector<std::string> faults, dialogs;
    for (const BoardState& state : kStates) {
        std::map<int, bool> enabled;
        {
            TestBoard test;
            state.make(test);
            enabled = EnabledItems(test.window, menu::Designer);
        }
        for (const MenuEntry& entry : commands) {
            if (enabled.at(entry.id))
                continue;
            ++greyed;
            if (!SweepsAll("PLUMTAG_GREYED_COMMANDS") && slice++ % 3)
                continue;
            const std::string where =
                entry.popup + " " + entry.text + " (" + std::to_string(entry.id) + ") on " + state.name;
            const auto judge = [&](const char* how, const std::function<void(TestBoard&)>& give) {
                ++cases;
                DialogCatcher::Opened().clear();
                if (const std::string fault = GiveGreyed(state, entry.id, give); !fault.empty())
                    faults.push_back(where + ", " + how + ": " + fault);
                for (const std::string& title : DialogCatcher::Opened())
                    dialogs.push_back(where + ", " + how + ": \"" + title + "\"");
            };
            judge("as a command", [&](TestBoard& test) { test.Send(WM_COMMAND, entry.id); });
            if (const auto key = keys.find(entry.id); key != keys.end()) {
                ++byKey;
                judge("by its key", [&](TestBoard&) { PressKey(key->second, AppTopWindow(), table); });
            }
        }
    }
    MemFree(table);
    std::printf("greyed commands%s: %zu commands of the menu in %zu states, %d greyed, %d cases (%d by key)\n",
                SweepsAll("PLUMTAG_GREYED_COMMANDS") ? "" : " (a slice)", commands.size(), std::size(kStates), greyed,
                cases, byKey);
    // A dialog that a greyed command opens is cancelled, and changes nothing; it is named, not failed.
    for (const std::string& dialog : dialogs)
        std::printf("  opened a dialog: %s\n", dialog.c_str());
    EXPECT_GT(cases, 0);
    for (const std::string& fault : faults)
        ADD_FAILURE() << fault;
}
