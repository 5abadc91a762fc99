/*
 * Seats a driver in a turned car, sweeps the steering axis from one side to the other and checks
 * after each frame that both hands lie on their targets.
 */
#include <gtest/gtest.h>

#include <memory>

#include <glm/geometric.hpp>

#include "pickup/scripts/hands.h"
#include "platform/input/Input.h"
#include "scenes/DriverModel.h"
#include "tests/core/EngineFixture.h"

namespace {

class DriverModelTest : public enginetest::EngineFixture {
protected:
    engine::Input& input = engine.services().add(std::make_unique<engine::Input>());
    engine::SceneObject* driver = nullptr;

    void SetUp() override {
        EngineFixture::SetUp();
        load([&](engine::Scene& s) {
            engine::SceneObject& car = s.createObject("Car");
            // With the car turned and the driver set off from its origin, local and world axes
            // differ, so mixing them up shows as a gap.
            car.transform().setLocalRotation(engine::yawRotation(20.0f));
            driver = &addDriver(car, {-0.35f, 1.2f, 0.1f});
        });
    }
    float gap(const char* handPath, const engine::ObjectRef& goal) {
        return glm::distance(driver->findPath(handPath)->transform().position(), goal->transform().position());
    }
};

TEST_F(DriverModelTest, BothHandsReachTheirGoalsAllTheWayFromLockToLock) {
    auto* h = driver->getComponent<hands>();
    ASSERT_NE(h, nullptr);
    // The axis gets s / 360, so it runs from about -0.944 to 0.944 in 35 steps. Whole-number
    // floats add exactly, so 340 itself is reached.
    for (float s = -340.0f; s <= 340.0f; s += 20.0f) {
        input.setAxisOverride("Horizontal", s / 360.0f);
        frames(1);
        EXPECT_LT(gap("LeftUpperArm/LeftForearm/LeftHand", h->leftIkTarget), 0.005f) << s;
        EXPECT_LT(gap("RightUpperArm/RightForearm/RightHand", h->rightIkTarget), 0.005f) << s;
    }
}

}  // namespace
