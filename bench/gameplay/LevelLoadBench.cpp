// Loading a level against the number of props it holds. Run: build/ci/bench/gameplay/bench_level_load
//
// - BM_LoadLevelWithProps/N: the gameplay scene loaded (its first frame run) for a stunt level whose file
//   holds N props of every kind, spread over a 4 km square as the content check requires (no more than a
//   few to a 2 m square). `us_per_prop` should stay flat from 4 000 to 40 000: a load that grows faster
//   than the props (a broadphase pairing piles, a lifecycle walk per object added) shows here.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>

#include <nlohmann/json.hpp>

#include "Scripts/Menu_UI_Controllers.h"
#include "app/GameApp.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"
#include "scenes/content/ContentDir.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kHalfSide = 1990.0;

/// A copy of the shipped content whose first level carries `count` props.
std::filesystem::path contentWithProps(int count) {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("stuntpark-bench-props-" + std::to_string(count));
    std::filesystem::remove_all(dir);
    std::filesystem::copy(ContentDir::buildTree(), dir, std::filesystem::copy_options::recursive);
    std::filesystem::path file = dir / "levels" / "level01.json";
    nlohmann::json level = nlohmann::json::parse(std::ifstream(file));
    level["bounds"] = {{"min", {-2000, -2000}}, {"max", {2000, 2000}}};
    const char* kinds[] = {"cone", "barrier", "tyrewall", "lamppost", "tree", "bush", "building", "wall"};
    std::mt19937 random(7);
    std::uniform_real_distribution<double> across(-kHalfSide, kHalfSide);
    nlohmann::json props = nlohmann::json::array();
    for (int i = 0; i < count; ++i) {
        double x = across(random), z = across(random);
        if (std::abs(x) < 30.0) x += 60.0;  // off the route
        props.push_back({{"piece", kinds[i % 8]}, {"at", {x, z}}});
    }
    level["props"] = props;
    std::ofstream(file, std::ios::trunc) << level.dump();
    return dir;
}

void BM_LoadLevelWithProps(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    app::GameOptions options;
    options.headless = true;
    options.inMemoryPrefs = true;
    options.offline = true;
    options.dataDir = std::filesystem::temp_directory_path() / "stuntpark-bench";
    options.contentDir = contentWithProps(count);
    app::GameApp game(options);
    engine::Engine& engine = game.engine();
    engine.get<engine::PrefsStore>().setInt("levelno", 1);
    Menu_UI_Controllers::modeSelectionState = eModeState::Beginner;
    double total = 0.0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        engine.loadSceneNow(2);
        engine.runFrame(kFrame);
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
    }
    state.counters["us_per_prop"] = total / static_cast<double>(state.iterations()) / count * 1e6;
    std::filesystem::remove_all(options.contentDir);
}
BENCHMARK(BM_LoadLevelWithProps)
    ->Arg(4000)
    ->Arg(40000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
