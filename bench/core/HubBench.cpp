#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "platform/core/MulticastEvent.h"

namespace {

struct Listener {
    long long sum = 0;
    void onValue(int v) { sum += v; }
};

void BM_HubRaise(benchmark::State& state) {
    std::vector<Listener> listeners(static_cast<std::size_t>(state.range(0)));
    engine::MulticastEvent<int> event;
    for (auto& l : listeners) event.subscribe(&l, &Listener::onValue);
    int v = 0;
    for (auto _ : state) event.raise(++v);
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

BENCHMARK(BM_HubRaise)->Arg(1)->Arg(4)->Arg(16)->Arg(64);
BENCHMARK(BM_PlainFunctionLoop)->Arg(1)->Arg(4)->Arg(16)->Arg(64);

}  // namespace
