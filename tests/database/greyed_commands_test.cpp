// A command that a form's menu greys does nothing: given by its key or sent as a command all the same, it leaves the
// records and the undo as they were. Every command of the form's menu is tried in each state of the form in which
// its menu greys it.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "database/forms/form.h"
#include "database/preferences.h"
#include "foundation/memory.h"
#include "foundation/undo_slot.h"
#include "res/database.h"
#include "res/docwin.h"
#include "res/shell.h"
#include "runtime/accelerators.h"
#include "runtime/modules.h"
#include "runtime/window_creation.h"
#include "support/command_walk.h"
#include "support/dialog_script.h"
#include "support/layout_walk.h"
#include "support/promise_walk.h"
#include "support/test_form.h"

namespace {

// The three fields that the records below fill, and the only ones compared before and after a
// command.
constexpr int kShownFields[] = {0, 1, 2};

const std::vector<std::string> kFriends = {"Yo\tYoung\tYew", "Al\tAdams\tAsh", "Mo\tMiller\tMaple"};

// A situation of the form, reached by applying `make` to a form that has just been opened on its
// first record.
struct FormState {
    const char* name;
    std::function<void(TestForm&)> make;
};

const FormState kStates[] = {
    {"the first record", [](TestForm&) {}},
    {"the last record", [](TestForm& test) { test.Command(cmd::LastRecord); }},
    {"a new record",
     [](TestForm& test) {
         // Typed into as well, so that the form holds an edit not yet stored while the greyed
         // commands are tried.
         test.Command(cmd::NewRecord);
         test.Enter("Bo\tBrown");
     }},
};

// The stored texts, one field after another and each on its own line: "\nAl\nMo\nYo\nAdams" and so
// on. An added, lost, changed or moved record gives another string.
std::string Records(TestForm& test) {
    std::string records;
    for (int field : kShownFields) {
        for (const std::string& text : test.Column(field))
            records += "\n" + text;
    }
    return records;
}

/// Gives the command as `give` does to a form in the state, where the menu greys it; what it changed, or "".
std::string GiveGreyed(const FormState& state, int command, const std::function<void(TestForm&)>& give) {
    // A form of its own for each case, so that what one command does cannot reach the next.
    TestForm test(kAddressList, "friends", kFriends);
    state.make(test);
    // Checks that this form really is in the state that was surveyed; otherwise the case would
    // prove nothing.
    if (EnabledItems(test.window, menu::Database).at(command))
        return "is not greyed in a form made afresh";
    // Empties the slot, so that an undo found afterwards must come from the command.
    UndoDiscard();
    const std::string before = Records(test);

    {
        const DialogCatcher catcher;
        give(test);
        // Still under the catcher, so that a dialog opened only by a message waiting in the queue
        // is caught too.
        test.Settle();
    }

    // Comes first, since the records can only be read again from a form that still exists.
    if (!IsWindow(test.window))
        return "closed the form";
    if (UndoGetSlot())
        return "recorded an undo";
    if (Records(test) != before)
        return "changed the records";
    return "";
}

}  // namespace

TEST(GreyedCommands, DoNothingInAFormByTheirKeyOrAsACommand) {
    StartDatabasesForTests();
    // A delete or cut that wrongly goes through then takes effect at once instead of waiting at
    // its question.
    DbPrefs.confirmDelete = false;
    AccelTable* table = AccelLoad(AppMainModule, accel::Database);
    ASSERT_TRUE(table);
    const std::map<int, int> keys = KeysOfCommands(*table);
    const std::vector<MenuEntry> commands = MenuCommands(menu::Database);

    int cases = 0, byKey = 0, greyed = 0;
    std::vector<std::string> faults, dialogs;
    for (const FormState& state : kStates) {
        std::map<int, bool> enabled;
        {
            TestForm test(kAddressList, "friends", kFriends);
            state.make(test);
            // Read from a form that is closed again before the cases open their own on the same
            // records.
            enabled = EnabledItems(test.window, menu::Database);
        }
        for (const MenuEntry& entry : commands) {
            if (enabled.at(entry.id))
                continue;
            ++greyed;
            const std::string where =
                entry.popup + " " + entry.text + " (" + std::to_string(entry.id) + ") on " + state.name;
            const auto judge = [&](const char* how, const std::function<void(TestForm&)>& give) {
                ++cases;
                // The list of opened dialogs is shared by all catchers, so it is emptied before
                // each case to name only its own.
                DialogCatcher::Opened().clear();
                if (const std::string fault = GiveGreyed(state, entry.id, give); !fault.empty())
                    faults.push_back(where + ", " + how + ": " + fault);
                // Dialogs are noted for the printout below and do not fail the test; only the
                // faults do.
                for (const std::string& title : DialogCatcher::Opened())
                    dialogs.push_back(where + ", " + how + ": \"" + title + "\"");
            };
            judge("as a command", [&](TestForm& test) { test.Send(WM_COMMAND, entry.id); });
            // Not every command has a key, so the count of cases is the greyed commands plus those
            // also given by key.
            if (const auto key = keys.find(entry.id); key != keys.end()) {
                ++byKey;
                judge("by its key", [&](TestForm&) { PressKey(key->second, AppTopWindow(), table); });
            }
        }
    }
    // Freed only after the loop, because each key press looks its command up in this table.
    MemFree(table);
    std::printf("greyed commands of a form: %zu commands of the menu in %zu states, %d greyed, %d cases (%d by key)\n",
                commands.size(), std::size(kStates), greyed, cases, byKey);
    for (const std::string& dialog : dialogs)
        std::printf("  opened a dialog: %s\n", dialog.c_str());
    // Guards against a pass in which no command was found greyed and so nothing was tried.
    EXPECT_GT(cases, 0);
    for (const std::string& fault : faults)
        ADD_FAILURE() << fault;
}
