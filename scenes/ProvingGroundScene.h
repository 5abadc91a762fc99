#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "platform/vehicle/VehicleSettings.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

/// A vertical loop a vehicle can drive through. The way up is a transition arc that eases from the flat
/// into the loop's circle, then the circle to the top; the way down is the same mirrored, shifted sideways
/// so that it stays clear of the way in and the way out stays clear of the way up. Every piece is part of
/// one surface that unrolls flat, so a vehicle entering heading `entryYawDegrees()` to the right of the
/// loop's forward axis (-Z) corkscrews through without steering and leaves along a parallel line
/// `sideShift` metres to the right, at `exit()`. Loops of radius 6 are entered at `kEntrySpeedKmh`.
struct StuntLoop {
    static constexpr float kEntrySpeedKmh = 70.0f;

    float radius = 6.0f;
    float transitionRadius = 18.0f;
    float transitionDegrees = 30.0f;
    float sideShift = 8.0f;  ///< metres between the entry line and the exit line
    float thickness = 0.3f;  ///< of the deck

    /// Heading of the entry and exit lines, degrees to the right of the loop's forward axis.
    float entryYawDegrees() const;
    /// Where the exit line leaves the loop, in the loop's space (the entry is its origin).
    glm::vec3 exit() const;
    /// Length of the line through the loop, metres.
    float pathLength() const;
};

/// Adds a loop named "Loop" under `parent`, entered at the parent's origin: LoopSegment meshes with
/// colliders of the same triangles.
engine::SceneObject& addStuntLoop(engine::SceneObject& parent, const StuntLoop& loop);

/// Where the proving ground's features are (world space, metres), for tests and the console's teleport.
struct ProvingGroundLayout {
    static constexpr glm::vec3 kLoopEntry{0.0f, 0.0f, 0.0f};
    static constexpr float kApproachLength = 150.0f;  ///< straight before the loop, along its entry line
    static constexpr glm::vec3 kRamp{-40.0f, 0.0f, 60.0f};
    static constexpr glm::vec3 kJump{40.0f, 0.0f, 80.0f};
    static constexpr glm::vec3 kParkingBay{70.0f, 0.0f, 110.0f};
    static constexpr float kGroundSize = 600.0f;

    /// The vehicle's start: the far end of the loop approach, facing the loop.
    static glm::vec3 start();
    static float startYawDegrees();  ///< about +Y, as engine::yawRotation takes it
};

/// Builds the proving ground (build index 3): flat ground, a ramp, a jump, a radius-6 loop, a row of
/// trigger gates, a parking bay of trigger volumes, the player's vehicle ("Vehicle", tagged "Player"),
/// the driving controls, the sun and the kit camera.
void buildProvingGround(engine::Scene& scene);
/// The same with another vehicle tuning.
void buildProvingGround(engine::Scene& scene, const engine::VehicleSettings& vehicle);
