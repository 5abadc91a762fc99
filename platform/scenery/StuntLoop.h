#pragma once

#include <glm/vec3.hpp>

namespace engine {

class SceneObject;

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

/// Adds a loop named "Loop" under `parent`, entered at the parent's origin: asphalt LoopSegment meshes
/// with colliders of the same triangles, tagged "road".
SceneObject& addStuntLoop(SceneObject& parent, const StuntLoop& loop);

}  // namespace engine
