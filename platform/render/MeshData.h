#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    /// Surface coordinates in metres (across, along) that patterned surfaces are painted by.
    glm::vec2 uv{0.0f};
};

/// Triangles of a procedural mesh in its object's local space: counter-clockwise seen from the side the
/// normals point to, no degenerate triangles (collision shapes are built from the same data).
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

}  // namespace engine
