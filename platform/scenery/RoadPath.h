#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/scenery/RoadPiece.h"

namespace engine {

/// A point of a piece's centre line in the piece's own space (its start at the origin, heading -Z).
struct RoadSample {
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, -1.0f};  ///< along the surface, climbing or not
    glm::vec3 right{1.0f, 0.0f, 0.0f};     ///< level, across the road
    float along = 0.0f;                    ///< metres from the piece's start
};

/// The centre line of a flat or sloped piece (not loops or gaps), sampled finely enough that the swept
/// surface follows curves and slopes within a few centimetres.
std::vector<RoadSample> sampleRoadPath(const RoadPiece& piece);

/// Height above the piece's start at `t` (0..1) along it.
float roadProfileHeight(const RoadPiece& piece, float t);

}  // namespace engine
