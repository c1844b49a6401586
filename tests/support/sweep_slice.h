// How a long sweep learns from the environment whether to run every case or only the fixed slice that `./test` runs.
#pragma once

/// Whether the environment variable `variable` says "all", asking the sweep for every case.
bool SweepsAll(const char* variable);
