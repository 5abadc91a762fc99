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
    /// The bay, metres. A five-collider vehicle standing in it overlaps its "parking" volumes in 11 pairs;
    /// its tenth entry comes as its tail passes into the bay (within a few tenths of a metre for every
    /// vehicle of the garage).
    static constexpr float kBayWidth = 3.4f;
    static constexpr float kBayLength = 6.4f;

    static void build(engine::SceneObject& node, const LevelData& data, std::size_t mode);
    /// Just the bay (for tests of its volumes): under `parent`, centred at `pose`.
    static engine::SceneObject& bay(engine::SceneObject& parent, const GroundPose& pose);
};
