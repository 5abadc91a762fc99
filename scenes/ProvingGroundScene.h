#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "platform/scenery/StuntLoop.h"
#include "platform/vehicle/VehicleSettings.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

using engine::addStuntLoop;
using engine::StuntLoop;

/// Where the proving ground's features are (world space, metres), for tests and the console's teleport.
struct ProvingGroundLayout {
    static constexpr glm::vec3 kLoopEntry{0.0f, 0.0f, 0.0f};
    static constexpr float kApproachLength = 150.0f;  ///< straight before the loop, along its entry line
    static constexpr float kRunOffBehindStart = 10.0f;  ///< asphalt behind the start
    static constexpr glm::vec3 kRamp{-40.0f, 0.0f, 60.0f};
    static constexpr glm::vec3 kJump{40.0f, 0.0f, 80.0f};
    static constexpr glm::vec3 kParkingBay{70.0f, 0.0f, 110.0f};
    static constexpr float kGroundSize = 900.0f;

    /// The vehicle's start: the far end of the loop approach, facing the loop.
    static glm::vec3 start();
    static float startYawDegrees();  ///< about +Y, as engine::yawRotation takes it
};

/// Builds the proving ground (build index 3): flat ground, a ramp, a jump, a radius-6 loop, a row of
/// trigger gates, a parking bay of trigger volumes, the scenery kit's whole course (SceneryCourse) to the
/// west of them, the player's vehicle ("Vehicle", tagged "Player") with its model and
/// wheel effects, the driving controls, the day's sun, the kit camera and the way back to the start
/// ("Reset").
void buildProvingGround(engine::Scene& scene);
/// The same with another vehicle tuning.
void buildProvingGround(engine::Scene& scene, const engine::VehicleSettings& vehicle);
