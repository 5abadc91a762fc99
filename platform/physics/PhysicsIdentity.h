#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Component;
class SceneObject;

/// What a Bullet collision object stands for; the object's user pointer points here. Ids are handed out
/// in registration order, so every set of pairs sorts the same way in every run.
struct PhysicsIdentity {
    enum class Kind { Body, Static, Trigger, Part };

    Kind kind = Kind::Static;
    std::uint64_t id = 0;
    SceneObject* object = nullptr;   ///< where callbacks about it go: the body's or the collider's object
    Component* component = nullptr;  ///< the RigidBody or the Collider
    std::vector<const PhysicsIdentity*> parts;  ///< Body: the collider of each compound child, by index
};

}  // namespace engine
