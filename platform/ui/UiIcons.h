#pragma once

#include <glm/vec4.hpp>

namespace engine {

class SceneObject;

enum class UiIcon { ArrowLeft, ArrowRight, ArrowUp, ArrowDown, Gas, Brake, Handbrake, Pause, Camera, GearLever,
                    SteeringWheel, Power, SteerButtons, Tilt };

/// Draws `icon` as flat vector shapes (bars, discs, rings) filling a square of `size` design pixels at
/// the centre of `parent`'s rectangle: an "Icon" child whose parts take no touches of their own.
SceneObject& addIcon(SceneObject& parent, UiIcon icon, float size, glm::vec4 color);

/// The faint ring round a round button's face, a "Rim" child over its whole rectangle that takes no
/// touches: it keeps the button's edge clear over a bright sky or road.
SceneObject& addRim(SceneObject& button);

}  // namespace engine
