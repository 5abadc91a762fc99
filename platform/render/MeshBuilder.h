#pragma once

#include <cstdint>
#include <functional>

#include <glm/mat4x4.hpp>

#include "platform/render/MeshData.h"

namespace engine {

/// Appends vertices and triangles. Triangles are wound from the side they should face, so shape code
/// only says which way a face looks, and slivers at poles and apexes are dropped.
class MeshBuilder {
public:
    std::uint32_t vertex(glm::vec3 position, glm::vec3 normal, glm::vec2 uv = glm::vec2(0.0f));

    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, glm::vec3 facing);
    void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, glm::vec3 facing);

    /// A flat rectangle around `centre` spanning ±halfU and ±halfV, facing `normal`; uv in metres.
    void rectangle(glm::vec3 centre, glm::vec3 halfU, glm::vec3 halfV, glm::vec3 normal);

    /// An axis-aligned box of full extent `size` around `centre`.
    void box(glm::vec3 centre, glm::vec3 size);

    /// A smooth surface sampled on a (columns+1) x (rows+1) grid; `sample` gives each vertex.
    void grid(int columns, int rows, const std::function<MeshVertex(int column, int row)>& sample);

    /// A flat disc of `radius` at height `y`, facing +Y or -Y.
    void disc(float y, float radius, int segments, float facingY);

    /// Appends another mesh moved by `transform` (normals follow its rotation and scale).
    void append(const MeshData& other, const glm::mat4& transform);

    bool empty() const { return data_.indices.empty(); }
    MeshData take() { return std::move(data_); }

private:
    MeshData data_;
};

}  // namespace engine
