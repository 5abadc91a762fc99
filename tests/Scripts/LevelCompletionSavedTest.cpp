/*
 * Finishes a level in a child process on a SQLite store, then reopens the file in the parent to
 * see what was kept. One test kills the child during the completion and expects the old progress
 * untouched; the other lets it run and expects the new progress complete.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <csignal>
#include <filesystem>
#include <memory>

#include "Scripts/BestTimes.h"
#include "Scripts/CheckPointsScript.h"
#include "Scripts/Constants.h"
#include "Scripts/EventManager.h"
#include "Scripts/Game_EndStatus_Manager.h"
#include "Scripts/LevelRecord.h"
#include "Scripts/Timer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "platform/render/RenderSettings.h"
#include "tests/prefs/ChildProcess.h"
#include "tests/prefs/TempDir.h"

namespace fs = std::filesystem;

namespace {

/// The game killed in the middle of a completion, after the bookkeeper and the record have stored theirs.
class DiesMidCompletion : public engine::Component {
public:
    void OnEnable() override { EventManager::GameCompleteEvent.subscribe(this, &DiesMidCompletion::die); }
    void OnDisable() override { EventManager::GameCompleteEvent.unsubscribe(this, &DiesMidCompletion::die); }

private:
    // SIGKILL cannot be caught, so no destructor or exit handler gets to write anything more.
    void die() { raise(SIGKILL); }
};

/// Drives level 1 of a stunt route through its finish, on a store in `file`; returns only when not killed.
int finishLevelOne(const fs::path& file, bool killedHalfWay) {
    engine::Log log(engine::Log::Echo::None);
    engine::Engine engine(log);
    auto& store = engine.services().add(std::make_unique<engine::SqlitePrefsStore>(file, log));
    engine.services().alias<engine::PrefsStore>(store);
    engine.services().add(std::make_unique<engine::PhysicsWorld>());
    engine.services().add(std::make_unique<engine::RenderSettings>());
    CheckPointsScript* checks = nullptr;
    engine.scenes().registerScene(0, "Level", [&](engine::Scene& s) {
        s.createObject("Constants").addComponent<Constants>();
        auto& timer = s.createObject("Timer").addComponent<Timer>();
        // One minute for each of the three levels, in agreement with the record's limit of 60
        // seconds.
        timer.levelsMin = {1, 1, 1};
        timer.levelsSec = {0, 0, 0};
        s.createObject("Bookkeeper").addComponent<Game_EndStatus_Manager>().levelCount = 3;
        auto& record = s.createObject("Record").addComponent<LevelRecord>();
        record.levelNumber = 1;
        record.limit = 60.0;
        // Created after the bookkeeper and the record, so that it hears the event after them.
        // Killed sooner, the child might have stored nothing yet and the test would prove little.
        if (killedHalfWay) s.createObject("Kill").addComponent<DiesMidCompletion>();
        auto& car = s.createObject("Car");
        checks = &car.addComponent<CheckPointsScript>();
        checks->character = &car.createChild("Driver");
        s.createObject("finalcheck").setTag("finalcheck");
    });
    // A result other than 0, so a scene that fails to load cannot pass for a finished run.
    if (!engine.loadSceneNow(0)) return 2;
    engine.runFrame(1.0 / 60.0);
    // Hands the finish to the trigger directly, so no driving or collision is needed.
    checks->OnTriggerEnter(*engine.scenes().current()->findRoot("finalcheck"));
    // 180 frames of 1/60 s are three seconds, time for completion steps that fall in later frames.
    for (int i = 0; i < 180; ++i) engine.runFrame(1.0 / 60.0);
    return 0;
}

class LevelCompletionSaved : public ::testing::Test {
protected:
    // The store is local and closes on return, before a test starts its child on the same file.
    void SetUp() override {
        engine::Log log(engine::Log::Echo::None);
        engine::SqlitePrefsStore prefs(file, log);
        prefs.setInt("levelno", 1);
        prefs.setInt("cash", 300);
    }

    prefstest::TempDir dir;
    // Must stay below dir, since members are initialised in the order they are declared.
    fs::path file = dir / engine::SqlitePrefsStore::kFileName;
};

TEST_F(LevelCompletionSaved, AKillHalfWayThroughTheCompletionLeavesThePlayerWhereTheyWere) {
    const int status = prefstest::runInChild([this] { return finishLevelOne(file, true); });
    // Requires death by this very signal; a crash or a normal exit would mean the kill never came.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

    engine::Log log(engine::Log::Echo::None);
    engine::SqlitePrefsStore prefs(file, log);
    EXPECT_EQ(prefs.getInt("levelno"), 1);
    EXPECT_EQ(prefs.getInt("cash"), 300);
    // Asks for the keys themselves, so even a stored zero would fail.
    EXPECT_FALSE(prefs.hasKey("LevelLock1"));
    EXPECT_FALSE(prefs.hasKey(BestTimes::timeKey(1, false)));
    EXPECT_FALSE(prefs.hasKey(BestTimes::starsKey(1, false)));
}

TEST_F(LevelCompletionSaved, ACompletionThatRunsItsCourseIsSavedWhole) {
    const int status = prefstest::runInChild([this] { return finishLevelOne(file, false); });
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;

    engine::Log log(engine::Log::Echo::None);
    engine::SqlitePrefsStore prefs(file, log);
    EXPECT_EQ(prefs.getInt("levelno"), 2);
    EXPECT_EQ(prefs.getInt("LevelLock1"), 1);
    EXPECT_EQ(prefs.getInt("cash"), 300 + Game_EndStatus_Manager::kCompletionBonus);
    // Only the sign is checked, as the exact time depends on the frames run.
    EXPECT_GT(prefs.getFloat(BestTimes::timeKey(1, false)), 0.0f);
}

}  // namespace
