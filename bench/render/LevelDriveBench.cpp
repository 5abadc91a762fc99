// A whole bot drive of level 19 (a jump, two curves, a loop and a hill) in the window from an empty
// driver shader cache, as a player's first drive finds it: every frame's wall time, the median against
// the 99th percentile and the slowest frame, and the frames above three times the median (a program
// compiled or a mesh built mid-drive shows as one); beside it, clear-and-swap frames of the same window
// in the same run. Heap allocations per 60 Hz second of game time from the moment the level has started,
// on that drive and on the same drive headless (no renderer attached).
// Needs a display (xvfb-run -a -s "-screen 0 1280x720x24"); on CI's two cores:
// LP_NUM_THREADS=2 taskset -c 0,1 xvfb-run -a ... bench_render_drive [FRAMES]
// FRAMES ends the drives early (default: two minutes of game time, which a stuck bot still ends at).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <epoxy/gl.h>

#include "Scripts/Menu_UI_Controllers.h"
#include "app/GameApp.h"
#include "app/bot/BotLauncher.h"
#include "app/bot/LevelBot.h"
#include "bench/common/AllocationCount.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Handle.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/RenderSystem.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60.0;
constexpr int kLevel = 19;
constexpr std::size_t kStartFrames = 120;      // the countdown and the first pull away, left out of the allocation count

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Spread {
    double median = 0.0, p99 = 0.0, max = 0.0;
};

Spread spread(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    auto at = [&](double share) { return ms[static_cast<std::size_t>(share * double(ms.size() - 1))]; };
    return {at(0.5), at(0.99), ms.back()};
}

/// Loads the level with the bot at its wheel; the bot, once the scene's first frame has run.
engine::Handle<LevelBot> startLevel(engine::Engine& engine) {
    engine::PrefsStore& prefs = engine.get<engine::PrefsStore>();
    prefs.setInt("levelno", kLevel);
    prefs.setInt("mode", 1);
    Menu_UI_Controllers::modeSelectionState = eModeState::Beginner;
    engine.time().setTimeScale(1.0);
    engine.loadSceneNow(2);
    engine.runFrame(kFrame);
    std::string why;
    LevelBot* bot = BotLauncher::launch(engine, nullptr, why);
    return bot ? engine::Handle<LevelBot>(*bot) : engine::Handle<LevelBot>();
}

bool over(const engine::Handle<LevelBot>& bot) { return !bot || bot->outcome().has_value(); }

double perSecond(std::uint64_t allocations, int frames) {
    return frames > 0 ? double(allocations) / (double(frames) * kFrame) : 0.0;
}

}  // namespace

int main(int argc, char** argv) {
    const int mostFrames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60 * 120;
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "bench_render_drive: no DISPLAY, nothing to measure (run it under xvfb-run)\n");
        return 0;
    }
    // The driver reads its cache's place when the window's GL screen is made.
    std::filesystem::path cache = std::filesystem::temp_directory_path() /
                                  ("stuntpark-drive-bench-shaders-" + std::to_string(getpid()));
    std::filesystem::remove_all(cache);
    std::filesystem::create_directories(cache);
    setenv("MESA_SHADER_CACHE_DIR", cache.c_str(), 1);

    app::GameOptions options;
    options.headless = true;
    options.inMemoryPrefs = true;
    options.offline = true;
    options.dataDir = std::filesystem::temp_directory_path() / "stuntpark-drive-bench";
    app::GameApp game(options);
    engine::Engine& engine = game.engine();
    engine::SdlBackendOptions window;
    window.window.title = "bench_render_drive";
    window.window.vsync = false;
    auto backend = std::make_unique<engine::SdlBackend>(engine.log(), window);
    backend->attach(engine);
    auto& system = engine.get<engine::RenderSystem>();

    auto loadStart = Clock::now();
    engine::Handle<LevelBot> bot = startLevel(engine);
    backend->present();
    glFinish();
    double loadMs = msSince(loadStart);

    std::vector<double> drive;
    std::uint64_t started = 0;
    while (!over(bot) && static_cast<int>(drive.size()) < mostFrames) {
        if (drive.size() == kStartFrames) started = benchalloc::allocations();
        auto start = Clock::now();
        engine.runFrame(kFrame);
        backend->present();
        drive.push_back(msSince(start));
    }
    double windowed = perSecond(benchalloc::allocations() - started, static_cast<int>(drive.size() - std::min(drive.size(), kStartFrames)));
    std::vector<double> empty;
    for (int i = 0; i < 300; ++i) {
        auto start = Clock::now();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glClearColor(0.5f, 0.6f, 0.8f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        backend->present();
        empty.push_back(msSince(start));
    }
    if (drive.empty()) {
        std::fprintf(stderr, "bench_render_drive: the bot's drive ended at once\n");
        return 1;
    }
    Spread d = spread(drive), e = spread(empty);
    std::printf("level %d bot drive in the window, empty shader cache: %zu frames (load and first frame %.0f ms)\n",
                kLevel, drive.size(), loadMs);
    std::printf("  frame median %7.2f ms  p99 %7.2f ms (%.2f x median)  slowest %7.2f ms (%.2f x median)\n", d.median,
                d.p99, d.p99 / d.median, d.max, d.max / d.median);
    std::printf("  clear and swap, same window: median %.2f ms  slowest %.2f ms\n", e.median, e.max);
    int above = 0;
    for (std::size_t i = 0; i < drive.size(); ++i) {
        if (drive[i] <= 3.0 * d.median) continue;
        if (++above <= 8) std::printf("  frame %zu took %.1f ms (%.1f x median)\n", i, drive[i], drive[i] / d.median);
    }
    auto slowest = std::max_element(drive.begin(), drive.end()) - drive.begin();
    std::printf("  frames above 3 x median: %d; the slowest is frame %td\n", above, slowest);

    system.attachRenderer(nullptr);
    bot = startLevel(engine);
    for (std::size_t i = 0; i < kStartFrames && !over(bot); ++i) engine.runFrame(kFrame);
    started = benchalloc::allocations();
    int frames = 0;
    for (; !over(bot) && frames < mostFrames; ++frames) engine.runFrame(kFrame);
    double headless = perSecond(benchalloc::allocations() - started, frames);
    std::printf("heap allocations per 60 Hz second of play on the same drive, past its start: window %.2f, headless "
                "%.2f\n",
                windowed, headless);
    unsetenv("MESA_SHADER_CACHE_DIR");
    std::filesystem::remove_all(cache);
    return 0;
}
