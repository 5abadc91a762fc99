#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <glm/ext/matrix_transform.hpp>

#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshGenerator.h"
#include "platform/render/SurfaceGap.h"

namespace {

using namespace engine;

MeshData cube(glm::vec3 at, float size) {
    MeshBuilder b;
    b.box(at, glm::vec3(size));
    return b.take();
}

MeshData cylinder(int segments) {
    MeshDesc d;
    d.shape = MeshShape::Cylinder;
    d.size = {0, 2, 0};
    d.radius = 1.0f;
    d.segments = segments;
    return generateMesh(d);
}

TEST(SurfaceGap, MeasuresHowFarTheSurfacesStrayEitherWay) {
    MeshData box = cube(glm::vec3(0.0f), 2.0f);
    EXPECT_NEAR(surfaceGap(box, box), 0.0f, 1e-5f);
    EXPECT_NEAR(surfaceGap(box, cube({0.3f, 0, 0}, 2.0f)), 0.3f, 1e-5f);
    // A box inside a bigger one is as far from it as their corners are, whichever is asked first.
    float corners = 0.5f * std::sqrt(3.0f);
    EXPECT_NEAR(surfaceGap(box, cube(glm::vec3(0.0f), 3.0f)), corners, 1e-5f);
    EXPECT_NEAR(surfaceGap(cube(glm::vec3(0.0f), 3.0f), box), corners, 1e-5f);
    // A part of one that the other lacks counts, from either side: the extra cube's top is 4.1 above.
    MeshBuilder withExtra;
    withExtra.append(box, glm::mat4(1.0f));
    withExtra.append(cube({0, 5, 0}, 0.2f), glm::mat4(1.0f));
    MeshData extra = withExtra.take();
    EXPECT_NEAR(surfaceGap(box, extra), 4.1f, 1e-4f);
    EXPECT_NEAR(surfaceGap(extra, box), 4.1f, 1e-4f);
}

TEST(SurfaceGap, AFacetedRoundIsOffByItsFacetsDepth) {
    // A six-sided cylinder against a finely round one: its flat sides' middles are r (1 - cos 30°) in.
    float depth = 1.0f - std::cos(glm::radians(30.0f));
    float gap = surfaceGap(cylinder(6), cylinder(96));
    EXPECT_GT(gap, depth * 0.95f);
    EXPECT_LT(gap, depth * 1.05f);
    EXPECT_LT(surfaceGap(cylinder(12), cylinder(96)), gap * 0.3f);
}

TEST(SurfaceGap, TheTrianglesOrderChangesNothing) {
    // The search for each sample's nearest triangle stops early: backwards it meets them in another order.
    MeshData fine = cylinder(96), coarse = cylinder(7);
    MeshData backwards = coarse;
    for (std::size_t i = 0; i < coarse.indices.size(); i += 3)
        std::copy_n(coarse.indices.begin() + static_cast<std::ptrdiff_t>(i), 3,
                    backwards.indices.end() - static_cast<std::ptrdiff_t>(i + 3));
    EXPECT_FLOAT_EQ(surfaceGap(fine, coarse), surfaceGap(fine, backwards));
    EXPECT_FLOAT_EQ(surfaceGap(coarse, fine), surfaceGap(backwards, fine));
}

}  // namespace
