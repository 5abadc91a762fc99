/*
 * Loads the splash scene and follows its progress bar frame by frame until the menu scene replaces
 * it.
 */
#include <gtest/gtest.h>

#include "platform/ui/UiImage.h"
#include "tests/scenes/GameplayFixture.h"

using namespace gameplaytest;

namespace {

TEST_F(GameplayFixture, TheSplashBarFillsOverTheWaitAndTheMenuStillComesAfterFourteenSeconds) {
    ASSERT_TRUE(engine().loadSceneNow(0));
    frames(1);
    engine::SceneObject* fill = at("SplashCanvas/SplashScreen/Progress/Fill");
    ASSERT_NE(fill, nullptr);
    auto* bar = fill->getComponent<engine::UiImage>();
    EXPECT_LT(bar->fillAmount(), 0.02f);
    frames(60 * 7);
    EXPECT_NEAR(bar->fillAmount(), 0.5f, 0.02f) << "half way through the 14 s";
    const float halfWay = bar->fillAmount();
    frames(60 * 6);
    EXPECT_GT(bar->fillAmount(), halfWay + 0.4f) << "it keeps moving";
    EXPECT_EQ(engine().scenes().current()->buildIndex(), 0);
    // So far 1 + 420 + 360 = 781 frames have run, about 13.02 s at 60 a second; these 60 make 841,
    // about 14.02 s, just past the wait.
    frames(60);
    EXPECT_EQ(engine().scenes().current()->buildIndex(), 1) << "the wait keeps its length";
}

}  // namespace
