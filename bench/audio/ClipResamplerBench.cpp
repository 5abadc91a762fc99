#include <benchmark/benchmark.h>

#include <vector>

#include "platform/audio/ClipResampler.h"
#include "platform/audio/clips/EngineClip.h"

namespace {

// One mixer callback's worth of the engine loop (1024 stereo frames), at a pitch that changes every call
// the way the revs do.
void BM_ResampleEngineLoop(benchmark::State& state) {
    engine::AudioClip clip = engine::engineClip();
    std::vector<std::int16_t> stereo;
    for (std::int16_t s : clip.samples) stereo.insert(stereo.end(), {s, s});
    engine::ClipResampler reader(stereo.data(), clip.frames(), 2, true);
    std::vector<std::int16_t> out(1024 * 2);
    double pitch = 0.8;
    for (auto _ : state) {
        pitch = pitch > 2.0 ? 0.8 : pitch + 0.01;
        reader.render(out.data(), 1024, pitch);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_ResampleEngineLoop);

}  // namespace
