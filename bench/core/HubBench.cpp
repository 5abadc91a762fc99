/*
 * Measures what raising a MulticastEvent costs against calling the same listeners through a vector
 * of std::function. One benchmark times the event alone and counts its heap allocations, one times
 * the plain loop, and one alternates the two for a ratio. Each runs with 1, 4, 16 and 64
 * listeners.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "bench/common/AllocationCount.h"
#include "bench/common/InTurn.h"
#include "platform/core/MulticastEvent.h"

namespace {

struct Listener {
    long long sum = 0;
    void onValue(int v) { sum += v; }
};

void BM_HubRaise(benchmark::State& state) {
    // Sized once and never grown, because the subscriptions refer to the elements by address.
    std::vector<Listener> listeners(static_cast<std::size_t>(state.range(0)));
    engine::MulticastEvent<int> event;
    for (auto& l : listeners) event.subscribe(&l, &Listener::onValue);
    int v = 0;
    // Read after subscribing, so the allocations of the set-up stay out of the per-raise average.
    std::uint64_t before = benchalloc::allocations();
    for (auto _ : state) event.raise(++v);
    state.counters["allocations_per_raise"] = benchmark::Counter(
        static_cast<double>(benchalloc::allocations() - before), benchmark::Counter::kAvgIterations);
    benchmark::DoNotOptimize(listeners.front().sum);
}

// The floor: the same listeners called from a plain vector with no snapshot and no liveness checks.
void BM_PlainFunctionLoop(benchmark::State& state) {
    std::vector<Listener> listeners(static_cast<std::size_t>(state.range(0)));
    std::vector<std::function<void(int)>> calls;
    for (auto& l : listeners) calls.emplace_back([&l](int v) { l.onValue(v); });
    int v = 0;
    for (auto _ : state)
        for (auto& call : calls) call(++v);
    benchmark::DoNotOptimize(listeners.front().sum);
}

// Both in turn over the same listeners, so that the ratio compares like with like in one run.
void BM_HubRaiseOverPlainLoop(benchmark::State& state) {
    // So many raises between clock readings make the cost of reading the clock negligible.
    constexpr int kRounds = 10000;
    std::vector<Listener> listeners(static_cast<std::size_t>(state.range(0)));
    engine::MulticastEvent<int> event;
    std::vector<std::function<void(int)>> calls;
    for (auto& l : listeners) {
        event.subscribe(&l, &Listener::onValue);
        calls.emplace_back([&l](int v) { l.onValue(v); });
    }
    benchturns::InTurn spent = benchturns::timeInTurn(
        state, [&] { for (int i = 0; i < kRounds; ++i) event.raise(i); },
        [&] {
            for (int i = 0; i < kRounds; ++i)
                for (auto& call : calls) call(i);
        });
    benchmark::DoNotOptimize(listeners.front().sum);
    // Each iteration makes kRounds raises, so 2 iterations taking 0.002 s in total are 20000
    // raises at 100 ns each. A raise here means one pass over all the listeners, not one call.
    double raises = static_cast<double>(state.iterations()) * kRounds;
    state.counters["hub_ns"] = spent.firstSeconds / raises * 1e9;
    state.counters["plain_ns"] = spent.secondSeconds / raises * 1e9;
    state.counters["ratio"] = spent.ratio();
}

BENCHMARK(BM_HubRaise)->Arg(1)->Arg(4)->Arg(16)->Arg(64);
BENCHMARK(BM_PlainFunctionLoop)->Arg(1)->Arg(4)->Arg(16)->Arg(64);
BENCHMARK(BM_HubRaiseOverPlainLoop)->Arg(1)->Arg(4)->Arg(16)->Arg(64);

}  // namespace
