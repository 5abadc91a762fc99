#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/render/Material.h"

namespace engine {
class SceneObject;
}

/// The pieces levels are assembled from, by name, each a scene object with its look and its collision.
/// Levels refer to pieces only through these builders, so a new look replaces them here and nowhere else.
/// Positions are in the parent's space; yaw in degrees about +Y (0 faces -Z, positive turns left).
namespace scenery {

/// Surfaces of the kit.
struct Palette {
    static const engine::Material asphalt, deckSide, grass, concrete, loopPaint, linePaint, kerb, barrier,
        cone, crate, trunk, leaves, lampPost, lampGlow, ring, ringPost, bayGlow, arch, arrow;
};

/// A straight drivable deck whose top face is at `top`, tagged "road".
engine::SceneObject& deck(engine::SceneObject& parent, const std::string& name, glm::vec3 top, float yaw,
                          float length, float width);
/// A wedge `length` long rising `rise` along the way of travel (descending: falling), its bottom at `base`
/// (the middle of its bottom face).
engine::SceneObject& ramp(engine::SceneObject& parent, const std::string& name, glm::vec3 base, float yaw,
                          float length, float rise, float width, bool descending);
/// The kit's drivable loop entered at `entry` heading `yaw`; returns where the way out starts.
glm::vec3 loop(engine::SceneObject& parent, glm::vec3 entry, float yaw);
/// A trigger box tagged `tag`, its bottom centre at `base`.
engine::SceneObject& volume(engine::SceneObject& parent, const std::string& name, const std::string& tag,
                            glm::vec3 base, float yaw, glm::vec3 size);
/// The finish arch over a road `width` wide.
engine::SceneObject& arch(engine::SceneObject& parent, glm::vec3 base, float yaw, float width);
/// A solid wall `length` long, tagged `tag`.
engine::SceneObject& barrier(engine::SceneObject& parent, const std::string& name, const std::string& tag,
                             glm::vec3 base, float yaw, float length, float height = 1.0f);
engine::SceneObject& cone(engine::SceneObject& parent, const std::string& name, const std::string& tag,
                          glm::vec3 base);
engine::SceneObject& crate(engine::SceneObject& parent, const std::string& name, const std::string& tag,
                           glm::vec3 base, float yaw);
engine::SceneObject& lamp(engine::SceneObject& parent, const std::string& name, glm::vec3 base, float yaw);
engine::SceneObject& tree(engine::SceneObject& parent, const std::string& name, glm::vec3 base);
/// A flat ground `size` wide (x) and long (z), its top at `top`, tagged "road", solid.
engine::SceneObject& ground(engine::SceneObject& parent, const std::string& name, glm::vec3 top, glm::vec2 size,
                            const engine::Material& look);
/// A checkpoint ring standing at `base`, driven through along its facing; its children are its visible
/// parts and its own collider is the trigger.
engine::SceneObject& ring(engine::SceneObject& parent, const std::string& name, glm::vec3 base, float yaw);
/// A painted strip on the ground from `from` along `yaw`.
void paint(engine::SceneObject& parent, const std::string& name, glm::vec3 from, float yaw, float length,
           float width, const engine::Material& look);

}  // namespace scenery
