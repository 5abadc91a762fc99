/*
 * Drops vehicles from a height and spins them in the air to check how they behave off the ground.
 * One parameterised test lets each tuning fall onto the flat and onto the ramp, tracking how far
 * it sinks into the surface; the other compares a flight with and without air levelling. Both load
 * the proving ground, teleport the body and then step frames.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "scenes/ProvingGroundScene.h"
#include "tests/vehicle/VehicleTestSupport.h"

namespace {

using engine::SceneObject;

// The proving ground's ramp: 8 m wide, 14 m long, rising to 2.5 m towards -Z.
float groundHeight(glm::vec3 at) {
    glm::vec3 local = at - ProvingGroundLayout::kRamp;
    if (std::abs(local.x) > 4.0f || std::abs(local.z) > 7.0f) return 0.0f;
    // Rises linearly towards -Z: 0 at local z 7, 1.25 at the centre, 2.5 at -7.
    return 2.5f * (0.5f - local.z / 14.0f);
}

struct DropCase {
    std::string tuning;
    glm::vec3 over;
};

class VehicleDrop : public enginetest::EngineFixture, public ::testing::WithParamInterface<DropCase> {};

TEST_P(VehicleDrop, LandsFromTwentyMetresOnItsWheelsWithoutFallingThrough) {
    load([&](engine::Scene& s) { buildProvingGround(s, engine::VehicleTunings::byName(GetParam().tuning)); });
    SceneObject& vehicle = *scene().findRoot("Vehicle");
    auto& car = *vehicle.getComponent<engine::VehicleController>();
    // Height of the chassis underside relative to the vehicle's origin, taken from the first
    // chassis box only.
    float floor = car.settings().chassis.front().center.y - car.settings().chassis.front().size.y * 0.5f;
    glm::vec3 over = GetParam().over;
    vehicle.getComponent<engine::RigidBody>()->teleport(over + glm::vec3(0, groundHeight(over) + 20.0f, 0),
                                                        glm::quat(1, 0, 0, 0));
    float deepest = 1e9f;
    for (int i = 0; i < 4 * 60; ++i) {
        frames(1);
        glm::vec3 p = car.transform().position();
        // Uses the ground under the car's present position, so rolling down the ramp is not
        // mistaken for sinking.
        deepest = std::min(deepest, p.y + floor - groundHeight(p));
    }
    glm::vec3 p = car.transform().position();
    // The floor may dent the surface for a step or two on impact, never sink through it.
    EXPECT_GT(deepest, -0.15f);
    EXPECT_NEAR(p.y, groundHeight(p), 0.3f) << "not resting on the surface below";
    // The ramp slopes about 10 degrees, where up.y is about 0.98, so 0.9 accepts a car standing on
    // it.
    EXPECT_GT(car.transform().up().y, 0.9f);
    EXPECT_EQ(car.wheelsOnGround(), 4);
}

std::vector<DropCase> dropCases() {
    std::vector<DropCase> cases;
    for (const std::string& name : engine::VehicleTunings::names()) {
        cases.push_back({name, {100.0f, 0.0f, 100.0f}});
        cases.push_back({name, ProvingGroundLayout::kRamp});
    }
    return cases;
}

// Test names must be unique and each tuning occurs twice, so the landing place is added.
INSTANTIATE_TEST_SUITE_P(Vehicle, VehicleDrop, ::testing::ValuesIn(dropCases()), [](const auto& param) {
    return param.param.tuning +
           (param.param.over == ProvingGroundLayout::kRamp ? "OntoTheRamp" : "OntoTheGround");
});

}  // namespace

namespace {

class VehicleFlight : public enginetest::EngineFixture {};

TEST_F(VehicleFlight, AFlightDampsPitchAndRollButLeavesTheHeadingTurning) {
    for (float levelling : {0.0f, engine::VehicleSettings{}.airLevelling}) {
        engine::VehicleSettings settings = engine::VehicleTunings::byName("buggy");
        settings.airLevelling = levelling;
        load([&](engine::Scene& s) { buildProvingGround(s, settings); });
        SceneObject& vehicle = *scene().findRoot("Vehicle");
        auto& body = *vehicle.getComponent<engine::RigidBody>();
        body.teleport({100.0f, 60.0f, 100.0f}, glm::quat(1, 0, 0, 0));
        frames(1);
        // Tipping forward off a lip and turning a little, high above the ground.
        body.setAngularVelocity({-1.5f, 0.5f, 0.4f});
        frames(30);
        glm::vec3 spin = body.angularVelocity(), up = vehicle.transform().up();
        // Splits the spin into the part about the car's own up axis and the rest, which is pitch
        // and roll. The starting spin has about 1.55 of tipping and 0.5 of yaw.
        float yaw = glm::dot(spin, up);
        float tipping = glm::length(spin - up * yaw);
        if (levelling == 0.0f) {
            EXPECT_GT(tipping, 1.2f) << "a body in the air keeps its spin by itself";
        } else {
            EXPECT_LT(tipping, 0.4f);
        }
        EXPECT_GT(yaw, 0.3f) << "levelling " << levelling;
    }
}

}  // namespace
