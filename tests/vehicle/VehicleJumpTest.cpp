#include <gtest/gtest.h>

#include <algorithm>

#include "platform/vehicle/DrivingControls.h"
#include "scenes/ProvingGroundScene.h"
#include "tests/vehicle/VehicleTestSupport.h"

namespace {

using engine::SceneObject;

/// Drives at the proving ground's jump from 150 m out, holding `kmh` up to the takeoff, coasting through
/// the air, then braking 60 m past the takeoff.
class JumpRun : public enginetest::EngineFixture {
protected:
    struct Outcome {
        float airborne = 0.0f;  ///< seconds with no wheel on anything
        glm::vec3 end{0.0f};    ///< relative to the jump
        bool upright = false;
    };

    Outcome run(const std::string& tuning, float kmh) {
        load([&](engine::Scene& s) { buildProvingGround(s, engine::VehicleTunings::byName(tuning)); });
        SceneObject& vehicle = *scene().findRoot("Vehicle");
        auto& car = *vehicle.getComponent<engine::VehicleController>();
        auto& controls = *scene().findRoot("DrivingControls")->getComponent<engine::DrivingControls>();
        glm::vec3 jump = ProvingGroundLayout::kJump;
        vehicle.getComponent<engine::RigidBody>()->teleport(jump + glm::vec3(0, 0, 150),
                                                            glm::quat(1, 0, 0, 0));
        Outcome out;
        for (int i = 0; i < 20 * 60; ++i) {
            glm::vec3 p = car.transform().position() - jump;
            float throttle = p.z > 5.0f ? std::clamp((kmh - car.speedKmh()) / 3.0f, 0.0f, 1.0f) : 0.0f;
            float brake = p.z < -60.0f ? 1.0f : 0.0f;
            controls.setOverride(std::max(throttle, 1e-4f), std::clamp(-0.5f * p.x, -1.0f, 1.0f), brake);
            frames(1);
            if (car.wheelsOnGround() == 0) out.airborne += 1.0f / 60.0f;
            if (p.z < -70.0f) break;
        }
        out.end = car.transform().position() - jump;
        out.upright = car.transform().up().y > 0.95f;
        return out;
    }
};

class JumpAt80 : public JumpRun, public ::testing::WithParamInterface<std::string> {};

TEST_P(JumpAt80, ClearsTheGapAndDrivesOn) {
    Outcome out = run(GetParam(), 80.0f);
    EXPECT_GT(out.airborne, 0.5f) << "it flew";
    EXPECT_LT(out.end.z, -65.0f) << "and came down on the landing, not in the gap";
    EXPECT_NEAR(out.end.y, 0.0f, 0.2f);
    EXPECT_TRUE(out.upright);
}

INSTANTIATE_TEST_SUITE_P(Vehicle, JumpAt80, ::testing::ValuesIn(engine::VehicleTunings::names()),
                         [](const auto& param) { return param.param; });

TEST_F(JumpRun, VehicleJumpTooSlowEndsInTheGap) {
    Outcome out = run("hatchback", 50.0f);
    // The gap lies between the takeoff's top edge (5 m out) and the landing's (19 m out).
    EXPECT_LT(out.end.z, -5.0f);
    EXPECT_GT(out.end.z, -19.0f);
}

}  // namespace
