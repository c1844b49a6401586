#include <gtest/gtest.h>

#include "platform/base/clock.h"
#include "support/test_clock.h"

int main(int argumentCount, char** arguments) {
    testing::InitGoogleTest(&argumentCount, arguments);
    // What the program writes of the time is the same on every day that the tests run.
    ClockFix(kTestClock);
    return RUN_ALL_TESTS();
}
