// Frame cost of a small game-like scene (ground, 36 boxes, soft shadows, a HUD with text) against the
// cheapest possible frame, a clear and a swap, in the same run and window. Needs a display.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <sys/resource.h>

#include "platform/render/Gl.h"
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

// Runs as the loader of scene 0 and leaves that scene as the one BM_TestSceneFrame draws; the
// benchmark loads nothing itself, so whatever is added here goes straight into its figure.
void buildTestScene(Scene& s) {
    SceneObject& camera = s.createObject("Camera");
    glm::vec3 eye(0, 12, 28);
    camera.transform().setLocalPosition(eye);
    // quatLookAt needs a unit direction, hence the normalize; -eye points from the camera to the
    // origin, the middle of the crate grid.
    camera.transform().setLocalRotation(glm::quatLookAt(glm::normalize(-eye), glm::vec3(0, 1, 0)));
    camera.addComponent<Camera>();
    SceneObject& sun = s.createObject("Sun");
    sun.transform().setLocalRotation(
        glm::quatLookAt(glm::normalize(glm::vec3(0.4f, -1, -0.3f)), glm::vec3(0, 1, 0)));
    sun.addComponent<DirectionalLight>();
    MeshDesc ground;
    ground.shape = MeshShape::Plane;
    ground.size = {200, 0, 200};
    s.createObject("Ground").addComponent<MeshRenderer>(ground, Material{{0.45f, 0.6f, 0.35f, 1}});
    MeshDesc box;
    for (int i = 0; i < 36; ++i) {
        SceneObject& crate = s.createObject("Crate");
        // Six columns by six rows, 4 units apart and centred on the origin: i = 7 gives column 1,
        // row 1, so x = z = (1 - 2.5) * 4 = -6 and y = 0.5 + 1 = 1.5. The row relies on i / 6
        // being an integer division.
        crate.transform().setLocalPosition(
            {(i % 6 - 2.5f) * 4.0f, 0.5f + float(i % 3), (i / 6 - 2.5f) * 4.0f});
        crate.addComponent<MeshRenderer>(box, Material{{0.9f, 0.4f, 0.2f, 1}});
    }
}

void addHud(RenderSystem& render) {
    // The lambda captures nothing, so it can outlive this call. Each run appends 13 items: six
    // panels, six labels and the gauge.
    render.addOverlayProvider(&render, [](UiDrawList& out) {
        for (int i = 0; i < 6; ++i) {
            UiDrawItem panel;
            glm::vec2 at(20.0f + 200.0f * float(i), 20.0f), size(180, 60);
            // Corners go round the rectangle from (x, y + height); for i = 2 that is (420, 80),
            // (420, 20), (600, 20), (600, 80). The gauge below keeps the same order.
            panel.corners = {{{at.x, at.y + size.y}, at, {at.x + size.x, at.y}, at + size}};
            panel.color = {0, 0, 0, 0.5f};
            out.push_back(panel);
            // Copying the panel gives the label the same rectangle; it is pushed after its panel,
            // so it follows it in the list.
            UiDrawItem label = panel;
            label.color = {1, 1, 1, 1};
            label.text = "Lap " + std::to_string(i + 1) + " 00:4" + std::to_string(i) + ".17";
            out.push_back(label);
        }
        UiDrawItem gauge;
        gauge.corners = {{{1100, 700}, {1100, 550}, {1250, 550}, {1250, 700}}};
        gauge.shape = UiShape::Ring;
        gauge.fill = UiFill::Radial;
        gauge.fillAmount = 0.7f;
        out.push_back(gauge);
    });
}

/// One window and engine for every benchmark of the run.
struct BenchWorld {
    // Members are destroyed in reverse order, so the backend goes first, while the engine it was
    // attached to and the log both still exist.
    Log log{Log::Echo::None};
    Engine engine{log};
    std::unique_ptr<SdlBackend> backend;

    BenchWorld() {
        engine.services().add(std::make_unique<Input>());
        engine.services().add(std::make_unique<RenderSettings>());
        RenderSystem& render = engine.services().add(std::make_unique<RenderSystem>(log));
        SdlBackendOptions options;
        options.window.title = "bench_render";
        // Waiting for the display would stretch short frames to its refresh interval and push the
        // ratio of scene to empty frame towards 1.
        options.window.vsync = false;
        backend = std::make_unique<SdlBackend>(log, options);
        backend->attach(engine);
        engine.scenes().registerScene(0, "Bench", buildTestScene);
        addHud(render);
        engine.loadSceneNow(0);
    }
};

BenchWorld& world() {
    // Built on the first call, so no window is opened until a benchmark actually runs. Later
    // benchmarks find the scene the previous one left loaded.
    static BenchWorld instance;
    return instance;
}

void clearAndSwap(BenchWorld& w) {
    glClearColor(0.5f, 0.6f, 0.8f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    w.backend->present();
}

// Gives the mean wall time, so one slow frame raises it; frames must be above zero because it is
// the divisor.
double millisecondsPerFrame(int frames, const std::function<void()>& frame) {
    auto start = Clock::now();
    for (int i = 0; i < frames; ++i) frame();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / frames;
}

void BM_ClearAndSwap(benchmark::State& state) {
    BenchWorld& w = world();
    for (auto _ : state) clearAndSwap(w);
}

void BM_TestSceneFrame(benchmark::State& state) {
    BenchWorld& w = world();
    // Measured ahead of the timed loop, so these 100 frames stay out of the benchmark's own time,
    // yet close enough to it to share the machine's load.
    double empty = millisecondsPerFrame(100, [&] { clearAndSwap(w); });
    long long frames = 0;
    auto start = Clock::now();
    for (auto _ : state) {
        w.engine.runFrame(1.0 / 60.0);
        // The swap is part of both figures, so the ratio compares whole frames: 6 ms against 1.5
        // ms gives 4.
        w.backend->present();
        ++frames;
    }
    double scene = std::chrono::duration<double, std::milli>(Clock::now() - start).count() / double(frames);
    state.counters["clear_swap_ms"] = empty;
    state.counters["scene_ms"] = scene;
    state.counters["ratio"] = scene / empty;
}

// RUSAGE_SELF adds up every thread of the process, so a difference of two readings divided by wall
// time can exceed one core: 3 s of processor time in 1.5 s is 2 cores.
double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

/// The window's own loop with vsync off, idling on a scene with nothing but a camera for a second: the
/// CPU it takes, in cores, and the frames it draws; beside it the same frames drawn unpaced, as fast as
/// the renderer allows. It leaves the idle scene loaded, so it runs last.
void BM_IdleWindowWithoutVsync(benchmark::State& state) {
    BenchWorld& w = world();
    w.engine.scenes().registerScene(1, "Idle", [](Scene& s) { s.createObject("Camera").addComponent<Camera>(); });
    w.engine.loadSceneNow(1);
    for (auto _ : state) {
        double unpacedBefore = cpuSeconds();
        auto unpacedStart = Clock::now();
        int unpacedFrames = 0;
        // The clock is checked before each frame, so the last one may end past the second; the
        // rates therefore divide by the measured time, not by 1.
        for (; Clock::now() - unpacedStart < std::chrono::seconds(1); ++unpacedFrames)
            w.backend->frame(w.engine, 1.0 / 60.0);
        double unpacedWall = std::chrono::duration<double>(Clock::now() - unpacedStart).count();
        state.counters["unpaced_cpu_cores"] = (cpuSeconds() - unpacedBefore) / unpacedWall;
        state.counters["unpaced_fps"] = unpacedFrames / unpacedWall;

        int frames = 0;
        double cpuBefore = cpuSeconds();
        auto start = Clock::now();
        // run blocks until the quit requested in the callback ends it. The call that requests the
        // quit is counted as a frame too.
        w.backend->run(w.engine, [&] {
            if (Clock::now() - start > std::chrono::seconds(1)) w.engine.requestQuit();
            ++frames;
        });
        double wall = std::chrono::duration<double>(Clock::now() - start).count();
        state.counters["cpu_cores"] = (cpuSeconds() - cpuBefore) / wall;
        state.counters["fps"] = frames / wall;
    }
}

// Registered only with a display, so a run without one ends cleanly with nothing measured.
[[maybe_unused]] const bool registered = [] {
    // Runs during static initialisation, so the benchmarks are registered before main starts them.
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "bench_render: no DISPLAY, nothing to measure (run it under xvfb-run)\n");
        return false;
    }
    // Registration order is run order: BM_TestSceneFrame placed after the idle benchmark would
    // time the scene that holds only a camera.
    benchmark::RegisterBenchmark("BM_ClearAndSwap", BM_ClearAndSwap)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_TestSceneFrame", BM_TestSceneFrame)->Unit(benchmark::kMillisecond);
    // One iteration already lasts about two seconds, and a fixed count also stops the library from
    // calling the function repeatedly to choose one.
    benchmark::RegisterBenchmark("BM_IdleWindowWithoutVsync", BM_IdleWindowWithoutVsync)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    return true;
}();

}  // namespace
