#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "figures.h"
#include "res/designer.h"
#include "res/docwin.h"
#include "support/test_board.h"

namespace {

// The median time from a key to a window with nothing left to lay out or paint.
double KeystrokeMilliseconds(TestBoard& test) {
    constexpr int kWords = 30;
    std::vector<double> times;
    for (int word = 0; word < kWords; ++word) {
        test.Command(cmd::SelectAll);
        for (const char& letter : std::string_view("Lovelace")) {
            times.push_back(Milliseconds([&] {
                test.Type({&letter, 1});
                test.Settle();
            }));
        }
    }
    std::ranges::sort(times);
    return times[times.size() / 2];
}

}  // namespace

TEST(Typing, StaysQuickInALongFile) {
    for (const auto& [command, name] :
         {std::pair(cmd::SingleDesign, "single design"), std::pair(cmd::FullPage, "full page")}) {
        TestBoard test;
        test.Command(command);
        const double alone = KeystrokeMilliseconds(test);
        test.Duplicate(299);
        test.Command(cmd::LastDesign);
        const double amongMany = KeystrokeMilliseconds(test);
        ReportFigure((std::string("keystroke in a file of one design, ") + name).c_str(), alone, "ms");
        ReportFigure((std::string("the same among 300 designs, ") + name).c_str(), amongMany / alone, "times", 1.5);
    }
}
