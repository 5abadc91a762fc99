/*
 * Checks that the engine note follows the state of the vehicle's engine, in a headless audio
 * system. The fixture hangs two audio sources below a hatchback; the vehicle's sound must pick the
 * engine one, play it while the engine runs and set its pitch from the revs. The tests change the
 * engine directly or through the named calls of DrivingControls, run frames, then read the
 * source's state and pitch.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/clips/EngineClip.h"
#include "platform/core/Scene.h"
#include "platform/vehicle/DrivingControls.h"
#include "tests/vehicle/VehicleTestSupport.h"

namespace {

using engine::SceneObject;

class EngineSound : public vehicletest::FlatTrack {
protected:
    engine::AudioSource* note = nullptr;
    engine::AudioSource* horn = nullptr;

    void SetUp() override {
        FlatTrack::SetUp();
        // The audio system and its engine clip are in place before the scene is loaded, because
        // the sources created there refer to clips by name.
        engine::AudioSystem::install(engine, engine::AudioOutput::Headless).addClip(engine::engineClip());
        load([this](engine::Scene& s) {
            s.createObject("Ground").addComponent<engine::BoxCollider>(glm::vec3(400, 1, 400),
                                                                       glm::vec3(0, -0.5f, 0));
            SceneObject& vehicle = s.createObject("Vehicle");
            car = &engine::assembleVehicle(vehicle, engine::VehicleTunings::byName("hatchback"));
            // A source elsewhere below the vehicle must not be taken for the engine.
            horn = &vehicle.createChild("Horn").addComponent<engine::AudioSource>();
            horn->clip = "click";
            note = &vehicle.createChild("All Audio Sources").addComponent<engine::AudioSource>();
            note->clip = "engine";
            note->loop = true;
        });
        frames(2);
    }
};

TEST_F(EngineSound, VehicleEngineSoundPlaysWhileRunningAndRisesWithTheRevs) {
    EXPECT_TRUE(note->isPlaying());
    EXPECT_FALSE(horn->isPlaying());
    float idle = note->pitch;
    EXPECT_NEAR(idle, engine::EngineSound::kIdlePitch, 0.05f);
    car->throttleInput = 1.0f;
    // Each pass compares with the frame before, so the starting revs and pitch are taken ahead of
    // the loop.
    float lastRpm = car->rpm(), lastPitch = idle, highest = idle;
    for (int i = 0; i < 120; ++i) {
        frames(1);
        // Up with the revs, down with them when a gear changes; below idle it stays at the idle note.
        bool aboveIdle = lastRpm >= car->settings().idleRpm;
        // A change of 1 rpm or less is ignored, as the pitch need not move visibly for it. When
        // the earlier revs were below idle nothing is compared, since the pitch is held there.
        if (aboveIdle && car->rpm() > lastRpm + 1.0f) {
            EXPECT_GT(note->pitch, lastPitch) << i;
        } else if (aboveIdle && car->rpm() < lastRpm - 1.0f) {
            EXPECT_LT(note->pitch, lastPitch) << i;
        }
        lastRpm = car->rpm();
        lastPitch = note->pitch;
        highest = std::max(highest, note->pitch);
    }
    EXPECT_GT(highest, idle + 0.6f) << "first gear revs high";

    car->stopEngine();
    frames(1);
    EXPECT_FALSE(note->isPlaying());
    car->startEngine();
    frames(1);
    EXPECT_TRUE(note->isPlaying());
}

TEST_F(EngineSound, DrivingControlsEngineButtonsActOnThePlayerVehicle) {
    car->object().setTag("Player");
    auto& controls =
        car->object().scene().createObject("DrivingControls").addComponent<engine::DrivingControls>();
    // The controls are added to a scene that is already running; this frame lets them find the
    // tagged car before a call is made.
    frames(1);
    controls.call("stopEngine");
    // The full throttle stays on for the rest of the test. With the engine off it must not move
    // the car in two seconds, and after the restart it alone gets the car past 5 km/h in one.
    controls.setOverride(1.0f, 0.0f, 0.0f);
    frames(120);
    EXPECT_FALSE(car->engineRunning());
    EXPECT_FALSE(note->isPlaying());
    EXPECT_LT(car->speedKmh(), 0.5f);

    controls.call("toggleEngine");
    frames(60);
    EXPECT_TRUE(car->engineRunning());
    EXPECT_TRUE(note->isPlaying());
    EXPECT_GT(car->speedKmh(), 5.0f);

    // No frame runs between these calls and checks, so the engine state must change inside the
    // call itself.
    controls.call("toggleEngine");
    EXPECT_FALSE(car->engineRunning());
    controls.call("startEngine");
    EXPECT_TRUE(car->engineRunning());
}

TEST_F(EngineSound, VehicleEngineSoundComesBackWhenItsObjectIsActiveAgain) {
    note->object().setActive(false);
    frames(2);
    EXPECT_FALSE(note->isPlaying());
    // The engine was not stopped meanwhile, so the note has to resume by itself, without another
    // startEngine().
    note->object().setActive(true);
    frames(1);
    EXPECT_TRUE(note->isPlaying());
}

}  // namespace
