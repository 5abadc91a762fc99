// The gameplay frame against the physics under it. Run: build/ci/bench/gameplay/bench_gameplay
//
// - BM_GameplayFrameWithBot: one headless frame of the full gameplay scene (level, HUD, minimap, the
//   chosen vehicle) while the bot drives the level, the way --prove-levels plays it.
// - BM_BareBulletSameWorld: the same loaded world's Bullet dynamics world stepped directly, with no engine
//   around it: the same shapes, volumes and vehicle, on the same drive. A bot run of the level is recorded
//   first (the chassis' pose and velocities after each frame, and how many fixed steps each frame ran:
//   two a frame, fewer in slow motion); each iteration puts the chassis where that frame left it and runs
//   the next frame's steps. Stepped on from one pose, the car would leave the road and fall through the
//   level's volumes touching nothing, which is far cheaper than driving on it.
// - BM_GameplayRestart: loading the gameplay scene again and running its first frame (restart, next
//   level); its counters give that cost in steady headless frames (`frames_of_work`) and in frames of a
//   60 Hz display (`frames_at_60hz`).
// - BM_GhostRecordAndPlay: the ghost run's recording and playing in one frame, alone.
// The two frame benchmarks report `steps_per_frame`, Bullet's internal steps an iteration ran: the same
// in both is what makes them comparable. All but the restart report `allocs_per_second`: operator new
// calls per second of 60 Hz game time (an iteration is one frame of it), counted by replacing the global
// operator new (bench/common/AllocationCount.cpp): a fraction of one a frame is a dozen a second a
// player's game makes.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "Scripts/GhostRun.h"
#include "Scripts/Menu_UI_Controllers.h"
#include "app/GameApp.h"
#include "app/bot/BotLauncher.h"
#include "app/bot/LevelBot.h"
#include "bench/common/AllocationCount.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/prefs/PrefsStore.h"


namespace {

constexpr double kFrame = 1.0 / 60.0;
/// A full stunt route: a jump, two curves, a loop and a hill (the richest level).
constexpr int kLevel = 19;

/// Counts Bullet's internal steps while it lives.
class StepCounter {
public:
    explicit StepCounter(btDiscreteDynamicsWorld& world) : world_(world) {
        world_.setInternalTickCallback(&StepCounter::tick, this, true);
    }
    ~StepCounter() { world_.setInternalTickCallback(nullptr, nullptr, true); }
    StepCounter(const StepCounter&) = delete;
    StepCounter& operator=(const StepCounter&) = delete;
    long long steps() const { return steps_; }

private:
    static void tick(btDynamicsWorld* world, btScalar) { ++static_cast<StepCounter*>(world->getWorldUserInfo())->steps_; }

    btDiscreteDynamicsWorld& world_;
    long long steps_ = 0;
};

/// Where one frame of the bot's drive left the chassis, and the fixed steps it ran.
struct DriveFrame {
    btTransform pose;
    btVector3 linear, angular;
    int steps = 0;
};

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

    btDiscreteDynamicsWorld& bulletWorld() { return engine().get<engine::PhysicsWorld>().bulletWorld(); }
    btRigidBody& chassis() {
        return engine().scenes().findWithTag("Player")->getComponent<engine::RigidBody>()->bulletBody();
    }

    /// One whole bot run of the level from a restart, frame by frame.
    std::vector<DriveFrame> recordDrive() {
        restart();
        std::vector<DriveFrame> drive;
        StepCounter counter(bulletWorld());
        while (!levelOver()) {
            long long before = counter.steps();
            engine().runFrame(kFrame);
            btRigidBody& body = chassis();
            drive.push_back({body.getWorldTransform(), body.getLinearVelocity(), body.getAngularVelocity(),
                             static_cast<int>(counter.steps() - before)});
        }
        return drive;
    }

private:
    std::unique_ptr<app::GameApp> game_;
    engine::Handle<LevelBot> bot_;
};

void allocationsPerSecond(benchmark::State& state, std::uint64_t before) {
    state.counters["allocs_per_second"] = benchmark::Counter(
        static_cast<double>(benchalloc::allocations() - before) / kFrame, benchmark::Counter::kAvgIterations);
}

Session& session() {
    static Session s;
    return s;
}

void BM_GameplayFrameWithBot(benchmark::State& state) {
    Session& s = session();
    s.restart();
    StepCounter counter(s.bulletWorld());
    std::uint64_t before = benchalloc::allocations();
    long long frames = 0, restartSteps = 0;
    for (auto _ : state) {
        if (s.levelOver()) {
            state.PauseTiming();
            std::uint64_t paused = benchalloc::allocations();
            long long stepsBefore = counter.steps();
            s.restart();
            before += benchalloc::allocations() - paused;
            restartSteps += counter.steps() - stepsBefore;
            state.ResumeTiming();
        }
        s.engine().runFrame(kFrame);
        ++frames;
    }
    allocationsPerSecond(state, before);
    state.counters["steps_per_frame"] = static_cast<double>(counter.steps() - restartSteps) / static_cast<double>(frames);
}
BENCHMARK(BM_GameplayFrameWithBot)->Unit(benchmark::kMicrosecond);

void BM_BareBulletSameWorld(benchmark::State& state) {
    Session& s = session();
    std::vector<DriveFrame> drive = s.recordDrive();
    if (drive.size() < 2) {
        state.SkipWithError("the bot's drive ended at once");
        return;
    }
    btDiscreteDynamicsWorld& world = s.bulletWorld();
    btRigidBody& chassis = s.chassis();
    std::size_t next = 1;
    std::uint64_t before = benchalloc::allocations();
    long long frames = 0, steps = 0;
    for (auto _ : state) {
        const DriveFrame& from = drive[next - 1];
        chassis.setWorldTransform(from.pose);
        chassis.setInterpolationWorldTransform(from.pose);
        chassis.setLinearVelocity(from.linear);
        chassis.setAngularVelocity(from.angular);
        for (int i = 0; i < drive[next].steps; ++i) world.stepSimulation(engine::Time::kFixedStep, 0, engine::Time::kFixedStep);
        steps += drive[next].steps;
        next = next + 1 < drive.size() ? next + 1 : 1;
        ++frames;
    }
    allocationsPerSecond(state, before);
    state.counters["steps_per_frame"] = static_cast<double>(steps) / static_cast<double>(frames);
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
    long steps = 0;
    for (auto _ : state) {
        for (int s = 0; s < 2; ++s, ++steps) {
            if (recording.full()) recording.clear();
            if (steps % 12 == 0) recording.record(best.sample(static_cast<std::size_t>(steps / 12) % best.size()));
        }
        benchmark::DoNotOptimize(best.at(std::fmod(static_cast<double>(steps) / 120.0, best.duration())));
    }
    allocationsPerSecond(state, before);
}
BENCHMARK(BM_GhostRecordAndPlay)->Unit(benchmark::kNanosecond);

}  // namespace
