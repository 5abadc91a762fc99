/*
 * Counts the puffs of dust a car's wheels throw in a handbrake slide and in a drop onto the road,
 * and checks that rolling and a small hop throw none. Puff positions are read from the children of
 * a scene root named after the vehicle. After dust has been thrown, a test waits out a puff's life
 * and half a second more before it expects a count of zero.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Scene.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehiclelook/WheelDust.h"
#include "tests/vehiclelook/SlidingCarFixture.h"

namespace {

class WheelDustTest : public vehiclelooktest::SlidingCarFixture {
protected:
    engine::WheelDust* dust = nullptr;

    void SetUp() override {
        SlidingCarFixture::SetUp();
        if (IsSkipped()) return;
        placeCar([&](engine::SceneObject& dressed) { dust = &dressed.addComponent<engine::WheelDust>(); });
    }
    /// The lowest and the farthest from the car of the puffs on show, in metres.
    std::pair<float, float> puffsLowestAndFarthest() {
        engine::SceneObject* holder = scene().findRoot("Vehicle WheelDust");
        float lowest = 1e9f, farthest = 0.0f;
        glm::vec3 at = vehicle->transform().position();
        // Without the holder the loop never runs and the lowest stays at 1e9, so the caller's
        // height check fails instead of passing on nothing.
        for (std::size_t i = 0; holder && i < holder->childCount(); ++i) {
            engine::SceneObject* puff = holder->child(i);
            if (!puff->activeSelf()) continue;
            glm::vec3 p = puff->transform().position();
            lowest = std::min(lowest, p.y);
            farthest = std::max(farthest, glm::length(glm::vec2(p.x - at.x, p.z - at.z)));
        }
        return {lowest, farthest};
    }
};

TEST_F(WheelDustTest, ASlideThrowsDustAtTheWheelsThatClearsAwayAndRollingThrowsNone) {
    speedUp();
    ASSERT_GT(car->speedKmh(), 50.0f);
    EXPECT_EQ(dust->puffsShown(), 0) << "tyres that roll throw no dust";

    pullHandbrakeIntoATurn();
    frames(30);
    int thrown = dust->puffsShown();
    EXPECT_GT(thrown, 6) << "a handbrake slide throws dust";
    EXPECT_LE(thrown, engine::WheelDust::kPuffs);
    auto [lowest, farthest] = puffsLowestAndFarthest();
    EXPECT_LT(lowest, 0.6f) << "dust rises from the road, not from above the car";
    EXPECT_LT(farthest, 25.0f) << "the newest puffs are at the sliding car";

    straightenAndBrake();
    // The wait for the dust to clear starts only once the car is nearly still, as a sliding car
    // could go on throwing more. The limit of 600 frames keeps a car that never stops from hanging
    // the test.
    for (int i = 0; i < 600 && car->speedKmh() > 1.0f; ++i) frames(1);
    frames(static_cast<int>((dust->lifeSeconds + 0.5f) * 60.0f));
    EXPECT_EQ(dust->puffsShown(), 0) << "the dust clears once the car stops sliding";
}

TEST_F(WheelDustTest, ComingDownFromAJumpThrowsDustAtEveryWheelButAHopDoesNot) {
    auto* body = vehicle->getComponent<engine::RigidBody>();
    struct Case {
        float height;
        bool dusty;
    };
    for (const Case& c : {Case{0.05f, false}, Case{2.0f, true}}) {
        SCOPED_TRACE(c.height);
        // Each case has to start with no puffs left, or those from the slide of an earlier landing
        // would count towards this one.
        frames(static_cast<int>((dust->lifeSeconds + 0.5f) * 60.0f));
        ASSERT_EQ(dust->puffsShown(), 0);
        glm::vec3 at = vehicle->transform().position();
        body->teleport(at + glm::vec3(0.0f, c.height, 0.0f), vehicle->transform().rotation());
        int most = 0;
        // The landing frame isn't known beforehand and puffs don't last, so the highest count over
        // the 90 frames is kept.
        for (int i = 0; i < 90; ++i) {
            frames(1);
            most = std::max(most, dust->puffsShown());
        }
        if (c.dusty)
            EXPECT_GE(most, static_cast<int>(car->settings().wheels.size())) << "a puff at each wheel";
        else
            EXPECT_EQ(most, 0);
    }
}

}  // namespace
