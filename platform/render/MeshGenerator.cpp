#include "platform/render/MeshGenerator.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

namespace engine {

namespace {

constexpr float kTau = glm::two_pi<float>();

/// Appends vertices and triangles. Triangles are wound from the side they should face, so the shape
/// code only says which way a face looks, and slivers at poles and apexes are dropped.
class MeshBuilder {
public:
    std::uint32_t vertex(glm::vec3 position, glm::vec3 normal) {
        data_.vertices.push_back({position, glm::normalize(normal)});
        return static_cast<std::uint32_t>(data_.vertices.size() - 1);
    }

    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, glm::vec3 facing) {
        const auto& v = data_.vertices;
        glm::vec3 cross = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
        if (glm::dot(cross, cross) < 1e-14f) return;
        if (glm::dot(cross, facing) < 0.0f) std::swap(b, c);
        data_.indices.insert(data_.indices.end(), {a, b, c});
    }

    void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, glm::vec3 facing) {
        triangle(a, b, c, facing);
        triangle(a, c, d, facing);
    }

    /// A flat rectangle around `centre` spanning ±halfU and ±halfV, facing `normal`.
    void rectangle(glm::vec3 centre, glm::vec3 halfU, glm::vec3 halfV, glm::vec3 normal) {
        std::uint32_t a = vertex(centre - halfU - halfV, normal);
        std::uint32_t b = vertex(centre + halfU - halfV, normal);
        std::uint32_t c = vertex(centre + halfU + halfV, normal);
        std::uint32_t d = vertex(centre - halfU + halfV, normal);
        quad(a, b, c, d, normal);
    }

    /// A smooth surface sampled on a (columns+1) x (rows+1) grid; `sample` gives position and normal.
    void grid(int columns, int rows, const std::function<MeshVertex(int column, int row)>& sample) {
        auto first = static_cast<std::uint32_t>(data_.vertices.size());
        for (int r = 0; r <= rows; ++r)
            for (int c = 0; c <= columns; ++c) {
                MeshVertex s = sample(c, r);
                vertex(s.position, s.normal);
            }
        auto at = [&](int c, int r) { return first + static_cast<std::uint32_t>(r * (columns + 1) + c); };
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                std::uint32_t a = at(c, r), b = at(c + 1, r), d = at(c, r + 1), e = at(c + 1, r + 1);
                const auto& v = data_.vertices;
                glm::vec3 facing = v[a].normal + v[b].normal + v[d].normal + v[e].normal;
                quad(a, b, e, d, facing);
            }
    }

    /// A flat disc of `radius` at height `y`, facing +Y or -Y.
    void disc(float y, float radius, int segments, float facingY) {
        glm::vec3 normal(0.0f, facingY, 0.0f);
        std::uint32_t centre = vertex({0.0f, y, 0.0f}, normal);
        auto first = static_cast<std::uint32_t>(data_.vertices.size());
        for (int i = 0; i <= segments; ++i) {
            float angle = kTau * static_cast<float>(i) / static_cast<float>(segments);
            vertex({radius * std::cos(angle), y, radius * std::sin(angle)}, normal);
        }
        for (int i = 0; i < segments; ++i)
            triangle(centre, first + static_cast<std::uint32_t>(i), first + static_cast<std::uint32_t>(i + 1),
                     normal);
    }

    MeshData take() { return std::move(data_); }

private:
    MeshData data_;
};

int roundSegments(const MeshDesc& desc) {
    return std::max(desc.segments, 3);
}

float angleOf(int step, int steps) {
    return kTau * static_cast<float>(step) / static_cast<float>(steps);
}

MeshData box(const MeshDesc& d) {
    MeshBuilder b;
    glm::vec3 h = d.size * 0.5f;
    for (float s : {-1.0f, 1.0f}) {
        b.rectangle({s * h.x, 0, 0}, {0, 0, h.z}, {0, h.y, 0}, {s, 0, 0});
        b.rectangle({0, s * h.y, 0}, {h.x, 0, 0}, {0, 0, h.z}, {0, s, 0});
        b.rectangle({0, 0, s * h.z}, {h.x, 0, 0}, {0, h.y, 0}, {0, 0, s});
    }
    return b.take();
}

MeshData plane(const MeshDesc& d) {
    MeshBuilder b;
    b.rectangle({0, 0, 0}, {d.size.x * 0.5f, 0, 0}, {0, 0, d.size.z * 0.5f}, {0, 1, 0});
    return b.take();
}

MeshData cylinder(const MeshDesc& d) {
    MeshBuilder b;
    int n = roundSegments(d);
    float half = d.size.y * 0.5f;
    b.grid(n, 1, [&](int c, int r) {
        glm::vec3 out(std::cos(angleOf(c, n)), 0.0f, std::sin(angleOf(c, n)));
        return MeshVertex{out * d.radius + glm::vec3(0, r == 0 ? -half : half, 0), out};
    });
    b.disc(half, d.radius, n, 1.0f);
    b.disc(-half, d.radius, n, -1.0f);
    return b.take();
}

MeshData cone(const MeshDesc& d) {
    MeshBuilder b;
    int n = roundSegments(d);
    float height = d.size.y;
    b.grid(n, 1, [&](int c, int r) {
        float cs = std::cos(angleOf(c, n)), sn = std::sin(angleOf(c, n));
        glm::vec3 normal(cs * height, d.radius, sn * height);
        glm::vec3 base(cs * d.radius, -height * 0.5f, sn * d.radius);
        return MeshVertex{r == 0 ? base : glm::vec3(0, height * 0.5f, 0), normal};
    });
    b.disc(-height * 0.5f, d.radius, n, -1.0f);
    return b.take();
}

MeshData sphere(const MeshDesc& d) {
    MeshBuilder b;
    int around = roundSegments(d);
    int rings = std::max(around / 2, 2);
    b.grid(around, rings, [&](int c, int r) {
        float polar = glm::pi<float>() * static_cast<float>(r) / static_cast<float>(rings);
        glm::vec3 out(std::sin(polar) * std::cos(angleOf(c, around)), std::cos(polar),
                      std::sin(polar) * std::sin(angleOf(c, around)));
        return MeshVertex{out * d.radius, out};
    });
    return b.take();
}

MeshData ring(const MeshDesc& d) {
    MeshBuilder b;
    int around = roundSegments(d);
    int tube = std::max(around / 2, 8);
    float tubeRadius = d.thickness * 0.5f;
    b.grid(around, tube, [&](int c, int r) {
        glm::vec3 radial(std::cos(angleOf(c, around)), std::sin(angleOf(c, around)), 0.0f);
        float t = angleOf(r, tube);
        glm::vec3 out = std::cos(t) * radial + std::sin(t) * glm::vec3(0, 0, 1);
        return MeshVertex{radial * d.radius + out * tubeRadius, out};
    });
    return b.take();
}

MeshData ramp(const MeshDesc& d) {
    MeshBuilder b;
    float hx = d.size.x * 0.5f, h = d.size.y, hz = d.size.z * 0.5f;
    b.rectangle({0, 0, 0}, {hx, 0, 0}, {0, 0, hz}, {0, -1, 0});
    b.rectangle({0, h * 0.5f, -hz}, {hx, 0, 0}, {0, h * 0.5f, 0}, {0, 0, -1});
    b.rectangle({0, h * 0.5f, 0}, {hx, 0, 0}, {0, -h * 0.5f, hz}, {0, d.size.z, h});
    for (float s : {-1.0f, 1.0f}) {
        glm::vec3 normal(s, 0, 0);
        std::uint32_t low = b.vertex({s * hx, 0, hz}, normal);
        std::uint32_t back = b.vertex({s * hx, 0, -hz}, normal);
        std::uint32_t top = b.vertex({s * hx, h, -hz}, normal);
        b.triangle(low, back, top, normal);
    }
    return b.take();
}

MeshData loopSegment(const MeshDesc& d) {
    MeshBuilder b;
    int steps = std::max(d.segments, 1);
    float sweep = glm::radians(std::clamp(d.sweepDegrees, 0.0f, 360.0f));
    float half = d.size.x * 0.5f;
    float inner = d.radius, outer = d.radius + d.thickness;
    glm::vec3 centre(0, d.radius, 0);
    // Unit vector from the circle's centre to the deck at `angle` along the sweep (0: the bottom).
    auto spoke = [](float angle) { return glm::vec3(0, -std::cos(angle), -std::sin(angle)); };
    auto angleAt = [&](int step) { return sweep * static_cast<float>(step) / static_cast<float>(steps); };

    b.grid(1, steps, [&](int c, int r) {
        glm::vec3 s = spoke(angleAt(r));
        return MeshVertex{centre + s * inner + glm::vec3(c == 0 ? -half : half, 0, 0), -s};
    });
    b.grid(1, steps, [&](int c, int r) {
        glm::vec3 s = spoke(angleAt(r));
        return MeshVertex{centre + s * outer + glm::vec3(c == 0 ? -half : half, 0, 0), s};
    });
    for (float side : {-1.0f, 1.0f})
        b.grid(1, steps, [&](int c, int r) {
            glm::vec3 s = spoke(angleAt(r));
            return MeshVertex{centre + s * (c == 0 ? inner : outer) + glm::vec3(side * half, 0, 0),
                              {side, 0, 0}};
        });
    if (d.sweepDegrees < 360.0f) {
        // Open ends face back along the track where it starts and ahead where it stops.
        for (float angle : {0.0f, sweep}) {
            glm::vec3 s = spoke(angle);
            glm::vec3 ahead(0, std::sin(angle), -std::cos(angle));
            glm::vec3 facing = angle == 0.0f ? -ahead : ahead;
            float mid = (inner + outer) * 0.5f;
            b.rectangle(centre + s * mid, {half, 0, 0}, s * (d.thickness * 0.5f), facing);
        }
    }
    return b.take();
}

}  // namespace

MeshData generateMesh(const MeshDesc& desc) {
    switch (desc.shape) {
        case MeshShape::Box:
            return box(desc);
        case MeshShape::Cylinder:
            return cylinder(desc);
        case MeshShape::Ramp:
            return ramp(desc);
        case MeshShape::LoopSegment:
            return loopSegment(desc);
        case MeshShape::Ring:
            return ring(desc);
        case MeshShape::Cone:
            return cone(desc);
        case MeshShape::Plane:
            return plane(desc);
        case MeshShape::Sphere:
            return sphere(desc);
    }
    return {};
}

}  // namespace engine
