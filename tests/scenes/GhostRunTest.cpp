/*
 * Lets a bot drive level 1 and checks how the best run is saved, replayed by a ghost car, replaced
 * and hidden. Unlike the other gameplay tests these keep the store on disk, because the best run
 * lives in a file in the game's data folder. Each play() loads the level afresh, which is when a
 * kept run is picked up; drive() then takes it to an outcome, and a completed run may write the
 * file. Several tests therefore play twice, or put a file in place before the first load.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "Scripts/Constants.h"
#include "Scripts/GhostRun.h"
#include "Scripts/LevelEndGate.h"
#include "Scripts/Menu_UI_Controllers.h"
#include "app/GameApp.h"
#include "app/bot/BotLauncher.h"
#include "app/bot/LevelBot.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PrefsStore.h"
#include "tests/scenes/GameplayFixture.h"

namespace {

/// The whole game headless with its progress saved in a folder of its own, so that best runs are kept.
class GhostRunFixture : public gameplaytest::GameplayFixture {
protected:
    std::filesystem::path levelOneDay = data / "ghost-level01-day.bin";

    // Set in the constructor because the base SetUp reads the flag when it creates the game;
    // changing it afterwards would have no effect.
    GhostRunFixture() { inMemoryPrefs = false; }
    void SetUp() override {
        GameplayFixture::SetUp();
        // Beginner plays the Day course, which is why the expected file is the one for the day.
        // The base TearDown puts the mode back.
        Menu_UI_Controllers::modeSelectionState = eModeState::Beginner;
    }
    void frame() { frames(1); }
    /// Level 1 again: a completion moves the stored level on.
    void play() {
        prefs().setInt("levelno", 1);
        // The gate and levelOver are static and survive a scene load, so without these two lines a
        // second run would begin with the first one's ending still in force.
        LevelEndGate::reset();
        Constants::levelOver = false;
        ASSERT_TRUE(engine().loadSceneNow(2));
        frame();
    }
    GhostRun& ghostRun() { return *engine().scenes().findPath("GhostRun")->getComponent<GhostRun>(); }
    engine::SceneObject& ghostCar() { return *engine().scenes().findPath("GhostCar"); }
    engine::SceneObject& player() { return *engine().scenes().findWithTag("Player"); }

    /// The bot drives the level to its end; `eachFrame` sees every frame on the way.
    template <class F>
    LevelBot::Outcome drive(F eachFrame) {
        std::string why;
        engine::Handle<LevelBot> bot(BotLauncher::launch(engine(), nullptr, why));
        EXPECT_TRUE(bot) << why;
        // The handle is tested on each turn because the bot may go away while frames run. The
        // limit is 7200 frames, or 120 seconds of game time; a bot that is gone or undecided by
        // then counts as Fail.
        for (int frames = 0; bot && !bot->outcome() && frames < 60 * 120; ++frames) {
            frame();
            eachFrame();
        }
        return bot && bot->outcome() ? *bot->outcome() : LevelBot::Outcome::Fail;
    }
    LevelBot::Outcome drive() {
        return drive([] {});
    }
    std::size_t logLinesNaming(const std::filesystem::path& file) {
        std::size_t n = 0;
        for (const std::string& line : engine().log().tail()) n += line.find(file.string()) != std::string::npos;
        return n;
    }
};

TEST_F(GhostRunFixture, TheBestRunComesBackAsAGhostThatMatchesItWithin5CmAtEverySample) {
    play();
    EXPECT_FALSE(ghostCar().activeSelf());
    EXPECT_EQ(logLinesNaming(levelOneDay), 1u);
    ASSERT_EQ(drive(), LevelBot::Outcome::Complete);
    ASSERT_TRUE(std::filesystem::exists(levelOneDay));

    // The bot drives the same way again: its car and the ghost of its first run must coincide.
    play();
    ASSERT_TRUE(ghostRun().best());
    EXPECT_TRUE(ghostCar().activeInHierarchy());
    std::size_t samples = 0;
    float worst = 0.0f;
    ASSERT_EQ(drive([&] {
                  // Poses are compared ten times a second: 0.5 s gives step 5 and is used, while
                  // one frame later the step is about 5.17 and is skipped. The small tolerance
                  // absorbs rounding in the elapsed time, and steps past the last pose have
                  // nothing to compare with.
                  double step = ghostRun().elapsed() * 10.0;
                  if (std::abs(step - std::round(step)) > 1e-6 || step > ghostRun().best()->poses.size() - 1) return;
                  ++samples;
                  worst = std::max(worst, glm::distance(ghostCar().transform().position(), player().transform().position()));
              }),
              LevelBot::Outcome::Complete);
    // Guards against an empty comparison, since worst would stay 0 if no frame had matched a
    // sample.
    EXPECT_GT(samples, 100u);
    EXPECT_LT(worst, 0.05f);
}

TEST_F(GhostRunFixture, OnlyAFasterRunReplacesTheOneKept) {
    struct Case {
        double keptSeconds;
        bool replaced;
    };
    // A kept run of 1 second is faster than the bot and must stay. One of 1000 seconds must lose,
    // as drive() gives up after 120.
    for (Case c : {Case{1.0, false}, Case{1000.0, true}}) {
        engine::RecordedRun kept;
        kept.poses.reserve(2);
        kept.poses.record({{0, 0, 0}, {}});
        kept.poses.record({{0, 0, -1}, {}});
        kept.seconds = c.keptSeconds;
        ASSERT_EQ(kept.save(levelOneDay), "");
        play();
        ASSERT_EQ(drive(), LevelBot::Outcome::Complete);
        std::string why;
        auto now = engine::RecordedRun::load(levelOneDay, why);
        ASSERT_TRUE(now) << why;
        EXPECT_EQ(now->seconds != c.keptSeconds, c.replaced) << c.keptSeconds;
        if (c.replaced) {
            // The planted run has just two poses, so more than 100 can only come from the new
            // drive.
            EXPECT_GT(now->poses.size(), 100u);
        }
    }
}

TEST_F(GhostRunFixture, ADamagedGhostFileIsIgnoredWithOneLogLineAndTheLevelPlays) {
    // Written before play(), as the file is read when the level loads. The temporary stream closes
    // at the end of the statement.
    std::ofstream(levelOneDay, std::ios::binary) << "SPGH this is no run";
    play();
    EXPECT_FALSE(ghostRun().best());
    EXPECT_FALSE(ghostCar().activeSelf());
    EXPECT_EQ(logLinesNaming(levelOneDay), 1u);
    EXPECT_EQ(drive(), LevelBot::Outcome::Complete);
    std::string why;
    EXPECT_TRUE(engine::RecordedRun::load(levelOneDay, why)) << "the completed run replaces the damaged file: " << why;
}

TEST_F(GhostRunFixture, WithTheGhostSwitchedOffTheCarStaysHiddenButTheBestRunIsKept) {
    prefs().setInt(GhostRun::kShowKey, 0);
    play();
    ASSERT_EQ(drive(), LevelBot::Outcome::Complete);
    play();
    // The switch affects the display alone: the run was recorded and loaded while hidden, so
    // turning it on shows the ghost at the next load without another drive.
    EXPECT_TRUE(ghostRun().best());
    EXPECT_FALSE(ghostCar().activeSelf());
    prefs().setInt(GhostRun::kShowKey, 1);
    play();
    EXPECT_TRUE(ghostCar().activeSelf());
}

}  // namespace
