#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <glm/ext/matrix_transform.hpp>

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
    MeshData small_ = cube(1.0f);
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

}  // namespace
