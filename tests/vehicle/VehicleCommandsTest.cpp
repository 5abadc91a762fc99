/*
 * Feeds typed lines to a console and checks the text that comes back together with the effect on a
 * live car. Set-up builds a small scene with a ground box, a hatchback, the driving controls and a
 * cone that is a trigger volume. An accepted command prints nothing, so an empty reply stands for
 * success. Inputs are read off the car only after at least one frame has run, while a teleport's
 * effect on velocity is checked at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Console.h"
#include "app/commands/VehicleCommands.h"
#include "platform/vehicle/DrivingControls.h"
#include "tests/vehicle/VehicleTestSupport.h"

namespace {

using engine::SceneObject;

class VehicleCommands : public vehicletest::FlatTrack {
protected:
    std::vector<std::string> printed;
    // The callback writes to printed, which is declared first so that it exists before the console
    // and is destroyed after it.
    app::Console console{[this](const std::string& line) { printed.push_back(line); }};
    engine::DrivingControls* controls = nullptr;
    SceneObject* cone = nullptr;

    void SetUp() override {
        FlatTrack::SetUp();
        app::addVehicleCommands(console, engine);
        load([this](engine::Scene& s) {
            // The box is 1 m thick and centred at -0.5, which puts its top face at y = 0.
            s.createObject("Ground").addComponent<engine::BoxCollider>(glm::vec3(200, 1, 200),
                                                                       glm::vec3(0, -0.5f, 0));
            SceneObject& vehicle = s.createObject("Vehicle");
            vehicle.setTag("Player");
            car = &engine::assembleVehicle(vehicle, engine::VehicleTunings::byName("hatchback"));
            body = vehicle.getComponent<engine::RigidBody>();
            controls = &s.createObject("DrivingControls").addComponent<engine::DrivingControls>();
            cone = &s.createObject("Cone");
            cone->addComponent<engine::BoxCollider>(glm::vec3(1.0f)).isTrigger = true;
        });
        frames(2);
    }
    // Clears the earlier output first, so the result belongs to this line alone. Printed lines are
    // joined without a separator, so comparing with one message also shows that nothing else was
    // printed.
    std::string run(const std::string& line) {
        printed.clear();
        console.execute(line);
        std::string all;
        for (const auto& l : printed) all += l;
        return all;
    }
};

TEST_F(VehicleCommands, VehicleCommandsDriveSetsTheControlsUntilAllZero) {
    EXPECT_EQ(run("drive 1 -0.5 0"), "");
    frames(1);
    EXPECT_EQ(car->throttleInput, 1.0f);
    EXPECT_EQ(car->steerInput, -0.5f);
    frames(120);
    EXPECT_GT(car->speedKmh(), 10.0f);
    // Three zeros are not held as inputs: they end the override and hand control back.
    EXPECT_EQ(run("drive 0 0 0"), "");
    EXPECT_FALSE(controls->overriding());
}

TEST_F(VehicleCommands, VehicleCommandsDriveRefusesBadInputAndKeepsTheOldOne) {
    // An accepted half throttle comes first, so a refused line that took effect anyway would show
    // up as a different value below.
    run("drive 0.5 0 0");
    struct Case {
        const char* line;
        const char* error;
    };
    // One case each for a value above its range, one below it, a word in place of a number, and a
    // missing argument. In the third the first two numbers are valid, so applying arguments one by
    // one would already have cut the throttle to 0.
    for (Case c : {Case{"drive 2 0 0", "error: THROTTLE must be within 0..1, got 2"},
                   Case{"drive 0 -1.5 0", "error: STEER must be within -1..1, got -1.5"},
                   Case{"drive 0 0 x", "error: BRAKE must be a number, got 'x'"},
                   Case{"drive 1 0", "error: usage: drive THROTTLE STEER BRAKE"}})
        EXPECT_EQ(run(c.line), c.error) << c.line;
    frames(1);
    EXPECT_EQ(car->throttleInput, 0.5f);
    EXPECT_TRUE(console.anyFailed());
}

TEST_F(VehicleCommands, VehicleCommandsTeleportPlacesABodyAtRest) {
    // The car is given 20 m/s so that the teleport has a motion to cancel; the check after it runs
    // before any frame, so friction cannot be what stopped it.
    body->setLinearVelocity({0, 0, -20});
    EXPECT_EQ(run("teleport Vehicle 30 0.5 -12 90"), "");
    EXPECT_EQ(body->linearVelocity(), glm::vec3(0.0f));
    // The car is placed half a metre up; 90 frames, 1.5 s, let it drop and settle before its place
    // is compared.
    frames(90);
    glm::vec3 p = car->transform().position();
    EXPECT_NEAR(p.x, 30.0f, 0.05f);
    EXPECT_NEAR(p.z, -12.0f, 0.05f);
    EXPECT_LT(car->speedKmh(), 1.0f);
    glm::vec3 f = car->transform().forward();
    EXPECT_NEAR(f.x, -1.0f, 0.01f) << "yaw 90 turns to face -X";
}

TEST_F(VehicleCommands, VehicleCommandsTeleportMovesStaticThingsForPhysicsToo) {
    EXPECT_EQ(run("teleport Cone 0 1 5"), "");
    // The ray starts at y = 5 and points down through the cone, which now spans y 0.5 to 1.5, and
    // must still report the ground at y = 0.
    auto hit = physics.raycast({0, 5, 5}, {0, -1, 0}, 10.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "Ground") << "a volume is never hit by rays";
    // With no rotation the car faces -Z, so from z = 8 it drives straight at the volume, now
    // centred on z = 5.
    body->teleport({0, 0, 8}, glm::quat(1, 0, 0, 0));
    // Counts enter events. They come once per collider and not once per vehicle, hence five for
    // the five chassis boxes.
    struct Count : engine::Component {
        int enters = 0;
        void OnTriggerEnter(SceneObject&) override { ++enters; }
    };
    auto& count = cone->addComponent<Count>();
    controls->setOverride(1.0f, 0.0f, 0.0f);
    frames(120);
    EXPECT_EQ(count.enters, 5) << "each of the vehicle's colliders passed the moved volume";
}

TEST_F(VehicleCommands, VehicleCommandsTeleportNamesWhatIsMissing) {
    EXPECT_EQ(run("teleport Nowhere 0 0 0"), "error: no object at 'Nowhere'");
    // Only the yaw may be left out; here the third coordinate is missing as well.
    EXPECT_EQ(run("teleport Vehicle 0 0"), "error: usage: teleport PATH x y z [yaw]");
    EXPECT_EQ(run("teleport Vehicle 0 a 0"), "error: y must be a number, got 'a'");
}

TEST_F(VehicleCommands, VehicleCommandsInspectShowsSpeedGearEngineAndColliders) {
    frames(60);
    engine::InspectFields fields;
    car->inspect(fields);
    EXPECT_EQ(fields,
              (engine::InspectFields{{"speed", "0.0"}, {"gear", "1"}, {"engine", "on"}, {"colliders", "5"}}));
    // What enters a volume: solid colliders of the body, its children's too, never a trigger it carries.
    car->object().createChild("Roofbox").addComponent<engine::BoxCollider>(glm::vec3(1.0f),
                                                                           glm::vec3(0, 1.6f, 0));
    car->object().createChild("Sensor").addComponent<engine::BoxCollider>(glm::vec3(1.0f)).isTrigger = true;
    // Five chassis boxes plus the roof box make six; the sensor is a trigger and adds nothing.
    EXPECT_EQ(car->colliderCount(), 6);
    // With automatic changes off the gear moves only by hand: one step down from 1 gives neutral,
    // the next reverse.
    kit.automaticGear = false;
    car->semiAutomatic = true;
    car->gearDown();
    fields.clear();
    car->inspect(fields);
    EXPECT_EQ(fields.at(1).second, "N");
    car->gearDown();
    fields.clear();
    car->inspect(fields);
    EXPECT_EQ(fields.at(1).second, "R");
}

}  // namespace
