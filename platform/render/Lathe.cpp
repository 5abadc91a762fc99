/*
 * Turns a profile into a mesh by sampling a grid whose columns go round the Y axis and whose rows
 * follow the profile points.
 */
#include "platform/render/Lathe.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/render/MeshBuilder.h"

namespace engine {

MeshData lathe(std::span<const ProfilePoint> profile, int segments) {
    MeshBuilder b;
    // A single point spans no row, so the mesh stays empty.
    if (profile.size() < 2) return b.take();
    int around = std::max(segments, 3);
    b.grid(around, static_cast<int>(profile.size()) - 1, [&](int c, int r) {
        float angle = glm::two_pi<float>() * static_cast<float>(c) / static_cast<float>(around);
        glm::vec3 out(std::cos(angle), 0.0f, std::sin(angle));
        const ProfilePoint& p = profile[static_cast<std::size_t>(r)];
        // The last column repeats the first one's place, but its u is the full circumference
        // there, so patterns don't run backwards across the seam.
        return MeshVertex{out * p.radius + glm::vec3(0, p.height, 0),
                          out * p.normal.x + glm::vec3(0, p.normal.y, 0),
                          {angle * p.radius, p.height}};
    });
    return b.take();
}

}  // namespace engine
