#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "platform/vehicle/DrivingControls.h"
#include "scenes/ProvingGroundScene.h"
#include "tests/vehicle/VehicleTestSupport.h"

namespace {

using engine::SceneObject;

/// The proving ground with one tuning, and an autopilot for its loop: it holds the entry line at the
/// loop's entry speed, keeps the loop's heading on the way through at full throttle, then holds the
/// exit line. It drives through the kit's driving controls, as the console's `drive` does.
class LoopRun : public enginetest::EngineFixture {
protected:
    struct Outcome {
        float entryKmh = 0.0f;
        float highest = 0.0f;     ///< metres above the ground
        float beyondExit = 0.0f;  ///< metres along the exit line past the loop
        float offLine = 0.0f;     ///< largest sideways miss of the exit line
        bool upright = false;
        int wheelsOnGround = 0;
        int hiddenFrames = 0;            ///< frames the chase camera could not see the car for geometry
        float exitHeadingError = 90.0f;  ///< degrees off the exit line as it reaches the flat again
    };

    /// Whether solid geometry other than the car stands between the camera's rig and the car's centre of
    /// mass.
    bool hiddenFromCamera(const SceneObject& vehicle) {
        SceneObject& rig = *scene().findRoot("VehicleCamera")->child(0);
        glm::vec3 eye = rig.transform().position();
        glm::vec3 centre = vehicle.getComponent<engine::RigidBody>()->centerOfMass();
        glm::vec3 middle = glm::vec3(vehicle.transform().worldMatrix() * glm::vec4(centre, 1.0f));
        glm::vec3 toCar = middle - eye;
        std::optional<engine::RaycastHit> hit =
            engine.get<engine::PhysicsWorld>().raycast(eye, toCar, glm::length(toCar));
        return hit && hit->body != vehicle.getComponent<engine::RigidBody>();
    }

    /// `entryKmh` 0: full throttle from the start, as a player floors it. `handsOff`: no steering from the
    /// entry on, as a player holds straight through a loop.
    Outcome run(const std::string& tuning, float entryKmh, bool throttleInLoop = true,
                bool handsOff = false) {
        load([&](engine::Scene& s) { buildProvingGround(s, engine::VehicleTunings::byName(tuning)); });
        SceneObject& vehicle = *scene().findRoot("Vehicle");
        auto& car = *vehicle.getComponent<engine::VehicleController>();
        auto& body = *vehicle.getComponent<engine::RigidBody>();
        auto& controls = *scene().findRoot("DrivingControls")->getComponent<engine::DrivingControls>();

        StuntLoop loop;
        float yaw = glm::radians(loop.entryYawDegrees());
        glm::vec3 along(std::sin(yaw), 0, -std::cos(yaw)), across(std::cos(yaw), 0, std::sin(yaw));
        glm::vec3 exit = ProvingGroundLayout::kLoopEntry + loop.exit();
        auto holdLine = [&](glm::vec3 through, glm::vec3 p, glm::vec3 v) {
            return -0.5f * glm::dot(p - through, across) - 0.3f * glm::dot(v, across);
        };

        Outcome out;
        enum class Stage { Approach, Loop, Exit } stage = Stage::Approach;
        int loopFrames = 0;  // a vehicle that has not come out after ten seconds is not coming
        for (int frame = 0; frame < 40 * 60 && loopFrames < 10 * 60; ++frame) {
            glm::vec3 p = car.transform().position(), v = body.linearVelocity();
            float throttle = 1.0f, steer = 0.0f;
            switch (stage) {
                case Stage::Approach:
                    throttle =
                        entryKmh > 0.0f ? std::clamp((entryKmh - car.speedKmh()) / 3.0f, 0.0f, 1.0f) : 1.0f;
                    steer = holdLine(ProvingGroundLayout::kLoopEntry, p, v);
                    if (glm::dot(p - ProvingGroundLayout::kLoopEntry, along) > 0.0f) {
                        stage = Stage::Loop;
                        out.entryKmh = car.speedKmh();
                    }
                    break;
                case Stage::Loop:
                    ++loopFrames;
                    throttle = throttleInLoop ? 1.0f : 0.0f;
                    steer = handsOff ? 0.0f : -3.0f * (v.x / std::max(glm::length(v), 1.0f) - std::sin(yaw));
                    if (out.highest > loop.radius * 2.0f && p.y < 0.3f && glm::dot(p - exit, along) > -1.0f) {
                        stage = Stage::Exit;
                        glm::vec3 f = car.transform().forward();
                        out.exitHeadingError =
                            glm::degrees(std::atan2(glm::dot(f, across), glm::dot(f, along)));
                    }
                    break;
                case Stage::Exit:
                    steer = handsOff ? 0.0f : holdLine(exit, p, v);
                    out.offLine = std::max(out.offLine, std::abs(glm::dot(p - exit, across)));
                    break;
            }
            out.highest = std::max(out.highest, p.y);
            out.beyondExit = stage == Stage::Exit ? glm::dot(p - exit, along) : 0.0f;
            if (out.beyondExit > 40.0f) break;
            // All zero would hand control back; a hair of throttle keeps the autopilot in charge.
            controls.setOverride(std::max(throttle, 1e-4f), std::clamp(steer, -1.0f, 1.0f), 0.0f);
            frames(1);
            if (hiddenFromCamera(vehicle)) ++out.hiddenFrames;
        }
        out.upright = car.transform().up().y > 0.95f;
        out.wheelsOnGround = car.wheelsOnGround();
        return out;
    }
};

class LoopAtLevelSpeed : public LoopRun, public ::testing::WithParamInterface<std::string> {};

TEST_P(LoopAtLevelSpeed, GoesRoundAndComesOutOnTheExitLine) {
    Outcome out = run(GetParam(), StuntLoop::kEntrySpeedKmh);
    EXPECT_NEAR(out.entryKmh, StuntLoop::kEntrySpeedKmh, 3.0f);
    EXPECT_GT(out.highest, 2.0f * StuntLoop{}.radius) << "never reached the top";
    EXPECT_GE(out.beyondExit, 40.0f) << "did not come out";
    EXPECT_LT(out.offLine, 1.5f);
    EXPECT_TRUE(out.upright);
    EXPECT_EQ(out.wheelsOnGround, 4);
    EXPECT_EQ(out.hiddenFrames, 0) << "the chase camera lost the car behind the deck";
}

INSTANTIATE_TEST_SUITE_P(Vehicle, LoopAtLevelSpeed, ::testing::ValuesIn(engine::VehicleTunings::names()),
                         [](const auto& param) { return param.param; });

/// Hands off the wheel and the throttle held from the entry on, at the speeds a player brings to a loop
/// (0: floored all the way from the proving ground's start, 106-146 km/h): it must come out upright
/// heading along its exit line, so a touch of steering keeps it on the exit strip.
class LoopHandsOff : public LoopRun, public ::testing::WithParamInterface<std::tuple<std::string, float>> {};

TEST_P(LoopHandsOff, ComesOutHeadingAlongItsExitLine) {
    auto [tuning, entryKmh] = GetParam();
    Outcome out = run(tuning, entryKmh, true, true);
    if (entryKmh > 0.0f) {
        EXPECT_NEAR(out.entryKmh, entryKmh, 3.0f);
    } else {
        EXPECT_GT(out.entryKmh, 100.0f) << "a floored run should reach the loop well past its entry speed";
    }
    EXPECT_GE(out.beyondExit, 40.0f) << "did not come out";
    EXPECT_LT(std::abs(out.exitHeadingError), 5.0f);
    EXPECT_TRUE(out.upright);
}

std::string loopCaseName(const ::testing::TestParamInfo<std::tuple<std::string, float>>& param) {
    float kmh = std::get<1>(param.param);
    return std::get<0>(param.param) + "_" +
           (kmh > 0.0f ? std::to_string(static_cast<int>(kmh)) : std::string("floored"));
}

INSTANTIATE_TEST_SUITE_P(Vehicle, LoopHandsOff,
                         ::testing::Combine(::testing::ValuesIn(engine::VehicleTunings::names()),
                                            ::testing::Values(60.0f, 80.0f, 100.0f, 0.0f)),
                         loopCaseName);

TEST_F(LoopRun, VehicleLoopTooSlowFallsOffTheTop) {
    // Rolling in at 45 km/h leaves far too little speed for the top (it needs about 7.7 m/s there).
    Outcome out = run("hatchback", 45.0f, false);
    EXPECT_LT(out.highest, 2.0f * StuntLoop{}.radius);
    EXPECT_LT(out.beyondExit, 1.0f);
}

TEST_F(LoopRun, VehicleLoopFasterEntriesStillComeOut) {
    for (const std::string& tuning : {std::string("muscle"), std::string("sports")}) {
        Outcome out = run(tuning, 90.0f);
        EXPECT_GE(out.beyondExit, 40.0f) << tuning;
        EXPECT_TRUE(out.upright) << tuning;
    }
}

}  // namespace
