/*
 * Loads the proving ground into a test engine and checks it as the vehicle meets it: named parts,
 * collision surfaces, painted strips, reset, gates and parking bay. The fixture's build has to run
 * before a test touches the vehicle, since it loads the scene, finds the vehicle and runs one
 * frame. Checks at rest compare transforms and cast rays; the others drive or teleport the
 * vehicle, run frames, and then read its position or the trigger events gathered by a recorder
 * component on it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>

#include <functional>
#include "platform/audio/AudioSource.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scenery/SceneryLook.h"
#include "platform/vehicle/DrivingControls.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehiclelook/SkidMarks.h"
#include "platform/vehiclelook/WheelDust.h"

#include "platform/input/Input.h"
#include "scenes/ProvingGroundReset.h"
#include "scenes/ProvingGroundScene.h"
#include "tests/vehicle/VehicleTestSupport.h"

namespace {

using engine::SceneObject;

class ProvingGround : public enginetest::EngineFixture {
protected:
    // Calling this again within a test loads the scene anew and looks the vehicle up again, so
    // references taken from the earlier scene must be fetched afresh.
    void build(const std::string& tuning = "hatchback") {
        load([&](engine::Scene& s) { buildProvingGround(s, engine::VehicleTunings::byName(tuning)); });
        vehicle = scene().findRoot("Vehicle");
        frames(1);
    }
    SceneObject& at(const std::string& path) {
        SceneObject* found = scene().findPath(path);
        // Throwing ends the test with the path in the message, where a null would only show up as
        // a crash at the first use.
        if (!found) throw std::runtime_error("missing " + path);
        return *found;
    }
    SceneObject* vehicle = nullptr;
};

TEST_F(ProvingGround, ProvingGroundHasItsNamedParts) {
    build();
    EXPECT_EQ(vehicle->tag(), "Player");
    EXPECT_EQ(engine.scenes().findWithTag("Player"), vehicle);
    auto* engineNote = at("Vehicle/All Audio Sources").getComponent<engine::AudioSource>();
    ASSERT_NE(engineNote, nullptr);
    EXPECT_EQ(engineNote->clip, "engine");
    EXPECT_TRUE(engineNote->loop);
    EXPECT_FALSE(at("Vehicle/drivercam").activeSelf());
    EXPECT_NE(at("Vehicle/drivercam").getComponent<engine::Camera>(), nullptr);
    EXPECT_NE(at("DrivingControls").getComponent<engine::DrivingControls>(), nullptr);
    EXPECT_NE(at("Sun").getComponent<engine::DirectionalLight>(), nullptr);

    auto* camera = at("VehicleCamera").getComponent<engine::VehicleCamera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->target().get(), vehicle);
    EXPECT_EQ(at("VehicleCamera").child(0)->name(), "CameraRig");
    EXPECT_NE(at("VehicleCamera/CameraRig").getComponent<engine::Camera>(), nullptr);

    for (const char* solid : {"Ground", "Ramp", "Jump/Takeoff", "Jump/Landing", "LoopCourse/Loop/Up0",
                              "LoopCourse/Loop/Up1", "LoopCourse/Loop/Down0", "LoopCourse/Loop/Down1"})
        EXPECT_NE(at(solid).getComponent<engine::MeshRenderer>(), nullptr) << solid;
    for (const char* shaped : {"Ramp", "Jump/Takeoff", "LoopCourse/Loop/Up1", "LoopCourse/Loop/Down0"})
        EXPECT_NE(at(shaped).getComponent<engine::MeshCollider>(), nullptr) << shaped;
    EXPECT_FALSE(at("Vehicle/Model/Driver").activeSelf()) << "the game's driver takes the seat";
    EXPECT_NE(vehicle->getComponent<engine::SkidMarks>(), nullptr);
    EXPECT_NE(vehicle->getComponent<engine::WheelDust>(), nullptr);
    auto* controller = vehicle->getComponent<engine::VehicleController>();
    // The count is asserted before indexing. Comparing addresses ties visual i to the object named
    // Wheel plus i, so two swapped wheels fail even though all four exist.
    ASSERT_EQ(controller->wheelVisuals.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(controller->wheelVisuals[static_cast<std::size_t>(i)].get(),
                  &at("Vehicle/Model/Wheel" + std::to_string(i)));
}

TEST_F(ProvingGround, ProvingGroundLoopCollisionFollowsItsMeshDescription) {
    build();
    auto& physics = engine.get<engine::PhysicsWorld>();
    StuntLoop loop;
    SceneObject& top = at("LoopCourse/Loop/Up1");
    // A ray straight down through the middle of the circle meets the track's inner face at the bottom of
    // the way up's circle, whose centre sits where the arcs put it.
    glm::vec3 centre = top.transform().transformPoint({0, loop.radius, 0});
    // The ray starts half a metre above the centre and goes up, so from inside the circle it meets
    // the track overhead. That face looks back down, hence the normal of -1 in y.
    auto hit = physics.raycast(centre + glm::vec3(0, 0.5f, 0), {0, 1, 0}, 20.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &top);
    // Measured from the centre and not from the ray's start, so the half metre offset does not
    // enter the result.
    EXPECT_NEAR(hit->point.y - centre.y, loop.radius, 0.02f) << "the inner face is the radius away";
    EXPECT_NEAR(hit->normal.y, -1.0f, 1e-3f) << "the driving side faces the inside";
}

TEST_F(ProvingGround, ProvingGroundWheelsFollowTheSuspension) {
    build();
    // Gives the suspension time to settle before the wheel heights are read.
    frames(60);
    auto* controller = vehicle->getComponent<engine::VehicleController>();
    const auto& settings = controller->settings();
    for (std::size_t i = 0; i < 4; ++i) {
        // Taken into the vehicle's own frame, a wheel may differ from its configured position in
        // height alone; x and z must stay put wherever the body stands.
        glm::vec3 local =
            vehicle->transform().inverseTransformPoint(controller->wheelVisuals[i]->transform().position());
        EXPECT_NEAR(local.x, settings.wheels[i].position.x, 1e-3f);
        EXPECT_NEAR(local.z, settings.wheels[i].position.z, 1e-3f);
        // Standing, each wheel is pushed up into its arch by the sag.
        EXPECT_GT(local.y, settings.wheels[i].position.y);
        EXPECT_LT(local.y, settings.wheels[i].position.y + 0.1f);
    }
}

// The walk starts at the object itself, so an object counts as within itself. A null object gives
// false.
bool isWithin(const SceneObject* object, const SceneObject& ancestor) {
    for (; object; object = object->parent())
        if (object == &ancestor) return true;
    return false;
}

TEST_F(ProvingGround, EveryPieceOfTheSceneryKitStandsThereAndEachRoadPieceBearsWhatDrivesOnIt) {
    build();
    std::set<std::string> kinds;
    bool kerbs = false;
    // Held in a std::function captured by reference, so that the lambda can call itself for the
    // children.
    std::function<void(const SceneObject&)> collect = [&](const SceneObject& o) {
        std::string name = o.name();
        // Cuts the name at its first digit, so Cone0 and Cone12 both count as Cone. A name without
        // digits stays whole, because the erased range is then empty.
        name.erase(std::find_if(name.begin(), name.end(), [](char c) { return std::isdigit(c); }), name.end());
        kinds.insert(name);
        o.forEachComponent<engine::MeshRenderer>(
            [&](const engine::MeshRenderer& look) { kerbs |= look.material == engine::scenery_look::kKerb; });
        for (std::size_t i = 0; i < o.childCount(); ++i) collect(*o.child(i));
    };
    for (const char* root : {"Course", "Roadside", "Parking", "Greenery"}) collect(at(root));
    for (const char* kind : {"Straight", "Curve", "Ramp", "Kicker", "Gap", "Landing", "Loop", "Cone", "Barrier",
                             "TyreWall", "LampPost", "Tree", "Bush", "Building", "Wall", "ParkingLot", "BayPaint",
                             "ArrowPaint", "CheckpointRing", "CheckpointGate", "FinishArch"})
        EXPECT_EQ(kinds.count(kind), 1u) << kind;
    EXPECT_TRUE(kerbs);

    // The course is laid turned and away from the origin: every piece's collision went with it.
    auto& physics = engine.get<engine::PhysicsWorld>();
    SceneObject& course = at("Course");
    int pieces = 0;
    for (std::size_t i = 0; i < course.childCount(); ++i) {
        SceneObject& piece = *course.child(i);
        // Gap pieces are left out, as they are not expected to catch the ray; other children count
        // only if tagged as road.
        if (!piece.compareTag("road") || piece.name().starts_with("Gap")) continue;
        ++pieces;
        // One metre along the piece's own forward direction, so the point turns with the course.
        // The ray then runs from 30 m above it to 30 m below.
        glm::vec3 onIt = piece.transform().position() + piece.transform().forward() * 1.0f;
        auto hit = physics.raycast(onIt + glm::vec3(0, 30, 0), {0, -1, 0}, 60.0f);
        ASSERT_TRUE(hit) << piece.name();
        // The collider may sit on a child of the piece, so the hit is traced up through its
        // parents; hitting the ground underneath fails.
        EXPECT_TRUE(isWithin(hit->object, piece)) << piece.name() << " lets a car through onto " << hit->object->name();
    }
    // Without a minimum count, the loop would pass even if it found no road piece to test.
    EXPECT_GT(pieces, 10);
}

/// Where a point of the world lies in a painted strip's own frame, as a share of its half extents.
glm::vec2 withinStrip(SceneObject& strip, glm::vec3 world) {
    // The strip must have a MeshRenderer. Edges lie at -1 and 1: on a strip 4 wide, a local x of 1
    // gives 1 / 2 = 0.5. Height is dropped, so points above or below the strip give the same
    // answer.
    glm::vec3 size = strip.getComponent<engine::MeshRenderer>()->mesh.size;
    glm::vec3 local = strip.transform().inverseTransformPoint(world);
    return {local.x / (size.x * 0.5f), local.z / (size.z * 0.5f)};
}

TEST_F(ProvingGround, TheBaysEndLineJoinsItsSideLinesAndTheVehicleStartsOnTheAsphaltWhole) {
    build();
    SceneObject& end = at("ParkingBay/LineEnd");
    for (const char* side : {"ParkingBay/LineLeft", "ParkingBay/LineRight"}) {
        SceneObject& line = at(side);
        glm::vec3 size = line.getComponent<engine::MeshRenderer>()->mesh.size;
        // The side line's far end, across its whole width, lies on the end line.
        for (float across : {-0.5f, 0.5f}) {
            // Minus half the length is the end towards the line's local -Z, and across picks its
            // two corners there. Touching the end line's edge is enough, hence the small allowance
            // over 1.
            glm::vec3 corner = line.transform().transformPoint({across * size.x, 0, -0.5f * size.z});
            glm::vec2 on = withinStrip(end, corner);
            EXPECT_LE(std::abs(on.x), 1.0f + 1e-3f) << side;
            EXPECT_LE(std::abs(on.y), 1.0f + 1e-3f) << side;
        }
    }
    EXPECT_NEAR(end.transform().position().x, ProvingGroundLayout::kParkingBay.x, 1e-3f)
        << "centred on the bay";

    for (const std::string& tuning : engine::VehicleTunings::names()) {
        build(tuning);
        SceneObject& approach = at("LoopCourse/Approach");
        for (const engine::ChassisBox& box :
             vehicle->getComponent<engine::VehicleController>()->settings().chassis)
            for (float x : {-0.5f, 0.5f})
                for (float z : {-0.5f, 0.5f}) {
                    // Each chassis box gives four corners, half its size to either side of its
                    // centre. They are taken at the centre's height, which withinStrip ignores,
                    // and must lie strictly inside the strip.
                    glm::vec3 corner =
                        vehicle->transform().transformPoint(box.center + box.size * glm::vec3(x, 0, z));
                    glm::vec2 on = withinStrip(approach, corner);
                    EXPECT_LT(std::max(std::abs(on.x), std::abs(on.y)), 1.0f)
                        << tuning << " stands off the asphalt";
                }
    }
}

TEST_F(ProvingGround, TheBackKeyRTheResetOperationAndAFallOffTheEdgeAllBringTheVehicleBackToItsStart) {
    // Added ahead of build, so the input service is already there when the scene is loaded and
    // runs its first frame.
    auto& input = engine.services().add(std::make_unique<engine::Input>());
    build();
    auto& controls = *at("DrivingControls").getComponent<engine::DrivingControls>();
    auto* reset = at("Reset").getComponent<ProvingGroundReset>();
    ASSERT_NE(reset, nullptr);
    auto* car = vehicle->getComponent<engine::VehicleController>();
    glm::vec3 start = ProvingGroundLayout::start();
    auto backAtStart = [&] {
        // Both limits are needed: a vehicle merely passing through the start is near it but still
        // moving.
        return glm::length(vehicle->transform().position() - start) < 0.3f && car->speedKmh() < 1.0f;
    };
    struct Way {
        const char* name;
        std::function<void()> ask;
    };
    for (const Way& way : {Way{"R", [&] { input.keyEvent(engine::Key::R, true); }},
                           Way{"back", [&] { input.keyEvent(engine::Key::Escape, true); }},
                           Way{"reset", [&] { reset->call("reset"); }}}) {
        SCOPED_TRACE(way.name);
        // Drives away for 180 frames, then clears the override so that the vehicle does not set
        // off again once it has been reset.
        controls.setOverride(1.0f, 0.3f, 0.0f);
        frames(3 * 60);
        controls.setOverride(0.0f, 0.0f, 0.0f);
        // Proves the vehicle really left, since otherwise the check after the reset would pass
        // without any reset.
        ASSERT_FALSE(backAtStart());
        way.ask();
        frames(1);
        // The key is held for one frame and then let go, so the next way begins with no key down.
        // Both are released whichever way was asked.
        input.keyEvent(engine::Key::R, false);
        input.keyEvent(engine::Key::Escape, false);
        frames(1);
        EXPECT_TRUE(backAtStart());
        // Forward is -Z at zero yaw, so turning by yaw gives it an x of -sin(yaw); a yaw of 90
        // degrees gives -1.
        EXPECT_NEAR(vehicle->transform().forward().x,
                    std::sin(glm::radians(-ProvingGroundLayout::startYawDegrees())), 1e-3f);
    }

    // Over the edge of the ground, it falls only so far.
    vehicle->getComponent<engine::RigidBody>()->teleport(
        {ProvingGroundLayout::kGroundSize * 0.5f + 20.0f, 1.0f, 0.0f}, glm::quat(1, 0, 0, 0));
    frames(5 * 60);
    EXPECT_GT(vehicle->transform().position().y, -1.0f);
    EXPECT_LT(glm::length(vehicle->transform().position() - start), 3.0f);
}

struct CountingRecorder : engine::Component {
    // Multisets keep repeats, which matters because one gate is entered once for each collider
    // that passes through it.
    std::multiset<std::string> entered, exited;
    // Goes up on entry and down on exit, so it returns to zero only when the two balance.
    int inside = 0;  ///< "parking" pairs, as the game's parking detector counts them
    void OnTriggerEnter(SceneObject& other) override {
        entered.insert(other.name());
        if (other.compareTag("parking")) ++inside;
    }
    void OnTriggerExit(SceneObject& other) override {
        exited.insert(other.name());
        if (other.compareTag("parking")) --inside;
    }
};

TEST_F(ProvingGround, ProvingGroundGatesReportEveryColliderOfTheVehicle) {
    build();
    auto& recorder = vehicle->addComponent<CountingRecorder>();
    scene()
        .findRoot("DrivingControls")
        ->getComponent<engine::DrivingControls>()
        ->setOverride(1.0f, 0.0f, 0.0f);
    // The start faces the row of gates on the loop's approach; the last one is 20 m before the loop.
    glm::vec3 start = vehicle->transform().position();
    // Stops once the vehicle is 140 m from its start, or after 1800 frames if it never gets there,
    // so a stuck vehicle fails the checks below instead of hanging the test.
    for (int i = 0; i < 30 * 60 && glm::length(vehicle->transform().position() - start) < 140.0f; ++i)
        frames(1);
    for (int g = 0; g < 5; ++g) {
        // Exactly five: fewer means a collider was missed, more means one was reported twice.
        EXPECT_EQ(recorder.entered.count("Gate" + std::to_string(g)), 5u) << g;
        EXPECT_EQ(recorder.exited.count("Gate" + std::to_string(g)), 5u) << g;
    }
}

// The parameter comes through WithParamInterface because ProvingGround already brings the test
// base class; TestWithParam would add a second one.
class ParkingBay : public ProvingGround, public ::testing::WithParamInterface<std::string> {};

TEST_P(ParkingBay, OnlyAVehicleFullyInsideCountsTenOrMore) {
    build(GetParam());
    auto& recorder = vehicle->addComponent<CountingRecorder>();
    auto& body = *vehicle->getComponent<engine::RigidBody>();
    glm::vec3 bay = ProvingGroundLayout::kParkingBay;

    body.teleport(bay + glm::vec3(0, 0, 20), glm::quat(1, 0, 0, 0));
    frames(30);
    // The count must start from zero outside the bay, or the later totals would mean nothing.
    ASSERT_EQ(recorder.inside, 0);
    // Halfway in, nose first.
    body.teleport(bay + glm::vec3(0, 0, 3.0f), glm::quat(1, 0, 0, 0));
    // Trigger events come from stepping the world, so each teleport is followed by frames before
    // the count is read.
    frames(30);
    EXPECT_LT(recorder.inside, 10) << "half in";
    body.teleport(bay, glm::quat(1, 0, 0, 0));
    frames(30);
    EXPECT_GE(recorder.inside, 10) << "fully in";
    body.teleport(bay + glm::vec3(0, 0, 20), glm::quat(1, 0, 0, 0));
    frames(30);
    EXPECT_EQ(recorder.inside, 0) << "every entry has its exit";
}

// Runs once per vehicle tuning, with the tuning's name as the test's suffix, so names must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(ProvingGround, ParkingBay, ::testing::ValuesIn(engine::VehicleTunings::names()),
                         [](const auto& param) { return param.param; });

}  // namespace
