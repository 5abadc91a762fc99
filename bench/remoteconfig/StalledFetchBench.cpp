// Five seconds of 60 Hz frames of a game whose remote configuration server stalls mid-response (the
// fetch gives up after 2 s and starts again): the fetch waits on its worker thread, so no frame waits
// for it. Reports the longest frame seen.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/remoteconfig/HttpRemoteConfigService.h"
#include "tests/support/HttpTestServer.h"

namespace {

void FrameWhileTheServerStalls(benchmark::State& state) {
    testsupport::HttpTestServer server;
    server.stallAfter(R"({"ShowAdsAndroid": tr)");
    std::filesystem::path data = std::filesystem::temp_directory_path() / "stuntpark-bench-remoteconfig";
    std::filesystem::create_directories(data);

    engine::Log log{engine::Log::Echo::None};
    engine::Engine engine(log);
    engine.services().add(std::make_unique<engine::Application>(log));
    engine::remoteconfig::RemoteConfigSettings settings;
    settings.url = server.url();
    settings.stallSeconds = 2.0;
    auto& remote = engine.services().add(
        std::make_unique<engine::remoteconfig::HttpRemoteConfigService>(engine, settings, data));
    engine.scenes().registerScene(0, "Splash", [](engine::Scene&) {});
    engine.loadSceneNow(0);

    double longest = 0.0;
    auto nextFrame = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // Paced like a 60 Hz game, so the frames span the stall, the give-up and the next fetch.
        nextFrame += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(nextFrame);
        if (remote.idle()) remote.fetchConfigs(nlohmann::json::object(), nlohmann::json::object());
        auto start = std::chrono::steady_clock::now();
        engine.runFrame(1.0 / 60.0);
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        longest = std::max(longest, seconds);
        state.SetIterationTime(seconds);
    }
    state.counters["longest_frame_ms"] = longest * 1000.0;
    state.counters["stalled_requests"] = server.requestCount();
    std::filesystem::remove_all(data);
}
BENCHMARK(FrameWhileTheServerStalls)->UseManualTime()->Iterations(300)->Unit(benchmark::kMicrosecond);

}  // namespace
