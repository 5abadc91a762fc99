#include "platform/vehiclelook/WheelModel.h"

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "platform/core/SceneObject.h"
#include "platform/vehiclelook/ModelParts.h"

namespace engine {

namespace {

const Material kTyre{{0.06f, 0.06f, 0.065f, 1.0f}, {}, false, Surface::Rubber};
const Material kRim{{0.78f, 0.80f, 0.84f, 1.0f}, {}, false, Surface::Metal};
const Material kBarrel{{0.12f, 0.12f, 0.13f, 1.0f}};

/// A surface of revolution about Y through the (radius, y) profile points, normals from the profile.
void appendLathe(MeshBuilder& b, const std::vector<glm::vec2>& profile, int segments) {
    int rows = static_cast<int>(profile.size()) - 1;
    b.grid(segments, rows, [&](int c, int r) {
        float a = glm::two_pi<float>() * static_cast<float>(c) / static_cast<float>(segments);
        glm::vec2 p = profile[static_cast<std::size_t>(r)];
        glm::vec2 prev = profile[static_cast<std::size_t>(std::max(r - 1, 0))];
        glm::vec2 next = profile[static_cast<std::size_t>(std::min(r + 1, rows))];
        glm::vec2 d = next - prev;
        glm::vec2 n2 = glm::normalize(glm::vec2(d.y, -d.x));  // outward for a profile running -Y to +Y
        glm::vec3 radial(std::cos(a), 0.0f, std::sin(a));
        return MeshVertex{radial * p.x + glm::vec3(0, p.y, 0), radial * n2.x + glm::vec3(0, n2.y, 0),
                          {a * p.x, p.y}};
    });
}

}  // namespace

void buildWheelModel(SceneObject& wheel, float radius, float width, bool outwardPositiveY, bool offRoad) {
    float h = width * 0.5f, rim = radius * (offRoad ? 0.55f : 0.66f), bevel = std::min(width * 0.3f, 0.07f);
    float tread = offRoad ? radius - 0.025f : radius;
    float out = outwardPositiveY ? 1.0f : -1.0f;
    MeshBuilder tyre;
    std::vector<glm::vec2> profile;
    // Inner sidewall, rounded shoulders and tread, outer sidewall.
    profile.push_back({rim, -h * 0.9f});
    profile.push_back({tread - bevel, -h});
    for (int i = 1; i <= 4; ++i) {
        float a = glm::half_pi<float>() * static_cast<float>(i) / 4.0f;
        profile.push_back({tread - bevel + bevel * std::sin(a), -h + bevel - bevel * std::cos(a)});
    }
    for (int i = 0; i <= 4; ++i) {
        float a = glm::half_pi<float>() * static_cast<float>(i) / 4.0f;
        profile.push_back({tread - bevel + bevel * std::cos(a), h - bevel + bevel * std::sin(a)});
    }
    profile.push_back({rim, h * 0.9f});
    appendLathe(tyre, profile, 28);
    if (offRoad) {
        // Knobbly tread round the tyre, within its radius so it still stands where the physics wheel does.
        for (int i = 0; i < 20; ++i) {
            float a = glm::two_pi<float>() * static_cast<float>(i) / 20.0f;
            glm::vec3 radial(std::cos(a), 0.0f, std::sin(a));
            for (float y : {-h * 0.45f, h * 0.45f}) {
                float shift = (i % 2 == 0 ? 1.0f : -1.0f) * h * 0.15f;
                appendEllipsoid(tyre, radial * (radius - 0.035f) + glm::vec3(0, y + shift, 0), glm::vec3(0.034f), 6);
            }
        }
    }
    showParts(wheel, tyre, kTyre);

    MeshBuilder metal;
    float face = out * h * 0.72f;
    appendTube(metal, {0, face - out * 0.02f, 0}, {0, face + out * 0.03f, 0}, rim * 0.25f, 14);  // hub
    for (int i = 0; i < 5; ++i) {
        float a = glm::two_pi<float>() * static_cast<float>(i) / 5.0f;
        glm::vec3 radial(std::cos(a), 0.0f, std::sin(a));
        appendTube(metal, radial * rim * 0.2f + glm::vec3(0, face, 0), radial * rim * 0.95f + glm::vec3(0, face, 0),
                   rim * 0.09f, 6);
    }
    // The rim's lip.
    std::vector<glm::vec2> lip{{rim * 0.93f, face - out * 0.03f}, {rim, face}, {rim * 0.93f, face + out * 0.02f}};
    if (out < 0.0f) lip = {lip[2], lip[1], lip[0]};
    appendLathe(metal, lip, 24);
    showParts(wheel, metal, kRim);

    MeshBuilder barrel;
    // Dark behind the spokes, so the rim never shows the sky through it.
    appendTube(barrel, {0, -out * h * 0.85f, 0}, {0, face - out * 0.05f, 0}, rim * 0.97f, 20);
    showParts(wheel, barrel, kBarrel);
}

}  // namespace engine
