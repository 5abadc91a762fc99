#pragma once

#include "platform/vehicle/VehicleSettings.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

/// The best run's car: the chosen vehicle's chassis and wheels in a pale, see-through blue that reads on
/// asphalt, grass and at night for every kind of colour vision, casting no shadow and touching nothing.
/// Inactive until there is a run to follow.
struct GhostCarBuilder {
    static engine::SceneObject& build(engine::Scene& scene, const engine::VehicleSettings& settings);
};
