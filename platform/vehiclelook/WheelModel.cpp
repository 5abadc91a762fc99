#include "platform/vehiclelook/WheelModel.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/SceneObject.h"
#include "platform/render/Lathe.h"
#include "platform/vehiclelook/ModelParts.h"

namespace engine {

namespace {

const Material kTyre{{0.06f, 0.06f, 0.065f, 1.0f}, {}, false, Surface::Rubber};
const Material kRim{{0.78f, 0.80f, 0.84f, 1.0f}, {}, false, Surface::Metal};

// A wheel is small on screen: a 16-sided tyre strays from a circle by about 6 mm at a car's wheel size,
// under a pixel from the chase camera and the garage's turntable; its normals round the rest.
constexpr int kTyreSegments = 16;
constexpr int kShoulderSteps = 2;
constexpr int kRimSegments = 12;
constexpr int kSpokeSides = 4;
constexpr int kKnobsPerRow = 10;

/// A surface of revolution about Y through the (radius, y) profile points, normals from the profile.
void appendLathe(MeshBuilder& b, const std::vector<glm::vec2>& profile, int segments) {
    std::vector<ProfilePoint> points;
    points.reserve(profile.size());
    std::size_t last = profile.size() - 1;
    for (std::size_t r = 0; r < profile.size(); ++r) {
        glm::vec2 d = profile[std::min(r + 1, last)] - profile[r == 0 ? 0 : r - 1];
        // Outward for a profile running -Y to +Y.
        points.push_back({profile[r].x, profile[r].y, glm::normalize(glm::vec2(d.y, -d.x))});
    }
    b.append(lathe(points, segments), glm::mat4(1.0f));
}

/// A tread block `size` big (radial, across, along) round the origin, radially along +X: its five
/// faces that show, the one on the tyre left out.
MeshData treadBlock(glm::vec3 size) {
    MeshBuilder b;
    glm::vec3 h = size * 0.5f;
    b.rectangle({h.x, 0, 0}, {0, 0, h.z}, {0, h.y, 0}, {1, 0, 0});
    for (float s : {-1.0f, 1.0f}) {
        b.rectangle({0, s * h.y, 0}, {h.x, 0, 0}, {0, 0, h.z}, {0, s, 0});
        b.rectangle({0, 0, s * h.z}, {h.x, 0, 0}, {0, h.y, 0}, {0, 0, s});
    }
    return b.take();
}

}  // namespace

void buildWheelModel(SceneObject& wheel, float radius, float width, bool outwardPositiveY, bool offRoad) {
    float h = width * 0.5f, rim = radius * (offRoad ? 0.55f : 0.66f), bevel = std::min(width * 0.3f, 0.07f);
    float tread = offRoad ? radius - 0.025f : radius;
    float out = outwardPositiveY ? 1.0f : -1.0f;
    float face = out * h * 0.72f;  // the spokes' plane
    MeshBuilder tyre;
    std::vector<glm::vec2> profile;
    // Inner sidewall, rounded shoulders and tread, outer sidewall.
    profile.push_back({rim, -h * 0.9f});
    profile.push_back({tread - bevel, -h});
    for (int i = 1; i <= kShoulderSteps; ++i) {
        float a = glm::half_pi<float>() * static_cast<float>(i) / kShoulderSteps;
        profile.push_back({tread - bevel + bevel * std::sin(a), -h + bevel - bevel * std::cos(a)});
    }
    for (int i = 0; i <= kShoulderSteps; ++i) {
        float a = glm::half_pi<float>() * static_cast<float>(i) / kShoulderSteps;
        profile.push_back({tread - bevel + bevel * std::cos(a), h - bevel + bevel * std::sin(a)});
    }
    profile.push_back({rim, h * 0.9f});
    appendLathe(tyre, profile, kTyreSegments);
    if (offRoad) {
        // Knobbly tread in two staggered rows of blocks, within the wheel's radius so the tyre still
        // stands where the physics wheel does.
        float pitch = glm::two_pi<float>() / kKnobsPerRow, depth = radius - tread + 0.012f;
        MeshData block = treadBlock({depth, h * 0.5f, radius * pitch * 0.5f});
        for (int i = 0; i < kKnobsPerRow; ++i)
            for (float side : {-1.0f, 1.0f}) {
                float a = pitch * (static_cast<float>(i) + (side > 0.0f ? 0.5f : 0.0f));
                glm::mat4 at = glm::rotate(glm::mat4(1.0f), -a, glm::vec3(0, 1, 0));
                at = glm::translate(at, {radius - 0.004f - depth * 0.5f, side * h * 0.42f, 0.0f});
                tyre.append(block, at);
            }
    }
    // Dark behind the spokes, so the rim never shows the sky through it and the wheel's shadow is whole.
    appendTube(tyre, {0, -out * h * 0.85f, 0}, {0, face - out * 0.05f, 0}, rim * 0.97f, kRimSegments);
    showParts(wheel, tyre, kTyre);

    MeshBuilder metal;
    appendTube(metal, {0, face - out * 0.02f, 0}, {0, face + out * 0.03f, 0}, rim * 0.25f, kRimSegments / 2);  // hub
    for (int i = 0; i < 5; ++i) {
        float a = glm::two_pi<float>() * static_cast<float>(i) / 5.0f;
        glm::vec3 radial(std::cos(a), 0.0f, std::sin(a));
        appendTube(metal, radial * rim * 0.2f + glm::vec3(0, face, 0), radial * rim * 0.95f + glm::vec3(0, face, 0),
                   rim * 0.09f, kSpokeSides);
    }
    // The rim's lip.
    std::vector<glm::vec2> lip{{rim * 0.93f, face - out * 0.03f}, {rim, face}, {rim * 0.93f, face + out * 0.02f}};
    if (out < 0.0f) lip = {lip[2], lip[1], lip[0]};
    appendLathe(metal, lip, kRimSegments);
    // Inside the tyre's outline and the barrel's disc: the rim's shadow is theirs.
    showParts(wheel, metal, kRim, Shadow::None);
}

}  // namespace engine
