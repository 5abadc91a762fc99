#pragma once

#include <chrono>

#include <benchmark/benchmark.h>

namespace benchturns {

/// Seconds spent in each of two pieces of work.
struct InTurn {
    double firstSeconds = 0.0;
    double secondSeconds = 0.0;
    double ratio() const { return firstSeconds / secondSeconds; }
};

/// Runs `first` then `second` once in every iteration and times each: taking turns, both meet the same
/// load on a shared machine, so their ratio compares like with like in one run.
template <class First, class Second>
InTurn timeInTurn(benchmark::State& state, First&& first, Second&& second) {
    using Clock = std::chrono::steady_clock;
    InTurn spent;
    for (auto _ : state) {
        auto t0 = Clock::now();
        first();
        auto t1 = Clock::now();
        second();
        auto t2 = Clock::now();
        spent.firstSeconds += std::chrono::duration<double>(t1 - t0).count();
        spent.secondSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    return spent;
}

}  // namespace benchturns
