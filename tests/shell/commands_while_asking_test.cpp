// While a question or a refusal of the program is up, the windows behind it take no command: every command of the
// menu and the keys of a design window and of a form, and their close boxes, given while the box is up, wait until it
// has been answered and the command that asked is over. Carried out inside the box's loop, a close would free the
// document under the command that is still working on it.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "database/preferences.h"
#include "res/database.h"
#include "res/designer.h"
#include "res/docwin.h"
#include "res/shell.h"
#include "runtime/message_loop.h"
#include "runtime/window_creation.h"
#include "support/command_walk.h"
#include "support/dialog_script.h"
#include "support/refusal_sweep.h"
#include "support/test_board.h"
#include "support/test_form.h"

namespace {

/// More than the commands given, for the messages that painting and the timers add.
constexpr int kMostServed = 2000;
const std::vector<std::string> kFriends = {"Yo\tYoung", "Al\tAdams", "Mo\tMiller"};

/// A box of the program, and the command that brings it up in a window of one kind.
struct Asking {
    const char* name;
    int menu;
    int keys;
    /// Makes the window, and gives the command that asks, with the answer that ends the box.
    std::function<void(const std::function<void(HWND window, const std::function<void()>& ask, int answer)>&)> run;
};

bool IsCommand(UINT message) {
    return message == WM_COMMAND || message == WM_SYSCOMMAND || message == WM_CLOSE;
}

/// Takes the commands that wait in the queue without carrying them out, and gives how many there were.
int TakeWaitingCommands() {
    int taken = 0;
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (IsCommand(message.message))
            ++taken;
        else
            DispatchMessageA(&message);
    }
    return taken;
}

std::set<int> CommandsOf(int menu, int keys) {
    std::set<int> commands;
    for (const MenuEntry& entry : MenuCommands(menu))
        commands.insert(entry.id);
    for (int id : KeyCommands(keys))
        commands.insert(id);
    return commands;
}

/// The command with the first change to a file refused, which it tells of in a box.
std::function<void()> Refused(ViewUser& user, int command) {
    return [&user, command] {
        RefuseFrom(Refuser::Disk, 0);
        user.Send(WM_COMMAND, command);
        EXPECT_TRUE(RefusalMet(Refuser::Disk));
    };
}

const Asking kAskings[] = {
    {"a form asking whether to delete", menu::Database, accel::Database,
     [](const auto& judge) {
         TestForm test(kAddressList, "friends", kFriends);
         DbPrefs.confirmDelete = true;
         judge(
             test.window, [&] { test.Send(WM_COMMAND, cmd::DeleteRecord); }, IDNO);
     }},
    {"a form refused its delete", menu::Database, accel::Database,
     [](const auto& judge) {
         TestForm test(kAddressList, "friends", kFriends);
         DbPrefs.confirmDelete = false;
         judge(test.window, Refused(test, cmd::DeleteRecord), IDOK);
     }},
    // The refusal comes with no window to own it, as when the program is not the active one.
    {"a form refused its delete with the focus elsewhere", menu::Database, accel::Database,
     [](const auto& judge) {
         TestForm test(kAddressList, "friends", kFriends);
         DbPrefs.confirmDelete = false;
         const auto refused = Refused(test, cmd::DeleteRecord);
         judge(
             test.window,
             [&] {
                 SetFocus(nullptr);
                 refused();
             },
             IDOK);
     }},
    {"a design asking whether to save before it closes", menu::Designer, accel::Editor,
     [](const auto& judge) {
         TestBoard test;
         test.Type("Ada");
         judge(
             test.window, [&] { SendMessageA(test.window, WM_CLOSE, 0, 0); }, IDCANCEL);
     }},
    {"a design refused its save", menu::Designer, accel::Editor,
     [](const auto& judge) {
         TestBoard test;
         ASSERT_TRUE(test.SaveAs("card"));
         test.Type("Ada");
         judge(test.window, Refused(test, cmd::Save), IDOK);
     }},
};

}  // namespace

TEST(CommandsWhileAsking, WaitUntilTheBoxIsAnswered) {
    StartDatabasesForTests();
    for (const Asking& asking : kAskings) {
        const std::set<int> commands = CommandsOf(asking.menu, asking.keys);
        asking.run([&](HWND window, const std::function<void()>& ask, int answer) {
            int given = 0;
            DialogScript script;
            script.Then([&](const DialogUser& box) {
                const HWND frame = AppTopWindow();
                for (int id : commands) {
                    PostMessageA(frame, WM_COMMAND, id, 0);
                    ++given;
                }
                PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
                PostMessageA(window, WM_CLOSE, 0, 0);
                PostMessageA(frame, WM_CLOSE, 0, 0);
                given += 3;
                // Served by the pump of the box's own loop, as they would be while the user looks at it.
                for (int served = 0; served < kMostServed && IsWindow(box.Window()) && AppMessageWaiting(); ++served)
                    AppPumpMessage(box.Window(), PumpMode::NoWait, nullptr);
                ASSERT_TRUE(IsWindow(box.Window())) << asking.name << ": the box went";
                EXPECT_TRUE(IsWindow(window)) << asking.name << ": the window closed under the box";
                box.Answer(answer);
            });
            ask();
            EXPECT_TRUE(IsWindow(window)) << asking.name;
            EXPECT_EQ(TakeWaitingCommands(), given) << asking.name << ": not every command waited for the answer";
        });
        std::printf("%s: %zu commands and three close requests waited\n", asking.name, commands.size());
    }
}
