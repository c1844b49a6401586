/*
 * Measures how quickly the controls and the message loop answer: pasting into an edit, filling an
 * outline tree, the repeats of held controls, the cost of an idle loop and the delay of a key
 * behind background work. Each test builds its own host or tree, times one step with Milliseconds
 * or ProcessorMilliseconds and passes the result to ReportFigure. The two loop tests block in
 * AppRunMessageLoop, so they arrange for a quit message before they enter it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <thread>

#include "controls/edit.h"
#include "controls/outline_tree.h"
#include "controls/scroll_bar.h"
#include "controls/spin.h"
#include "figures.h"
#include "foundation/clipboard.h"
#include "runtime/idle_jobs.h"
#include "runtime/message_loop.h"
#include "support/test_host.h"

namespace {

/// A count of 100-nanosecond ticks; the low half alone wraps after about seven minutes.
uint64_t Ticks(const FILETIME& time) {
    // The high half is widened before the shift, since shifting a 32-bit value by 32 bits is
    // undefined.
    return uint64_t{time.dwHighDateTime} << 32 | time.dwLowDateTime;
}

// Adds kernel and user time over all threads of the process since it started, so only the
// difference of two calls means anything. 10,000 ticks make a millisecond.
double ProcessorMilliseconds() {
    FILETIME created, ended, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user);
    return static_cast<double>(Ticks(kernel) + Ticks(user)) / 1e4;
}

/// The time from one repeat of a held control to the next.
double NextRepeat(TestHost& host) {
    // Notifications from before this call would end the wait at once.
    host.heard.clear();
    return Milliseconds([&] { host.PumpUntil([&] { return !host.heard.empty(); }); });
}

// Spins instead of sleeping, so that the thread is really occupied for the whole slice and can't
// look at its messages.
void BusySlice(intptr_t milliseconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end) {
    }
}

}  // namespace

TEST(Controls, LongPaste) {
    TestHost host;
    std::string text;
    // "plums " has 6 characters, so 10,000 rounds give exactly 60,000.
    while (text.size() < 60000)
        text += "plums ";
    if (const ClipScope clipboard{host.window}) {
        ClipEmpty();
        ClipBuffer* buffer = ClipNewBuffer(CF_TEXT);
        // CF_TEXT ends at a null character, hence the one byte more than the text's size.
        ClipWrite(*buffer, text.c_str(), static_cast<int>(text.size()) + 1);
        ClipPutBuffer(buffer);
    }
    using namespace edit_style;
    for (const auto& [what, style] :
         {std::pair{"Pasting 60,000 characters into one line", AutoHScroll},
          {"Pasting 60,000 characters with word wrap", MultiLine | AutoVScroll | VScrollBar}}) {
        Gadget& edit = host.Add(GadgetKind::Edit, RectAt(0, 0, 300, 200), style);
        host.Focus(&edit);
        ReportFigure(what, Milliseconds([&] { host.Send(edit, WM_PASTE); }), "ms", 100);
        ASSERT_EQ(host.TextOf(edit), text);
    }
}

TEST(Controls, LargeFolder) {
    constexpr int kNodes = 2000;
    constexpr int kRows = 20;
    OutlineTree* tree = TreeCreate();
    OutlineNode* folder = TreeAddNode(*tree, nullptr, "Labels", nullptr, NodeFlag::Expanded);
    // Numbers from 10000 to 11999 all have five digits, so the labels arrive in the order of their
    // text too.
    const double adding = Milliseconds([&] {
        for (int node = 0; node < kNodes; ++node)
            TreeAddNode(*tree, folder, ("Label " + std::to_string(10000 + node)).c_str());
    });
    // With the folder as row 0 the labels are rows 1 to 2000, and this asks for 2000 down to 1981.
    const double finding = Milliseconds([&] {
        for (int row = 0; row < kRows; ++row)
            ASSERT_NE(TreeVisibleNode(*tree, kNodes - row), nullptr);
    });
    ReportFigure("Adding 2,000 nodes to one folder, in order", adding, "ms");
    ReportFigure("Finding the last 20 rows of that folder", finding, "ms", 5);
    TreeDestroy(tree);
}

TEST(Controls, RepeatRates) {
    TestHost host;
    HWND spin = host.AddWindow(kSpinClass, RectAt(0, 0, 15, 20));
    HWND bar = host.AddWindow(kScrollBarClass, RectAt(50, 0, 100, 16));
    host.PumpUntil([] { return !AppMessageWaiting(); });
    SendMessageA(spin, WM_LBUTTONDOWN, MK_LBUTTON, PackPoint({5, 5}));
    ReportFigure("Repeat of a held spin", NextRepeat(host), "ms");
    SendMessageA(spin, WM_LBUTTONUP, 0, 0);
    SendMessageA(bar, WM_LBUTTONDOWN, MK_LBUTTON, PackPoint({5, 5}));
    ReportFigure("First repeat of a held scroll arrow", NextRepeat(host), "ms");
    // The arrow is still held and has repeated once, so this call measures the interval after the
    // first.
    ReportFigure("Further repeats of a held scroll arrow", NextRepeat(host), "ms");
}

TEST(MessageLoop, SleepsWhenIdle) {
    TestHost host;
    host.PumpUntil([] { return !AppMessageWaiting(); });
    // The timer has no window, so its callback runs only when the loop dispatches WM_TIMER; that
    // one call ends the loop after a second.
    SetTimer(nullptr, 0, 1000, [](HWND, UINT, UINT_PTR, DWORD) CALLBACK { PostQuitMessage(0); });
    const double before = ProcessorMilliseconds();
    AppRunMessageLoop(host.window, PumpMode::Wait, nullptr);
    ReportFigure("Processor time of an idle second", ProcessorMilliseconds() - before, "ms", 30);
}

TEST(MessageLoop, ServesKeysWhileAJobRuns) {
    constexpr int kKeys = 50;
    TestHost host;
    AppAddIdleJob(BusySlice, 2);
    // Resets itself after each wait, so one key can't release the wait for the next.
    const ScopedKernelObject arrived(CreateEventA(nullptr, FALSE, FALSE, nullptr));
    host.onNotify = [&](const TestHost::Notification& notification) {
        return notification.message == msg::KeyStroke && SetEvent(arrived.Get());
    };
    double total = 0;
    // Only this thread writes the total, and the test reads it after the join, so it needs no
    // lock.
    std::thread typist([&] {
        for (int key = 0; key < kKeys; ++key) {
            Sleep(5);
            total += Milliseconds([&] {
                PostMessageA(host.window, WM_KEYDOWN, VK_LEFT, 0);
                WaitForSingleObject(arrived.Get(), INFINITE);
            });
        }
        // PostQuitMessage would reach this thread's own queue, not the one that the loop reads.
        PostMessageA(host.window, WM_QUIT, 0, 0);
    });
    AppRunMessageLoop(host.window, PumpMode::Wait, nullptr);
    typist.join();
    AppRemoveIdleJob(BusySlice, 2);
    ReportFigure("Delay of a key behind a job in slices of 2 ms", total / kKeys, "ms", 20);
}
