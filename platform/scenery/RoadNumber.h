#pragma once

#include <glm/vec3.hpp>

namespace engine {

class SceneObject;

/// A whole number (0..999) painted on the road in bold bar digits, 4 m long along the road, so that a
/// driver reads it on the way towards it: what the road ahead asks for. `centre` lies on the road's
/// surface (the parent's space) and `yawDegrees` is the way the reader drives (as yawRotation takes it).
SceneObject& paintRoadNumber(SceneObject& parent, glm::vec3 centre, float yawDegrees, int number);

}  // namespace engine
