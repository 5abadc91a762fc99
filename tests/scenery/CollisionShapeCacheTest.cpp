/*
 * Checks that equal collision triangles are built into a tree once and shared, both when the cache
 * is asked directly and when roads are built through it. The direct tests compare the returned
 * trees and the running count of builds. The road test loads the same road twice and casts rays
 * down on it, to show that a shared tree still collides where each piece stands.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/TriangleTree.h"
#include "platform/scenery/CollisionShapeCache.h"
#include "platform/scenery/RoadBuilder.h"
#include "tests/core/EngineFixture.h"

namespace {

using engine::CollisionShapeCache;
using engine::RoadPiece;
using engine::RoadPieceKind;

/// A flat quad of two triangles, `size` metres on a side.
struct Quad {
    std::vector<glm::vec3> vertices;
    // This order winds both triangles so that their normals point up, towards positive y.
    std::vector<std::uint32_t> indices{0, 2, 1, 0, 3, 2};
    explicit Quad(float size) : vertices{{0, 0, 0}, {size, 0, 0}, {size, 0, size}, {0, 0, size}} {}
};

TEST(CollisionShapeCache, EqualTrianglesShareOneTreeAndOthersGetTheirOwn) {
    CollisionShapeCache cache;
    Quad a(1.0f), same(1.0f), other(2.0f);
    auto first = cache.tree(a.vertices, a.indices);
    EXPECT_EQ(cache.tree(same.vertices, same.indices), first);
    Quad flipped(1.0f);
    // The same four points wound the other way, so a cache comparing vertices alone would wrongly
    // return the first tree.
    flipped.indices = {0, 1, 2, 0, 2, 3};
    EXPECT_NE(cache.tree(flipped.vertices, flipped.indices), first) << "same points, other triangles";
    EXPECT_NE(cache.tree(other.vertices, other.indices), first);
    // One build serves both a and same; flipped and other add one each.
    EXPECT_EQ(cache.built(), 3u);
}

TEST(CollisionShapeCache, KeepsTreesInUseAndTheMostRecentlyUsedOfTheRestWithinItsBudget) {
    CollisionShapeCache cache(4);  // two quads' worth of unused triangles
    Quad inUse(1.0f), older(2.0f), newer(3.0f), next(4.0f), last(5.0f);
    // Keeping the result in a local is what keeps this tree in use; the results of the calls below
    // are dropped at once.
    auto held = cache.tree(inUse.vertices, inUse.indices);
    cache.tree(older.vertices, older.indices);
    cache.tree(newer.vertices, newer.indices);
    cache.tree(next.vertices, next.indices);
    cache.tree(last.vertices, last.indices);  // three unused quads besides this one: the oldest goes
    // Left are the held tree, newer, next and last; only older has gone.
    EXPECT_EQ(cache.size(), 4u);
    // Taken after the eviction, so the checks below count only builds caused by the repeated
    // requests.
    std::size_t built = cache.built();
    EXPECT_EQ(cache.tree(inUse.vertices, inUse.indices), held);
    cache.tree(newer.vertices, newer.indices);
    EXPECT_EQ(cache.built(), built) << "the tree in use and the newer ones were kept";
    cache.tree(older.vertices, older.indices);
    EXPECT_EQ(cache.built(), built + 1) << "the oldest unused tree was built again";
}

class RebuiltRoad : public enginetest::EngineFixture {
protected:
    void buildRoad(const std::vector<RoadPiece>& pieces) {
        load([&](engine::Scene& s) {
            engine::PhysicsWorld::install(s.engine());
            engine::RoadBuilder road(s.createObject("Road"));
            for (const RoadPiece& p : pieces) road.add(p);
        });
        frames(1);
    }
    // The ray starts 10 above the point and reaches 20 below it. A miss gives NaN, which fails the
    // float comparisons instead of passing as a height.
    float surfaceBelow(glm::vec3 at) {
        auto hit = engine.get<engine::PhysicsWorld>().raycast(at + glm::vec3(0, 10, 0), {0, -1, 0}, 30.0f);
        return hit ? hit->point.y : std::nanf("");
    }
};

TEST_F(RebuiltRoad, ALoadedAgainRoadBuildsNoTreeAndCollidesAsBefore) {
    RoadPiece straight;
    straight.kind = RoadPieceKind::Straight;
    straight.length = 20.0f;
    RoadPiece curve = straight;
    curve.kind = RoadPieceKind::Curve;
    curve.radius = 20.0f;
    curve.angleDegrees = 90.0f;
    // The two straights stand at the same height: the same triangles in their own spaces.
    buildRoad({straight, curve, straight});
    // The same reference is read after the second load, so the cache has to belong to the engine
    // and outlive a scene.
    auto& cache = CollisionShapeCache::of(engine);
    EXPECT_EQ(cache.built(), 2u);
    // The curve turns left and ends at (-20, 0, -40), so the last straight runs to x = -40 and
    // both points are the middle of a straight.
    float onFirst = surfaceBelow({0, 0, -10}), onLast = surfaceBelow({-30, 0, -40});
    ASSERT_FALSE(std::isnan(onFirst));
    EXPECT_FLOAT_EQ(onLast, onFirst) << "the shared tree stands where each piece is";

    buildRoad({straight, curve, straight});
    // The count covers both loads, so staying at 2 means that the second road built nothing.
    EXPECT_EQ(cache.built(), 2u);
    EXPECT_FLOAT_EQ(surfaceBelow({0, 0, -10}), onFirst);
    EXPECT_FLOAT_EQ(surfaceBelow({-30, 0, -40}), onLast);
}

}  // namespace
