/*
 * Checks what the prefs commands report when the disk is full. A real SQLite store runs on a file
 * layer that can be told to fail, and the commands reach it through the engine's services. A
 * failed save must print an error and mark the console as failed, while the new value stays
 * readable for the session.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Console.h"
#include "app/commands/PrefsCommands.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "tests/prefs/FaultyVfs.h"
#include "tests/prefs/TempDir.h"

namespace {

class PrefsCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& store = engine.services().add(
            std::make_unique<engine::SqlitePrefsStore>(dir / engine::SqlitePrefsStore::kFileName, log));
        // The store is added under its concrete type; the alias lets code that asks for the
        // PrefsStore interface find the same object.
        engine.services().alias<engine::PrefsStore>(store);
        app::addPrefsCommands(console, engine);
    }
    std::vector<std::string> run(const std::string& line) {
        out.clear();
        console.execute(line);
        return out;
    }

    // The file layer outlives the engine, which closes the store.
    prefstest::TempDir dir;
    prefstest::FaultyVfs disk;
    engine::Log log{engine::Log::Echo::None};
    engine::Engine engine{log};
    std::vector<std::string> out;
    app::Console console{[this](const std::string& line) { out.push_back(line); }};
};

TEST_F(PrefsCommandsTest, AWriteThatCannotBeSavedIsAnErrorAndTheValueIsKeptForTheSession) {
    // Saved while the disk still has room. A successful write prints nothing, and this value must
    // survive the later failures.
    EXPECT_EQ(run("prefs set-int levelno 3"), std::vector<std::string>{});
    EXPECT_FALSE(console.anyFailed());

    disk.fillDisk();
    for (const char* line : {"prefs set-int cash 500", "prefs set-float tiltsensitivity 0.75"}) {
        const auto lines = run(line);
        ASSERT_EQ(lines.size(), 1u) << line;
        EXPECT_TRUE(lines[0].starts_with("error: ") && lines[0].find("could not be saved") != std::string::npos)
            << line << " printed " << lines[0];
    }
    EXPECT_TRUE(console.anyFailed());
    // Reads return the values whose saving just failed, next to the one stored earlier.
    EXPECT_EQ(run("prefs get cash"), std::vector<std::string>{"cash = 500"});
    EXPECT_EQ(run("prefs get tiltsensitivity"), std::vector<std::string>{"tiltsensitivity = 0.75"});
    EXPECT_EQ(run("prefs get levelno"), std::vector<std::string>{"levelno = 3"});
}

}  // namespace
