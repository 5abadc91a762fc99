/*
 * Runs the prefs console commands against an engine and compares the lines they print. The fixture
 * uses the SQLite store on a disk that can be made full, to see what a failed save prints and
 * keeps. The last test puts in a map-backed store that counts full listings, to see how a lookup
 * is done. In both, the store is added and aliased to the PrefsStore interface before the commands
 * are registered, and printed lines land in a vector that is emptied before each command.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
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
        // Makes the same object reachable under the interface type as well as under its concrete
        // one.
        engine.services().alias<engine::PrefsStore>(store);
        app::addPrefsCommands(console, engine);
    }
    std::vector<std::string> run(const std::string& line) {
        // Without this the result would also hold lines printed by earlier commands.
        out.clear();
        console.execute(line);
        return out;
    }

    // The file layer outlives the engine, which closes the store.
    prefstest::TempDir dir;
    prefstest::FaultyVfs disk;
    // Declared before the engine, which is built on it and must be destroyed first.
    engine::Log log{engine::Log::Echo::None};
    engine::Engine engine{log};
    std::vector<std::string> out;
    app::Console console{[this](const std::string& line) { out.push_back(line); }};
};

TEST_F(PrefsCommandsTest, AWriteThatCannotBeSavedIsAnErrorAndTheValueIsKeptForTheSession) {
    // A write that succeeds prints nothing. It happens before the disk fills up, so levelno is the
    // value that was really saved.
    EXPECT_EQ(run("prefs set-int levelno 3"), std::vector<std::string>{});
    EXPECT_FALSE(console.anyFailed());

    disk.fillDisk();
    for (const char* line : {"prefs set-int cash 500", "prefs set-float tiltsensitivity 0.75"}) {
        const auto lines = run(line);
        ASSERT_EQ(lines.size(), 1u) << line;
        EXPECT_TRUE(lines[0].starts_with("error: ") && lines[0].find("could not be saved") != std::string::npos)
            << line << " printed " << lines[0];
    }
    // The failure flag belongs to the console, not to one command: it was false after the good
    // write and stays set after the errors.
    EXPECT_TRUE(console.anyFailed());
    // 500 never reached the disk, so this answer can only come from what the store holds for the
    // session.
    EXPECT_EQ(run("prefs get cash"), std::vector<std::string>{"cash = 500"});
    EXPECT_EQ(run("prefs get tiltsensitivity"), std::vector<std::string>{"tiltsensitivity = 0.75"});
    EXPECT_EQ(run("prefs get levelno"), std::vector<std::string>{"levelno = 3"});
}

/// A store that counts how often all of its entries are listed.
class ListingCountStore final : public engine::PrefsStore {
public:
    // Mutable because entries() is const and still has to count.
    mutable int listings = 0;

    bool hasKey(std::string_view key) const override { return values_.contains(std::string(key)); }
    void clear() override { values_.clear(); }
    std::vector<engine::PrefsEntry> entries() const override {
        ++listings;
        std::vector<engine::PrefsEntry> out;
        for (const auto& [key, entry] : values_) out.push_back(entry);
        return out;
    }

private:
    // An entry of another type counts as missing: levelno, stored as an int, gives nullopt when
    // asked for as a float.
    std::optional<double> find(std::string_view key, engine::PrefsEntry::Type type) const override {
        const auto it = values_.find(std::string(key));
        if (it == values_.end() || it->second.type != type) return std::nullopt;
        return it->second.value;
    }
    // Replaces value and type together, so a key has one type at a time, and reports every write
    // as saved.
    bool write(std::string_view key, engine::PrefsEntry::Type type, double value) override {
        values_[std::string(key)] = {std::string(key), type, value};
        return true;
    }

    std::map<std::string, engine::PrefsEntry> values_;
};

TEST(PrefsGetCommand, LooksUpTheOneKeyWithoutListingTheStore) {
    engine::Log log{engine::Log::Echo::None};
    engine::Engine engine{log};
    auto& store = engine.services().add(std::make_unique<ListingCountStore>());
    engine.services().alias<engine::PrefsStore>(store);
    store.setInt("levelno", 3);
    // 0.25 is exact in binary, so the printed text does not depend on float rounding.
    store.setFloat("tiltsensitivity", 0.25f);
    std::vector<std::string> out;
    app::Console console{[&out](const std::string& line) { out.push_back(line); }};
    app::addPrefsCommands(console, engine);
    const auto run = [&](const std::string& line) {
        out.clear();
        console.execute(line);
        return out;
    };

    EXPECT_EQ(run("prefs get levelno"), std::vector<std::string>{"levelno = 3"});
    EXPECT_EQ(run("prefs get tiltsensitivity"), std::vector<std::string>{"tiltsensitivity = 0.25"});
    EXPECT_EQ(run("prefs get cash"), std::vector<std::string>{"cash absent"});
    // Three lookups, one of them for a missing key, must not have listed the store; the dump then
    // lists it exactly once, with one line for each of the two entries.
    EXPECT_EQ(store.listings, 0);
    EXPECT_EQ(run("prefs dump").size(), 2u);
    EXPECT_EQ(store.listings, 1);
}

}  // namespace
