// Every promise that a database form makes holds, as a design window's do: each item that its menus and its system
// menu offer changes something that the user can see, each key written beside an item does what choosing it does,
// each key of its key table is named by a menu or the manual's key table, each key that the manual names for it does
// something, and a key that nothing names changes nothing but the caret.
//
// `./test` runs a slice of the cases; PLUMTAG_PROMISES=all runs every one.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "database/forms/form.h"
#include "database/preferences.h"
#include "foundation/memory.h"
#include "res/database.h"
#include "res/docwin.h"
#include "res/shell.h"
#include "runtime/accelerators.h"
#include "runtime/modules.h"
#include "shell/frame.h"
#include "support/command_walk.h"
#include "support/promise_walk.h"
#include "support/test_form.h"

namespace {

const std::vector<std::string> kFriends = {"Yo\tYoung\tYew", "Al\tAdams\tAsh", "Mo\tMiller\tMaple"};
constexpr int kShownFields[] = {0, 1, 2};

class FormCase : public PromiseCase {
public:
    FormCase() : test(kAddressList, "friends", kFriends) {}
    HWND Window() override { return test.window; }
    void Settle() override { test.Settle(); }
    Sight Look() override;
    TestForm test;
    /// A second form behind the first, where the state needs one.
    std::unique_ptr<TestForm> other;
};

Sight FormCase::Look() {
    Sight sight;
    if (!LookAtDocumentWindow(sight, test.window, menu::Database, test, *test.form.view))
        return sight;
    std::string records;
    for (int field : kShownFields) {
        for (const std::string& text : test.Column(field))
            records += text + "; ";
    }
    sight["records"] = records;
    sight["record shown"] = test.Status() + ": " + test.Box(0) + ", " + test.Box(1) + ", " + test.Box(2);
    sight["modified"] = FrmModified(test.form) ? "yes" : "no";
    return sight;
}

std::vector<PromiseState> States() {
    std::vector<PromiseState> states;
    for (const FormKind& kind : FormKinds()) {
        states.push_back({kind.name, [&kind] {
                              auto made = std::make_unique<FormCase>();
                              kind.make(made->test);
                              return std::unique_ptr<PromiseCase>(std::move(made));
                          }});
    }
    // The keys that go from window to window have one to go to only here.
    states.push_back({"a record shown in one of two database windows", [] {
                          auto others = std::make_unique<TestForm>(kAddressList, "others", kFriends);
                          auto made = std::make_unique<FormCase>();
                          made->other = std::move(others);
                          SendMessageA(theFrame.mdiClient, WM_MDIACTIVATE, AsParam(made->test.window), 0);
                          made->test.Settle();
                          return std::unique_ptr<PromiseCase>(std::move(made));
                      }});
    return states;
}

/// What lies outside what the sweep sees, or ends the program.
constexpr int kNotChosen[] = {cmd::Exit, cmd::HelpContents, cmd::HelpCommands, cmd::HelpKeyboard, cmd::HelpOnHelp};

/// Tab and Shift+Tab go from box to box, Ctrl with them from record to record; Alt+F4 closes the frame, and Ctrl+F4
/// and Ctrl+F6 are the system menu's of a document window.
const std::vector<KeyCode> kOwnKeys = {
    VK_TAB,           key::Shift | VK_TAB, key::Ctrl | VK_TAB, key::Ctrl | key::Shift | VK_TAB,
    key::Alt | VK_F4, key::Ctrl | VK_F4,   key::Ctrl | VK_F6};

constexpr int kItemSlice = 2;
constexpr int kStrayStateSlice = 3;

}  // namespace

TEST(PromiseSweep, EveryOfferedItemOfAFormAndItsKeyDoWhatTheySay) {
    StartDatabasesForTests();
    DbPrefs.confirmDelete = false;
    const std::vector<PromiseState> states = States();
    PromiseTally tally;
    std::vector<std::string> faults;
    SweepOfferedItems(states, {{menu::Database}, kNotChosen, kItemSlice}, tally, faults);
    std::printf("promises of a database form%s: %zu states, %d items chosen, %d keys pressed\n",
                SweepsAll("PLUMTAG_PROMISES") ? "" : " (a slice)", states.size(), tally.items, tally.keys);
    for (const PromiseState& state : states)
        std::printf("  state: %s\n", state.name.c_str());
    std::printf("  not chosen, as what they do lies outside what the sweep sees: Exit, the Help items\n");
    ReportBreaches(faults, {});
}

TEST(PromiseSweep, EveryKeyOfAFormIsPromisedAndKept) {
    StartDatabasesForTests();
    DbPrefs.confirmDelete = false;
    const std::vector<PromiseState> states = States();
    const AccelTable* table = AccelLoad(AppMainModule, accel::Database);
    ASSERT_TRUE(table);
    const int menus[] = {menu::Database};
    const std::vector<OfferedItem> items = OfferedInAny(states, menus);
    std::vector<std::string> faults;
    const std::vector<ManualKey> unshown =
        CheckKeyPromises({"a database form", table, items, {"in every window", "in a database"}, kOwnKeys}, faults);
    const std::vector<KeyCode> stray = StrayKeys(*table, kOwnKeys);
    const KeyPresses presses = PressKeys(states, "a database form", unshown, stray, kStrayStateSlice, faults);
    std::printf(
        "keys of a database form%s: %zu in its table, %zu of the manual's that no item shows, pressed %d "
        "times, and %zu that nothing names, pressed %d times\n",
        SweepsAll("PLUMTAG_PROMISES") ? "" : " (a slice)", KeysOfTable(*table).size(), unshown.size(), presses.manual,
        stray.size(), presses.stray);
    MemFree(const_cast<AccelTable*>(table));
    ReportBreaches(faults, {});
}
