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
    /// The bay, metres.
    static constexpr float kBayWidth = 3.4f;
    static constexpr float kBayLength = 6.4f;
    /// The bay's two counting rails (see bay()). Every collider of a vehicle must reach across the
    /// centre line to this far either side: the cabin, narrowest at 90 % of the body, keeps a car parked
    /// to within 0.45 x width - inset of the centre line (0.46 m for the narrowest car, 0.58 m for the
    /// widest), and the nose and tail, which swing sideways as the car turns, stop counting past
    /// 24 to 29 degrees across the bay. So long as a bay is at least 1.7 x the widest car's width - 2 x inset
    /// (2.75 m) wide, a car counted has at least 90 % of its width inside the lines.
    static constexpr float kRailInset = 0.30f;
    /// How far the rails reach past the side lines (a car further out has lost one rail already).
    static constexpr float kRailOverhang = 0.5f;
    /// The rails stop this short of each end line: the nose (or tail) collider must still touch them, so a
    /// car counts with its end at most its end collider's length (0.79 to 1.21 m) less this past a line:
    /// 0.01 m for the buggy, 0.43 m (9 % of it) for the longest.
    static constexpr float kRailEndInset = 0.78f;

    static void build(engine::SceneObject& node, const LevelData& data, std::size_t mode);
    /// Just the bay (for tests of its volumes): under `parent`, centred at `pose`.
    static engine::SceneObject& bay(engine::SceneObject& parent, const GroundPose& pose);
};
