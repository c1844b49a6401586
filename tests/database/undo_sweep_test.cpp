// Every command of the form's Edit and Database menus, on the states of a form that change what they do: what they
// record is taken back and done again, and what changes nothing records nothing.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "database/forms/form.h"
#include "database/preferences.h"
#include "foundation/undo_slot.h"
#include "res/database.h"
#include "res/docwin.h"
#include "res/shell.h"
#include "support/command_walk.h"
#include "support/test_form.h"
#include "support/undo_judge.h"

namespace {

/// The fields that the records below fill.
constexpr int kShownFields[] = {0, 1, 2};

const std::vector<std::string> kFriends = {"Yo\tYoung\tYew", "Al\tAdams\tAsh", "Mo\tMiller\tMaple"};

const std::span<const FormKind> kForms = FormKinds();

/// What the table holds, in the form's order.
std::string Records(TestForm& test) {
    std::string records;
    for (int field : kShownFields) {
        for (const std::string& text : test.Column(field))
            records += "\n" + text;
    }
    return records;
}

}  // namespace

TEST(UndoSweep, TakesBackAndRedoesEveryRecordCommandInEveryForm) {
    StartDatabasesForTests();
    DbPrefs.confirmDelete = false;
    std::vector<int> commands;
    for (const MenuEntry& entry : MenuCommands(menu::Database)) {
        // Cut, Copy and Paste edit the text of a box, as in any document, and are judged with the documents'.
        const bool ofText = entry.id == cmd::Cut || entry.id == cmd::Copy || entry.id == cmd::Paste;
        if ((entry.popup == "Edit" || entry.popup == "Database") && entry.id != cmd::Undo && !ofText)
            commands.push_back(entry.id);
    }
    int cases = 0, recorded = 0, greyed = 0;
    std::vector<std::string> faults;
    for (const FormKind& kind : kForms) {
        for (int command : commands) {
            TestForm test(kAddressList, "friends", kFriends);
            kind.make(test);
            if (const std::map<int, bool> enabled = EnabledItems(test.window, menu::Database); !enabled.at(command)) {
                ++greyed;
                continue;
            }
            // A new record is stored before it is deleted or cut, so that the undo brings back what was typed.
            const bool storesFirst = &kind == &kForms[2];
            if (storesFirst && (command == cmd::DeleteRecord || command == cmd::CutRecord))
                continue;
            ++cases;
            bool modified = false;
            const UndoSubject form = {
                .saved = [&] { return Records(test); },
                .undoItem = [&] { return test.MenuItem(cmd::Undo); },
                .undo =
                    [&] {
                        const bool pending = UndoGetSlot() != nullptr;
                        test.Undo();
                        return pending;
                    },
                .settle = [&] { test.Settle(); },
                .modified = modified,
            };
            const UndoVerdict verdict = JudgeUndo(form, [&] { RunAsUser(test, command); });
            if (!verdict.fault.empty())
                faults.push_back(std::to_string(command) + " on " + kind.name + ": " + verdict.fault);
            // A new record begins without an undo.
            else if (verdict.droppedEarlierUndo && command != cmd::NewRecord)
                faults.push_back(std::to_string(command) + " on " + kind.name +
                                 ": changed nothing, but took away the undo of the command before");
            recorded += verdict.outcome == UndoOutcome::Recorded;
        }
    }
    std::printf("undo sweep: %zu record commands on %zu kinds of form, %d cases (%d recorded, %d greyed)\n",
                commands.size(), std::size(kForms), cases, recorded, greyed);
    for (const std::string& fault : faults)
        ADD_FAILURE() << fault;
}
