#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

/// The light's view-projection for a shadow map covering a square of `halfSize` around `centre` (and a
/// sphere of that radius), plus `casterReach` metres towards the light for casters outside it and
/// `receiverReach` metres away from it for the ground their shadows fall on beyond it. The square
/// moves in whole texels, so shadow edges hold still while the camera turns and drives.
glm::mat4 squareShadowViewProjection(glm::vec3 centre, float halfSize, glm::vec3 lightDirection,
                                     float casterReach, float receiverReach, int mapTexels);

}  // namespace engine
