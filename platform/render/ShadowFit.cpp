#include "platform/render/ShadowFit.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

glm::mat4 fitShadowViewProjection(const CameraView& camera, float aspect, glm::vec3 lightDirection,
                                  float distance, float casterReach, int mapTexels) {
    float farDistance = std::min(distance, camera.farPlane);
    auto corners = camera.frustumCorners(aspect, camera.nearPlane, farDistance);
    glm::vec3 centre(0.0f);
    for (const auto& c : corners) centre += c / 8.0f;
    float radius = 0.0f;
    for (const auto& c : corners) radius = std::max(radius, glm::length(c - centre));
    // A radius rounded up keeps the texel size from changing by the tiny float noise of each frame.
    radius = std::ceil(radius * 16.0f) / 16.0f;
    return squareShadowViewProjection(centre, radius, lightDirection, casterReach, mapTexels);
}

glm::mat4 squareShadowViewProjection(glm::vec3 centre, float halfSize, glm::vec3 lightDirection,
                                     float casterReach, int mapTexels) {
    glm::vec3 dir = glm::normalize(lightDirection);
    glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::mat4 lightView = glm::lookAt(glm::vec3(0.0f), dir, up);

    glm::vec3 c = glm::vec3(lightView * glm::vec4(centre, 1.0f));
    float texel = 2.0f * halfSize / static_cast<float>(mapTexels);
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    // The light looks down -Z of its view, so everything closer to the light has a larger z.
    glm::mat4 projection = glm::ortho(c.x - halfSize, c.x + halfSize, c.y - halfSize, c.y + halfSize,
                                      -(c.z + halfSize + casterReach), -(c.z - halfSize));
    return projection * lightView;
}

}  // namespace engine
