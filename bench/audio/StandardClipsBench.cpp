#include <benchmark/benchmark.h>

#include "platform/audio/StandardClips.h"

namespace {

// What synthesising every clip adds to the game's start-up.
void BM_MakeStandardClips(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(engine::StandardClips::make());
}
BENCHMARK(BM_MakeStandardClips)->Unit(benchmark::kMillisecond);

}  // namespace
