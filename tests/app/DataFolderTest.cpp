/*
 * Starts the whole game headless against data folders that cannot be created, that work, that are
 * not given, or whose files are named pipes, and checks the log, the preferences, the notice on
 * screen and what is left on disk. Cases that change the environment, the working folder or
 * permissions run their body through runUnprivileged. Such a body collects failures as text in a
 * Findings and returns it, and the outer test expects that text to be empty. The order is the same
 * throughout: prepare the disk and environment, construct the game, run frames, then look.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "app/GameApp.h"
#include "app/SaveNotice.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/RenderSystem.h"
#include "tests/prefs/FileBytes.h"
#include "tests/prefs/TempDir.h"
#include "tests/prefs/UnprivilegedChild.h"

namespace fs = std::filesystem;

namespace {

// Matches the full text of an overlay item, so a notice drawn with anything added to it would
// count as not shown. The tests run at least one frame before asking.
bool noticeShown(app::GameApp& game) {
    for (const auto& item : game.engine().get<engine::RenderSystem>().overlay())
        if (item.text == app::SaveNotice::kText) return true;
    return false;
}

/// A way for the data folder to be impossible to create. Runs in the child, which may change its
/// environment freely; returns the options to start with and the folder the log must name.
struct UnusableFolderCase {
    const char* name;
    // Must leave the returned folder impossible to create. A case either sets options.dataDir or
    // leaves it unset and steers the default location through HOME.
    std::function<fs::path(const fs::path& work, app::GameOptions& options)> arrange;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const UnusableFolderCase& c, std::ostream* out) { *out << c.name; }

const UnusableFolderCase kUnusable[] = {
    {"DataDirNamesAFile",
     [](const fs::path& work, app::GameOptions& options) {
         prefstest::writeBytes(work / "notes.txt", "not a folder");
         // The path is already taken by a regular file, so no directory can be made under that
         // name.
         options.dataDir = work / "notes.txt";
         return options.dataDir;
     }},
    {"HomeIsAFile",
     [](const fs::path& work, app::GameOptions&) {
         prefstest::writeBytes(work / "home", "not a folder");
         setenv("HOME", (work / "home").c_str(), 1);
         // A value inherited from the caller's environment would otherwise take precedence over
         // HOME/.local/share, and the case would test some other folder.
         unsetenv("XDG_DATA_HOME");
         return work / "home" / ".local" / "share" / "stuntpark";
     }},
    {"ReadOnlyHome",
     [](const fs::path& work, app::GameOptions&) {
         fs::create_directory(work / "home");
         // Without the write bit the folder can be entered and listed, but nothing can be created
         // in it. Root ignores these bits, which is why the body has to run unprivileged.
         fs::permissions(work / "home", fs::perms::owner_read | fs::perms::owner_exec);
         setenv("HOME", (work / "home").c_str(), 1);
         unsetenv("XDG_DATA_HOME");
         return work / "home" / ".local" / "share" / "stuntpark";
     }},
};

class GameDataFolder : public ::testing::TestWithParam<UnusableFolderCase> {
protected:
    // GoogleTest builds a new fixture for each parameter, so no case sees files left by another.
    prefstest::TempDir dir;
};

TEST_P(GameDataFolder, ThatCannotBeCreatedStillStartsTheGameInMemoryAndTellsThePlayer) {
    const std::string findings = prefstest::runUnprivileged(dir.path(), [&] {
        prefstest::Findings check;
        app::GameOptions options;
        options.headless = true;
        // Has to come before the game is constructed, because it fills in the options and changes
        // the environment the game starts with.
        const fs::path folder = GetParam().arrange(dir.path(), options);
        app::GameApp game(options);
        engine::Engine& engine = game.engine();
        check.expect(engine.log().contains("cannot create the data folder '" + folder.string() + "'"),
                     "no log line names " + folder.string());
        auto& prefs = engine.get<engine::PrefsStore>();
        // The result of setInt tells whether the value was saved, not whether it was taken: here
        // it must be false while the next line still reads 500 back.
        check.expect(!prefs.setInt("cash", 500), "a write reports itself saved");
        check.expect(prefs.getInt("cash") == 500, "the session lost a value");
        engine.runFrame(1.0 / 60.0);
        check.expect(noticeShown(game), "the player is not told that progress will not be saved");
        // 420 frames of 1/60 s are seven seconds of game time, by which the notice must have gone.
        for (int frame = 0; frame < 60 * 7; ++frame) engine.runFrame(1.0 / 60.0);
        check.expect(!noticeShown(game), "the notice stays up");
        // Asks for a directory rather than for existence, since in DataDirNamesAFile the path does
        // exist, as a file.
        check.expect(!fs::is_directory(folder), "a folder appeared after all");
        return check.text();
    });
    EXPECT_EQ(findings, "");
}

// The empty prefix is allowed and leaves the suite name bare. The generator turns each case name
// into the test's suffix, so names must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(, GameDataFolder, ::testing::ValuesIn(kUnusable),
                         [](const ::testing::TestParamInfo<UnusableFolderCase>& param) { return param.param.name; });

TEST(GameDataFolderUsable, ShowsNoNoticeAndSavesWrites) {
    prefstest::TempDir dir;
    app::GameOptions options;
    options.headless = true;
    // The test does not create this folder; the database found in it at the end shows that the
    // game did.
    options.dataDir = dir / "data";
    app::GameApp game(options);
    EXPECT_TRUE(game.engine().get<engine::PrefsStore>().setInt("cash", 500));
    game.engine().runFrame(1.0 / 60.0);
    EXPECT_FALSE(noticeShown(game));
    EXPECT_TRUE(fs::exists(dir / "data" / "prefs.sqlite"));
}

/// Every file and folder below `dir`, as paths relative to it.
std::string everythingIn(const fs::path& dir) {
    std::string found;
    // The iteration order is unspecified, so the result can be compared with a fixed string only
    // while at most one entry is expected. Each path is followed by a space: a lone folder "work"
    // gives "work ".
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        found += fs::relative(entry.path(), dir).string() + " ";
    return found;
}

TEST(GameDataFolderMemoryPrefs, WithoutADataDirLeavesNothingOnDiskAndWithOneKeepsItsLogThere) {
    prefstest::TempDir dir;
    const std::string findings = prefstest::runUnprivileged(dir.path(), [&] {
        prefstest::Findings check;
        // Anything written relative to the working folder would land here too.
        fs::create_directory(dir / "work");
        // The explicit std::string keeps the lambda's return statements at one type, which its
        // deduced return type requires.
        if (chdir((dir / "work").c_str()) != 0) return std::string("cannot enter the work folder");
        // This folder does not exist yet, so a game that fell back to it would have to create it
        // and would show up in the listing.
        setenv("HOME", (dir / "home").c_str(), 1);
        unsetenv("XDG_DATA_HOME");
        // The run without a data folder comes first, because its check covers the whole temporary
        // directory and would trip over "named".
        for (const bool withDataDir : {false, true}) {
            {
                // The inner block destroys the game before the checks below, so files written
                // during shutdown are counted too.
                app::GameOptions options;
                options.headless = true;
                options.inMemoryPrefs = true;
                if (withDataDir) options.dataDir = dir / "named";
                app::GameApp game(options);
                engine::Engine& engine = game.engine();
                // The splash starts every service: analytics, the anonymous sign-in, the remote fetch.
                engine.loadSceneNow(0);
                for (int frame = 0; frame < 60 * 16; ++frame) engine.runFrame(1.0 / 60.0);
                engine.log().write("a line for the log file");
            }
            if (!withDataDir) {
                check.expect(everythingIn(dir.path()) == "work ", "written: " + everythingIn(dir.path()));
            } else {
                check.expect(fs::is_regular_file(dir / "named" / "stuntpark.log"), "no log in the named folder");
                check.expect(!fs::exists(dir / "named" / "prefs.sqlite"), "a store file in the named folder");
            }
        }
        return check.text();
    });
    EXPECT_EQ(findings, "");
}

// Opening a pipe normally blocks until the other end is opened, and nobody opens it here. A single
// careless open in the game would therefore stall this test instead of failing an expectation.
TEST(GameDataFolderPipes, ANamedPipeInPlaceOfEveryFileTheGameKeepsHangsNothing) {
    prefstest::TempDir dir;
    const std::string findings = prefstest::runUnprivileged(dir.path(), [&] {
        prefstest::Findings check;
        const fs::path data = dir / "data";
        fs::create_directory(data);
        for (const char* name : {"prefs.sqlite", "stuntpark.log", "analytics.jsonl", "remoteconfig-cache.json",
                                 "remoteconfig-player-id", "ghost-level01-day.bin", "ghost-level01-night.bin"})
            if (mkfifo((data / name).c_str(), 0600) != 0) return "cannot make a pipe for " + std::string(name);
        {
            app::GameOptions options;
            options.headless = true;
            options.dataDir = data;
            app::GameApp game(options);
            engine::Engine& engine = game.engine();
            // Splash to menu starts every service; the level reads its ghost; leaving ends the services.
            engine.loadSceneNow(0);
            for (int frame = 0; frame < 60 * 16; ++frame) engine.runFrame(1.0 / 60.0);
            engine.loadSceneNow(2);
            for (int frame = 0; frame < 60; ++frame) engine.runFrame(1.0 / 60.0);
            engine.get<engine::analytics::AnalyticsService>().logEvent("after_the_level");
            engine.runFrame(1.0 / 60.0);
            // Saving must work even though a pipe was put under the store's file name. Whether
            // that pipe survives is not checked, unlike the log's pipe below.
            check.expect(engine.get<engine::PrefsStore>().setInt("cash", 10), "the store does not save");
            check.expect(engine.log().contains("cannot open the log file '" + (data / "stuntpark.log").string() + "'"),
                         "no line says the log file cannot be opened");
        }
        // Looked at after the game is gone, so a replacement made while closing would be noticed
        // as well.
        check.expect(fs::is_fifo(data / "stuntpark.log"), "the pipe where the log goes was replaced");
        return check.text();
    });
    EXPECT_EQ(findings, "");
}

}  // namespace
