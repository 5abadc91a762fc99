/*
 * Checks where the chase and orbit camera puts its eye, which way it faces, and how it reacts to
 * walls, a pause, drags and touches on the UI. A test moves the target, a pointer or a wall, steps
 * frames, then reads the rig's position, the yaw or the current distance. The camera component
 * sits on a pivot object and the rendering camera on its child, so the eye is the child's
 * position. Tests with walls install the physics world before they add the colliders.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/vehicle/VehicleCamera.h"
#include "tests/core/EngineFixture.h"
#include "tests/ui/UiFixture.h"

namespace {

using engine::SceneObject;
using engine::VehicleCamera;

/// A target object and the kit camera with its rig, stepped at a chosen frame rate.
class CameraFixture : public enginetest::EngineFixture {
protected:
    engine::Input& input = engine.services().add(std::make_unique<engine::Input>());
    SceneObject* target = nullptr;
    SceneObject* rig = nullptr;
    VehicleCamera* camera = nullptr;

    // Some tests call this again midway to start from a fresh scene, so the pointers are
    // reassigned here and references taken before such a call must not be used after it. The
    // closing frame lets the camera take its place before the first check.
    void SetUp() override {
        EngineFixture::SetUp();
        load([this](engine::Scene& s) {
            target = &s.createObject("Car");
            SceneObject& pivot = s.createObject("VehicleCamera");
            camera = &pivot.addComponent<VehicleCamera>();
            rig = &pivot.createChild("CameraRig");
            rig->addComponent<engine::Camera>();
        });
        camera->setTarget(*target);
        frames(1);
    }
    void run(double seconds, double fps) {
        // Adding 0.5 rounds the frame count: a product that lands just under a whole number, such
        // as 5.9999 for 6, would otherwise lose a frame.
        for (int i = 0; i < static_cast<int>(seconds * fps + 0.5); ++i) engine.runFrame(1.0 / fps);
    }
    glm::vec3 rigPosition() const { return rig->transform().position(); }
};

TEST_F(CameraFixture, VehicleCameraChaseSitsBehindAndAboveLookingAtTheTarget) {
    EXPECT_EQ(camera->mode(), VehicleCamera::kThirdPerson);
    glm::vec3 eye = rigPosition();
    EXPECT_NEAR(eye.x, 0.0f, 1e-4f);
    EXPECT_GT(eye.z, 4.0f) << "behind is +Z for a target facing -Z";
    EXPECT_GT(eye.y, 1.5f);
    // The camera aims at a point pivotHeight above the target's origin, so that point must lie
    // along the rig's forward direction.
    glm::vec3 toTarget =
        glm::normalize(target->transform().position() + glm::vec3(0, camera->pivotHeight, 0) - eye);
    EXPECT_NEAR(glm::dot(rig->transform().forward(), toTarget), 1.0f, 1e-4f);
}

TEST_F(CameraFixture, VehicleCameraFollowsTheSameWayAtAnyFrameRate) {
    auto after = [&](double fps) {
        SetUp();  // a fresh scene and camera
        target->transform().setLocalPosition({10, 0, 0});
        target->transform().setLocalRotation(engine::yawRotation(90.0f));
        run(0.5, fps);
        return std::pair{camera->yawDegrees(), camera->transform().position().x};
    };
    // Half a second is 15 steps at one rate and 60 at the other; smoothing by a fixed share per
    // frame would drive the two results apart.
    auto [yaw30, x30] = after(30.0);
    auto [yaw120, x120] = after(120.0);
    EXPECT_GT(yaw30, 30.0f) << "turns towards the new heading";
    EXPECT_LT(yaw30, 89.0f) << "smoothly, not at once";
    EXPECT_NEAR(yaw30, yaw120, 0.5f);
    EXPECT_NEAR(x30, x120, 0.05f);
    // Goes on from the 120 fps scene, the last one loaded.
    run(5.0, 60.0);
    EXPECT_NEAR(camera->yawDegrees(), 90.0f, 0.5f);
    EXPECT_NEAR(camera->transform().position().x, 10.0f, 0.01f);
}

TEST_F(CameraFixture, VehicleCameraOrbitSwingsRoundToTheFrontAndLooksFromHigher) {
    run(1.0, 60.0);
    glm::vec3 chase = rigPosition();
    camera->setMode(VehicleCamera::kOrbit);
    run(0.1, 60.0);
    EXPECT_GT(glm::length(rigPosition() - chase), 0.5f) << "the view moves as the button is pressed";
    run(3.0, 60.0);
    glm::vec3 orbit = rigPosition();
    EXPECT_LT(orbit.z, -1.0f) << "in front of a target facing -Z, its nose in view";
    EXPECT_GT(std::abs(orbit.x), 2.0f) << "from the side as well";
    EXPECT_GT(orbit.y, chase.y + 0.5f) << "from higher up";
    camera->setMode(VehicleCamera::kThirdPerson);
    run(4.0, 60.0);
    EXPECT_NEAR(glm::length(rigPosition() - chase), 0.0f, 0.05f) << "and back behind";
}

TEST_F(CameraFixture, VehicleCameraOrbitTurnsByDragAndKeepsItsAngleOtherwise) {
    camera->setMode(VehicleCamera::kOrbit);
    input.pointerEvent(1, {100, 300}, true);
    frames(1);
    float before = camera->yawDegrees();
    input.pointerMove(1, {200, 300});
    frames(1);
    // Dragging 100 px to the right lowers the yaw by 100 times the rate and nothing else. The mode
    // was switched just before, so any swing still running would show up in this difference.
    EXPECT_NEAR(camera->yawDegrees(), before - 100.0f * camera->orbitDegreesPerPixel, 1e-3f)
        << "a drag takes over from the swing at once";
    input.pointerEvent(1, {200, 300}, false);
    float held = camera->yawDegrees();
    target->transform().setLocalRotation(engine::yawRotation(120.0f));
    frames(120);
    EXPECT_EQ(camera->yawDegrees(), held) << "the target's heading does not turn an orbit";
    camera->setMode(VehicleCamera::kThirdPerson);
    frames(300);
    EXPECT_NEAR(camera->yawDegrees(), 120.0f, 0.5f);
}

TEST_F(CameraFixture, VehicleCameraRefusesUnknownModes) {
    // A refused mode leaves the current one in place and logs a message whose text is checked.
    camera->setMode(3);
    EXPECT_EQ(camera->mode(), VehicleCamera::kThirdPerson);
    EXPECT_TRUE(log.contains("VehicleCamera: no camera mode 3 (0 third person, 6 orbit)"));
}

TEST_F(CameraFixture, VehicleCameraHoldsItsHeadingWhileTheTargetIsUpsideDown) {
    // Half a turn about X points the target's forward at +Z, so a heading taken from it would read
    // 180 degrees; the camera has to keep its old yaw instead.
    target->transform().setLocalRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(1, 0, 0)));
    frames(120);
    EXPECT_NEAR(camera->yawDegrees(), 0.0f, 1e-3f);
}

TEST_F(CameraFixture, VehicleCameraPullsInFrontOfAWallAtOnceAndEasesBackOut) {
    engine::PhysicsWorld::install(engine);
    SceneObject& wall = scene().createObject("Wall");
    // The near face is at 3.0 - 0.25 = 2.75, between the target at 0 and the open chase position
    // beyond z 4.
    wall.transform().setLocalPosition({0.0f, 0.0f, 3.0f});
    wall.addComponent<engine::BoxCollider>(glm::vec3(20.0f, 20.0f, 0.5f));
    frames(2);
    // The rig stands on the near side of the wall, the clearance off it.
    EXPECT_LT(rigPosition().z, 3.0f - 0.25f - camera->clearance + 0.05f);
    EXPECT_GT(rigPosition().z, 1.0f);
    EXPECT_LT(camera->currentDistance(), camera->distance * 0.5f);

    wall.setActive(false);
    run(0.1, 60.0);
    EXPECT_LT(camera->currentDistance(), camera->distance - 1.0f) << "eases out, no jump";
    run(3.0, 60.0);
    // With nothing in the way the eye is back at full distance, whose horizontal part is the
    // distance times the cosine of the pitch.
    EXPECT_NEAR(rigPosition().z, camera->distance * std::cos(glm::radians(camera->chasePitchDegrees)), 0.05f);
}

// Paused, nothing steps and the view stands still, so the camera keeps its last answer; a wall put up
// meanwhile must still be seen at once, and its going as well.
TEST_F(CameraFixture, VehicleCameraPausedStillSeesAWallPutUpOrTakenAway) {
    engine::PhysicsWorld::install(engine);
    frames(2);
    float open = camera->currentDistance();
    engine.time().setTimeScale(0.0);
    frames(3);
    EXPECT_EQ(camera->currentDistance(), open);

    SceneObject& wall = scene().createObject("Wall");
    wall.transform().setLocalPosition({0.0f, 0.0f, 3.0f});
    wall.addComponent<engine::BoxCollider>(glm::vec3(20.0f, 20.0f, 0.5f));
    frames(1);
    EXPECT_LT(camera->currentDistance(), open * 0.5f) << "pulled in with the world paused";
    wall.setActive(false);
    // Scaled time stands still here, so the way out has to be timed by the real frame time.
    run(3.0, 60.0);
    EXPECT_NEAR(camera->currentDistance(), open, 0.05f) << "and out again, in real time";
}

/// A body like a car's, 1.8 m wide, 1.2 m tall and 4 m long, its floor 0.3 m above its origin: the pivot
/// over the origin is inside it. It stands in a wall's corner: the wall 0.2 m behind its tail.
TEST_F(CameraFixture, VehicleCameraNeverEndsInsideTheTargetsBodyWhateverWayItLies) {
    struct Case {
        const char* name;
        glm::quat pose;
    };
    const glm::vec3 half{0.9f, 0.6f, 2.0f}, middle{0.0f, 0.9f, 0.0f};
    for (const Case& c : {Case{"upright", glm::quat(1, 0, 0, 0)},
                          Case{"upside down", glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 0, 1))},
                          Case{"on its side", glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1))},
                          Case{"nose down", glm::angleAxis(glm::radians(-80.0f), glm::vec3(1, 0, 0))}}) {
        SCOPED_TRACE(c.name);
        SetUp();
        engine::PhysicsWorld::install(engine);
        scene().createObject("Ground").addComponent<engine::BoxCollider>(glm::vec3(100, 1, 100), glm::vec3(0, -0.5f, 0));
        SceneObject& wall = scene().createObject("Wall");
        // The near face is at z 2.2; a body lying along Z reaches to 2.0, which leaves the 0.2 m
        // gap.
        wall.transform().setLocalPosition({0.0f, 0.0f, 2.2f + 0.25f});
        wall.addComponent<engine::BoxCollider>(glm::vec3(20.0f, 20.0f, 0.5f));
        // Cancels the rotated offset of the box, so the body's centre is at (0, 1.5, 0) in each
        // pose; upside down, for example, the origin goes up to y 2.4.
        target->transform().setLocalPosition(glm::vec3(0.0f, 1.5f, 0.0f) - c.pose * middle);
        target->transform().setLocalRotation(c.pose);
        target->addComponent<engine::BoxCollider>(half * 2.0f, middle);
        target->addComponent<engine::RigidBody>(1000.0f, true);
        // Set again because SetUp did it while the target had neither collider nor body.
        camera->setTarget(*target);
        // Checked after 3 frames and again 2 s later, to catch an eye that starts inside as well
        // as one that eases in.
        for (double seconds : {0.05, 2.0}) {
            run(seconds, 60.0);
            // In the body's own axes the eye is outside if it lies beyond the half size on at
            // least one axis, so the largest excess decides. An eye at (0, 1.0, 1.5) from the
            // centre gives (-0.9, 0.4, -0.5) and passes with 0.4.
            glm::vec3 local = glm::inverse(c.pose) * (rigPosition() - target->transform().position()) - middle;
            glm::vec3 outside = glm::abs(local) - half;
            EXPECT_GT(std::max({outside.x, outside.y, outside.z}), 0.05f)
                << "the eye is inside the body at (" << local.x << ", " << local.y << ", " << local.z << ")";
            EXPECT_LT(rigPosition().z, 2.2f) << "into the wall";
            EXPECT_GT(rigPosition().y, 0.0f) << "under the ground";
        }
    }
}

/// The camera beside a canvas with one button-sized image on the left of the screen, as the driving
/// controls put there.
class CameraUnderUi : public uitest::UiFixture {
protected:
    VehicleCamera* camera = nullptr;

    void SetUp() override {
        UiFixture::SetUp();
        load([this](engine::Scene& s) {
            SceneObject& car = s.createObject("Car");
            SceneObject& pivot = s.createObject("VehicleCamera");
            camera = &pivot.addComponent<VehicleCamera>();
            pivot.createChild("CameraRig").addComponent<engine::Camera>();
            camera->setTarget(car);
            // The box takes up the left 400 px, so presses at x 100 and 200 land on it and one at
            // 800 does not.
            makeBox(makeCanvas(s), "Pedal", {0.0f, 0.0f}, {0.0f, 0.0f}, {400.0f, 720.0f});
        });
        frames(1);
    }
};

TEST_F(CameraUnderUi, OperationsAreBoundByNameAndOnlyAFingerOnNoControlOrbits) {
    // Arguments arrive as text: "6" becomes the mode, and a target name that matches no object
    // throws.
    camera->call("setMode", {"6"});
    ASSERT_EQ(camera->mode(), VehicleCamera::kOrbit);
    EXPECT_THROW(camera->call("setTarget", {"Nowhere"}), engine::BadArgument);
    frames(600);  // the swing into the orbit has settled
    float settled = camera->yawDegrees();

    // A finger that went down on the pedal and slides across the screen turns nothing, even off it.
    press(1, {200, 600});
    move(1, {700, 600});
    move(1, {900, 500});
    EXPECT_NEAR(camera->yawDegrees(), settled, 1e-3f);
    // One that went down on open screen orbits, while the pedal finger is still held.
    press(2, {800, 300});
    move(2, {900, 300});
    EXPECT_NEAR(camera->yawDegrees(), settled - 100.0f * camera->orbitDegreesPerPixel, 1e-3f);
    release(2, {900, 300});
    // Pressed again on the pedal, the same finger no longer orbits.
    press(2, {100, 300});
    move(2, {300, 300});
    // The yaw is the same as after the first drag: the choice is made anew at each press, not
    // remembered for the finger's id.
    EXPECT_NEAR(camera->yawDegrees(), settled - 100.0f * camera->orbitDegreesPerPixel, 1e-3f);
}

}  // namespace
