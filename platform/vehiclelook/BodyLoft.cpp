#include "platform/vehiclelook/BodyLoft.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include "platform/render/MeshBuilder.h"

namespace engine {

namespace {

/// A point of the section at `angle` (radians, 0 at the top, going round through +X).
glm::vec3 sectionPoint(const LoftSection& s, float angle) {
    float sn = std::sin(angle), cs = std::cos(angle);
    float e = 2.0f / s.roundness;
    float x = std::copysign(std::pow(std::abs(sn), e), sn);
    float y = std::copysign(std::pow(std::abs(cs), e), cs);
    float top = s.topHalfWidth >= 0.0f ? s.topHalfWidth : s.halfWidth;
    float width = y > 0.0f ? s.halfWidth + (top - s.halfWidth) * y : s.halfWidth;
    return {x * width, s.centreY + y * s.halfHeight, s.z};
}

/// A smooth grid over the sections at the given angles; normals from the neighbouring points.
void sweep(MeshBuilder& b, const std::vector<LoftSection>& sections, const std::vector<float>& angles) {
    int columns = static_cast<int>(angles.size()) - 1, rows = static_cast<int>(sections.size()) - 1;
    auto at = [&](int c, int r) {
        return sectionPoint(sections[static_cast<std::size_t>(r)], angles[static_cast<std::size_t>(c)]);
    };
    b.grid(columns, rows, [&](int c, int r) {
        glm::vec3 p = at(c, r);
        glm::vec3 round = at(std::min(c + 1, columns), r) - at(std::max(c - 1, 0), r);
        glm::vec3 along = at(c, std::min(r + 1, rows)) - at(c, std::max(r - 1, 0));
        glm::vec3 n = glm::cross(round, along);
        glm::vec3 outward = p - glm::vec3(0.0f, sections[static_cast<std::size_t>(r)].centreY, p.z);
        if (glm::dot(n, n) < 1e-12f) n = outward;
        if (glm::dot(n, outward) < 0.0f) n = -n;
        return MeshVertex{p, n, {p.x, p.z}};
    });
}

std::vector<float> angleRange(float from, float to, int steps) {
    std::vector<float> angles;
    for (int i = 0; i <= steps; ++i)
        angles.push_back(from + (to - from) * static_cast<float>(i) / static_cast<float>(steps));
    return angles;
}

}  // namespace

MeshData loftBody(const std::vector<LoftSection>& sections, int around, float fromAngle, float toAngle) {
    MeshBuilder b;
    if (fromAngle <= 0.0f && toAngle >= 180.0f) {
        // One closed ring with its seam underneath, where nobody looks.
        sweep(b, sections, angleRange(glm::pi<float>(), 3.0f * glm::pi<float>(), around));
        for (std::size_t end : {std::size_t{0}, sections.size() - 1}) {
            const LoftSection& s = sections[end];
            const LoftSection& other = sections[end == 0 ? sections.size() - 1 : 0];
            glm::vec3 facing(0, 0, s.z < other.z ? -1.0f : 1.0f);
            std::uint32_t centre = b.vertex({0, s.centreY, s.z}, facing);
            for (int c = 0; c < around; ++c) {
                float a0 = glm::two_pi<float>() * static_cast<float>(c) / static_cast<float>(around);
                float a1 = glm::two_pi<float>() * static_cast<float>(c + 1) / static_cast<float>(around);
                b.triangle(centre, b.vertex(sectionPoint(s, a0), facing), b.vertex(sectionPoint(s, a1), facing),
                           facing);
            }
        }
    } else {
        float from = glm::radians(fromAngle), to = glm::radians(toAngle);
        int steps = std::max(2, around / 2);
        sweep(b, sections, angleRange(from, to, steps));
        sweep(b, sections, angleRange(-to, -from, steps));
    }
    return b.take();
}

}  // namespace engine
