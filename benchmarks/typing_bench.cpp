#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "figures.h"
#include "res/designer.h"
#include "res/docwin.h"
#include "runtime/idle_jobs.h"
#include "support/test_board.h"

namespace {

struct Samples {
    std::vector<double> shown;    // Until the line with the new letter is on the screen.
    std::vector<double> settled;  // Until the pass that then repaints the window, and gives way to any key, is over.
};

void TypeWord(TestBoard& test, Samples& samples) {
    SendMessageA(GetParent(test.window), WM_MDIACTIVATE, AsParam(test.window), 0);
    test.Command(cmd::SelectAll);
    for (const char& letter : std::string_view("Lovelace")) {
        samples.shown.push_back(Milliseconds([&] {
            test.Type({&letter, 1});
            while (test.view.bandState == BandState::Idle && AppRunIdleJob()) {
            }
            GdiFlush();
        }));
        samples.settled.push_back(samples.shown.back() + Milliseconds([&] { test.Settle(); }));
    }
}

double Median(std::vector<double> times) {
    std::ranges::sort(times);
    return times[times.size() / 2];
}

void Compare(int viewCommand, const std::string& viewName) {
    constexpr int kWords = 30;
    TestBoard one;
    one.Command(viewCommand);
    TestBoard many;
    many.Command(viewCommand);
    many.Duplicate(299);
    many.Command(cmd::LastDesign);

    // In turns, so that both suffer alike from whatever else the machine does.
    Samples alone, amongMany;
    for (int word = 0; word < kWords; ++word) {
        TypeWord(one, alone);
        TypeWord(many, amongMany);
    }
    ReportFigure((viewName + ": keystroke on the screen, one design").c_str(), Median(alone.shown), "ms");
    ReportFigure((viewName + ": the same among 300 designs").c_str(), Median(amongMany.shown) / Median(alone.shown),
                 "times", 1.5);
    ReportFigure((viewName + ": window repainted afterwards, 300 designs against one").c_str(),
                 Median(amongMany.settled) / Median(alone.settled), "times");
}

}  // namespace

TEST(Typing, StaysQuickInALongFile) {
    Compare(cmd::SingleDesign, "single design");
    Compare(cmd::FullPage, "full page");
}
