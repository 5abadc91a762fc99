#include "platform/render/ShadowFit.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

glm::mat4 squareShadowViewProjection(glm::vec3 centre, float halfSize, glm::vec3 lightDirection,
                                     float casterReach, float receiverReach, int mapTexels) {
    glm::vec3 dir = glm::normalize(lightDirection);
    glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::mat4 lightView = glm::lookAt(glm::vec3(0.0f), dir, up);

    glm::vec3 c = glm::vec3(lightView * glm::vec4(centre, 1.0f));
    float texel = 2.0f * halfSize / static_cast<float>(mapTexels);
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    // The light looks down -Z of its view, so everything closer to the light has a larger z.
    glm::mat4 projection = glm::ortho(c.x - halfSize, c.x + halfSize, c.y - halfSize, c.y + halfSize,
                                      -(c.z + halfSize + casterReach), -(c.z - halfSize - receiverReach));
    return projection * lightView;
}

}  // namespace engine
