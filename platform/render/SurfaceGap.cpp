#include "platform/render/SurfaceGap.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/render/Bounds.h"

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

float squaredBoxDistance(const Bounds& box, glm::vec3 p) {
    glm::vec3 d = glm::max(glm::max(box.low - p, p - box.high), 0.0f);
    return glm::dot(d, d);
}

/// A tree of boxes over a surface's triangles, split at the middle of the longest side, for the nearest
/// triangle to a point without comparing it with every one.
class TriangleTree {
public:
    explicit TriangleTree(const std::vector<Triangle>& triangles) : triangles_(triangles) {
        order_.resize(triangles.size());
        for (std::size_t i = 0; i < order_.size(); ++i) order_[i] = i;
        if (order_.empty()) return;
        nodes_.emplace_back();
        build(0, 0, order_.size());
    }

    /// The squared distance from `p` to the surface, or to a triangle within `enough` of it once one is
    /// found: nearer than that changes nothing for the caller.
    float squaredDistance(glm::vec3 p, float enough) const {
        float nearest = 1e30f;
        std::size_t stack[64];
        std::size_t depth = 0;
        stack[depth++] = 0;
        while (depth > 0 && nearest > enough) {
            const Node& node = nodes_[stack[--depth]];
            if (squaredBoxDistance(node.box, p) >= nearest) continue;
            if (node.count > 0) {
                for (std::size_t i = node.first; i < node.first + node.count; ++i) {
                    glm::vec3 d = p - nearestOnTriangle(p, triangles_[order_[i]]);
                    nearest = std::min(nearest, glm::dot(d, d));
                }
                continue;
            }
            // The nearer child last, so it is searched first.
            std::size_t a = node.first, b = node.first + 1;
            if (squaredBoxDistance(nodes_[a].box, p) < squaredBoxDistance(nodes_[b].box, p)) std::swap(a, b);
            stack[depth++] = a;
            stack[depth++] = b;
        }
        return nearest;
    }

private:
    static constexpr std::size_t kLeaf = 4;
    struct Node {
        Bounds box;
        std::size_t first = 0;  ///< a leaf's first triangle in order_, else its first child in nodes_
        std::size_t count = 0;  ///< a leaf's triangles; 0: an inner node, its children side by side
    };

    glm::vec3 centre(std::size_t triangle) const {
        const Triangle& t = triangles_[triangle];
        return (t.a + t.b + t.c) / 3.0f;
    }

    /// Fills the node at `at` with the triangles from `begin` to `end` of order_, and its children.
    void build(std::size_t at, std::size_t begin, std::size_t end) {
        Bounds box, centres;
        for (std::size_t i = begin; i < end; ++i) {
            const Triangle& t = triangles_[order_[i]];
            box.add(t.a);
            box.add(t.b);
            box.add(t.c);
            centres.add(centre(order_[i]));
        }
        nodes_[at].box = box;
        glm::vec3 size = centres.size();
        int axis = size.x >= size.y && size.x >= size.z ? 0 : (size.y >= size.z ? 1 : 2);
        if (end - begin <= kLeaf || size[axis] <= 0.0f) {
            nodes_[at].first = begin;
            nodes_[at].count = end - begin;
            return;
        }
        std::size_t middle = begin + (end - begin) / 2;
        std::nth_element(order_.begin() + static_cast<std::ptrdiff_t>(begin),
                         order_.begin() + static_cast<std::ptrdiff_t>(middle),
                         order_.begin() + static_cast<std::ptrdiff_t>(end),
                         [&](std::size_t x, std::size_t y) { return centre(x)[axis] < centre(y)[axis]; });
        std::size_t children = nodes_.size();
        nodes_.resize(children + 2);
        nodes_[at].first = children;
        build(children, begin, middle);
        build(children + 1, middle, end);
    }

    const std::vector<Triangle>& triangles_;
    std::vector<std::size_t> order_;
    std::vector<Node> nodes_;
};

/// The farthest any sample of `from` lies from `to`, squared: exact, and a sample stops being searched
/// as soon as it is found within the farthest so far, where it cannot raise it.
float oneWay(const std::vector<Triangle>& from, const std::vector<Triangle>& to) {
    if (to.empty()) return from.empty() ? 0.0f : 1e30f;
    TriangleTree tree(to);
    float farthest = 0.0f;
    for (const Triangle& t : from)
        for (glm::vec3 p : {t.a, t.b, t.c, (t.a + t.b) * 0.5f, (t.b + t.c) * 0.5f, (t.c + t.a) * 0.5f,
                            (t.a + t.b + t.c) / 3.0f})
            farthest = std::max(farthest, tree.squaredDistance(p, farthest));
    return farthest;
}

}  // namespace

// Both directions are needed: a pole missing from `b` shows only in the samples of `a`.
float surfaceGap(const MeshData& a, const MeshData& b) {
    std::vector<Triangle> first = trianglesOf(a), second = trianglesOf(b);
    return std::sqrt(std::max(oneWay(first, second), oneWay(second, first)));
}

}  // namespace engine
