#pragma once

#include <optional>
#include <string_view>

#include <glm/vec3.hpp>

namespace engine {

class SceneObject;

enum class PropKind {
    Cone,      ///< traffic cone, 0.55 m
    Barrier,   ///< concrete safety barrier, `size.x` long (default 3 m)
    TyreWall,  ///< stacked tyres, `size.x` long (default 2.4 m)
    LampPost,  ///< 6 m street lamp with a point light (lights the road at night)
    Tree,      ///< about 6 m, `size.y` tall
    Bush,      ///< about 1 m, no collider
    Building,  ///< low building, `size` (default 12 x 5 x 8 m)
    Wall,      ///< garden wall, `size.x` long (default 6 m), 1.2 m high
};

/// A prop placed by a few numbers: kind, position on the ground (the parent's space), heading (degrees,
/// as yawRotation takes it) and a size whose zero components take the kind's default.
struct PropPlacement {
    PropKind kind = PropKind::Cone;
    glm::vec3 position{0.0f};
    float yawDegrees = 0.0f;
    glm::vec3 size{0.0f};
    /// A cone, barrier or tyre wall that a vehicle knocks aside: a light body of its own instead of a fixed
    /// one (the obstacles of a parking course). Other kinds stay fixed.
    bool loose = false;
};

/// "cone", "barrier", "tyrewall", "lamppost", "tree", "bush", "building", "wall"; none otherwise.
std::optional<PropKind> propKindByName(std::string_view name);

/// Adds the prop as a child of `parent`, named after its kind ("Cone", "LampPost", ...). Everything but
/// bushes has a static collider of its outer shape; cones, barriers and tyre walls are tagged "hurdle".
/// A loose hurdle is drawn as a moving mesh, as it may be knocked anywhere.
SceneObject& addProp(SceneObject& parent, const PropPlacement& prop);

}  // namespace engine
