// A dressed level frame while driving (the scenery showcase: every road piece, props, lamps, woods and
// a modelled car, with the game's HUD) against an empty clear-and-swap frame in the same window and run,
// with anti-aliasing off and on; the median and 99th-percentile frame; and heap allocations per steady
// frame, counted by replacing operator new (bench/common/AllocationCount.cpp). Needs a display (run it under xvfb-run).
#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

#include "platform/render/Gl.h"

#include "app/GameApp.h"
#include "bench/common/AllocationCount.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/vehicle/DrivingControls.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Frames {
    std::vector<double> ms;  ///< wall time of each frame
    double cpuMs = 0.0;      ///< processor time a frame, all threads (the software renderer's included)
    double drawingThreadMs = 0.0;  ///< processor time a frame of the thread that runs the game and draws
};

struct Percentiles {
    double median, p99, cpu, drawingThread;
};

Percentiles percentiles(Frames frames) {
    std::vector<double>& ms = frames.ms;
    std::sort(ms.begin(), ms.end());
    auto at = [&](double share) { return ms[static_cast<std::size_t>(share * double(ms.size() - 1))]; };
    return {at(0.5), at(0.99), frames.cpuMs, frames.drawingThreadMs};
}

double cpuMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

template <typename Frame>
Frames time(int frames, Frame frame) {
    Frames out;
    out.ms.reserve(static_cast<std::size_t>(frames));
    double cpuStart = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
    double threadStart = cpuMs(CLOCK_THREAD_CPUTIME_ID);
    for (int i = 0; i < frames; ++i) {
        auto start = Clock::now();
        frame(i);
        out.ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    out.cpuMs = (cpuMs(CLOCK_PROCESS_CPUTIME_ID) - cpuStart) / frames;
    out.drawingThreadMs = (cpuMs(CLOCK_THREAD_CPUTIME_ID) - threadStart) / frames;
    return out;
}

void measure(app::GameApp& game, int multisamples) {
    engine::Engine& engine = game.engine();
    engine::SdlBackendOptions options;
    options.window.title = "bench_render_dressed";
    options.window.vsync = false;
    options.renderer.multisamples = multisamples;
    auto backend = std::make_unique<engine::SdlBackend>(engine.log(), options);
    backend->attach(engine);
    engine.loadSceneNow(4);
    auto* controls = engine.scenes().current()->findRoot("DrivingControls")->getComponent<engine::DrivingControls>();
    auto drive = [&](int frame) {
        // Down the straight, weaving gently, as a player would.
        controls->setOverride(0.7f, 0.25f * std::sin(frame * 0.02f), 0.0f);
        engine.runFrame(1.0 / 60.0);
        backend->present();
    };
    for (int i = 0; i < 120; ++i) drive(i);  // warm: meshes uploaded, the scenery merged, caches full

    Percentiles empty = percentiles(time(300, [&](int) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glClearColor(0.5f, 0.6f, 0.8f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        backend->present();
    }));
    const int driven = 480;
    engine::GlRenderer::Sent sent;  // summed over the driven frames
    Percentiles dressed = percentiles(time(driven, [&](int i) {
        drive(120 + i);
        const engine::GlRenderer::Sent& last = backend->renderer().sent();
        sent.draws += last.draws;
        sent.triangles += last.triangles;
        sent.staticTriangles += last.staticTriangles;
    }));

    auto& system = engine.get<engine::RenderSystem>();
    system.attachRenderer(nullptr);
    Percentiles withoutGl = percentiles(time(120, [&](int i) { drive(600 + i); }));
    system.attachRenderer(&backend->renderer());

    std::uint64_t before = benchalloc::allocations();
    const int counted = 120;
    for (int i = 0; i < counted; ++i) drive(600 + i);
    double perFrame = double(benchalloc::allocations() - before) / counted;
    before = benchalloc::allocations();
    for (int i = 0; i < counted; ++i) system.render(engine);
    double perRender = double(benchalloc::allocations() - before) / counted;

    // The floor under any shading: the same frame with every surface its flat colour (no texture read,
    // no light, no shadow pass), so what is left is the renderer's cost of the triangles and the pixels.
    engine.scenes().current()->walk([](engine::SceneObject& object) {
        object.forEachComponent<engine::MeshRenderer>([](engine::MeshRenderer& r) { r.material.unlit = true; });
        return true;
    });
    for (int i = 0; i < 30; ++i) drive(720 + i);  // the scenery merged again
    Percentiles flat = percentiles(time(240, [&](int i) { drive(750 + i); }));

    std::printf("anti-aliasing %dx (%d samples drawn)\n", multisamples, backend->renderer().samples());
    std::printf("  clear and swap   median %6.2f ms  (processor time, all threads: %6.2f ms)\n", empty.median,
                empty.cpu);
    std::printf("  dressed, driving median %6.2f ms  p99 %6.2f ms  (p99/median %.2f)\n", dressed.median,
                dressed.p99, dressed.p99 / dressed.median);
    std::printf("  ratio to clear and swap: %.2f\n", dressed.median / empty.median);
    // Wall times swing with the machine's load; the processor time all threads spend is the work itself.
    std::printf("  processor time a frame, all threads: %.2f ms (%.1f x clear and swap)\n", dressed.cpu,
                dressed.cpu / empty.cpu);
    std::printf("  of which the thread that runs the game and draws: %.2f ms (clear and swap: %.2f ms)\n",
                dressed.drawingThread, empty.drawingThread);
    std::printf("  of which the engine without drawing (physics and game; nothing collected): median %.2f ms\n",
                withoutGl.median);
    std::printf("  lit pass a frame: %.0f draws, %.0f triangles, of which the static scenery's %.0f\n",
                double(sent.draws) / driven, double(sent.triangles) / driven, double(sent.staticTriangles) / driven);
    std::printf("  the same frame with every surface flat (no texture, light or shadow): median %.2f ms, %.2f x clear "
                "and swap (processor time %.2f ms, drawing thread %.2f ms)\n",
                flat.median, flat.median / empty.median, flat.cpu, flat.drawingThread);
    std::printf("  heap allocations per frame: %.1f whole frame, %.1f in the render step (scene + UI draw lists + GL)\n",
                perFrame, perRender);
    system.attachRenderer(nullptr);
}

}  // namespace

int main() {
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "bench_render_dressed: no DISPLAY, nothing to measure (run it under xvfb-run)\n");
        return 0;
    }
    app::GameOptions options;
    options.headless = true;
    options.inMemoryPrefs = true;
    options.offline = true;
    app::GameApp game(options);
    measure(game, 1);
    measure(game, 4);
    return 0;
}
