#include "platform/base/clock.h"

#include <ctime>

namespace {

int64_t fixedTime = 0;

}  // namespace

int64_t ClockNow() {
    return fixedTime != 0 ? fixedTime : static_cast<int64_t>(std::time(nullptr));
}

void ClockFix(int64_t seconds) {
    fixedTime = seconds;
}
