/*
 * Puts a vehicle into a crash by hand, waits for the dialog that freezes the game, and then does
 * what the dialog's continue does. Each case loads its level afresh, teleports the vehicle
 * relative to its start and holds the controls through an override. The waits are derived from the
 * detector's own constants, so they follow when those change.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "Scripts/CrashDetector.h"
#include "Scripts/EventManager.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/DrivingControls.h"
#include "platform/vehicle/VehicleController.h"
#include "tests/scenes/GameplayFixture.h"

using namespace gameplaytest;

namespace {

/// A level in play, its vehicle put somewhere by hand and driven (or not) by the controls' override.
class CrashRecovery : public GameplayFixture {
protected:
    engine::DrivingControls* controls = nullptr;

    // The level number is stored before the scene loads because loading picks the level from it.
    // The controls are looked up again each time, since they belong to the new scene.
    void playLevel(int levelno) {
        prefs().setInt("levelno", levelno);
        play();
        controls = at("DrivingControls")->getComponent<engine::DrivingControls>();
    }
    glm::vec3 start() { return player()->transform().position(); }
    void put(glm::vec3 at, glm::quat rotation) { player()->getComponent<engine::RigidBody>()->teleport(at, rotation); }
    bool crashedShown() { return at("HUD")->findChild("CrashedDialoge")->activeInHierarchy(); }
    /// Frames of game time at 60 a second, stopping early once the game freezes.
    void seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60.0) && engine().time().timeScale() > 0.0; ++i) frames(1);
    }
};

// A turn about this axis rolls the vehicle sideways: 90 degrees lays it on its side, 180 on its
// roof.
const glm::vec3 kForward{0, 0, -1};

TEST_F(CrashRecovery, AnUpsetOrStuckVehicleRaisesTheCrashAndTheContinuePutsItBackAtTheLastCheckpoint) {
    struct Case {
        const char* what;
        int levelno;
        glm::vec3 offset;  // from the start marker
        glm::quat rotation;
        float throttle;
        double before;  // seconds that must pass quietly first
    };
    // The quiet time ends half a second short of the detector's limit. The 3 seconds that follow
    // carry the case 2.5 seconds past it.
    const Case cases[] = {
        {"on its roof", 1, {0, 1.5f, -20}, glm::angleAxis(glm::radians(180.0f), kForward), 0.0f,
         CrashDetector::kUpsetSeconds - 0.5},
        {"on its side", 1, {0, 1.5f, -20}, glm::angleAxis(glm::radians(90.0f), kForward), 0.0f,
         CrashDetector::kUpsetSeconds - 0.5},
        {"pinned against the lot's wall, throttle held", 2, {0, 0.2f, -126}, glm::quat(1, 0, 0, 0), 1.0f,
         CrashDetector::kStuckSeconds - 0.5},
    };
    for (const Case& c : cases) {
        playLevel(c.levelno);
        glm::vec3 home = start();
        put(home + c.offset, c.rotation);
        controls->setOverride(c.throttle, 0, 0);
        seconds(c.before);
        EXPECT_FALSE(crashedShown()) << c.what;
        seconds(3.0);
        EXPECT_TRUE(crashedShown()) << c.what;
        EXPECT_EQ(engine().time().timeScale(), 0.0) << c.what;

        // What the dialog's continue does once the video is granted.
        controls->setOverride(0, 0, 0);
        // The crash stopped game time, and the frames after the reset need it running.
        engine().time().setTimeScale(1.0);
        EventManager::ResetVehicleEvent.raise();
        // 90 frames are 1.5 seconds, longer than the second for which a reset holds the vehicle at
        // rest.
        frames(90);
        EXPECT_FALSE(crashedShown()) << c.what;
        EXPECT_LT(glm::distance(player()->transform().position(), home), 0.5f) << c.what;
        EXPECT_TRUE(player()->getComponent<CrashDetector>()->armed()) << c.what;
    }
}

// Covers the two halves of being stuck one at a time: no throttle with the engine on, and full
// throttle with it off. Neither may count, even after three times the limit.
TEST_F(CrashRecovery, AVehicleThatStandsStillUprightOrWithItsEngineOffIsNoCrash) {
    struct Case {
        const char* what;
        float throttle;
        bool engineOn;
    };
    for (const Case& c : {Case{"standing, no throttle", 0.0f, true}, Case{"throttle, engine off", 1.0f, false}}) {
        playLevel(2);
        glm::vec3 home = start();
        put(home + glm::vec3(0, 0.2f, -81), glm::quat(1, 0, 0, 0));
        if (!c.engineOn) player()->getComponent<engine::VehicleController>()->stopEngine();
        controls->setOverride(c.throttle, 0, 0);
        seconds(CrashDetector::kStuckSeconds * 3.0);
        EXPECT_FALSE(crashedShown()) << c.what;
        EXPECT_EQ(engine().time().timeScale(), 1.0) << c.what;
    }
}

}  // namespace
