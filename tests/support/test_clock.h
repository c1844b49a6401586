// The time that every test runs at: 29 December 2026, 11:47:05 universal time.
#pragma once

#include <cstdint>

inline constexpr int64_t kTestClock = 1798544825;
