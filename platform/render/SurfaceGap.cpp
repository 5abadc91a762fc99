/*
 * Measures how far two meshes stray from each other by testing sample points of each against all
 * triangles of the other. Distances stay squared through the search, and surfaceGap() takes one
 * root at the end.
 */
#include "platform/render/SurfaceGap.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

namespace engine {

namespace {

struct Triangle {
    glm::vec3 a, b, c;
};

// Indices left over after the last full triple are ignored.
std::vector<Triangle> trianglesOf(const MeshData& mesh) {
    std::vector<Triangle> out;
    out.reserve(mesh.indices.size() / 3);
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
        out.push_back({mesh.vertices[mesh.indices[i]].position, mesh.vertices[mesh.indices[i + 1]].position,
                       mesh.vertices[mesh.indices[i + 2]].position});
    return out;
}

/// The point of triangle abc nearest to p, by the region of the triangle's plane p projects into.
glm::vec3 nearestOnTriangle(glm::vec3 p, const Triangle& t) {
    // Corners are tested first, then edges, then the inside; later tests rely on the earlier ones
    // having failed.
    glm::vec3 ab = t.b - t.a, ac = t.c - t.a, ap = p - t.a;
    float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f) return t.a;
    glm::vec3 bp = p - t.b;
    float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) return t.b;
    float vc = d1 * d4 - d3 * d2;
    // For a = (0,0,0), b = (4,0,0), c = (0,4,0) and p = (1,-2,0), d1 = 4 and d3 = -12, so the
    // point lies 4 / 16 along ab, at (1,0,0).
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return t.a + ab * (d1 / (d1 - d3));
    glm::vec3 cp = p - t.c;
    float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) return t.c;
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return t.a + ac * (d2 / (d2 - d6));
    float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && d4 - d3 >= 0.0f && d5 - d6 >= 0.0f)
        return t.b + (t.c - t.b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // va, vb and vc are in proportion to the corners' weights; dividing by their sum makes them
    // add up to 1.
    float denominator = 1.0f / (va + vb + vc);
    return t.a + ab * (vb * denominator) + ac * (vc * denominator);
}

float squaredDistanceTo(glm::vec3 p, const std::vector<Triangle>& surface) {
    float nearest = 1e30f;
    for (const Triangle& t : surface) {
        glm::vec3 d = p - nearestOnTriangle(p, t);
        nearest = std::min(nearest, glm::dot(d, d));
    }
    return nearest;
}

/// The farthest any sample of `from` lies from `to`, squared.
float oneWay(const std::vector<Triangle>& from, const std::vector<Triangle>& to) {
    // Two empty meshes match; an empty one against a filled one gives a gap of about 1e15.
    if (to.empty()) return from.empty() ? 0.0f : 1e30f;
    float farthest = 0.0f;
    for (const Triangle& t : from)
        for (glm::vec3 p : {t.a, t.b, t.c, (t.a + t.b) * 0.5f, (t.b + t.c) * 0.5f, (t.c + t.a) * 0.5f,
                            (t.a + t.b + t.c) / 3.0f})
            farthest = std::max(farthest, squaredDistanceTo(p, to));
    return farthest;
}

}  // namespace

// Both directions are needed: a pole missing from `b` shows only in the samples of `a`.
float surfaceGap(const MeshData& a, const MeshData& b) {
    std::vector<Triangle> first = trianglesOf(a), second = trianglesOf(b);
    return std::sqrt(std::max(oneWay(first, second), oneWay(second, first)));
}

}  // namespace engine
