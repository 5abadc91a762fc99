/*
 * Tests generated meshes by geometric properties instead of stored vertex lists. A table pairs
 * mesh descriptions with expected bounding boxes, and two tests walk it: one checks indices,
 * normals and winding, the other the extents. The loop and the ramp get further tests of where
 * their surface lies and which way it climbs, which a bounding box can't show. The last test
 * checks that the cache hands out one stored mesh per distinct description.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "platform/render/MeshCache.h"
#include "platform/render/MeshGenerator.h"

namespace {

using engine::MeshData;
using engine::MeshDesc;
using engine::MeshShape;

struct ShapeCase {
    const char* name;
    MeshDesc desc;
    // Extremes of the vertex positions. The ring's tube is centred on its radius, so 3.0 + 0.5 / 2
    // gives 3.25. The loop puts its whole thickness outside the radius: around a centre at y = 5
    // it spans -0.5 to 10.5.
    glm::vec3 min, max;
};

MeshDesc make(MeshShape shape, glm::vec3 size, float radius = 0.5f, float thickness = 0.2f,
              float sweep = 360.0f) {
    MeshDesc d;
    d.shape = shape;
    d.size = size;
    d.radius = radius;
    d.thickness = thickness;
    d.sweepDegrees = sweep;
    return d;
}

// Every shape with the bounding box its description promises (segments = 32 hits the axis extremes).
const ShapeCase kShapes[] = {
    {"box", make(MeshShape::Box, {2, 3, 4}), {-1, -1.5f, -2}, {1, 1.5f, 2}},
    {"plane", make(MeshShape::Plane, {4, 0, 6}), {-2, 0, -3}, {2, 0, 3}},
    {"cylinder", make(MeshShape::Cylinder, {0, 2, 0}, 1.0f), {-1, -1, -1}, {1, 1, 1}},
    {"cone", make(MeshShape::Cone, {0, 3, 0}, 0.5f), {-0.5f, -1.5f, -0.5f}, {0.5f, 1.5f, 0.5f}},
    {"sphere", make(MeshShape::Sphere, {1, 1, 1}, 1.5f), {-1.5f, -1.5f, -1.5f}, {1.5f, 1.5f, 1.5f}},
    {"ramp", make(MeshShape::Ramp, {2, 1, 4}), {-1, 0, -2}, {1, 1, 2}},
    {"ring", make(MeshShape::Ring, {1, 1, 1}, 3.0f, 0.5f), {-3.25f, -3.25f, -0.25f}, {3.25f, 3.25f, 0.25f}},
    {"full loop", make(MeshShape::LoopSegment, {4, 0, 0}, 5.0f, 0.5f), {-2, -0.5f, -5.5f}, {2, 10.5f, 5.5f}},
    {"half loop",
     make(MeshShape::LoopSegment, {4, 0, 0}, 5.0f, 0.5f, 180.0f),
     {-2, -0.5f, -5.5f},
     {2, 10.5f, 0}},
};

// The result is deliberately not normalised: its length is twice the triangle's area, so a
// degenerate triangle gives zero, and its direction follows the counter-clockwise order of the
// indices.
glm::vec3 faceNormal(const MeshData& m, std::size_t triangle) {
    const glm::vec3& a = m.vertices[m.indices[triangle * 3]].position;
    const glm::vec3& b = m.vertices[m.indices[triangle * 3 + 1]].position;
    const glm::vec3& c = m.vertices[m.indices[triangle * 3 + 2]].position;
    return glm::cross(b - a, c - a);
}

TEST(MeshGenerator, EveryShapeIsWellFormedAndFacesItsNormals) {
    for (const ShapeCase& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        MeshData m = engine::generateMesh(shape.desc);
        ASSERT_FALSE(m.indices.empty());
        ASSERT_EQ(m.indices.size() % 3, 0u);
        // This has to stop the test before faceNormal uses the indices to reach into the vertex
        // array.
        for (std::uint32_t index : m.indices) ASSERT_LT(index, m.vertices.size());
        for (const auto& v : m.vertices) ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        for (std::size_t t = 0; t < m.indices.size() / 3; ++t) {
            glm::vec3 face = faceNormal(m, t);
            ASSERT_GT(glm::length(face), 0.0f) << "degenerate triangle " << t;
            // Smooth shapes have corner normals that differ from the flat face normal, so only the
            // sign of the dot product is checked, at all three corners.
            for (int k = 0; k < 3; ++k)
                ASSERT_GT(glm::dot(face, m.vertices[m.indices[t * 3 + k]].normal), 0.0f)
                    << "triangle " << t << " is wound against its normals";
        }
    }
}

TEST(MeshGenerator, BoundsMatchTheDescription) {
    for (const ShapeCase& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        MeshData m = engine::generateMesh(shape.desc);
        // Starts inverted, far outside the shapes in the table, so the first vertex replaces both
        // limits.
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (const auto& v : m.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(lo[axis], shape.min[axis], 1e-4f) << "axis " << axis;
            EXPECT_NEAR(hi[axis], shape.max[axis], 1e-4f) << "axis " << axis;
        }
    }
}

TEST(MeshGenerator, LoopDeckRunsAtRadiusFromItsCentreAndEntersAlongMinusZ) {
    const float radius = 6.0f, thickness = 0.4f;
    MeshDesc desc = make(MeshShape::LoopSegment, {3, 0, 0}, radius, thickness, 270.0f);
    desc.segments = 24;  // steps of 11.25 degrees: one lands on the quarter turn
    MeshData m = engine::generateMesh(desc);
    const glm::vec3 centre(0, radius, 0);
    int inner = 0, outer = 0;
    for (const auto& v : m.vertices) {
        // The loop bends around an axis parallel to X, so distance and direction from the centre
        // are measured in the YZ plane.
        glm::vec2 fromCentre(v.position.y - centre.y, v.position.z - centre.z);
        glm::vec2 normal(v.normal.y, v.normal.z);
        if (std::abs(v.normal.x) > 0.5f || glm::length(normal) < 0.99f) continue;  // side walls, end caps
        // Cosine between the outward radius and the normal: -1 on the inner surface, +1 on the
        // outer one. A face whose normal runs along the track gives about 0 and matches neither
        // branch.
        float along = glm::dot(glm::normalize(fromCentre), normal);
        if (along < -0.999f) {  // faces the centre: the driving surface
            EXPECT_NEAR(glm::length(fromCentre), radius, 1e-4f);
            ++inner;
        } else if (along > 0.999f) {
            EXPECT_NEAR(glm::length(fromCentre), radius + thickness, 1e-4f);
            ++outer;
        }
    }
    // Without these counts the test would pass even if the filters above had skipped every vertex.
    EXPECT_GT(inner, 0);
    EXPECT_GT(outer, 0);
    // The driving surface starts at the origin, flat, heading along -Z (the car climbs the front first).
    bool startsFlatAtOrigin = false, climbsAhead = false;
    for (const auto& v : m.vertices) {
        if (glm::length(glm::vec2(v.position.y, v.position.z)) < 1e-4f && v.normal.y > 0.999f)
            startsFlatAtOrigin = true;
        // After 90 degrees the deck is level with the centre, at y = 6 and z = -6, and its normal
        // points back to the centre along +Z.
        if (std::abs(v.position.z + radius) < 1e-3f && std::abs(v.position.y - radius) < 1e-3f &&
            v.normal.z > 0.999f)
            climbsAhead = true;
    }
    EXPECT_TRUE(startsFlatAtOrigin);
    EXPECT_TRUE(climbsAhead) << "a quarter of the way round the deck must stand vertical at z = -radius";
}

TEST(MeshGenerator, RampTopRisesFromTheBackToFullHeightAtMinusZ) {
    const glm::vec3 size(3, 1.5f, 6);
    MeshData m = engine::generateMesh(make(MeshShape::Ramp, size));
    // The slope climbs along (0, size.y, -size.z). The dot product of that with (0, size.z,
    // size.y) is zero, so this vector is perpendicular to it.
    glm::vec3 slopeNormal = glm::normalize(glm::vec3(0, size.z, size.y));
    int onTop = 0;
    for (const auto& v : m.vertices) {
        if (glm::dot(v.normal, slopeNormal) < 0.9999f) continue;
        // For size.z = 6 the front edge at z = -3 gives 1.5 * (0.5 + 0.5) = 1.5, and the back edge
        // at z = 3 gives 0.
        EXPECT_NEAR(v.position.y, size.y * (0.5f - v.position.z / size.z), 1e-4f);
        ++onTop;
    }
    // The slope is a single quad whose four corners carry its own normal, not one averaged with
    // the neighbouring faces.
    EXPECT_EQ(onTop, 4);
}

TEST(MeshCache, BuildsEachDistinctDescriptionOnce) {
    engine::MeshCache cache;
    MeshDesc a = make(MeshShape::Box, {1, 2, 3});
    MeshDesc b = a;
    b.size.z = 4;
    const MeshData& first = cache.get(a);
    // Comparing addresses proves that the stored mesh itself comes back, not an equal copy.
    EXPECT_EQ(&cache.get(a), &first);
    EXPECT_NE(&cache.get(b), &first);
    EXPECT_EQ(cache.size(), 2u);
}

}  // namespace
