// Benchmarks are GoogleTests of the release build that report figures; ./bench collects them into its table.
#pragma once

#include <chrono>
#include <cstdio>

/// Milliseconds that `work` takes.
template <typename Work>
double Milliseconds(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

/// A figure above its target, when it has one, fails the run.
inline void ReportFigure(const char* what, double value, const char* unit, double target = 0) {
    std::printf("FIGURE|%s|%g|%s|%g\n", what, value, unit, target);
}
