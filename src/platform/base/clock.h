// The time of day, as what the program writes of it reads it. A fixed time replaces the system's where a run has to
// give the same result whenever it is made.
#pragma once

#include <cstdint>

/// Seconds since the start of 1 January 1970, universal time.
int64_t ClockNow();

/// Makes `ClockNow` give this time from now on; 0 lets it follow the system's clock again.
void ClockFix(int64_t seconds);
