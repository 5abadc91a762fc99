#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "platform/core/Log.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/prefs/SqlitePrefsStore.h"

namespace {

constexpr int kStoredKeys = 200;

struct MemoryStore {
    engine::Log log{engine::Log::Echo::None};
    engine::MemoryPrefsStore store;
};

/// A store file in a fresh temp directory, removed afterwards. Every write is synced, so the figure
/// depends on the file system behind the temp dir.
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

BENCHMARK_TEMPLATE(BM_PrefsSetInt, MemoryStore);
BENCHMARK_TEMPLATE(BM_PrefsSetInt, SqliteStore);
BENCHMARK_TEMPLATE(BM_PrefsGetInt, MemoryStore);
BENCHMARK_TEMPLATE(BM_PrefsGetInt, SqliteStore);

}  // namespace
