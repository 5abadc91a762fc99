#pragma once

#include "scenes/content/LevelData.h"

namespace engine {
class SceneObject;
}

/// Builds one level's parking course for one mode under its node of the mode-and-level hierarchy:
/// "checkpoints" (the rings in driving order), "Parking" (the bay, hidden until the rings are done) and
/// "Hurdles". A stunt level gets the two empty holders, so the parking detector finds its bay phase
/// with nothing to count.
struct ParkingCourseBuilder {
    /// The bay, metres. Its four "parking" volumes (the whole bay, its two ends and its middle) overlap a
    /// five-collider vehicle standing fully inside in 12 pairs, one poking out by a third in fewer than 10.
    static constexpr float kBayWidth = 3.4f;
    static constexpr float kBayLength = 6.4f;

    static void build(engine::SceneObject& node, const LevelData& data, std::size_t mode);
    /// Just the bay (for tests of its volumes): under `parent`, centred at `pose`.
    static engine::SceneObject& bay(engine::SceneObject& parent, const GroundPose& pose);
};
