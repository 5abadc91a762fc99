#include <gtest/gtest.h>

#include "Scripts/BestTimes.h"
#include "Scripts/LevelRecord.h"
#include "app/bot/BotLauncher.h"
#include "app/bot/LevelBot.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "tests/scenes/GameplayFixture.h"

namespace {

using gameplaytest::GameplayFixture;

class LevelRecordInPlay : public GameplayFixture {
protected:
    /// Level 1 by day, driven to its end by the bot; the dialog's record row as it then reads.
    struct Shown {
        int gold = 0;
        std::string best;
        LevelRecord* record = nullptr;
    };
    Shown finishLevelOne() {
        prefs().setInt("levelno", 1);
        LevelEndGate::reset();
        play();
        std::string why;
        engine::Handle<LevelBot> bot(BotLauncher::launch(engine(), nullptr, why));
        for (int i = 0; i < 60 * 60 && bot && !bot->outcome(); ++i) frames(1);
        EXPECT_TRUE(bot && bot->outcome() == LevelBot::Outcome::Complete);
        frames(5);
        Shown shown;
        shown.record = at("LevelRecord")->getComponent<LevelRecord>();
        engine::SceneObject* panel = engine().scenes().findPath("HUD/GameCompleteDialoge/Panel");
        for (int i = 1; i <= 3; ++i)
            shown.gold += panel->findChild("Star" + std::to_string(i))->getComponent<engine::UiImage>()->color ==
                          LevelRecord::kEarned;
        shown.best = panel->findChild("BestText")->getComponent<engine::UiText>()->text;
        return shown;
    }
};

TEST_F(LevelRecordInPlay, TheCompletionDialogShowsTheStarsAndANewBestOnlyWhenBeaten) {
    Shown first = finishLevelOne();
    // The bot drives as it did when it set the par.
    EXPECT_EQ(first.record->earned(), 3);
    EXPECT_EQ(first.gold, 3);
    EXPECT_EQ(first.best.rfind("NEW BEST", 0), 0u) << first.best;
    EXPECT_GT(prefs().getFloat(BestTimes::timeKey(1, false)), 0.0f);
    EXPECT_EQ(prefs().getInt(BestTimes::starsKey(1, false)), 3);

    Shown again = finishLevelOne();
    EXPECT_FALSE(again.record->newBest());
    EXPECT_EQ(again.best.rfind("BEST", 0), 0u) << again.best;

    // A best the bot cannot beat stays, and is what the dialog shows.
    prefs().setFloat(BestTimes::timeKey(1, false), 5.0f);
    Shown beaten = finishLevelOne();
    EXPECT_EQ(beaten.best, "BEST  5.0 s");
    EXPECT_FLOAT_EQ(prefs().getFloat(BestTimes::timeKey(1, false)), 5.0f);
}

}  // namespace
