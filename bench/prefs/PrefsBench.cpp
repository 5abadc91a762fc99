#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/prefs/SqlitePrefsStore.h"

namespace {

constexpr int kStoredKeys = 200;

struct MemoryStore {
    engine::Log log{engine::Log::Echo::None};
    engine::MemoryPrefsStore store;
};

/// A store file in a fresh temp directory, removed afterwards. Writes go to the write-ahead log without
/// a sync of their own; the figure still depends on the file system behind the temp dir.
struct SqliteStore {
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("stuntpark-bench-prefs-" + std::to_string(getpid()) + "-" +
                                 std::to_string(std::random_device{}()));
    bool made = std::filesystem::create_directories(dir);
    engine::Log log{engine::Log::Echo::None};
    engine::SqlitePrefsStore store{dir / engine::SqlitePrefsStore::kFileName, log};

    ~SqliteStore() {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
};

template <class Holder>
void fill(Holder& holder) {
    for (int i = 0; i < kStoredKeys; ++i) holder.store.setInt("track" + std::to_string(i) + ".stars", i % 4);
}

template <class Holder>
void reportLogged(benchmark::State& state, const Holder& holder) {
    // A store that logged was failing, and the figure would time the failure instead.
    if (!holder.log.tail().empty()) state.SkipWithError(holder.log.tail().front().c_str());
}

template <class Holder>
void BM_PrefsSetInt(benchmark::State& state) {
    Holder holder;
    fill(holder);
    int value = 0;
    for (auto _ : state) holder.store.setInt("track7.stars", ++value);
    reportLogged(state, holder);
}

template <class Holder>
void BM_PrefsGetInt(benchmark::State& state) {
    Holder holder;
    fill(holder);
    for (auto _ : state) benchmark::DoNotOptimize(holder.store.getInt("track7.stars", -1));
    reportLogged(state, holder);
}

/// Each write timed on its own: a settings slider writes on every change, so what matters is the slow
/// write within a frame, not the mean. Reports the 50th and 99th percentiles and the worst, and the
/// 99th percentile as a share of a 60 Hz frame (16.7 ms).
void BM_PrefsSetIntPercentiles(benchmark::State& state) {
    SqliteStore holder;
    fill(holder);
    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(state.max_iterations));
    int value = 0;
    for (auto _ : state) {
        const std::string key = "track" + std::to_string(value % kStoredKeys) + ".stars";
        ++value;
        const auto start = std::chrono::steady_clock::now();
        holder.store.setInt(key, value);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    reportLogged(state, holder);
    std::sort(micros.begin(), micros.end());
    const auto at = [&micros](double share) {
        return micros[std::min(micros.size() - 1, static_cast<std::size_t>(share * static_cast<double>(micros.size())))];
    };
    constexpr double kFrameMicros = 1e6 / 60.0;
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    state.counters["p999_us"] = at(0.999);
    state.counters["max_us"] = micros.back();
    state.counters["p99_frame_pct"] = 100.0 * at(0.99) / kFrameMicros;
}

BENCHMARK_TEMPLATE(BM_PrefsSetInt, MemoryStore);
BENCHMARK_TEMPLATE(BM_PrefsSetInt, SqliteStore);
BENCHMARK_TEMPLATE(BM_PrefsGetInt, MemoryStore);
BENCHMARK_TEMPLATE(BM_PrefsGetInt, SqliteStore);
BENCHMARK(BM_PrefsSetIntPercentiles)->Iterations(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
