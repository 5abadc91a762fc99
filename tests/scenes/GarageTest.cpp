/*
 * Drives the menu's garage through its buttons and checks the vehicle carousel, the property bars,
 * buying, the locks and the level choice that follows. Each test starts on the garage panel with
 * day mode chosen, presses buttons by path and compares what is shown with the values in the
 * in-memory store. The store is the shared state: tests write cash or lock keys to it directly,
 * and the menu's handlers work on the same keys. A press lets one frame pass, so its effects can
 * be read straight afterwards.
 */
#include <gtest/gtest.h>

#include "platform/ui/UiPalette.h"
#include "tests/scenes/MenuFixture.h"

using menutest::MenuFixture;

namespace {

class Garage : public MenuFixture {
protected:
    // The base runs first because it creates the store that the menu works on. The two presses
    // leave clicks and requests in journalOfMenu, so a test that compares the journal must empty
    // it first.
    void SetUp() override {
        MenuFixture::SetUp();
        enterMenu();
        press("HeaderPanel/TapToPlayButton");
        press("ModePanel/DayButton");
    }
    int shownVehicle() {
        engine::SceneObject& list = *controllers().Vehicles;
        int found = -1;
        // Goes through all children instead of stopping at the first active one, so two vehicles
        // shown together fail the test. The result is -1 when none is active.
        for (std::size_t i = 0; i < list.childCount(); ++i)
            if (list.child(i)->activeSelf()) {
                EXPECT_EQ(found, -1) << "two vehicles on show";
                found = static_cast<int>(i);
            }
        return found;
    }
    int vehicles() { return static_cast<int>(controllers().Vehicles->childCount()); }
    // at() throws for an index without a price instead of reading past the end.
    int price(int vehicle) { return controllers().vehicleprices.at(static_cast<std::size_t>(vehicle)); }
    void next() { press("GaragePanel/NextButton"); }
    void prev() { press("GaragePanel/PrevButton"); }
    std::string notice() { return text("MenuCanvas/PlayerNotice/Box/Text"); }
};

TEST_F(Garage, TheCarouselWrapsBothWaysAndStoresTheVehicleOnShow) {
    ASSERT_GE(vehicles(), 5);
    EXPECT_EQ(shownVehicle(), 0);
    prev();
    EXPECT_EQ(shownVehicle(), vehicles() - 1);
    EXPECT_EQ(prefs->getInt("vehicleno"), vehicles() - 1);
    next();
    EXPECT_EQ(shownVehicle(), 0);
    next();
    EXPECT_EQ(shownVehicle(), 1);
    EXPECT_EQ(prefs->getInt("vehicleno"), 1);
    EXPECT_EQ(text("MenuCanvas/GaragePanel/TitleBar/VehicleName"), controllers().Vehicles->child(1)->name());
}

TEST_F(Garage, AfterAModeIsChosenAgainTheCarouselGoesOnFromVehicleZero) {
    next();
    next();
    EXPECT_EQ(shownVehicle(), 2);
    press("GaragePanel/BackButton");
    press("ModePanel/NightButton");
    EXPECT_EQ(shownVehicle(), 0);
    // Vehicle 1 here shows that the carousel's position was reset, not just its display: going on
    // from 2 would have shown 3.
    next();
    EXPECT_EQ(shownVehicle(), 1);
    prev();
    prev();
    EXPECT_EQ(shownVehicle(), vehicles() - 1);
}

TEST_F(Garage, TheBarsGrowToTheVehiclesValuesAndStartAgainForTheNext) {
    auto fill = [&](int bar) {
        return controllers().vehiclePropertiesUi->child(static_cast<std::size_t>(bar))->getComponent<engine::UiImage>()->fillAmount();
    };
    frames(5);
    EXPECT_GT(fill(0), 0.0f);
    run(2.0);
    const VehicleProperties& p = controllers().vehicleProperties[0];
    // The tolerance accepts a bar that comes to rest about a hundredth away from its value.
    EXPECT_NEAR(fill(0), p.speed, 0.0101f);
    EXPECT_NEAR(fill(1), p.handling, 0.0101f);
    EXPECT_NEAR(fill(2), p.BRAKE, 0.0101f);
    next();
    // The press ran a single frame, so the bar must have been emptied and have barely begun to
    // fill again.
    EXPECT_LT(fill(0), 0.05f);
    run(2.0);
    EXPECT_NEAR(fill(0), controllers().vehicleProperties[1].speed, 0.0101f);
}

struct Purchase {
    int shortBy;  ///< cash below the price
    bool bought;
};

class Buying : public Garage, public ::testing::WithParamInterface<Purchase> {};

TEST_P(Buying, EqualCashBuysAndOneLessIsRefused) {
    next();
    const int cost = price(1);
    ASSERT_GT(cost, 0);
    // For a price c, shortBy 0 stores c and the purchase leaves 0; shortBy 1 stores c - 1, which
    // is refused and stays c - 1.
    prefs->setInt("cash", cost - GetParam().shortBy);
    // Refreshes the cash labels after the direct write to the store.
    Menu_EventManager::SetScoreEvent.raise();
    EXPECT_TRUE(shown("MenuCanvas/GaragePanel/VehicleLock"));
    EXPECT_EQ(text("MenuCanvas/GaragePanel/BuyButton/Price"), "$ " + std::to_string(cost));
    journalOfMenu.take();
    press("GaragePanel/BuyButton");
    const bool bought = GetParam().bought;
    // The literal cost - 1 fits a refused case with shortBy 1; a refused case with another amount
    // needs a different value here.
    EXPECT_EQ(prefs->getInt("cash"), bought ? 0 : cost - 1);
    EXPECT_EQ(prefs->getInt("vehicle1lock"), bought ? 1 : 0);
    EXPECT_EQ(shown("MenuCanvas/GaragePanel/VehicleLock"), !bought);
    EXPECT_EQ(shown("MenuCanvas/GaragePanel/BuyButton"), !bought);
    EXPECT_EQ(text("MenuCanvas/GaragePanel/Cash/Amount"), "$   :   " + std::to_string(prefs->getInt("cash")));
    // Both outcomes raise one click and no panel request.
    EXPECT_EQ(journalOfMenu.take(), (std::vector<std::string>{"click"}));
}

INSTANTIATE_TEST_SUITE_P(Cash, Buying, ::testing::Values(Purchase{0, true}, Purchase{1, false}));

TEST_F(Garage, ASecondTapOnBuyChargesNothing) {
    next();
    // Twice the price leaves enough for a second charge, so the second tap cannot be refused
    // merely for lack of money.
    prefs->setInt("cash", price(1) * 2);
    press("GaragePanel/BuyButton");
    press("GaragePanel/BuyButton");
    EXPECT_EQ(prefs->getInt("cash"), price(1));
    // Vehicle 0 is owned from the start: buying it costs nothing either.
    prev();
    press("GaragePanel/BuyButton");
    EXPECT_EQ(prefs->getInt("cash"), price(1));
}

TEST_F(Garage, AFreshPlayerIsRefusedWhatTheLabelsSayTheyCannotAfford) {
    next();
    EXPECT_EQ(text("MenuCanvas/GaragePanel/Cash/Amount"), "$   :   0");
    press("GaragePanel/BuyButton");
    // hasKey tells a missing entry from a stored 0: the refusal must not write the cash at all.
    EXPECT_FALSE(prefs->hasKey("cash"));
    EXPECT_EQ(prefs->getInt("vehicle1lock"), 0);
    EXPECT_TRUE(shown("MenuCanvas/PlayerNotice/Box")) << "not only a click";
    EXPECT_EQ(notice(), "You need $ " + std::to_string(price(1)) + " more to buy this car");
}

TEST_F(Garage, PlayOnALockedCarSaysWhatUnlocksIt) {
    next();
    prefs->setInt("cash", price(1) - 300);
    press("GaragePanel/PlayButton");
    EXPECT_EQ(notice(), "Locked: you need $ 300 more to buy this car");
    // No score event follows this write, so the notice has to come from the store as it is at the
    // press: first 300 short, now nothing short, which changes the advice to BUY.
    prefs->setInt("cash", price(1));
    press("GaragePanel/PlayButton");
    EXPECT_EQ(notice(), "Locked: tap BUY to unlock this car");
    EXPECT_EQ(panels().prevState, eMenuPanelState::GaragePanel);
    run(3.0);
    EXPECT_FALSE(shown("MenuCanvas/PlayerNotice/Box"));
}

TEST_F(Garage, ALockedVehicleCannotBePlayedEvenAfterTheGarageIsLeftAndEnteredAgain) {
    next();
    press("GaragePanel/PlayButton");
    EXPECT_EQ(panels().prevState, eMenuPanelState::GaragePanel);
    press("GaragePanel/BackButton");
    EXPECT_FALSE(shown("MenuCanvas/GaragePanel/VehicleLock"));
    press("ModePanel/BackButton");
    // This way in chooses no mode, so vehicle 1 is still on show. Through the mode panel the
    // carousel would restart at vehicle 0, which is owned and has no badge.
    press("HeaderPanel/GarageButton");
    EXPECT_TRUE(shown("MenuCanvas/GaragePanel/VehicleLock")) << "the badge comes back with the garage";
    journalOfMenu.take();
    press("GaragePanel/PlayButton");
    EXPECT_EQ(journalOfMenu.take(), (std::vector<std::string>{"click"}));
    EXPECT_EQ(panels().prevState, eMenuPanelState::GaragePanel);
}

TEST_F(Garage, EvaluatingTheLocksStoresThatTheFirstVehicleAndTheFirstLevelAreOpen) {
    // The default of -1 differs from both lock values, so a 1 can only come from a stored entry.
    EXPECT_EQ(prefs->getInt("vehicle0lock", -1), 1);
    EXPECT_FALSE(prefs->hasKey("LevelLock0"));
    // The keys count from 0 and the badges from 1, so LevelLock1 opens Lock02. LevelLock2 stays
    // unset, which keeps Lock03 on show.
    prefs->setInt("LevelLock1", 1);
    press("GaragePanel/PlayButton");
    EXPECT_EQ(prefs->getInt("LevelLock0", -1), 1);
    EXPECT_FALSE(shown("MenuCanvas/LevelsPanel/LevelLocks/Lock01"));
    EXPECT_FALSE(shown("MenuCanvas/LevelsPanel/LevelLocks/Lock02")) << "level 1 completed opens level 2";
    // shown() dereferences whatever find() returns, so Lock03 is asked for only where there are
    // more than two locks.
    if (controllers().levelsLock->childCount() > 2) {
        EXPECT_TRUE(shown("MenuCanvas/LevelsPanel/LevelLocks/Lock03"));
    }
}

TEST_F(Garage, ALevelButtonStoresAndMarksTheLevelAndStartsNothing) {
    prefs->setInt("LevelLock1", 1);
    auto colour = [&](const char* level) {
        return find(std::string("MenuCanvas/LevelsPanel/Grid/") + level)->getComponent<engine::UiImage>()->color;
    };
    press("GaragePanel/PlayButton");
    EXPECT_EQ(colour("Level01"), engine::ui_palette::kAccent) << "the stored level is marked when the panel opens";
    press("LevelsPanel/Grid/Level02");
    EXPECT_EQ(prefs->getInt("levelno"), 2);
    EXPECT_EQ(colour("Level02"), engine::ui_palette::kAccent);
    EXPECT_EQ(colour("Level01"), engine::ui_palette::kNeutral);
    EXPECT_EQ(sceneIndex(), 1);
}

}  // namespace
