/*
 * Checks how a level comes to its end: the checkpoint script turns trigger entries into events on
 * the static EventManager, and the bookkeeper answers them by writing the stored level and cash
 * and by freezing game time. Entries are mainly made by calling OnTriggerEnter directly with a
 * tagged volume, while a recorder keeps the events in the order heard. A completion comes two
 * seconds after the finish is entered, so a test has to run frames to see it. LevelEndGate,
 * Constants and Timer hold process-wide state, which the fixture's TearDown puts back between
 * tests.
 */
#include <gtest/gtest.h>

#include "Scripts/CameraControler.h"
#include "Scripts/CheckPointsScript.h"
#include "Scripts/Game_EndStatus_Manager.h"
#include "Scripts/VehicleManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/vehicle/VehicleAssembly.h"
#include "platform/vehicle/VehicleTunings.h"
#include "tests/Scripts/LevelPlayFixture.h"

using namespace leveltest;

namespace {

/// A vehicle with the stunt checkpoint component, the route's volumes by tag, the level timer and the
/// level-end bookkeeper, as a stunt level has them.
class StuntVolumes : public LevelPlayFixture {
protected:
    CheckPointsScript* checks = nullptr;
    LevelEventRecorder* hub = nullptr;
    engine::SceneObject* car = nullptr;

    void SetUp() override {
        LevelPlayFixture::SetUp();
        // Stored before the scene loads, because the timer picks its limit by this number and the
        // bookkeeper advances it.
        prefs.setInt("levelno", 3);
        load([&](engine::Scene& s) {
            s.createObject("Constants").addComponent<Constants>();
            auto& timer = s.createObject("Timer").addComponent<Timer>();
            timer.levelsMin = {1, 1, 1};
            timer.levelsSec = {0, 0, 0};
            s.createObject("Bookkeeper").addComponent<Game_EndStatus_Manager>().levelCount = 3;
            hub = &s.createObject("Hub").addComponent<LevelEventRecorder>();
            car = &s.createObject("Car");
            checks = &car->addComponent<CheckPointsScript>();
            checks->character = &car->createChild("Driver");
            // Each volume's name is also its tag: volume() finds it by name, while the script is
            // handed the object with its tag.
            for (const char* tag : {"check1", "check2", "check3", "slowmotion", "finalcheck", "over"})
                s.createObject(tag).setTag(tag);
        });
        frames(1);
    }
    // The result is dereferenced unchecked, so the tag must be one of those created in SetUp.
    // Volumes that were switched off are still found.
    engine::SceneObject& volume(const char* tag) { return *scene().findRoot(tag); }
    /// What physics reports when all five of a vehicle's colliders enter a volume in one step.
    void enterWithEveryCollider(const char* tag) {
        for (int i = 0; i < 5; ++i) checks->OnTriggerEnter(volume(tag));
    }
};

TEST_F(StuntVolumes, ScoredCheckpointsPayTheirPointsAndBecomeTheLastCheckpoint) {
    // Out of numeric order on purpose: check2 is entered last, so it must be the last checkpoint
    // although check3 pays more.
    for (const char* tag : {"check1", "check3", "check2"}) checks->OnTriggerEnter(volume(tag));
    EXPECT_EQ(hub->heard, (std::vector<std::string>{"SetScoreTextEvent 100", "CheckPointPickEvent",
                                                     "SetScoreTextEvent 500", "CheckPointPickEvent",
                                                     "SetScoreTextEvent 200", "CheckPointPickEvent"}));
    EXPECT_EQ(Constants::lastCheckpoint, engine::ObjectRef(volume("check2")));
    EXPECT_FALSE(volume("check1").activeSelf());
}

TEST_F(StuntVolumes, EachOfTheVehiclesCollidersEnteringOneCheckpointScoresItOnce) {
    enterWithEveryCollider("check3");
    // Five entries leave one score and one pick; a script that scored each collider would pay 2500
    // instead of 500.
    EXPECT_EQ(hub->heard, (std::vector<std::string>{"SetScoreTextEvent 500", "CheckPointPickEvent"}));
}

TEST_F(StuntVolumes, OnePassThroughTheFinishCompletesTheLevelOnceTwoSecondsLater) {
    prefs.setInt("cash", 30);
    enterWithEveryCollider("finalcheck");
    // 110 frames at 1/60 s are about 1.83 s, just short of the delay; the next 20 bring it to
    // about 2.17 s, just past it.
    frames(110);
    EXPECT_EQ(hub->count("GameCompleteEvent"), 0);
    frames(20);
    EXPECT_EQ(hub->count("GameCompleteEvent"), 1);
    EXPECT_EQ(prefs.getInt("levelno"), 4);
    // The bonus is added to the cash already held, and once only, although five colliders entered.
    EXPECT_EQ(prefs.getInt("cash"), 30 + Game_EndStatus_Manager::kCompletionBonus);
}

TEST_F(StuntVolumes, OnePassThroughAnOverVolumeFailsTheLevelOnce) {
    enterWithEveryCollider("over");
    EXPECT_EQ(hub->heard, (std::vector<std::string>{"GameFailEvent"}));
    // The script only raises the failure; the bookkeeper in the scene is what stops game time on
    // hearing it.
    EXPECT_EQ(engine.time().timeScale(), 0.0);
}

TEST_F(StuntVolumes, TheFirstEndWins) {
    checks->OnTriggerEnter(volume("finalcheck"));
    checks->OnTriggerEnter(volume("over"));  // flying off the run-out while the completion is pending
    frames(130);
    EXPECT_EQ(hub->heard, (std::vector<std::string>{"GameCompleteEvent"}));

    // With the gate open again, it is left to the levelOver flag to turn the over volume away. The
    // list below still holds just the completion from the first half.
    LevelEndGate::reset();
    Constants::levelOver = true;  // what the HUD sets at any end
    checks->OnTriggerEnter(volume("over"));
    checks->OnTriggerEnter(volume("finalcheck"));
    EXPECT_EQ(hub->heard, (std::vector<std::string>{"GameCompleteEvent"}));
}

TEST_F(StuntVolumes, ATimeUpWhileTheCompletionIsPendingEndsTheLevelAsATimeUp) {
    // Written straight into the timer's static state after the first frame, so that 1.5 s are
    // left: less than the two seconds the completion waits.
    Timer::min = 0;
    Timer::sec = 1.5f;
    checks->OnTriggerEnter(volume("finalcheck"));
    frames(130);
    EXPECT_EQ(hub->heard, (std::vector<std::string>{"GameTimeUpEvent"}));
    // Still the number from SetUp, so the pending completion was not booked after the time ran
    // out.
    EXPECT_EQ(prefs.getInt("levelno"), 3);
}

TEST_F(StuntVolumes, AContinueLetsTheLevelEndAgain) {
    checks->OnTriggerEnter(volume("over"));
    // Set by hand, since this scene has no HUD. reopen() must clear it as well as open the gate,
    // or the second entry would be turned away.
    Constants::levelOver = true;
    LevelEndGate::reopen();
    EXPECT_FALSE(Constants::levelOver);
    checks->OnTriggerEnter(volume("over"));
    EXPECT_EQ(hub->count("GameFailEvent"), 2);
}

TEST_F(StuntVolumes, SlowMotionSlowsTheCountdownUntilTheFinish) {
    checks->OnTriggerEnter(volume("slowmotion"));
    EXPECT_EQ(engine.time().timeScale(), CheckPointsScript::kSlowMotionScale);
    float before = Timer::sec;
    frames(600);  // ten seconds
    // Four seconds of countdown in ten seconds of frames is a scale of about 0.4. The seconds
    // start near 59 and end near 55, so no minute rolls over and the plain difference is valid.
    EXPECT_NEAR(before - Timer::sec, 4.0f, 0.05f);
    checks->OnTriggerEnter(volume("finalcheck"));
    EXPECT_EQ(engine.time().timeScale(), 1.0);
}

TEST_F(StuntVolumes, TheDriverHidesInTheDriverView) {
    CameraControler::FpsCameraEvent.raise(true);
    EXPECT_FALSE(checks->character->activeSelf());
    CameraControler::FpsCameraEvent.raise(false);
    EXPECT_TRUE(checks->character->activeSelf());
}

/// The same through real physics: a kit vehicle's five colliders all overlap a finish volume at once.
TEST_F(LevelPlayFixture, AFiveColliderVehicleInTheFinishVolumeCompletesOnce) {
    LevelEventRecorder* hub = nullptr;
    // No bookkeeper or timer is loaded here, so the event heard can only come from the vehicle's
    // own script and its contacts.
    load([&](engine::Scene& s) {
        s.createObject("Ground").addComponent<engine::BoxCollider>(glm::vec3(100, 1, 100), glm::vec3(0, -0.5f, 0));
        hub = &s.createObject("Hub").addComponent<LevelEventRecorder>();
        engine::SceneObject& car = s.createObject("Car");
        engine::assembleVehicle(car, engine::VehicleTunings::byName("hatchback"));
        car.addComponent<CheckPointsScript>().character = &car.createChild("Driver");
        engine::SceneObject& finish = s.createObject("Finish");
        finish.setTag("finalcheck");
        // The finish is centred over the origin, where the car is created too, so they overlap
        // without any driving.
        finish.addComponent<engine::BoxCollider>(glm::vec3(6, 4, 8), glm::vec3(0, 2, 0)).isTrigger = true;
    });
    // Three seconds, a second longer than the completion's delay, so that a repeated completion
    // would be heard too.
    frames(180);
    EXPECT_EQ(hub->heard, (std::vector<std::string>{"GameCompleteEvent"}));
}

// Loads the bookkeeper alone, with 20 levels; the tests raise the end events themselves, so no
// vehicle or volume is needed.
class Bookkeeping : public LevelPlayFixture {
protected:
    void SetUp() override {
        LevelPlayFixture::SetUp();
        load([](engine::Scene& s) {
            s.createObject("Bookkeeper").addComponent<Game_EndStatus_Manager>().levelCount = 20;
        });
    }
};

TEST_F(Bookkeeping, ACompletionAdvancesTheLevelUnlocksTheNextAndPaysTheBonus) {
    struct Case {
        int stored;          // -1: absent
        // A completion stores the played level plus one, while the lock key carries the played
        // level itself: 7 gives levelno 8 and LevelLock7. After level 20 the number goes on to 21,
        // but the key stays at 20.
        int levelno, lock;   // after the completion
    };
    for (const Case& c : {Case{7, 8, 7}, Case{1, 2, 1}, Case{20, 21, 20},
                          // Outside 1..20 the nearest level was played, and that one is booked.
                          Case{-1, 2, 1}, Case{0, 2, 1}, Case{21, 21, 20}, Case{99, 21, 20}}) {
        // Without this, a LevelLock key left by an earlier case could satisfy the check: several
        // cases expect LevelLock1 or LevelLock20.
        prefs.clear();
        if (c.stored >= 0) prefs.setInt("levelno", c.stored);
        prefs.setInt("cash", 30);
        // The case before left time frozen at 0; starting from 1 shows that this raise froze it.
        engine.time().setTimeScale(1.0);
        EventManager::GameCompleteEvent.raise();
        EXPECT_EQ(prefs.getInt("levelno"), c.levelno) << "stored " << c.stored;
        EXPECT_EQ(prefs.getInt("LevelLock" + std::to_string(c.lock)), 1) << "stored " << c.stored;
        // The 30 held plus a bonus of 2500, the same for each level.
        EXPECT_EQ(prefs.getInt("cash"), 2530);
        EXPECT_EQ(engine.time().timeScale(), 0.0);
    }
}

TEST_F(Bookkeeping, AFailureOrTimeUpOnlyFreezesTheGame) {
    prefs.setInt("levelno", 7);
    prefs.setInt("cash", 30);
    // A copy of the whole store, so that a change to any key is noticed, not just to the two set
    // above.
    auto before = prefs.entries();
    for (auto* event : {&EventManager::GameFailEvent, &EventManager::GameTimeUpEvent}) {
        engine.time().setTimeScale(1.0);
        event->raise();
        EXPECT_EQ(engine.time().timeScale(), 0.0);
        EXPECT_EQ(prefs.entries(), before);
    }
}

}  // namespace
