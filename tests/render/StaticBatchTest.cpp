#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <cmath>

#include <glm/ext/matrix_transform.hpp>
#include <glm/trigonometric.hpp>

#include "platform/render/DetailDistance.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/StaticBatch.h"

namespace {

using namespace engine;

class StaticBatchTest : public ::testing::Test {
protected:
    MeshDraw placed(const MeshData& mesh, glm::vec3 at, glm::vec4 color = {0.5f, 0.5f, 0.5f, 1.0f}) {
        MeshDraw draw;
        draw.mesh = &mesh;
        draw.material.color = color;
        draw.world = glm::translate(glm::mat4(1.0f), at);
        draw.isStatic = true;
        return draw;
    }
    static MeshData cube(float size) {
        MeshBuilder b;
        b.box(glm::vec3(0.0f), glm::vec3(size));
        return b.take();
    }
    /// A mesh with a coarse twin `gap` metres off.
    MeshDraw twinned(glm::vec3 at, float gap, float scale = 1.0f) {
        MeshDraw draw = placed(detailed_, at);
        draw.world = glm::scale(draw.world, glm::vec3(scale));
        draw.coarse = &small_;
        draw.coarseGap = gap;
        return draw;
    }
    static MeshData twoCubes() {
        MeshBuilder b;
        b.box(glm::vec3(-0.25f, 0, 0), glm::vec3(0.5f));
        b.box(glm::vec3(0.25f, 0, 0), glm::vec3(0.5f));
        return b.take();
    }
    MeshData small_ = cube(1.0f);
    MeshData detailed_ = twoCubes();
    MeshData ground_ = cube(300.0f);
};

TEST_F(StaticBatchTest, MergesPerMaterialAndCellAndDrawsWhatSpansCellsLast) {
    StaticBatch batch(64.0f);
    const glm::vec4 red{1, 0, 0, 1};
    std::vector<MeshDraw> meshes = {
        placed(ground_, {0, -150, 0}),
        placed(small_, {10, 0, 10}),
        placed(small_, {20, 0, 30}),        // same cell, same material: merged with the one above
        placed(small_, {12, 0, 12}, red),   // same cell, another material
        placed(small_, {200, 0, 10}),       // another cell
        placed(small_, {5, 0, 5}, {1, 1, 1, 0.5f}),  // see-through: left to be sorted on its own
    };
    ASSERT_TRUE(batch.update(meshes));
    const std::vector<StaticBatch::Part>& parts = batch.parts();
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_TRUE(parts.back().spansCells);
    EXPECT_EQ(parts.back().draw.mesh->vertices.size(), ground_.vertices.size());
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) EXPECT_FALSE(parts[i].spansCells) << i;
    EXPECT_EQ(parts[0].draw.mesh->vertices.size(), 2 * small_.vertices.size());
    // Each part's box holds its merged vertices, in world space.
    for (const StaticBatch::Part& part : parts)
        for (const MeshVertex& v : part.draw.mesh->vertices) {
            EXPECT_TRUE(glm::all(glm::greaterThanEqual(v.position, part.bounds.low - 1e-3f)));
            EXPECT_TRUE(glm::all(glm::lessThanEqual(v.position, part.bounds.high + 1e-3f)));
        }
    EXPECT_NEAR(parts[0].bounds.low.x, 9.5f, 1e-4f);
    EXPECT_NEAR(parts[0].bounds.high.z, 30.5f, 1e-4f);
    EXPECT_FALSE(StaticBatch::takes(meshes.back()));
}

// A 40 m road piece in 16 m cells is left out with the cell of its middle; only what is wider than
// 64 m (the ground) is drawn wherever the eye is.
TEST_F(StaticBatchTest, OnlyTheWidestMeshesSpanCells) {
    StaticBatch batch(16.0f);
    MeshData road = cube(1.0f);
    for (MeshVertex& v : road.vertices) v.position.z *= 40.0f;
    ASSERT_TRUE(batch.update({placed(road, {100, 0, 0}), placed(ground_, {0, -150, 0})}));
    ASSERT_EQ(batch.parts().size(), 2u);
    EXPECT_FALSE(batch.parts()[0].spansCells);
    EXPECT_NEAR(batch.parts()[0].bounds.size().z, 40.0f, 1e-4f);
    EXPECT_TRUE(batch.parts()[1].spansCells);
}

TEST_F(StaticBatchTest, RebuildsOnlyWhenTheStaticMeshesChange) {
    StaticBatch batch(64.0f);
    std::vector<MeshDraw> meshes = {placed(small_, {10, 0, 10}), placed(small_, {100, 0, 10})};
    ASSERT_TRUE(batch.update(meshes));
    EXPECT_FALSE(batch.update(meshes));
    MeshDraw moving = placed(small_, {0, 0, 0});
    moving.isStatic = false;
    meshes.push_back(moving);
    EXPECT_FALSE(batch.update(meshes));  // what moves is not merged
    meshes[1].world = glm::translate(glm::mat4(1.0f), glm::vec3(10, 0, 12));
    ASSERT_TRUE(batch.update(meshes));
    EXPECT_EQ(batch.parts().size(), 1u);  // both now in one cell
}

TEST_F(StaticBatchTest, EachPartHasACoarseVersionOfItsMeshesTwins) {
    StaticBatch batch(64.0f);
    std::vector<MeshDraw> meshes = {
        twinned({10, 0, 10}, 0.1f),
        twinned({20, 0, 20}, 0.1f, 2.0f),  // twice the size strays twice as far
        placed(small_, {30, 0, 30}),       // no twin: itself in both
        placed(small_, {200, 0, 10}),      // a cell without twins
    };
    ASSERT_TRUE(batch.update(meshes));
    const std::vector<StaticBatch::Part>& parts = batch.parts();
    ASSERT_EQ(parts.size(), 2u);
    const StaticBatch::Part& mixed = parts[0];
    EXPECT_EQ(mixed.draw.mesh->vertices.size(), 2 * detailed_.vertices.size() + small_.vertices.size());
    EXPECT_EQ(mixed.coarse.mesh->vertices.size(), 3 * small_.vertices.size());
    EXPECT_NEAR(mixed.coarseGap, 0.2f, 1e-5f);
    EXPECT_TRUE(mixed.coarse.isStatic);
    EXPECT_EQ(mixed.coarse.material, mixed.draw.material);
    const StaticBatch::Part& plain = parts[1];
    EXPECT_EQ(plain.coarse.mesh, plain.draw.mesh) << "nothing to make coarser";
    EXPECT_EQ(plain.coarseGap, 0.0f);

    // Another twin, or the same one said to stray more, is another batch.
    meshes[0].coarseGap = 0.5f;
    ASSERT_TRUE(batch.update(meshes));
    EXPECT_NEAR(batch.parts()[0].coarseGap, 0.5f, 1e-5f);
    meshes[0].coarse = nullptr;
    ASSERT_TRUE(batch.update(meshes));
    EXPECT_EQ(batch.parts()[0].coarse.mesh->vertices.size(),
              detailed_.vertices.size() + 2 * small_.vertices.size());
}

TEST(DetailDistance, APixelsWorthOfTheViewIsItsHeightOverItsAngle) {
    DetailDistance hd(60.0f, 720);
    EXPECT_NEAR(hd.pixelsPerRadian(), 360.0f / std::tan(glm::radians(30.0f)), 0.01f);
    // 10 cm off, 41.6 m away, is the 1.5 pixels that go unseen on 720 lines; twice as many lines see it
    // from twice as far.
    EXPECT_TRUE(hd.unseen(0.1f, 41.6f));
    EXPECT_FALSE(hd.unseen(0.1f, 41.5f));
    DetailDistance tall(60.0f, 1440);
    EXPECT_FALSE(tall.unseen(0.1f, 80.0f));
    EXPECT_TRUE(tall.unseen(0.1f, 83.2f));
}

// A part 20 cm coarse on a 720-line view: fine until 83 m, coarse beyond. Its shadow is drawn coarse
// where the map's texels are coarser than that, or where the eye, coming 56 m nearer before the map is
// drawn again, would still not see it.
TEST_F(StaticBatchTest, TheCoarseVersionIsChosenOnlyWhereItsDifferenceIsUnseen) {
    StaticBatch batch(64.0f);
    ASSERT_TRUE(batch.update({twinned({10, 0, 10}, 0.2f)}));
    const StaticBatch::Part& part = batch.parts()[0];
    DetailDistance detail(60.0f, 720);
    struct Case {
        float distance;
        bool coarse;
    };
    for (Case c : {Case{0, false}, Case{10, false}, Case{82, false}, Case{84, true}, Case{400, true}})
        EXPECT_EQ(&part.seenFrom(c.distance, detail), c.coarse ? &part.coarse : &part.draw) << c.distance;
    const float drift = 56.0f, fineTexels = 0.08f;
    for (Case c : {Case{0, false}, Case{100, false}, Case{138, false}, Case{140, true}, Case{400, true}})
        EXPECT_EQ(&part.castFrom(c.distance, drift, fineTexels, detail), c.coarse ? &part.coarse : &part.draw)
            << "cast from " << c.distance;
    EXPECT_EQ(&part.castFrom(0.0f, drift, 0.25f, detail), &part.coarse) << "texels coarser than the gap";
}

}  // namespace
