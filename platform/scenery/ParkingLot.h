#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class SceneObject;

/// A parking lot's ground: an asphalt slab `size` (x across, y along) metres, its top 2 cm above the
/// parent's ground, tagged "road", with a collider. Bays and arrows are painted on it separately.
SceneObject& addParkingLot(SceneObject& parent, glm::vec3 centre, float yawDegrees, glm::vec2 size);

/// A bay painted as three lines (both sides and the far end, open towards +Z where a car drives in along
/// -Z), `width` by `length` metres, centred on `centre`; `highlight` paints it in the target yellow.
SceneObject& paintBay(SceneObject& parent, glm::vec3 centre, float yawDegrees, float width, float length,
                      bool highlight = false);

/// A painted arrow on the ground pointing along the heading, `length` metres long.
SceneObject& paintArrow(SceneObject& parent, glm::vec3 centre, float yawDegrees, float length = 3.0f);

/// Where paint lies above the lot's surface so it never flickers into it.
inline constexpr float kPaintHeight = 0.035f;

}  // namespace engine
