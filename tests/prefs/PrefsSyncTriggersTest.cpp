/*
 * Checks that a preference written during play moves from SQLite's write-ahead log into the main
 * database file when the game loses focus or is paused. The fixture puts a store and the triggers
 * into an engine. The test body, run once per listed moment, writes a value, shows that the main
 * file still lacks it, fires the moment and looks again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefsSyncTriggers.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "tests/prefs/FileBytes.h"
#include "tests/prefs/RawSqlite.h"
#include "tests/prefs/TempDir.h"

namespace fs = std::filesystem;

namespace {

/// A moment at which the player may walk away from the game.
struct SyncMoment {
    const char* name;
    std::function<void(engine::Engine&)> happen;
};

void PrintTo(const SyncMoment& moment, std::ostream* out) { *out << moment.name; }

const SyncMoment kMoments[] = {
    {"FocusLost", [](engine::Engine& engine) { engine.get<engine::Application>().setFocus(false); }},
    {"Paused",
     [](engine::Engine& engine) {
         // FocusLost runs no frame, so its sync has to be finished when setFocus returns; a pause
         // gets one frame at time scale zero in which to be noticed.
         engine.time().setTimeScale(0.0);
         engine.runFrame(1.0 / 60.0);
     }},
};

class PrefsSyncTriggers : public ::testing::TestWithParam<SyncMoment> {
protected:
    void SetUp() override {
        // An earlier session, closed, so the main file already holds the table.
        engine::SqlitePrefsStore(file, log).setInt("levelno", 1);
        auto& services = engine.services();
        services.add(std::make_unique<engine::Application>(log));
        // The store is added before the triggers because they are built with a reference to it.
        store = &services.add(std::make_unique<engine::SqlitePrefsStore>(file, log));
        services.add(std::make_unique<engine::PrefsSyncTriggers>(services.get<engine::Application>(), *store));
        engine.runFrame(1.0 / 60.0);
    }

    /// The value of "cash" in the main file alone, as a power cut would leave it without the log.
    std::string cashInMainFile() {
        // SQLite looks for a log named after the database file, so a copy under another name opens
        // without one and shows only what a sync has moved over.
        const fs::path copy = dir / "main-file-only.sqlite";
        prefstest::writeBytes(copy, prefstest::readBytes(file));
        return prefstest::RawSqlite(copy).text("SELECT value FROM prefs WHERE key = 'cash'");
    }

    // Declaration order matters: file is built from dir and engine from log, and destruction runs
    // backwards, so the engine goes before the log and the directory goes last.
    prefstest::TempDir dir;
    fs::path file = dir / engine::SqlitePrefsStore::kFileName;
    engine::Log log{engine::Log::Echo::None};
    engine::Engine engine{log};
    engine::SqlitePrefsStore* store = nullptr;
};

TEST_P(PrefsSyncTriggers, MomentTheGameMayBeLeftPutsEveryWriteIntoTheMainFile) {
    store->setInt("cash", 2750);
    engine.runFrame(1.0 / 60.0);
    // An empty text means there is no such row. A missing table would throw in RawSqlite instead,
    // which is why SetUp first closes a session that wrote one.
    ASSERT_EQ(cashInMainFile(), "") << "the write reached the main file before any sync; the test shows nothing";
    GetParam().happen(engine);
    EXPECT_EQ(cashInMainFile(), "2750");
    EXPECT_TRUE(log.tail().empty());
}

INSTANTIATE_TEST_SUITE_P(, PrefsSyncTriggers, ::testing::ValuesIn(kMoments),
                         [](const ::testing::TestParamInfo<SyncMoment>& param) { return param.param.name; });

}  // namespace
