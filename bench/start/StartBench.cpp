// How long the game takes to start, measured in one run against what it cannot avoid:
// - headless: the process up to its first frame and out again, against the same binary's bare `--help`
//   (which loads the same libraries and exits);
// - window: the game made and its window's first frame shown, against creating an SDL window and a GL
//   context and showing one cleared frame.
// A later start finds the data folder and the driver's shader cache as earlier starts left them, as a
// player's are; the first start ever finds both empty.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include "platform/render/Gl.h"
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/GameApp.h"
#include "platform/backend/sdl/SdlBackend.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

std::filesystem::path dataDir() { return std::filesystem::temp_directory_path() / "stuntpark-start-bench"; }

std::filesystem::path oneFrameScript() {
    std::filesystem::path script = dataDir() / "one-frame.txt";
    std::filesystem::create_directories(dataDir());
    std::ofstream(script) << "frames 1\nquit\n";
    return script;
}

/// Runs the game binary with `args` and waits for it; the seconds it took.
double runGame(const std::vector<std::string>& args) {
    std::vector<std::string> all{STUNTPARK_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    auto start = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ) != 0) return -1.0;
    int status = 0;
    waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&quiet);
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1.0;
}

std::vector<std::string> headlessArgs(const std::filesystem::path& script) {
    return {"--headless", "--scene", "3", "--offline", "--memory-prefs", "--data-dir", dataDir().string(),
            "--script", script.string()};
}

void BM_HeadlessStartOverBareHelp(benchmark::State& state) {
    std::filesystem::path script = oneFrameScript();
    runGame(headlessArgs(script));  // the first run fills the data folder's caches
    double help = 0.0, headless = 0.0;
    for (auto _ : state) {
        double h = runGame({"--help"});
        double g = runGame(headlessArgs(script));
        if (h < 0 || g < 0) {
            state.SkipWithError("the game did not exit cleanly");
            return;
        }
        help += h;
        headless += g;
    }
    auto n = static_cast<double>(state.iterations());
    state.counters["help_ms"] = help / n * 1e3;
    state.counters["headless_first_frame_ms"] = headless / n * 1e3;
    state.counters["ratio"] = headless / help;
}

/// An SDL window with a GL 3.3 context as the game asks for it, one cleared frame shown, then gone.
double bareWindowAndContext() {
    auto start = Clock::now();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return -1.0;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = SDL_CreateWindow("bench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    double seconds = -1.0;
    if (context) {
        glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
        glFinish();
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
        SDL_GL_DeleteContext(context);
    }
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return seconds;
}

/// Where a window start's time goes, in seconds.
struct WindowStart {
    double game = 0.0;    ///< the game and its services
    double window = 0.0;  ///< the window, its context and the renderer (the sound device opens meanwhile)
    double scene = 0.0;   ///< the proving ground built
    double frame = 0.0;   ///< its first frame shown
    double total() const { return game + window + scene + frame; }
};

/// The game made as the window build makes it (audio device and all) and its first window frame shown.
WindowStart gameFirstWindowFrame(const std::filesystem::path& data = dataDir()) {
    app::GameOptions options;
    options.scene = 3;
    options.offline = true;
    options.inMemoryPrefs = true;
    options.dataDir = data;
    WindowStart took;
    auto since = [last = Clock::now()]() mutable {
        auto now = Clock::now();
        return std::chrono::duration<double>(now - std::exchange(last, now)).count();
    };
    app::GameApp game(options);
    took.game = since();
    std::unique_ptr<engine::SdlBackend> backend = game.openWindow();
    took.window = since();
    game.engine().loadSceneNow(3);
    took.scene = since();
    backend->pumpEvents(game.engine());
    backend->frame(game.engine(), 1.0 / 60.0);
    glFinish();
    took.frame = since();
    return took;
}

/// Game starts against bare contexts, taking turns; `before` readies each turn and names the data
/// folder the game starts with.
void measureWindowStarts(benchmark::State& state, const std::function<std::filesystem::path()>& before) {
    double bare = 0.0;
    WindowStart sum;
    for (auto _ : state) {
        std::filesystem::path data = before();
        double b = bareWindowAndContext();
        if (b < 0) {
            state.SkipWithError("no window or GL context here");
            return;
        }
        WindowStart g = gameFirstWindowFrame(data);
        bare += b;
        sum.game += g.game;
        sum.window += g.window;
        sum.scene += g.scene;
        sum.frame += g.frame;
    }
    auto ms = [n = static_cast<double>(state.iterations())](double seconds) { return seconds / n * 1e3; };
    state.counters["window_and_context_ms"] = ms(bare);
    state.counters["game_first_frame_ms"] = ms(sum.total());
    state.counters["of_it_game_ms"] = ms(sum.game);
    state.counters["of_it_window_ms"] = ms(sum.window);
    state.counters["of_it_scene_ms"] = ms(sum.scene);
    state.counters["of_it_frame_ms"] = ms(sum.frame);
    state.counters["ratio"] = sum.total() / bare;
}

/// A later start: the data folder's caches and the driver's shader cache (Mesa keeps one in
/// ~/.cache/mesa_shader_cache) as an earlier start left them.
void BM_WindowFirstFrameOverContextCreation(benchmark::State& state) {
    try {
        gameFirstWindowFrame();  // warms the caches, as a second start finds them
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    measureWindowStarts(state, [] { return dataDir(); });
}

/// The first start ever: an empty data folder (the sound clips made and kept) and an empty shader cache
/// (every program compiled from its source).
void BM_WindowFirstStartEverOverContextCreation(benchmark::State& state) {
    std::filesystem::path fresh = dataDir() / "first-start";
    measureWindowStarts(state, [&] {
        std::filesystem::remove_all(fresh);
        std::filesystem::create_directories(fresh / "shader-cache");
        // Read by the driver when a window's GL screen is made, which each bare window and game start do.
        setenv("MESA_SHADER_CACHE_DIR", (fresh / "shader-cache").c_str(), 1);
        return fresh;
    });
    unsetenv("MESA_SHADER_CACHE_DIR");
    std::filesystem::remove_all(fresh);
}

BENCHMARK(BM_HeadlessStartOverBareHelp)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_WindowFirstFrameOverContextCreation)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_WindowFirstStartEverOverContextCreation)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
