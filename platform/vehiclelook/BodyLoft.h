#pragma once

#include <vector>

#include "platform/render/MeshData.h"

namespace engine {

/// One cross-section of a lofted body, across X at `z`: a rounded rectangle (a superellipse of
/// `roundness`, 2 an ellipse, larger squarer) centred on (0, `centreY`) with half extents `halfWidth`
/// and `halfHeight`; `topHalfWidth` narrows its top (tumblehome: the glass leans in).
struct LoftSection {
    float z = 0.0f;
    float centreY = 0.0f;
    float halfWidth = 1.0f;
    float halfHeight = 0.5f;
    float roundness = 4.0f;
    float topHalfWidth = -1.0f;  ///< below zero: as wide as the bottom
};

/// Sweeps cross-sections front to back into one smooth closed surface, capping both ends. `fromAngle`
/// and `toAngle` (degrees, 0 at the top, 180 at the bottom, both sides together) keep only a band of
/// the section, so a roof panel can be cut from a greenhouse.
MeshData loftBody(const std::vector<LoftSection>& sections, int around = 28, float fromAngle = 0.0f,
                  float toAngle = 180.0f);

}  // namespace engine
