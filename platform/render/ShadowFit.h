#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/render/CameraView.h"

namespace engine {

/// The light's view-projection for a shadow map covering what the camera sees up to `distance`, plus
/// `casterReach` metres towards the light for casters outside the view. The covered square is the
/// bounding sphere of that view slice and moves in whole texels, so shadow edges hold still while the
/// camera turns and drives.
glm::mat4 fitShadowViewProjection(const CameraView& camera, float aspect, glm::vec3 lightDirection,
                                  float distance, float casterReach, int mapTexels);

}  // namespace engine

namespace engine {

/// The light's view-projection for a shadow map covering a square of `halfSize` around `centre` (and a
/// sphere of that radius), plus `casterReach` metres towards the light; moved in whole texels.
glm::mat4 squareShadowViewProjection(glm::vec3 centre, float halfSize, glm::vec3 lightDirection,
                                     float casterReach, int mapTexels);

}  // namespace engine
