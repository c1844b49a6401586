#include "runtime/message_loop.h"

#include <gtest/gtest.h>

#include <array>

#include "controls/button.h"
#include "controls/static.h"
#include "foundation/memory.h"
#include "platform/base/bytes.h"
#include "runtime/idle_jobs.h"
#include "runtime/wheel.h"
#include "runtime/window_creation.h"
#include "support/test_host.h"

namespace {

constexpr int kPlainF5Command = 300;
constexpr int kAltF5Command = 301;

std::vector<uint8_t> AccelRecord() {
    std::vector<uint8_t> record(40);
    ByteWriter writer(record);
    for (int bucket = 0; bucket < 8; ++bucket) {
        writer.U16(bucket > 0);
        writer.U16(bucket == 0 || bucket == 4);
    }
    for (int word : {VK_F5, kPlainF5Command, VK_F5, kAltF5Command})
        writer.U16(word);
    return record;
}

std::vector<int> jobsRun;

void NoteJob(intptr_t value) {
    jobsRun.push_back(static_cast<int>(value));
}

TEST(Accelerators, LookInOneBucketOfACheckedTable) {
    std::vector<uint8_t> record = AccelRecord();
    const ScopedMem<AccelTable> table(AccelFromRecord(record));
    ASSERT_TRUE(table);
    EXPECT_EQ(AccelLookup(*table, VK_F5), kPlainF5Command);
    EXPECT_EQ(AccelLookup(*table, key::Alt | VK_F5), kAltF5Command);
    EXPECT_EQ(AccelLookup(*table, key::Shift | VK_F5), 0);

    for (size_t size : {0, 31, 39})
        EXPECT_EQ(AccelFromRecord(std::span(record).first(size)), nullptr) << size;
    record[0] = record[1] = 0xFF;
    EXPECT_EQ(AccelFromRecord(record), nullptr);
}

TEST(KeyCodes, TellCommandKeys) {
    constexpr bool kPad = true, kBeside = false;
    const struct {
        KeyCode code;
        bool numericPad, isCommand;
    } cases[] = {
        {'A', kBeside, false},
        {key::Shift | 'A', kBeside, true},
        {'1', kBeside, true},
        {VK_LEFT, kBeside, true},
        {key::Alt | VK_LEFT, kBeside, false},
        {key::Alt | VK_NUMPAD1, kPad, false},
        {VK_NUMPAD1, kPad, true},
        {key::Ctrl | VK_CONTROL, kBeside, false},
        {key::Alt | VK_BACK, kBeside, true},
        // Alt with the arrows opens and closes lists, but with the pad's arrows it spells a character.
        {key::Alt | VK_DOWN, kBeside, true},
        {key::Alt | VK_UP, kBeside, true},
        {key::Alt | VK_DOWN, kPad, false},
        {key::Alt | VK_UP, kPad, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AppIsCommandKey(c.code, c.numericPad), c.isCommand) << std::hex << c.code << " " << c.numericPad;
    EXPECT_EQ(AppKeyCode(true, VK_F10), VK_F10);
    EXPECT_EQ(AppKeyCode(true, 'F'), key::Alt | 'F');
}

TEST(MessageLoop, RoutesKeysUntilQuit) {
    TestHost host;
    const ScopedMem<AccelTable> table(AccelFromRecord(AccelRecord()));
    // The first command takes the table away, as activating another document would.
    host.onNotify = [](const TestHost::Notification& notification) {
        if (notification.message == WM_COMMAND)
            AppSetLoopAccelTable(nullptr);
        return 0;
    };
    for (int virtualKey : {VK_F5, VK_F5, int{'A'}})
        PostMessageA(host.window, WM_KEYDOWN, virtualKey, 0);
    // Alt+Down from the arrow keys reaches the controls; from the pad it does not. The letter's character is queued
    // behind them.
    constexpr LPARAM kExtendedKey = LPARAM{KF_EXTENDED} << 16;
    for (LPARAM flags : {kExtendedKey, LPARAM{0}})
        PostMessageA(host.window, WM_SYSKEYDOWN, VK_DOWN, flags);
    PostQuitMessage(0);
    AppRunMessageLoop(host.window, PumpMode::Wait, table.Get());
    EXPECT_FALSE(AppQuitRequested());

    std::vector<std::array<intptr_t, 2>> heard;
    for (const auto& [message, wParam, lParam] : host.heard)
        heard.push_back({message, message == msg::KeyStroke ? KeyFromParam(lParam) : static_cast<int>(wParam)});
    EXPECT_EQ(heard, (decltype(heard){{WM_COMMAND, kPlainF5Command},
                                      {WM_KEYDOWN, VK_F5},
                                      {msg::KeyStroke, VK_F5},
                                      {WM_KEYDOWN, 'A'},
                                      {WM_SYSKEYDOWN, VK_DOWN},
                                      {msg::KeyStroke, key::Alt | VK_DOWN},
                                      {WM_SYSKEYDOWN, VK_DOWN},
                                      {WM_CHAR, 'a'}}));
}

TEST(IdleJobs, TakeTurnsWhileNoMessageWaits) {
    for (int job = 0; job < kMaxIdleJobs; ++job)
        EXPECT_EQ(AppAddIdleJob(NoteJob, job), job);
    EXPECT_EQ(AppAddIdleJob(NoteJob, 10), -1);
    for (int job : {1, 2, 3, 5, 6, 8, 9})
        EXPECT_TRUE(AppRemoveIdleJob(NoteJob, job));
    EXPECT_FALSE(AppRemoveIdleJob(NoteJob, 9));

    PostMessageA(nullptr, WM_NULL, 0, 0);
    EXPECT_TRUE(AppPumpMessage(nullptr, PumpMode::Wait, nullptr));
    for (int turn = 0; turn < 4; ++turn)
        EXPECT_FALSE(AppPumpMessage(nullptr, PumpMode::Wait, nullptr));
    EXPECT_EQ(AppAddIdleJob(NoteJob, 7), 7);
    AppRunIdleJob();
    EXPECT_EQ(jobsRun, (std::vector{0, 4, 7, 0, 7}));
}

void RunThrice(intptr_t) {
    NoteJob(0);
    if (jobsRun.size() == 3)
        AppRemoveIdleJob(RunThrice, 0);
}

TEST(WindowCreation, FirstWindowRunsJobsUnderAMenu) {
    {
        TestHost host;
        TestHost second;
        EXPECT_EQ(AppTopWindow(), host.window);
        AppAddIdleJob(RunThrice, 0);
        while (jobsRun.size() < 3) {
            const size_t before = jobsRun.size();
            SendMessageA(host.window, WM_ENTERIDLE, MSGF_MENU, 0);
            ASSERT_GT(jobsRun.size(), before);
        }
    }
    EXPECT_EQ(AppTopWindow(), nullptr);
}

TEST(WindowCreation, ButtonsPassTabAndEnterToTheirParent) {
    TestHost host;
    HWND button = host.AddWindow(kButtonClass, RectAt(0, 0, 50, 20));
    for (int virtualKey : {VK_TAB, VK_RETURN, VK_ESCAPE})
        SendMessageA(button, msg::KeyStroke, 0, PackKey(key::Shift | virtualKey));
    EXPECT_EQ(host.Take(msg::KeyStroke).size(), 2u);

    HWND framed = AppCreateWindow(kStaticClass, "", WS_CHILD | kStyleModalFrame, 0, 0, 50, 20, host.window, nullptr,
                                  nullptr, nullptr);
    EXPECT_TRUE(GetWindowLongA(framed, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);
    EXPECT_FALSE(GetWindowLongA(framed, GWL_STYLE) & kStyleModalFrame);
}

TEST(Wheel, SumsFractionsForOneReceiverAndKeyState) {
    const int first = 0;
    const int second = 0;
    const struct {
        const int* control;
        int keys, delta, lines;
    } turns[] = {
        {&first, 0, 40, 0},
        {&first, 0, 40, 0},
        {&first, 0, 40, -1},
        {&first, 0, 80, 0},
        {&second, 0, 80, 0},
        {&second, MK_CONTROL, 80, 0},
        {&second, MK_CONTROL, -320, 2},
    };
    for (const auto& turn : turns) {
        int count = 0;
        int code = 0;
        AppWheelToScroll(nullptr, turn.control, WM_MOUSEWHEEL, MAKEWPARAM(turn.keys, turn.delta), 0, count, code);
        EXPECT_EQ(code == SB_LINEDOWN ? count : -count, turn.lines) << &turn - turns;
    }
}

}  // namespace
