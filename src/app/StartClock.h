// The moment the program started, for start-up timings: main() reads it first thing.
#pragma once

#include <chrono>

inline std::chrono::steady_clock::time_point ProgramStart() {
    static const auto start = std::chrono::steady_clock::now();
    return start;
}
