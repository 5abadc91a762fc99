/*
 * Turns a shape description into triangles, with one function per shape behind a single switch.
 * Each function makes its own builder, samples curved faces as grids and flat ones as rectangles,
 * discs or triangles, and takes the finished mesh out. Faces that meet at a hard edge are added
 * separately, so that each keeps its own normals.
 */
#include "platform/render/MeshGenerator.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include "platform/render/MeshBuilder.h"

namespace engine {

namespace {

constexpr float kTau = glm::two_pi<float>();

// Fewer than three steps would enclose no area.
int roundSegments(const MeshDesc& desc) {
    return std::max(desc.segments, 3);
}

// Step 0 and step `steps` are the same direction, so grids sampled from 0 to n close with a
// doubled seam column.
float angleOf(int step, int steps) {
    return kTau * static_cast<float>(step) / static_cast<float>(steps);
}

MeshData box(const MeshDesc& d) {
    MeshBuilder b;
    b.box(glm::vec3(0.0f), d.size);
    return b.take();
}

// Lies at y = 0 and faces up; the description's y size plays no part.
MeshData plane(const MeshDesc& d) {
    MeshBuilder b;
    b.rectangle({0, 0, 0}, {d.size.x * 0.5f, 0, 0}, {0, 0, d.size.z * 0.5f}, {0, 1, 0});
    return b.take();
}

MeshData cylinder(const MeshDesc& d) {
    MeshBuilder b;
    int n = roundSegments(d);
    float half = d.size.y * 0.5f;
    // Row 0 is the bottom edge and row 1 the top. The wall's normals point straight out, so the
    // caps below bring their own rim vertices.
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
        // Perpendicular to the slope: the line up the side is (-cs * radius, height, -sn *
        // radius), and its dot product with this normal is zero. The vertex step normalises it.
        glm::vec3 normal(cs * height, d.radius, sn * height);
        glm::vec3 base(cs * d.radius, -height * 0.5f, sn * d.radius);
        // Every column has its own apex vertex, so each keeps its own normal. The cell's top edge
        // has no length, and the builder drops the triangle on it.
        return MeshVertex{r == 0 ? base : glm::vec3(0, height * 0.5f, 0), normal};
    });
    b.disc(-height * 0.5f, d.radius, n, -1.0f);
    return b.take();
}

MeshData sphere(const MeshDesc& d) {
    MeshBuilder b;
    int around = roundSegments(d);
    // Pole to pole is half a turn, so half as many rings give cells of even angle: 16 around makes
    // 8 rings of 22.5 degrees. Two rings are the least that leave a row between the poles.
    int rings = std::max(around / 2, 2);
    b.grid(around, rings, [&](int c, int r) {
        float polar = glm::pi<float>() * static_cast<float>(r) / static_cast<float>(rings);
        glm::vec3 out(std::sin(polar) * std::cos(angleOf(c, around)), std::cos(polar),
                      std::sin(polar) * std::sin(angleOf(c, around)));
        return MeshVertex{out * d.radius, out};
    });
    return b.take();
}

// The ring stands upright in the XY plane with its hole along Z. Columns go round the ring and
// rows round the tube, which gets at least 8 steps however coarse the ring is.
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
    // The slope runs from the high edge at -Z down to the low edge at +Z. Its normal (0, size.z,
    // h) is at right angles to that line, as -h/2 * size.z + size.z/2 * h is zero.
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
    // With the centre one radius up, the driving surface starts at the origin and first heads
    // towards -Z.
    glm::vec3 centre(0, d.radius, 0);
    // Unit vector from the circle's centre to the deck at `angle` along the sweep (0: the bottom).
    auto spoke = [](float angle) { return glm::vec3(0, -std::cos(angle), -std::sin(angle)); };
    auto angleAt = [&](int step) { return sweep * static_cast<float>(step) / static_cast<float>(steps); };

    // The driving surface: its normals point in to the centre. v is the arc length, so a quarter
    // turn at radius 10 ends at about 15.7.
    b.grid(1, steps, [&](int c, int r) {
        glm::vec3 s = spoke(angleAt(r));
        return MeshVertex{centre + s * inner + glm::vec3(c == 0 ? -half : half, 0, 0), -s,
                          {c == 0 ? -half : half, angleAt(r) * inner}};
    });
    b.grid(1, steps, [&](int c, int r) {
        glm::vec3 s = spoke(angleAt(r));
        return MeshVertex{centre + s * outer + glm::vec3(c == 0 ? -half : half, 0, 0), s};
    });
    // The side walls take column 0 on the inner radius and column 1 on the outer, closing the gap
    // between the two faces.
    for (float side : {-1.0f, 1.0f})
        b.grid(1, steps, [&](int c, int r) {
            glm::vec3 s = spoke(angleAt(r));
            return MeshVertex{centre + s * (c == 0 ? inner : outer) + glm::vec3(side * half, 0, 0),
                              {side, 0, 0}};
        });
    // A full circle meets itself, so end caps would lie inside the deck.
    if (d.sweepDegrees < 360.0f) {
        // Open ends face back along the track where it starts and ahead where it stops.
        for (float angle : {0.0f, sweep}) {
            glm::vec3 s = spoke(angle);
            // The derivative of the spoke by angle, which is the direction of travel: -Z at the
            // bottom, straight up after a quarter turn.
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
        case MeshShape::Custom:
            // Returns a copy of the custom mesh, or an empty mesh when none is set.
            return desc.custom ? *desc.custom : MeshData{};
    }
    return {};
}

}  // namespace engine
