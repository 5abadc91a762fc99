/*
 * Checks that road pieces join up, first by calculation and then as collision geometry. A table of
 * single pieces compares the computed end with positions worked out by hand. The BuiltRoad tests
 * then put pieces together in a scene, note where each one starts, and cast rays downwards to
 * compare the surface with the centre line, the barriers, the open gap and the loop. Yaw 0 heads
 * along negative z, and a positive angle turns left.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scenery/RoadBuilder.h"
#include "platform/scenery/RoadMesh.h"
#include "platform/scenery/RoadPath.h"
#include "platform/scenery/StuntLoop.h"
#include "tests/core/EngineFixture.h"

namespace {

using engine::RoadEnd;
using engine::RoadPiece;
using engine::RoadPieceKind;

RoadPiece piece(RoadPieceKind kind, float length = 20.0f) {
    RoadPiece p;
    p.kind = kind;
    p.length = length;
    return p;
}

// One row of the end table: a piece laid from start should finish at endPosition, heading endYaw.
struct EndCase {
    const char* name;
    RoadPiece piece;
    RoadEnd start;
    glm::vec3 endPosition;
    float endYaw;
    float distance;  // added along the road
};

RoadPiece curve(float radius, float angle) {
    RoadPiece p = piece(RoadPieceKind::Curve);
    p.radius = radius;
    p.angleDegrees = angle;
    return p;
}

// The rise is given as a positive amount for descending kinds too: a Landing with rise 2 that
// starts at height 2 ends at 0.
RoadPiece sloped(RoadPieceKind kind, float length, float rise) {
    RoadPiece p = piece(kind, length);
    p.rise = rise;
    return p;
}

// Length of a quarter circle of radius 20, about 31.4, measured along the centre line.
const float kQuarter = 20.0f * 3.14159265f / 2.0f;

// The second row starts turned by 90 degrees with 7 already on the distance count, to show that an
// end builds on its start and not on the origin.
const EndCase kEnds[] = {
    {"straight from the origin", piece(RoadPieceKind::Straight, 30), {}, {0, 0, -30}, 0, 30},
    {"straight heading left", piece(RoadPieceKind::Straight, 10), {{5, 0, 5}, 90, 7}, {-5, 0, 5}, 90, 10},
    {"left quarter", curve(20, 90), {}, {-20, 0, -20}, 90, kQuarter},
    {"right quarter", curve(20, -90), {}, {20, 0, -20}, -90, kQuarter},
    {"half turn", curve(10, 180), {}, {-20, 0, 0}, 180, 10.0f * 3.14159265f},
    {"hill climbs", sloped(RoadPieceKind::Ramp, 30, 3), {}, {0, 3, -30}, 0, 30},
    {"kicker climbs", sloped(RoadPieceKind::Kicker, 12, 2), {}, {0, 2, -12}, 0, 12},
    {"gap keeps its height", piece(RoadPieceKind::Gap, 15), {{0, 2, 0}, 0, 0}, {0, 2, -15}, 0, 15},
    {"landing descends", sloped(RoadPieceKind::Landing, 16, 2), {{0, 2, 0}, 0, 0}, {0, 0, -16}, 0, 16},
};

class RoadPieceEnds : public ::testing::TestWithParam<EndCase> {};

TEST_P(RoadPieceEnds, EndIsWhereTheNextPieceStarts) {
    const EndCase& c = GetParam();
    RoadEnd end = engine::endOf(c.piece, c.start);
    EXPECT_NEAR(end.position.x, c.endPosition.x, 0.01f);
    EXPECT_NEAR(end.position.y, c.endPosition.y, 0.01f);
    EXPECT_NEAR(end.position.z, c.endPosition.z, 0.01f);
    EXPECT_NEAR(end.yawDegrees, c.endYaw, 1e-3f);
    // Only the part added by this piece is compared: in the row that starts at 7 the end stands at
    // 17 and the difference is 10.
    EXPECT_NEAR(end.distance - c.start.distance, c.distance, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, RoadPieceEnds, ::testing::ValuesIn(kEnds),
                         [](const ::testing::TestParamInfo<EndCase>& param) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "hill climbs" becomes "hill_climbs". Names must also
                             // differ from each other once the characters are replaced.
                             std::string name = param.param.name;
                             // The cast matters because isalnum is undefined for negative values,
                             // which a plain char can hold.
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

TEST(RoadPieceNames, KnownNamesOnly) {
    EXPECT_EQ(engine::roadPieceKindByName("straight"), RoadPieceKind::Straight);
    EXPECT_EQ(engine::roadPieceKindByName("loop"), RoadPieceKind::Loop);
    EXPECT_EQ(engine::roadPieceKindByName("landing"), RoadPieceKind::Landing);
    // A name has to match whole and in lower case: no capital, no extra letter and no trailing
    // space is forgiven.
    for (const char* bad : {"", "Straight", "loops", "curve "})
        EXPECT_FALSE(engine::roadPieceKindByName(bad).has_value()) << bad;
}

TEST(RoadPieceEnds, LoopLeavesOnAParallelLineToTheRight) {
    engine::StuntLoop loop;
    RoadEnd end = engine::endOf(piece(RoadPieceKind::Loop), {});
    // The road leaves with the heading it came in with, so the exit line is parallel to the entry
    // line.
    EXPECT_NEAR(end.yawDegrees, 0.0f, 1e-4f);
    // Rotated back onto the loop's axis, the exit is where the loop says it is.
    glm::vec3 onAxis = engine::yawRotation(-loop.entryYawDegrees()) * end.position;
    EXPECT_NEAR(onAxis.x, loop.exit().x, 0.01f);
    EXPECT_NEAR(onAxis.z, loop.exit().z, 0.01f);
    EXPECT_GT(end.position.x, 0.0f) << "leaves to the right";
}

/// A built road: every piece collides where its centre line says, and joints have no step.
class BuiltRoad : public enginetest::EngineFixture {
protected:
    std::vector<RoadPiece> pieces;
    // Holds one entry more than pieces: starts[i] is where piece i begins, and the last entry is
    // the end of the road.
    std::vector<RoadEnd> starts;

    // Fill pieces before calling this. It appends to starts without clearing them, so call it once
    // in a test or the indices no longer match.
    void buildRoad() {
        load([&](engine::Scene& s) {
            engine::PhysicsWorld::install(s.engine());
            engine::RoadBuilder road(s.createObject("Road"));
            for (const RoadPiece& p : pieces) {
                // Read before add, which moves the end of the road on to the far side of the new
                // piece.
                starts.push_back(road.end());
                road.add(p);
            }
            starts.push_back(road.end());
        });
        frames(1);
    }

    /// Height of the road surface straight below `at` (world), or NaN when there is none.
    float surfaceBelow(glm::vec3 at) {
        // Reaches from 10 above the point to 20 below it, and takes the first surface met on the
        // way down.
        auto hit = engine.get<engine::PhysicsWorld>().raycast(at + glm::vec3(0, 10, 0), {0, -1, 0}, 30.0f);
        return hit ? hit->point.y : std::nanf("");
    }
};

TEST_F(BuiltRoad, SurfaceFollowsEveryPieceAndJointsAreFlush) {
    RoadPiece kerbed = curve(25, -60);
    kerbed.kerbs = kerbed.barriers = true;
    // The ramp lifts the kerbed curve to height 3 and the landing brings the road back to 0, so
    // joints are tested on the flat, at height and between slopes.
    pieces = {piece(RoadPieceKind::Straight, 20), curve(20, 90), sloped(RoadPieceKind::Ramp, 30, 3),
              kerbed, sloped(RoadPieceKind::Landing, 20, 3)};
    buildRoad();
    const float lift = engine::RoadMesh::kLift;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        std::vector<engine::RoadSample> path = engine::sampleRoadPath(pieces[i]);
        // Path samples are in the piece's own space, starting at its origin; turning them by the
        // start yaw and then adding the start position puts them in the world.
        glm::quat turn = engine::yawRotation(starts[i].yawDegrees);
        // Written as k + 1 < size, because size - 1 would wrap round for an empty path.
        for (std::size_t k = 1; k + 1 < path.size(); k += 3) {  // inside the piece; joints below
            glm::vec3 world = starts[i].position + turn * path[k].position;
            EXPECT_NEAR(surfaceBelow(world), world.y + lift, 0.03f) << "piece " << i << " sample " << k;
        }
        // Just either side of the joint the surface is at the same height.
        if (i + 1 < pieces.size()) {
            // The heading at the joint, so the two points 0.02 before and after it lie along the
            // road whichever way it runs.
            glm::vec3 ahead = engine::yawRotation(starts[i + 1].yawDegrees) * glm::vec3(0, 0, -1);
            glm::vec3 joint = starts[i + 1].position;
            EXPECT_NEAR(surfaceBelow(joint - ahead * 0.02f), surfaceBelow(joint + ahead * 0.02f), 0.01f)
                << "joint after piece " << i;
        }
    }
}

TEST_F(BuiltRoad, BarriersStandAtTheEdgesAndTheRoadBetweenIsClear) {
    RoadPiece fenced = piece(RoadPieceKind::Straight, 20);
    fenced.barriers = true;
    pieces = {fenced};
    buildRoad();
    float edge = fenced.width * 0.5f + engine::RoadMesh::barrierGap(false);
    // The two x values lie either side of the barrier's inner face: 0.3 beyond the edge meets its
    // top, 0.5 inside meets bare road. The z of -10 is the middle of the piece.
    EXPECT_GT(surfaceBelow({edge + 0.3f, 0, -10}), 0.8f) << "barrier top";
    EXPECT_NEAR(surfaceBelow({edge - 0.5f, 0, -10}), engine::RoadMesh::kLift, 0.02f) << "road inside";
    EXPECT_NEAR(surfaceBelow({-edge - 0.3f, 0, -10}), surfaceBelow({edge + 0.3f, 0, -10}), 0.01f)
        << "both sides fenced";
}

TEST_F(BuiltRoad, JumpLeavesAnOpenGapBetweenKickerAndLanding) {
    pieces = {sloped(RoadPieceKind::Kicker, 12, 2), piece(RoadPieceKind::Gap, 14),
              sloped(RoadPieceKind::Landing, 16, 2)};
    buildRoad();
    glm::vec3 lip = starts[1].position;
    // The profile takes a fraction of the length: 0.2 before the end of a piece 12 long is about
    // 0.983.
    float beforeLip = engine::roadProfileHeight(pieces[0], 1.0f - 0.2f / 12.0f);
    EXPECT_NEAR(surfaceBelow(lip - glm::vec3(0, 0, -0.2f)), beforeLip + engine::RoadMesh::kLift, 0.02f);
    // The middle of the 14 long gap. The ray runs from height 12 down to -18, so nothing may lie
    // beneath the jump either.
    EXPECT_TRUE(std::isnan(surfaceBelow(lip + glm::vec3(0, 0, -7)))) << "the gap is air";
    EXPECT_NEAR(surfaceBelow(starts[2].position + glm::vec3(0, 0, -0.2f)), 2.0f, 0.1f) << "landing top";
    // Objects are named by kind and by position in the whole road, counted from 0. A gap gets an
    // object tagged as road even though it has no surface.
    EXPECT_EQ(scene().findPath("Road/Gap1")->tag(), "road");
    EXPECT_NE(scene().findPath("Road/Kicker0")->getComponent<engine::MeshCollider>(), nullptr);
}

TEST_F(BuiltRoad, LoopPieceCarriesTheDrivableLoop) {
    pieces = {piece(RoadPieceKind::Straight, 10), piece(RoadPieceKind::Loop), piece(RoadPieceKind::Straight, 10)};
    buildRoad();
    engine::SceneObject* loop = scene().findPath("Road/Loop1/Loop/Up1");
    ASSERT_NE(loop, nullptr);
    EXPECT_NE(loop->getComponent<engine::MeshCollider>(), nullptr);
    // The road after the loop starts on its exit line.
    EXPECT_NEAR(surfaceBelow(starts[2].position + engine::yawRotation(starts[2].yawDegrees) *
                                                      glm::vec3(0, 0, -1)),
                engine::RoadMesh::kLift, 0.02f);
}

}  // namespace
