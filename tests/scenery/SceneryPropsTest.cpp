/*
 * Checks props, the parking lot and the course markers as they stand in a scene: names, renderers,
 * and above all what a ray hits and what it passes through. A table drives one test over the prop
 * kinds, and the remaining tests build single set pieces. Where collision matters, the scene is
 * loaded with physics installed and one frame is run before the first ray is cast.
 */
#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PointLight.h"
#include "platform/scenery/CourseMarkers.h"
#include "platform/scenery/ParkingLot.h"
#include "platform/scenery/SceneryProps.h"
#include "tests/core/EngineFixture.h"

namespace {

using engine::PropKind;

struct PropCase {
    const char* text;
    PropKind kind;
    const char* objectName;
    float topAbove;  // a ray from above hits the prop at least this high; negative: passes through
};

// The first name is the one looked up by propKindByName, the third is given to the scene object.
// The latter also names the test, so it has to be unique and made of letters and digits only.
const PropCase kProps[] = {
    {"cone", PropKind::Cone, "Cone", 0.5f},           {"barrier", PropKind::Barrier, "Barrier", 0.8f},
    {"tyrewall", PropKind::TyreWall, "TyreWall", 0.7f}, {"lamppost", PropKind::LampPost, "LampPost", 5.9f},
    {"tree", PropKind::Tree, "Tree", 3.0f},           {"bush", PropKind::Bush, "Bush", -1.0f},
    {"building", PropKind::Building, "Building", 5.0f}, {"wall", PropKind::Wall, "Wall", 1.2f},
};

// The engine fixture brings the test base class, so the parameter comes in through the interface
// alone; TestWithParam would bring in a second one.
class SceneryProps : public enginetest::EngineFixture, public ::testing::WithParamInterface<PropCase> {};

TEST_P(SceneryProps, PropIsNamedShownStaticAndSolidWhereItShouldBe) {
    const PropCase& c = GetParam();
    ASSERT_EQ(engine::propKindByName(c.text), c.kind);
    engine::SceneObject* prop = nullptr;
    load([&](engine::Scene& s) {
        engine::PhysicsWorld::install(s.engine());
        // The size is left empty, so the heights in the table are the ones addProp arrives at by
        // itself.
        prop = &engine::addProp(s.createObject("Props"), {c.kind, {3, 0, -4}, 30.0f, {}});
    });
    frames(1);
    EXPECT_EQ(prop->name(), c.objectName);
    auto* look = prop->getComponent<engine::MeshRenderer>();
    ASSERT_NE(look, nullptr);
    EXPECT_TRUE(look->isStatic);
    // The scene holds nothing but the prop, so a hit can only be the prop itself. The ray starts
    // at height 20 and ends at -10, passing through the point where the prop was placed.
    auto hit = engine.get<engine::PhysicsWorld>().raycast({3, 20, -4}, {0, -1, 0}, 30.0f);
    // Here the ray must find nothing, which is how the bush is told apart from the solid props.
    if (c.topAbove < 0.0f) {
        EXPECT_FALSE(hit.has_value()) << "nothing to bump into";
    } else {
        ASSERT_TRUE(hit.has_value());
        EXPECT_GE(hit->point.y, c.topAbove);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, SceneryProps, ::testing::ValuesIn(kProps),
                         [](const ::testing::TestParamInfo<PropCase>& param) { return std::string(param.param.objectName); });

TEST(ScenePropNames, UnknownNamesAreRefused) {
    // "Cone" is the object's name and not the one looked up, "tyre wall" has a space too many, and
    // "lamp" is only part of a name.
    for (const char* bad : {"", "Cone", "tyre wall", "lamp"})
        EXPECT_FALSE(engine::propKindByName(bad).has_value()) << bad;
}

class SceneryPieces : public enginetest::EngineFixture {};

TEST_F(SceneryPieces, LampPostLightsFromItsHead) {
    engine::SceneObject* lamp = nullptr;
    // This test looks at objects and casts no ray, so it installs no physics and runs no frame.
    load([&](engine::Scene& s) {
        lamp = &engine::addProp(s.createObject("Props"), {PropKind::LampPost, {0, 0, 0}, 0.0f, {}});
    });
    engine::SceneObject* light = lamp->findChild("Light");
    ASSERT_NE(light, nullptr);
    EXPECT_NE(light->getComponent<engine::PointLight>(), nullptr);
    // The light has to sit near the top of the post, whose collider reaches at least 5.9 in the
    // table above.
    EXPECT_GT(light->transform().position().y, 5.0f);
}

TEST_F(SceneryPieces, ParkingLotIsDrivableGroundWithPaintOnTop) {
    load([&](engine::Scene& s) {
        engine::PhysicsWorld::install(s.engine());
        engine::SceneObject& root = s.createObject("Lot");
        engine::addParkingLot(root, {0, 0, 0}, 0.0f, {30, 20});
        engine::paintBay(root, {5, 0, 0}, 0.0f, 3.0f, 6.0f, true);
        engine::paintArrow(root, {-5, 0, 0}, 0.0f);
    });
    frames(1);
    engine::SceneObject* lot = scene().findPath("Lot/ParkingLot");
    ASSERT_NE(lot, nullptr);
    EXPECT_EQ(lot->tag(), "road");
    // The lot is 30 by 20 around the origin, so it ends at x = 15 and z = 10, and this ray comes
    // down one unit inside both edges. That is also well away from the paint.
    auto hit = engine.get<engine::PhysicsWorld>().raycast({14, 5, 9}, {0, -1, 0}, 10.0f);
    ASSERT_TRUE(hit.has_value()) << "the lot's corner is solid";
    // The ray has to meet the lot itself, since its height serves as the slab's top below.
    EXPECT_EQ(hit->object, lot);
    // Paint lies above the slab's top so it is never hidden in it.
    auto* bay = scene().findPath("Lot/BayPaint")->getComponent<engine::MeshRenderer>();
    ASSERT_NE(bay, nullptr);
    float lowest = 1e9f;
    // Mesh heights are compared with a world height, which works because the lot and the bay are
    // both placed at height 0.
    for (const auto& v : bay->mesh.custom->vertices) lowest = std::min(lowest, v.position.y);
    EXPECT_GT(lowest, hit->point.y);
}

TEST_F(SceneryPieces, CourseMarkersGlowAndGatePostsCollide) {
    load([&](engine::Scene& s) {
        engine::PhysicsWorld::install(s.engine());
        engine::SceneObject& root = s.createObject("Course");
        engine::addCheckpointRing(root, {0, 0, -20}, 0.0f, 3.0f);
        // The markers stand 20 apart and each ray below is 10 long, starting 5 in front of its
        // marker, so it can only meet that one.
        engine::addCheckpointGate(root, {0, 0, -40}, 0.0f, 10.0f);
        engine::addFinishArch(root, {0, 0, -60}, 0.0f, 10.0f);
    });
    frames(1);
    auto* ring = scene().findPath("Course/CheckpointRing/Glow")->getComponent<engine::MeshRenderer>();
    ASSERT_NE(ring, nullptr);
    EXPECT_GT(ring->material.emissive.b, 0.5f);
    auto& physics = engine.get<engine::PhysicsWorld>();
    EXPECT_FALSE(physics.raycast({0, 1, -15}, {0, 0, -1}, 10.0f).has_value()) << "the ring is driven through";
    for (float z : {-40.0f, -60.0f}) {
        EXPECT_FALSE(physics.raycast({0, 1, z + 5}, {0, 0, -1}, 10.0f).has_value()) << "the road is open";
        // The opening is 10 wide, so its edge is at 5 and a ray at x = 5.2 runs into the post just
        // outside it.
        EXPECT_TRUE(physics.raycast({5.2f, 1, z + 5}, {0, 0, -1}, 10.0f).has_value()) << "a post stands at " << z;
    }
}

}  // namespace
