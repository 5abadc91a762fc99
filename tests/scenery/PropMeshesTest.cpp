/*
 * Checks generated scenery meshes by their geometry alone: triangle counts, bounding boxes, which
 * way faces point, and how far a coarse mesh strays from its fine one. The first tests call the
 * lathe, lobe and tyre builders directly. The last one builds whole props in a scene, walks their
 * renderers and compares each far version with the mesh it stands in for. The gap a prop states is
 * held against surfaceGap, which measures the two meshes themselves.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>

#include <glm/geometric.hpp>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Bounds.h"
#include "platform/render/Lathe.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SurfaceGap.h"
#include "platform/scenery/CourseMarkers.h"
#include "platform/scenery/LobeCluster.h"
#include "platform/scenery/SceneryLook.h"
#include "platform/scenery/SceneryProps.h"
#include "platform/scenery/TyreStack.h"
#include "tests/core/EngineFixture.h"

namespace {

using namespace engine;

std::size_t triangles(const MeshData& mesh) {
    return mesh.indices.size() / 3;
}

// Goes over the vertices rather than the indices, so a vertex no triangle uses would still widen
// the box.
Bounds boundsOf(const MeshData& mesh) {
    Bounds b;
    for (const MeshVertex& v : mesh.vertices) b.add(v.position);
    return b;
}

// `i` runs from 0 to 2 and `triangle` must be below triangles(mesh); neither is checked here.
glm::vec3 corner(const MeshData& mesh, std::size_t triangle, int i) {
    return mesh.vertices[mesh.indices[triangle * 3 + static_cast<std::size_t>(i)]].position;
}

TEST(Lathe, TurnsAProfileIntoASurfaceFacingItsNormals) {
    // Each point gives radius, height and an outward normal. The last sits on the axis, so its
    // ring shrinks to a point and the top closes with single triangles instead of quads.
    const std::array<ProfilePoint, 3> cup{ProfilePoint{0.5f, 0.0f, {1, 0}}, ProfilePoint{0.5f, 1.0f, {1, 0}},
                                          ProfilePoint{0.0f, 1.0f, {0, 1}}};
    MeshData mesh = lathe(cup, 8);
    // Eight quads round the side, and eight triangles closing the top at the axis.
    EXPECT_EQ(triangles(mesh), 8u * 2u + 8u);
    for (std::size_t t = 0; t < triangles(mesh); ++t) {
        glm::vec3 a = corner(mesh, t, 0), b = corner(mesh, t, 1), c = corner(mesh, t, 2);
        glm::vec3 middle = (a + b + c) / 3.0f;
        // Side triangles have their middles at a third or two thirds of the height, so only the
        // top's, at 1, pass 0.999 and are expected to face up.
        glm::vec3 away = middle.y > 0.999f ? glm::vec3(0, 1, 0) : glm::vec3(middle.x, 0, middle.z);
        // The cross product follows the winding order, not the stored normals. A triangle without
        // area gives 0 and fails too.
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), away), 0.0f) << "triangle " << t << " faces in";
    }
    Bounds b = boundsOf(mesh);
    EXPECT_NEAR(b.high.x, 0.5f, 1e-5f);
    EXPECT_NEAR(b.high.y, 1.0f, 1e-5f);
}

TEST(LobeCluster, LeavesOutWhatOtherLobesAndTheGroundHide) {
    const std::array<Lobe, 2> lobes{{{{0, 0.2f, 0}, glm::vec3(1.0f)}, {{0.8f, 0.6f, 0}, glm::vec3(0.7f)}}};
    MeshData mesh = lobeCluster(lobes, 1);
    // Raised 5 m and with no neighbour, this lobe loses nothing, which gives the full count to
    // compare with: 20 faces split in four make 80.
    const std::array<Lobe, 1> alone{{{{0, 5.0f, 0}, glm::vec3(1.0f)}}};
    std::size_t whole = triangles(lobeCluster(alone, 1));
    EXPECT_EQ(whole, 80u);
    // Two whole lobes would make 160 triangles; fewer than 140 may remain, so at least 21 must
    // have been dropped.
    EXPECT_LT(triangles(mesh), whole + 80u * 3u / 4u) << "the second lobe's buried part and the one under ground are left out";
    for (std::size_t t = 0; t < triangles(mesh); ++t) {
        glm::vec3 middle = (corner(mesh, t, 0) + corner(mesh, t, 1) + corner(mesh, t, 2)) / 3.0f;
        // One corner above the ground is enough: triangles that cross it are kept, or a slit would
        // show at the foot.
        EXPECT_GT(std::max({corner(mesh, t, 0).y, corner(mesh, t, 1).y, corner(mesh, t, 2).y}), 0.0f) << t;
        bool insideBoth = glm::distance(middle, lobes[0].centre) < 0.9f && glm::distance(middle, lobes[1].centre) < 0.6f;
        EXPECT_FALSE(insideBoth) << "triangle " << t << " is buried";
    }
    // What is left still meets: seen from any side the cluster is closed where it stands out.
    Bounds b = boundsOf(mesh);
    // The second lobe reaches farthest both ways: 0.8 + 0.7 = 1.5 sideways and 0.6 + 0.7 = 1.3 up.
    EXPECT_NEAR(b.high.x, 1.5f, 0.02f);
    EXPECT_NEAR(b.high.y, 1.3f, 0.02f);
}

TEST(LobeCluster, ItsGapIsTheLargestLobesBetweenTheTwoSubdivisions) {
    const std::array<Lobe, 1> unit{{{{0, 5.0f, 0}, glm::vec3(1.0f)}}};
    // Measured on a lone lobe clear of the ground, where no triangles are left out that would
    // upset the comparison.
    float one = surfaceGap(lobeCluster(unit, 1), lobeCluster(unit, 0));
    EXPECT_NEAR(lobeClusterGap(unit, 1, 0).metres(), one, 1e-4f);
    const std::array<Lobe, 2> pair{{{{0, 5.0f, 0}, {2.0f, 1.0f, 1.0f}}, {{1, 5.0f, 0}, glm::vec3(0.5f)}}};
    // The largest radius, 2, sets the gap, though it lies along one axis only; the 0.5 lobe adds
    // nothing.
    EXPECT_NEAR(lobeClusterGap(pair, 1, 0).metres(), 2.0f * one, 1e-4f);
    EXPECT_LT(lobeClusterGap(pair, 2, 1).metres(), lobeClusterGap(pair, 1, 0).metres());
}

TEST(TyreStack, TheFarWallIsTheNearOneInAThirdOfTheTriangles) {
    for (float length : {0.5f, 2.4f, 9.0f}) {
        TyreStack near = TyreStack::near(length), far = TyreStack::far(length);
        EXPECT_LT(triangles(far.rubber) * 3, triangles(near.rubber)) << length;
        EXPECT_LE(triangles(far.band) * 2, triangles(near.band)) << length;
        Bounds n = boundsOf(near.rubber), f = boundsOf(far.rubber);
        EXPECT_NEAR(n.low.y, 0.02f, 1e-4f) << "stands on the ground";
        EXPECT_NEAR(n.high.y, 0.70f, 1e-4f);
        EXPECT_NEAR(f.high.y, n.high.y, 1e-4f);
        EXPECT_LT(glm::length(f.low - n.low) + glm::length(f.high - n.high), 0.1f) << length;
        // Columns stand 0.62 apart and the end ones bring the total up by 0.64: four columns would
        // measure 3 * 0.62 + 0.64 = 2.5.
        EXPECT_NEAR(n.size().z, 0.62f * static_cast<float>(TyreStack::columns(length) - 1) + 0.64f, 0.01f);
    }
    TyreStack near = TyreStack::near(2.4f), far = TyreStack::far(2.4f);
    EXPECT_LT(surfaceGap(near.rubber, far.rubber), 0.06f);
    EXPECT_LT(surfaceGap(near.band, far.band), 0.06f);
}

class PropTwins : public enginetest::EngineFixture {};

// Every prop that carries a far version draws far fewer triangles with it, and says truly how far it
// strays: a gap said too small would switch where the difference shows.
TEST_F(PropTwins, FarVersionsAreCheapAndTheirGapsHonest) {
    struct Case {
        const char* name;
        std::function<SceneObject&(SceneObject&)> make;
        bool lobed;  // foliage: its gap is the lobes', whose hidden insides differ
    };
    auto prop = [](PropKind kind, glm::vec3 size) {
        // Captures by copy, because the returned function runs long after `kind` and `size` have
        // gone out of scope.
        return [=](SceneObject& root) -> SceneObject& { return addProp(root, {kind, {0, 0, 0}, 0.0f, size}); };
    };
    const Case cases[] = {
        {"cone", prop(PropKind::Cone, {}), false},
        {"tyre wall", prop(PropKind::TyreWall, {5.0f, 0, 0}), false},
        {"lamp post", prop(PropKind::LampPost, {}), false},
        {"tree", prop(PropKind::Tree, {0, 6.0f, 0}), true},
        {"tall tree", prop(PropKind::Tree, {0, 9.0f, 0}), true},
        {"bush", prop(PropKind::Bush, {}), true},
        {"checkpoint ring", [](SceneObject& root) -> SceneObject& { return addCheckpointRing(root, {}, 0.0f, 3.2f); },
         false},
    };
    float treeGap[2] = {0, 0};
    for (const Case& c : cases) {
        SceneObject* made = nullptr;
        load([&](Scene& s) { made = &c.make(s.createObject("Props")); });
        int twins = 0;
        for (MeshRenderer* look : made->getComponentsInChildren<MeshRenderer>()) {
            // Parts without a far version are passed over; the count of twins below catches a prop
            // that has none at all.
            if (!look->coarse.mesh) continue;
            ++twins;
            const MeshData& fine = *look->mesh.custom;
            const MeshData& coarse = *look->coarse.mesh;
            // Multiplied out to stay in whole numbers: the far version may have at most two thirds
            // of the triangles, 200 for 300.
            EXPECT_LE(triangles(coarse) * 3, triangles(fine) * 2) << c.name;
            EXPECT_GT(look->coarse.gap.metres(), 0.0f) << c.name;
            EXPECT_LT(look->coarse.gap.metres(), 0.6f) << c.name;
            if (!c.lobed) {
                // Only a gap stated too small fails, with 5 mm of slack: if 0.050 is measured,
                // 0.045 or more will do.
                EXPECT_GE(look->coarse.gap.metres(), surfaceGap(fine, coarse) - 0.005f) << c.name;
            }
            if (look->material == scenery_look::kLeaves) treeGap[std::string(c.name) == "tall tree" ? 1 : 0] = look->coarse.gap.metres();
        }
        EXPECT_GT(twins, 0) << c.name;
    }
    // The trees are 6 m and 9 m tall, hence 9 / 6 = 1.5: a gap of 0.2 on the first means 0.3 on
    // the second.
    EXPECT_NEAR(treeGap[1], treeGap[0] * 1.5f, 1e-4f) << "a taller tree's crown strays as much more as it is taller";
}

}  // namespace
