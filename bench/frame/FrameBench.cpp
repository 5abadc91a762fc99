// The whole game's frame on the proving ground, headless and in the window, against bare Bullet stepping
// the very same world, with the heap allocations a steady frame makes (operator new is replaced in this
// benchmark to count them). The car drives circles so that the physics, the vehicle, the cameras and the
// HUD all do their usual work.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <filesystem>
#include <memory>

#include "app/GameApp.h"
#include "bench/common/AllocationCount.h"
#include "bench/common/InTurn.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/UiScreen.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kFixedStep = 1.0 / 120.0;
constexpr int kWarmUpFrames = 300;

app::GameOptions provingGround() {
    app::GameOptions options;
    options.headless = true;
    options.scene = 3;
    options.offline = true;
    options.inMemoryPrefs = true;
    options.dataDir = std::filesystem::temp_directory_path() / "stuntpark-bench";
    return options;
}

/// The game headless on the proving ground, its car driving circles.
class Game {
public:
    Game() : app_(provingGround()) {
        app_.engine().loadSceneNow(3);
        app_.console().execute("drive 0.6 0.4 0");
    }
    void frame() { app_.engine().runFrame(kFrame); }
    void bareSteps() {
        btDiscreteDynamicsWorld& world = app_.engine().get<engine::PhysicsWorld>().bulletWorld();
        world.stepSimulation(static_cast<btScalar>(kFixedStep), 0);
        world.stepSimulation(static_cast<btScalar>(kFixedStep), 0);
    }
    engine::Engine& engine() { return app_.engine(); }

private:
    app::GameApp app_;
};

void countAllocations(benchmark::State& state, std::uint64_t before) {
    state.counters["allocations_per_frame"] = benchmark::Counter(
        static_cast<double>(benchalloc::allocations() - before), benchmark::Counter::kAvgIterations);
}

void BM_HeadlessFrame(benchmark::State& state) {
    Game game;
    for (int i = 0; i < kWarmUpFrames; ++i) game.frame();
    std::uint64_t before = benchalloc::allocations();
    for (auto _ : state) game.frame();
    countAllocations(state, before);
}

// The floor: the very same Bullet world stepped the same two fixed steps a frame, with nothing of ours
// around. The game and its floor take turns on one world, a second of game time each, so that both step
// the same shapes, volumes and car in the same motion: on a world of its own the floor's car, no longer
// driven, drifts into whatever it meets, and its cost with it.
void BM_HeadlessFrameOverBareBullet(benchmark::State& state) {
    Game game;
    for (int i = 0; i < kWarmUpFrames; ++i) game.frame();
    benchturns::InTurn spent = benchturns::timeInTurn(
        state, [&] { for (int i = 0; i < 60; ++i) game.frame(); },
        [&] { for (int i = 0; i < 60; ++i) game.bareSteps(); });
    double frames = static_cast<double>(state.iterations()) * 60.0;
    state.counters["frame_us"] = spent.firstSeconds / frames * 1e6;
    state.counters["bare_bullet_us"] = spent.secondSeconds / frames * 1e6;
    state.counters["ratio"] = spent.ratio();
}

// The window frame (events, engine frame, render, present) under whatever display there is (Xvfb here).
void BM_WindowFrame(benchmark::State& state) {
    engine::Log log{engine::Log::Echo::None};
    std::unique_ptr<engine::SdlBackend> backend;
    Game game;
    try {
        backend = std::make_unique<engine::SdlBackend>(log);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    backend->onScreenChanged([&](glm::ivec2 pixels, float) {
        game.engine().get<engine::UiScreen>().resize(pixels.x, pixels.y);
    });
    backend->attach(game.engine());
    auto frame = [&] {
        backend->pumpEvents(game.engine());
        backend->frame(game.engine(), kFrame);
    };
    for (int i = 0; i < 120; ++i) frame();
    std::uint64_t before = benchalloc::allocations();
    for (auto _ : state) frame();
    countAllocations(state, before);
}

BENCHMARK(BM_HeadlessFrame);
BENCHMARK(BM_HeadlessFrameOverBareBullet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowFrame)->Unit(benchmark::kMillisecond);

}  // namespace
