// Walks a dialog's list against a test's table of what each of its entries must bring, for lists whose entries differ
// from one kind of thing to another:
//
//     ChooseEachEntry(dialog, id::Kind, formatsByKind, [&](const Formats& formats) {
//         EXPECT_EQ(dialog.Entries(id::Format), formats);
//     });
//
// The list and the table must name the same entries, so that an entry lost from the list, or one added to it that
// nobody has judged yet, fails the test instead of passing unseen.
#pragma once

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/dialog_script.h"

/// Chooses each entry of the list `id` in turn and calls `check` with what `table` (a map from an entry's text) holds
/// for it. Fails the test for an entry that the table does not name, one listed twice, and one of the table's that the
/// list does not offer.
template <typename Table, typename Check>
void ChooseEachEntry(const DialogUser& dialog, int id, const Table& table, Check check) {
    std::set<std::string> unseen;
    for (const auto& [name, _] : table)
        unseen.insert(name);
    const std::vector<std::string> names = dialog.Entries(id);
    for (int entry = 0; entry < std::ssize(names); ++entry) {
        SCOPED_TRACE(names[entry]);
        const auto found = table.find(names[entry]);
        if (found == table.end()) {
            ADD_FAILURE() << "an entry that the table does not name";
            continue;
        }
        EXPECT_EQ(unseen.erase(names[entry]), 1u) << "an entry listed twice";
        dialog.Choose(id, entry);
        check(found->second);
    }
    for (const std::string& name : unseen)
        ADD_FAILURE() << "the list does not offer \"" << name << "\"";
}
