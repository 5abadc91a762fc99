// The gameplay frame against the physics under it. Run: build/ci/bench/gameplay/bench_gameplay
//
// - BM_GameplayFrameWithBot: one headless frame of the full gameplay scene (level, HUD, minimap, the
//   chosen vehicle) while the bot drives the level, the way --prove-levels plays it.
// - BM_BareBulletSameWorld: the same loaded world's Bullet dynamics world stepped directly, two 1/120 s
//   steps (what one 1/60 s frame holds): the same shapes, volumes and vehicle, with no engine around it.
// - BM_GameplayRestart: loading the gameplay scene again and running its first frame (restart, next
//   level); its counters give that cost in steady headless frames (`frames_of_work`) and in frames of a
//   60 Hz display (`frames_at_60hz`).
// - BM_GhostRecordAndPlay: the ghost run's recording and playing in one frame, alone.
// Every benchmark reports `allocs_per_frame`: operator new calls per iteration, counted by replacing
// the global operator new (bench/common/AllocationCount.cpp).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>

#include <btBulletDynamicsCommon.h>

#include "Scripts/GhostRun.h"
#include "Scripts/Menu_UI_Controllers.h"
#include "app/GameApp.h"
#include "app/bot/BotLauncher.h"
#include "app/bot/LevelBot.h"
#include "bench/common/AllocationCount.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PrefsStore.h"


namespace {

constexpr double kFrame = 1.0 / 60.0;
/// A full stunt route: a jump, two curves, a loop and a hill (the richest level).
constexpr int kLevel = 19;

/// The game headless with the level loaded and the bot driving it.
class Session {
public:
    Session() {
        app::GameOptions options;
        options.headless = true;
        options.inMemoryPrefs = true;
        options.offline = true;
        options.dataDir = std::filesystem::temp_directory_path() / "stuntpark-bench";
        game_ = std::make_unique<app::GameApp>(options);
        restart();
    }
    engine::Engine& engine() { return game_->engine(); }

    void restart() {
        engine::PrefsStore& prefs = engine().get<engine::PrefsStore>();
        prefs.setInt("levelno", kLevel);
        prefs.setInt("mode", 1);
        Menu_UI_Controllers::modeSelectionState = eModeState::Beginner;
        engine().time().setTimeScale(1.0);
        engine().loadSceneNow(2);
        engine().runFrame(kFrame);
        std::string why;
        bot_ = BotLauncher::launch(engine(), nullptr, why);
        // Past the start-up: the bot is on its way and everything has started.
        for (int i = 0; i < 120; ++i) engine().runFrame(kFrame);
    }
    bool levelOver() const { return !bot_ || bot_->outcome().has_value(); }

private:
    std::unique_ptr<app::GameApp> game_;
    engine::Handle<LevelBot> bot_;
};

Session& session() {
    static Session s;
    return s;
}

void BM_GameplayFrameWithBot(benchmark::State& state) {
    Session& s = session();
    s.restart();
    std::uint64_t before = benchalloc::allocations();
    long long frames = 0;
    for (auto _ : state) {
        if (s.levelOver()) {
            state.PauseTiming();
            std::uint64_t paused = benchalloc::allocations();
            s.restart();
            before += benchalloc::allocations() - paused;
            state.ResumeTiming();
        }
        s.engine().runFrame(kFrame);
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(benchalloc::allocations() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_GameplayFrameWithBot)->Unit(benchmark::kMicrosecond);

void BM_BareBulletSameWorld(benchmark::State& state) {
    Session& s = session();
    s.restart();
    btDiscreteDynamicsWorld& world = s.engine().get<engine::PhysicsWorld>().bulletWorld();
    std::uint64_t before = benchalloc::allocations();
    long long frames = 0;
    for (auto _ : state) {
        world.stepSimulation(1.0 / 120.0, 0, 1.0 / 120.0);
        world.stepSimulation(1.0 / 120.0, 0, 1.0 / 120.0);
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(benchalloc::allocations() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_BareBulletSameWorld)->Unit(benchmark::kMicrosecond);

void BM_GameplayRestart(benchmark::State& state) {
    Session& s = session();
    s.restart();
    // A steady frame's cost, to express the restart in frames of work.
    auto t0 = std::chrono::steady_clock::now();
    constexpr int kSample = 120;
    for (int i = 0; i < kSample; ++i) s.engine().runFrame(kFrame);
    double frameSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / kSample;
    double total = 0.0;
    long long runs = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        s.engine().loadSceneNow(2);
        s.engine().runFrame(kFrame);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++runs;
    }
    double restart = total / static_cast<double>(runs);
    state.counters["frames_of_work"] = restart / frameSeconds;
    state.counters["frames_at_60hz"] = restart / kFrame;
}
BENCHMARK(BM_GameplayRestart)->Unit(benchmark::kMillisecond);

}  // namespace

/// The ghost's share of a frame: two fixed steps' recording (a sample every twelfth) and the ghost car's
/// pose from the best run, over a full track's worth of samples.
void BM_GhostRecordAndPlay(benchmark::State& state) {
    engine::PoseTrack best(GhostRun::kSamplesPerSecond);
    best.reserve(GhostRun::kMaxSamples);
    for (std::size_t i = 0; i < GhostRun::kMaxSamples; ++i)
        best.record({{0.5f * static_cast<float>(i), 6.0f, -static_cast<float>(i)}, glm::angleAxis(0.01f * i, glm::vec3(0, 1, 0))});
    engine::PoseTrack recording(GhostRun::kSamplesPerSecond);
    recording.reserve(GhostRun::kMaxSamples);
    std::uint64_t before = benchalloc::allocations();
    long long frames = 0;
    long steps = 0;
    for (auto _ : state) {
        for (int s = 0; s < 2; ++s, ++steps) {
            if (recording.full()) recording.clear();
            if (steps % 12 == 0) recording.record(best.sample(static_cast<std::size_t>(steps / 12) % best.size()));
        }
        benchmark::DoNotOptimize(best.at(std::fmod(static_cast<double>(steps) / 120.0, best.duration())));
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(benchalloc::allocations() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_GhostRecordAndPlay)->Unit(benchmark::kNanosecond);
