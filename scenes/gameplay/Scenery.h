#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/render/Material.h"

namespace engine {
class SceneObject;
}

/// What levels add to the scenery kit: the invisible volumes that give a level its rules, and the plain
/// ground and fence around it. Positions are in the parent's space; yaw in degrees about +Y.
namespace scenery {

/// A trigger box tagged `tag`, its bottom centre at `base`.
engine::SceneObject& volume(engine::SceneObject& parent, const std::string& name, const std::string& tag,
                            glm::vec3 base, float yaw, glm::vec3 size);
/// A flat ground `size` wide (x) and long (z), its top at `top`, tagged "road", solid.
engine::SceneObject& ground(engine::SceneObject& parent, const std::string& name, glm::vec3 top, glm::vec2 size,
                            const engine::Material& look);
/// A fence wall `length` long along its heading, 1.2 m high, tagged "wall": a hit is no hurdle.
engine::SceneObject& fenceWall(engine::SceneObject& parent, const std::string& name, glm::vec3 base, float yaw,
                               float length);

}  // namespace scenery
