/*
 * Collects vertices and indexed triangles into one mesh and turns each face towards the side its
 * caller names. The shape methods all add vertices first and then pass their indices down through
 * quad or triangle, where slivers are dropped and the winding is settled; append alone copies
 * indices directly, having its own mirror test. Taking the result moves the mesh out, so it is the
 * last step of a build.
 */
#include "platform/render/MeshBuilder.h"

#include <cmath>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/matrix.hpp>

namespace engine {

// The normal may have any length but zero, which can't be normalised. The returned index stays
// valid as more vertices are added.
std::uint32_t MeshBuilder::vertex(glm::vec3 position, glm::vec3 normal, glm::vec2 uv) {
    data_.vertices.push_back({position, glm::normalize(normal), uv});
    return static_cast<std::uint32_t>(data_.vertices.size() - 1);
}

void MeshBuilder::triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, glm::vec3 facing) {
    const auto& v = data_.vertices;
    glm::vec3 cross = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
    // The cross product's length is twice the area, so this drops triangles whose doubled area is
    // below 1e-7. Their vertices stay in the mesh, unused by this triangle.
    if (glm::dot(cross, cross) < 1e-14f) return;
    // The cross product points to the side from which a, b, c run counter-clockwise; if that is
    // away from `facing`, swapping two corners reverses it.
    if (glm::dot(cross, facing) < 0.0f) std::swap(b, c);
    data_.indices.insert(data_.indices.end(), {a, b, c});
}

// The corners must go round the outline, as both triangles share the diagonal a-c. Where two
// neighbouring corners coincide, one triangle collapses and is dropped while the other remains.
void MeshBuilder::quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, glm::vec3 facing) {
    triangle(a, b, c, facing);
    triangle(a, c, d, facing);
}

void MeshBuilder::rectangle(glm::vec3 centre, glm::vec3 halfU, glm::vec3 halfV, glm::vec3 normal) {
    float u = glm::length(halfU), v = glm::length(halfV);
    std::uint32_t a = vertex(centre - halfU - halfV, normal, {-u, -v});
    std::uint32_t b = vertex(centre + halfU - halfV, normal, {u, -v});
    std::uint32_t c = vertex(centre + halfU + halfV, normal, {u, v});
    std::uint32_t d = vertex(centre - halfU + halfV, normal, {-u, v});
    quad(a, b, c, d, normal);
}

// Each face gets four vertices of its own, so normals stay flat and edges sharp: 24 vertices in
// all.
void MeshBuilder::box(glm::vec3 centre, glm::vec3 size) {
    glm::vec3 h = size * 0.5f;
    for (float s : {-1.0f, 1.0f}) {
        rectangle(centre + glm::vec3(s * h.x, 0, 0), {0, 0, h.z}, {0, h.y, 0}, {s, 0, 0});
        rectangle(centre + glm::vec3(0, s * h.y, 0), {h.x, 0, 0}, {0, 0, h.z}, {0, s, 0});
        rectangle(centre + glm::vec3(0, 0, s * h.z), {h.x, 0, 0}, {0, h.y, 0}, {0, 0, s});
    }
}

void MeshBuilder::grid(int columns, int rows, const std::function<MeshVertex(int column, int row)>& sample) {
    // Indices are offset by what the mesh already holds, so several grids can share one builder.
    auto first = static_cast<std::uint32_t>(data_.vertices.size());
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= columns; ++c) {
            MeshVertex s = sample(c, r);
            vertex(s.position, s.normal, s.uv);
        }
    auto at = [&](int c, int r) { return first + static_cast<std::uint32_t>(r * (columns + 1) + c); };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            std::uint32_t a = at(c, r), b = at(c + 1, r), d = at(c, r + 1), e = at(c + 1, r + 1);
            const auto& v = data_.vertices;
            // The four normals are summed because a single one may be a poor guide on a curved
            // cell; `quad` needs only the general side.
            glm::vec3 facing = v[a].normal + v[b].normal + v[d].normal + v[e].normal;
            quad(a, b, e, d, facing);
        }
}

void MeshBuilder::disc(float y, float radius, int segments, float facingY) {
    glm::vec3 normal(0.0f, facingY, 0.0f);
    std::uint32_t centre = vertex({0.0f, y, 0.0f}, normal);
    auto first = static_cast<std::uint32_t>(data_.vertices.size());
    // The rim has one vertex more than segments; the last repeats the first one's place, so the
    // loop below needs no wrap-around.
    for (int i = 0; i <= segments; ++i) {
        float angle = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
        glm::vec2 at(radius * std::cos(angle), radius * std::sin(angle));
        vertex({at.x, y, at.y}, normal, at);
    }
    for (int i = 0; i < segments; ++i)
        triangle(centre, first + static_cast<std::uint32_t>(i), first + static_cast<std::uint32_t>(i + 1),
                 normal);
}

void MeshBuilder::append(const MeshData& other, const glm::mat4& transform) {
    auto first = static_cast<std::uint32_t>(data_.vertices.size());
    // The inverse transpose keeps normals perpendicular under uneven scale, where the plain matrix
    // would tilt them. The transform must therefore be invertible.
    glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(transform)));
    bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    for (const MeshVertex& v : other.vertices)
        data_.vertices.push_back(
            {glm::vec3(transform * glm::vec4(v.position, 1.0f)), glm::normalize(normals * v.normal), v.uv});
    for (std::size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        // A mirroring transform turns the winding inside out; swapping two corners turns it back.
        std::uint32_t a = other.indices[i], b = other.indices[i + 1], c = other.indices[i + 2];
        if (mirrored) std::swap(b, c);
        data_.indices.insert(data_.indices.end(), {first + a, first + b, first + c});
    }
}

}  // namespace engine
