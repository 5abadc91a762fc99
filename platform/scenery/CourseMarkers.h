#pragma once

#include <glm/vec3.hpp>

namespace engine {

class SceneObject;

/// Glowing course markers, driven through along the heading. They only show: trigger volumes are the
/// level's (it knows what each one means). Positions are on the ground, in the parent's space.

/// A glowing ring standing on the ground, `radius` metres to the tube's centre; no collider.
SceneObject& addCheckpointRing(SceneObject& parent, glm::vec3 position, float yawDegrees, float radius = 3.0f);

/// Two posts and a glowing banner across a road `width` metres wide; the posts collide.
SceneObject& addCheckpointGate(SceneObject& parent, glm::vec3 position, float yawDegrees, float width = 10.0f);

/// The finish: two pillars and a chequered beam across a road `width` metres wide; the pillars collide.
SceneObject& addFinishArch(SceneObject& parent, glm::vec3 position, float yawDegrees, float width = 10.0f);

}  // namespace engine
