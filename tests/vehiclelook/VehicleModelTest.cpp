/*
 * Builds each of five vehicle types over a physics car and checks the drawn model against it:
 * wheels that follow the physics wheels, tyres of the right radius, glowing lamps and beams that
 * point ahead and down. The parameterised tests call build() first, as it fills the settings, car
 * and model they read. A last test, without physics, checks that an unknown type is refused with
 * an exception that names it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/gtc/quaternion.hpp>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpotLight.h"
#include "platform/vehicle/VehicleAssembly.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleTunings.h"
#include "platform/vehiclelook/VehicleModel.h"
#include "tests/core/EngineFixture.h"

namespace {

using engine::SceneObject;

// WithParamInterface adds only the parameter; TestWithParam would bring in a second testing::Test
// beside the fixture's own.
class VehicleModelTest : public enginetest::EngineFixture, public ::testing::WithParamInterface<const char*> {
protected:
    engine::VehicleController* car = nullptr;
    SceneObject* model = nullptr;
    engine::VehicleSettings settings;

    void build(const char* type) {
        settings = engine::VehicleTunings::byName(type);
        load([&](engine::Scene& s) {
            engine::PhysicsWorld::install(s.engine());
            s.createObject("Ground").addComponent<engine::BoxCollider>(glm::vec3(400, 1, 2000),
                                                                       glm::vec3(0, -0.5f, 0));
            SceneObject& vehicle = s.createObject("Vehicle");
            vehicle.transform().setLocalPosition({0, 0, 900});
            car = &engine::assembleVehicle(vehicle, settings);
            model = &engine::buildVehicleModel(vehicle, type, {0.8f, 0.1f, 0.1f, 1.0f}, settings);
        });
        // Lets the car settle on its springs before a test measures it.
        frames(30);
    }

    /// The wheel visual's rotation relative to the body, as (steer yaw, spin about the axle) in degrees.
    glm::quat relative(const SceneObject& wheel) const {
        // The inverse on the left takes out the car's own heading and tilt, leaving the wheel's
        // steering and roll combined in one quaternion.
        return glm::inverse(car->transform().rotation()) * wheel.transform().rotation();
    }
};

TEST_P(VehicleModelTest, WheelsSitOnThePhysicsWheelsRollAndSteerWhileDriving) {
    build(GetParam());
    ASSERT_EQ(car->wheelVisuals.size(), settings.wheels.size());
    for (std::size_t i = 0; i < settings.wheels.size(); ++i)
        EXPECT_EQ(car->wheelVisuals[i].get(), model->findChild("Wheel" + std::to_string(i)));

    car->throttleInput = 0.6f;
    car->steerInput = 0.8f;
    glm::quat spinBefore = relative(*model->findChild("Wheel2"));
    float worstGap = 0.0f;
    for (int frame = 0; frame < 180; ++frame) {
        frames(1);
        for (std::size_t i = 0; i < settings.wheels.size(); ++i) {
            const SceneObject& wheel = *model->findChild("Wheel" + std::to_string(i));
            // A physics wheel hangs below its mounting point on the body and touches the flat ground.
            glm::vec3 local = car->transform().inverseTransformPoint(wheel.transform().position());
            // Sideways and lengthways the mounting point fixes the wheel in the body's frame, but
            // its height is checked in the world. The ground box is 1 m thick and centred at -0.5,
            // so its top is y = 0 and a wheel's centre belongs one radius above it, however far
            // the springs are pressed.
            worstGap = std::max({worstGap, std::abs(local.x - settings.wheels[i].position.x),
                                 std::abs(local.z - settings.wheels[i].position.z),
                                 std::abs(wheel.transform().position().y - settings.wheelRadius)});
        }
    }
    EXPECT_LT(worstGap, 0.02f) << "metres between a drawn wheel and its physics wheel";
    EXPECT_GT(car->speedKmh(), 10.0f);
    // Steered wheels turn about the body's up axis; the rear ones keep straight but roll.
    auto yawOf = [&](const char* name) {
        // The wheel's local Y is its axle, which rolling leaves in place, so this angle shows
        // steering alone. An axle along -X gives atan2(0, 1) = 0 degrees; one at (-0.97, 0, 0.26)
        // gives about 15.
        glm::vec3 axle = relative(*model->findChild(name)) * glm::vec3(0, 1, 0);
        return glm::degrees(std::atan2(axle.z, -axle.x));
    };
    EXPECT_GT(std::abs(yawOf("Wheel0")), 5.0f) << "front wheels steer";
    EXPECT_LT(std::abs(yawOf("Wheel2")), 0.5f) << "rear wheels do not";
    // The rotation from the earlier pose to the present one. Whole turns don't show in it, so it
    // proves that the wheel moved, not how far it rolled.
    float spun = glm::degrees(glm::angle(glm::inverse(spinBefore) * relative(*model->findChild("Wheel2"))));
    EXPECT_GT(spun, 1.0f) << "rear wheels roll";
}

TEST_P(VehicleModelTest, TyresAreAsBigAsTheWheelsAndLampsGlowWithHeadlightsAhead) {
    build(GetParam());
    const SceneObject& wheel = *model->findChild("Wheel0");
    auto* tyre = wheel.getComponent<engine::MeshRenderer>();
    ASSERT_NE(tyre, nullptr);
    float reach = 0.0f;
    // With the axle along Y, a vertex's distance from it is its length in X and Z; the largest is
    // the tyre's radius.
    for (const auto& v : tyre->mesh.custom->vertices)
        reach = std::max(reach, std::hypot(v.position.x, v.position.z));
    EXPECT_NEAR(reach, settings.wheelRadius, 0.03f) << "the tyre's outer radius";

    for (const char* lamp : {"Headlamps", "Taillamps"}) {
        auto* look = model->findChild(lamp)->getComponent<engine::MeshRenderer>();
        ASSERT_NE(look, nullptr) << lamp;
        EXPECT_GT(look->material.emissive.r, 0.5f) << lamp << " glow";
    }
    for (const char* side : {"HeadlightL", "HeadlightR"}) {
        SceneObject* beam = model->findChild(side);
        ASSERT_NE(beam, nullptr);
        EXPECT_NE(beam->getComponent<engine::SpotLight>(), nullptr);
        // In the body's frame -Z is ahead, so z below -0.9 keeps the beam within about 26 degrees
        // of it.
        glm::vec3 along = glm::inverse(car->transform().rotation()) * beam->transform().forward();
        EXPECT_LT(along.z, -0.9f) << side << " shines ahead";
        EXPECT_LT(along.y, 0.0f) << side << " dips to the road";
    }
}

INSTANTIATE_TEST_SUITE_P(Types, VehicleModelTest,
                         ::testing::Values("hatchback", "muscle", "suv", "sports", "buggy"));

TEST(VehicleModelNames, UnknownTypeIsRefusedByName) {
    engine::Log log{engine::Log::Echo::None};
    engine::Engine engine{log};
    try {
        engine::SceneObject* holder = nullptr;
        engine.scenes().registerScene(0, "T", [&](engine::Scene& s) { holder = &s.createObject("V"); });
        engine.loadSceneNow(0);
        engine::buildVehicleModel(*holder, "tractor", glm::vec4(1.0f), engine::VehicleTunings::byName("suv"));
        FAIL() << "a tractor was built";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("tractor"), std::string::npos);
    }
}

}  // namespace
